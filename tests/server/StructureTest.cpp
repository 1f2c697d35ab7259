// Age classes and disciplines of the real server: creation, changes, listing, look-up by id
// and by barcode, and the faults for what does not exist.
#include <gtest/gtest.h>

#include <set>

#include "EventBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

class StructureTest : public ServerTestSuite<StructureTest> {
protected:
};

// Keeps the names in the order the server listed them, so a comparison with a vector checks order
// as well as content.
std::vector<QString> names(const std::vector<AgeClassType>& list) {
    std::vector<QString> out;
    for (const auto& a : list)
        out.push_back(a.Name);
    return out;
}

}  // namespace

TEST_F(StructureTest, AgeClassesAreCreatedChangedAndFoundByIdOrBarcode) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Altersklassen"));
    // The name is padded with blanks, and the second argument is the external key that the look-up
    // after the change expects to survive.
    const AgeClassType m10 = e.ageClass(QStringLiteral("  M10 "), QStringLiteral("EXT-M10"));
    const AgeClassType w10 = e.ageClass(QStringLiteral("W10"));
    EXPECT_EQ(m10.Name, QStringLiteral("M10")) << "stored trimmed";
    EXPECT_EQ(m10.MinTeamMembers, 4);
    EXPECT_EQ(m10.MaxTeamMembers, -1);
    EXPECT_GT(m10.Barcode, 0);
    EXPECT_NE(m10.Barcode, w10.Barcode);

    // "M10  " trimmed is "M10", so this name clashes with the stored one and is refused with 212.
    EXPECT_EQ(faultId([&] { e.ageClass(QStringLiteral("M10  ")); }), 212)
        << "same name, other blanks";
    EXPECT_EQ(faultId([&] { e.ageClass(QStringLiteral("  ")); }), 206);
    EXPECT_EQ(faultId([&] {
                  // createAgeClass is called directly to pass an event id that no event in this
                  // test has.
                  c.cms().createAgeClass(EventBuilder::ageClassInfo(QStringLiteral("X")), 999999);
              }),
              203);

    // The age-class window sends no external key: the stored one stays.
    AgeClassInfoType changed;
    changed.Name = QStringLiteral("M10/M11");
    changed.MinTeamMembers = 3;
    changed.MaxTeamMembers = 8;
    changed.MaleMembersLessThan = 4;
    c.cms().modifyAgeClass(m10.AgeClassID, changed);
    // The lambda edits `changed` by reference, so the rename to W10, the other class's name,
    // reuses the limits just stored and fails with the same 212 as a duplicate creation.
    EXPECT_EQ(faultId([&] {
                  changed.Name = QStringLiteral("W10");
                  c.cms().modifyAgeClass(m10.AgeClassID, changed);
              }),
              212);

    // Look-up by id with event and barcode 0; the reply carries both the class and its
    // competition.
    const auto info = c.drs().getAgeClassInfo(m10.AgeClassID, 0, 0);
    ASSERT_TRUE(info.AgeClass && info.Competition);
    EXPECT_EQ(info.AgeClass->Name, QStringLiteral("M10/M11"));
    EXPECT_EQ(info.AgeClass->MaxTeamMembers, 8);
    EXPECT_EQ(info.AgeClass->MaleMembersLessThan, 4);
    EXPECT_EQ(info.AgeClass->ExternalCompetitionSystemId, QStringLiteral("EXT-M10"));
    EXPECT_EQ(info.AgeClass->Barcode, m10.Barcode) << "a change keeps the barcode";
    EXPECT_EQ(info.Competition->ID, e.event());

    // Look-up by event and barcode with id 0 finds W10; an unknown barcode in the event and an
    // unknown id both give 220.
    EXPECT_EQ(c.drs().getAgeClassInfo(0, e.event(), w10.Barcode).AgeClass->AgeClassID,
              w10.AgeClassID);
    EXPECT_EQ(faultId([&] { c.drs().getAgeClassInfo(0, e.event(), 4711); }), 220);
    EXPECT_EQ(faultId([&] { c.drs().getAgeClassInfo(w10.Barcode + 999999, 0, 0); }), 220);

    // Without a search every class of the event comes back; the search "w1" with false finds "W10"
    // despite the lower-case w, while "M10/M11" does not match.
    EXPECT_EQ(names(c.drs().getAgeClasses(e.event(), std::nullopt)),
              (std::vector<QString>{QStringLiteral("M10/M11"), QStringLiteral("W10")}));
    EXPECT_EQ(
        names(c.drs().getAgeClasses(e.event(), StringSearchType{QStringLiteral("w1"), false})),
        std::vector<QString>{QStringLiteral("W10")});
}

TEST_F(StructureTest, DisciplinesHaveBarcodesAndAFullNameWithTheirAgeClass) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Disziplinen"));
    EventBuilder other(c, QStringLiteral("Disziplinen anderswo"));
    const AgeClassType m10 = e.ageClass(QStringLiteral("M10"));
    // The blanks around the name are trimmed as for age classes; the relay has age class 0, so its
    // full name is its bare name.
    const DisciplinType sprint = e.discipline(QStringLiteral(" 50m Lauf "), m10.AgeClassID);
    const DisciplinType relay = e.discipline(QStringLiteral("Pendelstaffel"), 0, {}, {}, true, 1);
    const DisciplinType foreign = other.discipline(QStringLiteral("Weitsprung"));

    EXPECT_EQ(sprint.Name, QStringLiteral("50m Lauf"));
    // FullName is the age-class name, a blank and the discipline name: "M10" + " " + "50m Lauf".
    EXPECT_EQ(sprint.FullName, QStringLiteral("M10 50m Lauf"));
    EXPECT_EQ(relay.FullName, QStringLiteral("Pendelstaffel"));
    EXPECT_EQ(sprint.CompetitionID, e.event());
    ASSERT_TRUE(relay.ResultTableType);
    EXPECT_TRUE(relay.ResultTableType->Team);
    EXPECT_EQ(relay.SquadAssignment, SquadAssignmentType::teamGrouped);
    EXPECT_EQ(std::set<int>({sprint.Barcode, relay.Barcode}).size(), 2u);
    EXPECT_GT(sprint.Barcode, 0);

    // The full name follows the age class's name.
    const AgeClassInfoType renamed = EventBuilder::ageClassInfo(QStringLiteral("Jungen 10"));
    // The class keeps only the new name, and the discipline looked up by barcode afterwards shows
    // "Jungen 10 50m Lauf", so FullName follows the rename without the discipline being changed.
    c.cms().modifyAgeClass(m10.AgeClassID, renamed);
    const auto byBarcode = c.drs().getDisciplineInfo(0, e.event(), sprint.Barcode);
    ASSERT_TRUE(byBarcode.Disciplin && byBarcode.Competition);
    EXPECT_EQ(byBarcode.Disciplin->DisciplinID, sprint.DisciplinID);
    EXPECT_EQ(byBarcode.Disciplin->FullName, QStringLiteral("Jungen 10 50m Lauf"));
    EXPECT_EQ(byBarcode.Competition->ID, e.event());
    // Look-up by id alone returns the competition the discipline belongs to, here the other event.
    EXPECT_EQ(c.drs().getDisciplineInfo(foreign.DisciplinID, 0, 0).Competition->ID, other.event());

    // A barcode names a discipline only within its own event.
    EXPECT_EQ(faultId([&] { c.drs().getDisciplineInfo(0, e.event(), foreign.Barcode + 100); }), 13);
    EXPECT_EQ(faultId([&] { c.drs().getDisciplineInfo(0, other.event(), relay.Barcode + 100); }),
              13);
    // Unknown disciplines give 13, where unknown age classes above gave 220.
    EXPECT_EQ(faultId([&] { c.drs().getDisciplineInfo(987654, 0, 0); }), 13);

    // Age class 0 lists every discipline of the event; an age-class id lists only its own, which
    // leaves out the relay without one.
    const auto all = c.drs().getDisciplines(e.event(), std::nullopt, 0);
    ASSERT_EQ(all.size(), 2u);
    // Relies on the sprint being listed first; the listed record must equal the one the barcode
    // look-up returned after the rename.
    EXPECT_EQ(all[0], *byBarcode.Disciplin) << "list and look-up agree";
    const auto ofM10 = c.drs().getDisciplines(e.event(), std::nullopt, m10.AgeClassID);
    ASSERT_EQ(ofM10.size(), 1u);
    EXPECT_EQ(ofM10[0].DisciplinID, sprint.DisciplinID);
}

TEST_F(StructureTest, ADisciplineIsRefusedForBadAttemptsOrAForeignAgeClass) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Ungültige Disziplinen"));
    EventBuilder other(c, QStringLiteral("Ungültige Disziplinen 2"));
    const int foreignAgeClass = other.ageClass(QStringLiteral("W12")).AgeClassID;
    // Starts from a valid request, Ballwurf with 3 results per row outside a team, lets `change`
    // spoil one field and returns the fault id of creating it in e's event.
    auto create = [&](auto change) {
        DisciplinInfoType info;
        info.Name = QStringLiteral("Ballwurf");
        info.ResultTableType = ResultTableType{false, 3, QString()};
        change(info);
        return faultId([&] { c.cms().createDisciplin(info, e.event()); });
    };
    EXPECT_EQ(create([](DisciplinInfoType& i) { i.ResultTableType->ResultsPerRow = 0; }), 223);
    EXPECT_EQ(create([](DisciplinInfoType& i) {
                  i.resultPerRowConstraint = IntegerConstraints{2, 1};
              }),
              223)
        << "3 attempts above a maximum of 2";
    // A bound pair whose maximum is 0 is accepted, so the test expects -1 here instead of a fault
    // id.
    EXPECT_EQ(create([](DisciplinInfoType& i) {
                  i.resultPerRowConstraint = IntegerConstraints{0, 5};
              }),
              -1)
        << "a maximum of 0 sets no bounds";
    // An age class of another event is refused like an unknown one, with 220.
    EXPECT_EQ(create([&](DisciplinInfoType& i) { i.AgeClassID = foreignAgeClass; }), 220);
    EXPECT_EQ(create([](DisciplinInfoType& i) { i.Name = QStringLiteral(" "); }), 206);

    DisciplinInfoType bare;
    bare.Name = QStringLiteral("Ohne Angaben");
    const DisciplinType d = *c.cms().createDisciplin(bare, e.event()).Disciplin;
    ASSERT_TRUE(d.ResultTableType);
    EXPECT_EQ(d.ResultTableType->ResultsPerRow, 1) << "one result per row when no shape is given";
    EXPECT_FALSE(d.resultPerRowConstraint);
}
