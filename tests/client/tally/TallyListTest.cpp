/*
 * Checks the pure helpers behind zone tally capture. TallyList::text writes one field per zone,
 * each followed by a semicolon, and leaves blank or zero counts empty; when no zone holds a count,
 * the text is empty. TallyList::total counts each tally in zone n as n points and returns the
 * negated number of the first zone with an invalid count. TallyList::counts reads stored text back
 * into zone strings. TallySheetCommands picks a participant's stored result and builds a new one,
 * and tallyParticipants turns heat lists into captions.
 */
#include <gtest/gtest.h>

#include "client/tally/TallyList.h"
#include "client/tally/TallyParticipants.h"
#include "client/tally/TallySheetCommands.h"

namespace plj::client {
namespace {

// Counts with the given zones (from 1) set, the others blank.
QStringList countsWith(std::initializer_list<std::pair<int, QString>> set) {
    // Starts with kZones empty strings, so unset zones stay blank.
    QStringList counts(TallyList::kZones);
    for (const auto& [zone, count] : set)
        counts[zone - 1] = count;
    return counts;
}

struct TextCase {
    const char* name;
    QStringList counts;
    QString text;
    int total;
};

TEST(TallyList, ValidCountsGiveTextAndTotal) {
    // For two zones, zone 3 with 2 and zone 10 with 1 give 3·2 + 10·1 = 16. Every zone once gives
    // 1 + 2 + … + 15 = 120. Surrounding blanks are trimmed.
    const QList<TextCase> cases = {
        {"all blank", QStringList(TallyList::kZones), QString(), 0},
        {"zeros write nothing", countsWith({{1, "0"}, {15, "0"}}), QString(), 0},
        {"two zones", countsWith({{3, "2"}, {10, "1"}}), ";;2;;;;;;;1;;;;;;", 16},
        {"blanks around a count", countsWith({{15, " 4 "}}), ";;;;;;;;;;;;;;4;", 60},
        {"every zone once", QStringList(TallyList::kZones, "1"), "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;",
         120},
        {"fewer cells than zones", QStringList{"5"}, "5;;;;;;;;;;;;;;;", 5},
    };
    for (const TextCase& c : cases) {
        // Names the failing case in the output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TallyList::text(c.counts), c.text);
        EXPECT_EQ(TallyList::total(c.counts), c.total);
        // What is stored reads back as the same counts.
        EXPECT_EQ(TallyList::text(TallyList::counts(c.text)), c.text);
    }
}

TEST(TallyList, TheFirstInvalidZoneIsReportedNegative) {
    // The first bad zone wins: zone 2 over zone 5. In the last case, 14 · 100000000 fits an int,
    // but adding 15 · 100000000 reaches 2.9 billion, past the int limit, so zone 15 is reported.
    const QList<std::pair<QStringList, int>> cases = {
        {countsWith({{4, "-1"}}), -4},
        {countsWith({{2, "x"}}), -2},
        {countsWith({{7, "1,5"}}), -7},
        {countsWith({{9, "2e3"}}), -9},
        {countsWith({{2, "a"}, {5, "-1"}}), -2},
        {countsWith({{1, "3"}, {12, "99999999999"}}), -12},  // not an int
        // Fits an int, but the total does not.
        {countsWith({{14, "100000000"}, {15, "100000000"}}), -15},
    };
    for (const auto& [counts, total] : cases) {
        // The counts joined with a bar label a failing case.
        SCOPED_TRACE(counts.join('|').toStdString());
        EXPECT_EQ(TallyList::total(counts), total);
    }
}

TEST(TallyList, StoredTextsFillTheZonesInOrder) {
    // Empty text gives kZones blank zones, not an empty list.
    EXPECT_EQ(TallyList::counts(QString()), QStringList(TallyList::kZones));
    const QStringList few = TallyList::counts(QStringLiteral("1;;3"));
    // Empty fields stay blank, and missing trailing fields are filled with blanks.
    EXPECT_EQ(few, countsWith({{1, "1"}, {3, "3"}}));
    // More fields than zones: the first fifteen.
    const QStringList many =
        TallyList::counts(QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;"));
    ASSERT_EQ(many.size(), TallyList::kZones);
    // Only the first fifteen fields are kept; the sixteenth and seventeenth are dropped.
    EXPECT_EQ(many.last(), QStringLiteral("15"));
}

TEST(TallyCommands, TheStoredResultIsTheParticipantsAttempt) {
    std::vector<ws::AssignedResultType> results(4);
    results[0].AthleteId = 5;
    results[0].Attempt = 1;
    results[0].ResultID = 100;
    results[1].AthleteId = 5;
    results[1].Attempt = 2;
    results[1].ResultID = 101;
    // The team list starts with 8, so this result is passed over for team 5.
    results[2].TeamId = {8, 5};
    results[2].Attempt = 2;
    results[2].ResultID = 102;
    results[3].TeamId = {5};
    results[3].Attempt = 2;
    results[3].ResultID = 103;
    // Athletes are matched by AthleteId and attempt, teams only by the first entry of TeamId.
    EXPECT_EQ(TallySheetCommands::resultOf(results, 5, false, 2)->ResultID, 101);
    EXPECT_EQ(TallySheetCommands::resultOf(results, 5, true, 2)->ResultID, 103)
        << "teams by their first team id";
    // No result for attempt 3 and none for athlete 6.
    EXPECT_FALSE(TallySheetCommands::resultOf(results, 5, false, 3));
    EXPECT_FALSE(TallySheetCommands::resultOf(results, 6, false, 1));

    // The points are carried as a Distance value in DistanceInMeter.
    const ws::ResultType stored = TallySheetCommands::resultFor(16);
    EXPECT_EQ(stored.Type_, ws::ResultValueType::Distance);
    EXPECT_EQ(stored.DistanceInMeter, 16.0);
}

TEST(TallyParticipants, AllHeatsInOrderWithTheirCaptions) {
    ws::getDisciplinParticipantsResponse list;
    ws::TeamType red;
    red.TeamID = 3;
    red.Name = QStringLiteral("5a");
    red.SquadID = 9;
    // A squad shows as its custom name with its number in brackets.
    red.SquadInfo = ws::SquadInfoDataType{2, QStringLiteral("Rot")};
    ws::AthleteType anna;
    anna.AthleteID = 11;
    anna.Name = ws::AthleteNameType{QStringLiteral("Anna"), QStringLiteral("Berg")};
    anna.Team = red;
    ws::AthleteType ben;
    ben.AthleteID = 12;
    ben.Name = ws::AthleteNameType{QStringLiteral("Ben"), QStringLiteral("Ost")};
    // A position without an athlete; it produces no entry.
    ws::AthleteType nobody;  // an empty position
    ws::HeatParticipantsType second{2, {}};
    second.VersionedParticipants.push_back({0, anna, std::nullopt});
    ws::HeatParticipantsType first{1, {}};
    first.VersionedParticipants.push_back({0, ben, std::nullopt});
    first.VersionedParticipants.push_back({0, nobody, std::nullopt});
    // Heat 2 comes first in the list, yet the output is in heat order.
    list.HeatList = {second, first};

    const QList<TallyParticipant> athletes = tallyParticipants(list);
    ASSERT_EQ(athletes.size(), 2);
    // Athletes read surname, given name, with their team name in brackets when they have one.
    EXPECT_EQ(athletes[0].caption, QStringLiteral("Ost, Ben"));
    EXPECT_EQ(athletes[0].heatNo, 1);
    EXPECT_EQ(athletes[1].caption, QStringLiteral("Berg, Anna (5a)"));
    EXPECT_EQ(athletes[1].squadText, QStringLiteral("Rot (2)"));

    ws::TeamWithAthletesType team{red, {anna, ben}};
    // Without a custom name, only the squad number is shown.
    team.Team->SquadInfo->CustomName.clear();
    ws::getDisciplinParticipantsResponse teams;
    // A heat holding a team entry in place of an athlete.
    teams.HeatList = {ws::HeatParticipantsType{1, {{0, std::nullopt, team}}}};
    const QList<TallyParticipant> one = tallyParticipants(teams);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].id, 3);
    EXPECT_EQ(one[0].caption, QStringLiteral("5a"));
    EXPECT_EQ(one[0].squadText, QStringLiteral("2"));
    // A team's id and caption come from the team, and its name lists the members' names in order.
    EXPECT_EQ(one[0].name, QStringLiteral("Berg, Anna, Ost, Ben"));
}

}  // namespace
}  // namespace plj::client
