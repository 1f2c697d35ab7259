// Participants after an event export and import on the real server: the copy's athletes, teams,
// clubs, bibs, blank barcodes, heat lists and results are its own and keep working, and its
// number sequences go on where the source stood.
#include <gtest/gtest.h>

#include <algorithm>

#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class ParticipantExchangeTest : public ServerTestSuite<ParticipantExchangeTest> {};

int disciplineNamed(TestClient& c, int event, const QString& name) {
    for (const DisciplinType& d : c.drs().getDisciplines(event, std::nullopt, 0)) {
        if (d.Name == name)
            return d.DisciplinID;
    }
    return 0;
}

}  // namespace

TEST_F(ParticipantExchangeTest, ACopiedEventsParticipantsAreItsOwnAndKeepWorking) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sportfest Quelle"));
    ParticipantBuilder p(e);
    const AgeClassType k4 = e.ageClass(QStringLiteral("Klassenstufe 4"));
    const ClubType school = p.club(QStringLiteral("Grundschule am Lindenhof"));
    const TeamType team = p.team(QStringLiteral("4a"), k4.AgeClassID, school.ClubId);
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Weitsprung"), k4.AgeClassID);
    const DisciplinType relay =
        e.discipline(QStringLiteral("Staffel"), k4.AgeClassID, {}, QStringLiteral("Default"), true);
    c.das().allocateBlancAthleteBarcode(e.event(), 20);
    const AthleteType ida =
        *c.das()
             .addAthlete(ParticipantBuilder::info(QStringLiteral("Ida"), QStringLiteral("Braun"),
                                                  {41, 42}, GenderType::FEMALE, 2016, 7),
                         team.TeamID, e.event(), false, school.ClubId)
             .Athlete;
    const int anton =
        p.athlete(QStringLiteral("Anton"), QStringLiteral("Schmitt"), {43}, team.TeamID).AthleteID;
    p.enter(jump.DisciplinID, ida.AthleteID);
    p.enter(jump.DisciplinID, anton, 2);
    p.enter(relay.DisciplinID, team.TeamID);
    p.byBib(jump.DisciplinID, 42, 3.05);
    p.byTeam(relay.DisciplinID, team.TeamID, 38.9);

    const int copy = c.cms()
                         .importCompetition(QStringLiteral("Sportfest Kopie"), QDate(2027, 6, 11),
                                            c.cms().exportCompetition(e.event(), false).XmlStream)
                         .CompetitionID;
    ASSERT_NE(copy, e.event());

    // The copy's athletes with their own ids, linked to the copy's team and club; bibs, blank
    // barcode and barcode numbers as in the source.
    const auto athletes = c.drs().getAthletes(copy, 0, 0, 0, std::nullopt, std::nullopt, 0);
    ASSERT_EQ(athletes.size(), 2U);
    const AthleteType& idaCopy = athletes[0];  // "Braun" before "Schmitt"
    const int antonCopy = athletes[1].AthleteID;
    EXPECT_NE(idaCopy.AthleteID, ida.AthleteID);
    EXPECT_EQ(idaCopy.Name, ida.Name);
    EXPECT_EQ(idaCopy.Bib, (std::vector<int>{41, 42}));
    EXPECT_EQ(idaCopy.CustomBarcode, 7);
    EXPECT_EQ(idaCopy.Barcode, ida.Barcode);
    ASSERT_TRUE(idaCopy.Team && idaCopy.Team->AgeClass && idaCopy.Club);
    const int teamCopy = idaCopy.Team->TeamID;
    EXPECT_NE(teamCopy, team.TeamID);
    EXPECT_EQ(idaCopy.Team->Name, QStringLiteral("4a"));
    EXPECT_EQ(idaCopy.Team->NoOfAthletes, 2);
    EXPECT_EQ(idaCopy.Team->AgeClass->AgeClassID,
              c.drs().getAgeClasses(copy, std::nullopt).at(0).AgeClassID);
    EXPECT_EQ(idaCopy.Club->ClubId, c.drs().getClubs(copy).at(0).ClubId);
    EXPECT_EQ(c.drs().getAthleteInfo(0, copy, 7, 0).Athlete->AthleteID, idaCopy.AthleteID);
    EXPECT_EQ(c.drs().getAthleteInfo(0, copy, 0, ida.Barcode).Athlete->AthleteID,
              idaCopy.AthleteID);

    // Heat lists and results belong to the copy's participants; a result held by a bib counts
    // for the copy's holder of that bib.
    const int jumpCopy = disciplineNamed(c, copy, QStringLiteral("Weitsprung"));
    const int relayCopy = disciplineNamed(c, copy, QStringLiteral("Staffel"));
    ParticipantBuilder reader(e);
    EXPECT_EQ(reader.participants(jumpCopy), (std::vector<int>{idaCopy.AthleteID, antonCopy}));
    EXPECT_EQ(c.drs().getDisciplinParticipants(jumpCopy, 0).ListVersion,
              c.drs().getDisciplinParticipants(jump.DisciplinID, 0).ListVersion);
    using Entry = ParticipantBuilder::Entry;
    EXPECT_EQ(reader.results(jumpCopy), (std::vector<Entry>{{idaCopy.AthleteID, 1, 3.05}}));
    EXPECT_EQ(reader.results(relayCopy), (std::vector<Entry>{{teamCopy, 1, 38.9}}));
    const auto invalid = c.drs().checkParticipantConstraints({}, copy);
    ASSERT_EQ(invalid.size(), 1U) << "two members where the age class wants four";
    EXPECT_EQ(invalid[0].FailedObject->Team->TeamID, teamCopy);

    // The copy's number sequences go on: no barcode or blank barcode is handed out twice.
    const AthleteType late =
        *c.das()
             .addAthlete(ParticipantBuilder::info(QStringLiteral("Theo"), QStringLiteral("Krause")),
                         teamCopy, copy, false, 0)
             .Athlete;
    for (const AthleteType& a : athletes)
        EXPECT_NE(late.Barcode, a.Barcode);
    EXPECT_NE(late.Barcode, idaCopy.Team->Barcode);
    EXPECT_EQ(c.das().allocateBlancAthleteBarcode(copy, 1).Range->startID, 21);

    // Warnings work in the copy, and changes there leave the source alone.
    EXPECT_EQ(faultId([&] { c.das().setBibToAthlete(antonCopy, 42, true, false, false); }), 40);
    c.cms().removeAthlete(idaCopy.AthleteID, true);
    EXPECT_TRUE(reader.results(jumpCopy).empty());
    EXPECT_EQ(p.find(ida.AthleteID).Bib, (std::vector<int>{41, 42}));
    EXPECT_EQ(p.results(jump.DisciplinID), (std::vector<Entry>{{ida.AthleteID, 1, 3.05}}));
    c.cms().removeCompetition(copy);
    EXPECT_EQ(p.participants(jump.DisciplinID), (std::vector<int>{ida.AthleteID, anton}));
    EXPECT_EQ(p.athleteIds().size(), 2U);
}
