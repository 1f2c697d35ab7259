// The discipline window's rules without a server: the result-type table, the detail checks,
// the squad modes of team disciplines, the warnings with their force bits, and the keys of
// special result mappings.
#include "client/disciplines/DisciplineDetail.h"
#include "client/disciplines/DisciplineWarnings.h"
#include "client/disciplines/ResultTypeChoice.h"
#include "client/disciplines/SpecialResultMappings.h"
#include "client/disciplines/TDisciplinRequest.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

using ws::ResultValueType;
using ws::SquadAssignmentType;

// Each entry's position in ResultTypeChoice::entries() is the number it stands for. The loop
// checks that a value type and format stored from entry i come back as i twice: directly through
// DisciplineDetail::of, and again after a round trip through the UI information texts and
// indexFor.
TEST(DisciplineRulesTest, EveryResultTypeEntryIsShownAgainForWhatItStores) {
    const auto& entries = ResultTypeChoice::entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TDisciplineInfo stored;
        stored.resultValueType = entries[i].valueType;
        stored.resultFormat = entries[i].format;
        // DisciplineDetail::resultType holds the table index, so reordering the entries changes
        // which stored pair each number selects.
        EXPECT_EQ(DisciplineDetail::of(stored).resultType, int(i)) << entries[i].text.toStdString();
        // Read back through the UI information texts, as the window loads them.
        TDisciplineInfo reloaded;
        reloaded.applyUiInfos(ResultValueTypeToUIInfo(entries[i].valueType),
                              ResultFormatToUIInfo(entries[i].format), QString());
        EXPECT_EQ(ResultTypeChoice::indexFor(reloaded.resultValueType, reloaded.resultFormat),
                  int(i));
    }
    // Time and rank win over a format; an unknown type reads as "Weite".
    EXPECT_EQ(ResultTypeChoice::indexFor(ResultValueType::Time, ResultFormat::Points), 1);
    // Info has no entry of its own, and Default does not pick one, so index 0 is the result.
    EXPECT_EQ(ResultTypeChoice::indexFor(ResultValueType::Info, ResultFormat::Default), 0);
}

// Each case starts from a fresh detail of the stored discipline, applies one change, and expects
// check to name the failing field, or to pass.
TEST(DisciplineRulesTest, TheDetailGroupIsCheckedBeforeAnythingIsSent) {
    TDisciplineInfo stored;
    stored.disciplineId = 10;
    stored.name = QStringLiteral("Weitsprung");
    stored.ageClassId = 5;
    stored.minAttempts = 1;
    stored.maxAttempts = 4;
    TDisciplineInfo sameNameOtherClass;
    sameNameOtherClass.disciplineId = 11;
    sameNameOtherClass.name = QStringLiteral("Sprint");
    sameNameOtherClass.ageClassId = 6;
    TDisciplineInfo taken;
    taken.disciplineId = 12;
    taken.name = QStringLiteral("Ballwurf");
    taken.ageClassId = 5;
    // The stored discipline is in the list itself, so check must not count it as a name clash when
    // it is the one being edited. The "unchanged" case relies on that.
    const std::vector<TDisciplineInfo> listed{stored, sameNameOtherClass, taken};

    using Field = DisciplineDetail::Field;
    struct Case {
        const char* what;
        std::function<void(DisciplineDetail&)> change;
        std::optional<Field> problem;
    };
    // The name cases show that names are compared after trimming and without case (" ballwurf "
    // clashes with "Ballwurf" in class 5), and only within the same age class ("Sprint" lives in
    // class 6). The attempt bound is inclusive: 4 passes, while 5 and 0 fail. A heat size of 0 is
    // allowed; only negatives fail.
    const Case cases[] = {
        {"unchanged", [](DisciplineDetail&) {}, std::nullopt},
        {"blank name", [](DisciplineDetail& d) { d.name = QStringLiteral("  "); }, Field::Name},
        {"name of another discipline of the class",
         [](DisciplineDetail& d) { d.name = QStringLiteral(" ballwurf "); }, Field::Name},
        {"name used in another class",
         [](DisciplineDetail& d) { d.name = QStringLiteral("Sprint"); }, std::nullopt},
        {"attempts above the bound", [](DisciplineDetail& d) { d.attempts = 5; }, Field::Attempts},
        {"no attempts", [](DisciplineDetail& d) { d.attempts = 0; }, Field::Attempts},
        {"attempts at the bound", [](DisciplineDetail& d) { d.attempts = 4; }, std::nullopt},
        {"negative heat size", [](DisciplineDetail& d) { d.maxPerHeat = -1; }, Field::HeatSize},
        {"unlimited heats", [](DisciplineDetail& d) { d.maxPerHeat = 0; }, std::nullopt},
        {"heights for a team",
         [](DisciplineDetail& d) {
             d.team = true;
             // Index 4 is refused for a team, while index 1 (Time, as the indexFor check above
             // shows) is accepted.
             d.resultType = 4;
         },
         Field::ResultType},
        {"time for a team",
         [](DisciplineDetail& d) {
             d.team = true;
             d.resultType = 1;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        DisciplineDetail d = DisciplineDetail::of(stored);
        c.change(d);
        const auto problem = d.check(stored, listed);
        // An ASSERT ends the test on a mismatch, so the dereference of c.problem below only runs
        // when both sides hold a value.
        ASSERT_EQ(problem.has_value(), c.problem.has_value()) << c.what;
        if (problem) {
            EXPECT_EQ(problem->field, *c.problem) << c.what;
            EXPECT_FALSE(problem->message.isEmpty());
        }
    }
    // A new discipline may not take the name of the one being edited either.
    DisciplineDetail fresh = DisciplineDetail::of(TDisciplineInfo{});
    fresh.name = QStringLiteral("Weitsprung");
    fresh.ageClassId = 5;
    // The original passed here is empty, so the listed "Weitsprung" in class 5 counts as a clash.
    // A true optional means a problem was found.
    EXPECT_TRUE(fresh.check(TDisciplineInfo{}, listed));
}

// A stored heat size above 30 raises the spinner's maximum to it (40 gives 40), while a smaller
// one leaves 30 (8 gives 30). A loaded value is therefore never clipped.
TEST(DisciplineRulesTest, SpinnerRangesNeverChangeStoredValues) {
    TDisciplineInfo stored;
    stored.maxParticipantsPerHeat = 40;
    EXPECT_EQ(DisciplineDetail::heatSizeMaximum(stored), 40);
    stored.maxParticipantsPerHeat = 8;
    EXPECT_EQ(DisciplineDetail::heatSizeMaximum(stored), 30);
    // Without bounds 1 to 100; fixed bounds make a one-value range.
    EXPECT_EQ(DisciplineDetail::attemptMinimum(stored), 1);
    EXPECT_EQ(DisciplineDetail::attemptMaximum(stored), 100);
    stored.minAttempts = 3;
    stored.maxAttempts = 3;
    // With min and max both 3, the spinner can hold only that one value.
    EXPECT_EQ(DisciplineDetail::attemptMinimum(stored), DisciplineDetail::attemptMaximum(stored));
}

// Modes that spread members individually (random, team-distributed) fall back to teamGrouped, and
// allSquadsInOneHeat is kept as is.
TEST(DisciplineRulesTest, TeamDisciplinesTakeOnlyTheGroupingModes) {
    EXPECT_EQ(DisciplineDetail::modeForTeam(SquadAssignmentType::randomDistribution),
              SquadAssignmentType::teamGrouped);
    EXPECT_EQ(DisciplineDetail::modeForTeam(SquadAssignmentType::teamDistributed),
              SquadAssignmentType::teamGrouped);
    EXPECT_EQ(DisciplineDetail::modeForTeam(SquadAssignmentType::allSquadsInOneHeat),
              SquadAssignmentType::allSquadsInOneHeat);
}

TEST(DisciplineRulesTest, EachWarningIsAnsweredWithItsOwnForceBit) {
    struct Case {
        int kind;
        int id;
        unsigned bit;
    };
    // Each row pairs a server warning id, under the request kind that raised it, with the dff_
    // force bit the warning carries. Several ids can share one bit.
    const Case cases[] = {
        {drk_Remove, 35, dff_Remove},
        {drk_Remove, 36, dff_Remove},
        {drk_Remove, 168, dff_RemoveScheduleItems},
        {drk_Modify, 12, dff_ReassignResults},
        {drk_Modify, 51, dff_ReassignResults},
        {drk_Modify, 52, dff_ReassignResults},
        {drk_Modify, 54, dff_ReassignResults},
        {drk_Modify, 56, dff_ReassignResults},
        {drk_Modify, 37, dff_Modify},
        {drk_Modify, 38, dff_Modify},
        {drk_Modify, 39, dff_Modify},
        {drk_Modify, 45, dff_RemoveAssignedResults},
        {drk_Modify, 46, dff_RemoveAssignedResults},
        {drk_Modify, 70, dff_AgeClass},
        {drk_Modify, 182, dff_ChangeResultType},
    };
    for (const Case& c : cases) {
        const auto warning = DisciplineWarning::of(c.kind, c.id);
        ASSERT_TRUE(warning) << c.id;
        EXPECT_EQ(warning->bit, c.bit) << c.id;
    }
    // Only the ids of the kind are asked; others are reported.
    EXPECT_FALSE(DisciplineWarning::of(drk_Modify, 35));
    EXPECT_FALSE(DisciplineWarning::of(drk_Remove, 37));
    // Creating has no warnings that can be answered, so even an id valid for Modify gives nothing.
    EXPECT_FALSE(DisciplineWarning::of(drk_Create, 37));
    EXPECT_FALSE(DisciplineWarning::of(drk_Modify, 13));
    // The question is the server's text, then a newline, then a confirmation line that quotes the
    // item's name.
    EXPECT_EQ(
        DisciplineWarning::question(drk_Remove, QStringLiteral("Text."), QStringLiteral("50 m")),
        QStringLiteral("Text.\nSoll \"50 m\" wirklich gelöscht werden?"));
}

// Keys of the form SpecialResultMapping_<T|A>_<number>_<name> become rows. T marks a team row and
// A a single one. Everything after the number is the name, underscores included, and the value is
// parsed as the aggregator id.
TEST(DisciplineRulesTest, SpecialResultKeysGiveTypeAndNameAndOtherKeysAreSkipped) {
    ws::AgeClassType ageClass;
    ageClass.AgeClassID = 7;
    ageClass.Name = QStringLiteral("M10");
    const auto pair = [](const QString& key, const QString& value) {
        // Every pair carries 7, the AgeClassID of the class above.
        return ws::UiInfoKeyValuePair{ws::UiInfoKey{key, 7}, value};
    };
    const auto rows = SpecialResultMappings::rowsOf(
        ageClass,
        {pair(QStringLiteral("SpecialResultMapping_T_3_Beste_Staffel"), QStringLiteral("55")),
         pair(QStringLiteral("Label"), QStringLiteral("x")),
         pair(QStringLiteral("SpecialResultMapping_A_12_Sieger"), QString())});
    // The "Label" key is dropped, and the remaining rows keep their input order.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_TRUE(rows[0].team);
    EXPECT_EQ(rows[0].resultName, QStringLiteral("Beste_Staffel"));
    EXPECT_EQ(rows[0].aggregatorId, 55);
    EXPECT_FALSE(rows[1].team);
    EXPECT_EQ(rows[1].resultName, QStringLiteral("Sieger"));
    // An empty value has no aggregator, and is shown as "-".
    EXPECT_EQ(SpecialResultMappings::aggregatorText(rows[1]), QStringLiteral("-"));
}

}  // namespace
}  // namespace plj::client
