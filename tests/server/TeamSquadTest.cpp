// Teams, clubs and squads on the real server: changing and removing teams and clubs with their
// warnings, squads numbered as a list, teams moving between squads, and what each club pays.
#include <gtest/gtest.h>

#include <map>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class TeamSquadTest : public ServerTestSuite<TeamSquadTest> {};

class SeededTeamSquadTest : public ServerTestSuite<SeededTeamSquadTest> {
public:
    static QStringList serverArguments() { return {QStringLiteral("--seed-demo")}; }
};

TeamType teamById(TestClient& c, int event, int id) {
    for (const TeamType& t : c.drs().getTeams(event, 0, std::nullopt, 0)) {
        if (t.TeamID == id)
            return t;
    }
    return {};
}

// Numbers and team ids of the event's squads, in number order.
std::vector<std::pair<int, std::vector<int>>> squads(TestClient& c, int event) {
    std::vector<std::pair<int, std::vector<int>>> out;
    for (const SquadType& s : c.drs().getSquads(event, 0, 0).Squads) {
        std::vector<int> teams;
        for (const TeamType& t : s.AssignedTeams)
            teams.push_back(t.TeamID);
        out.emplace_back(s.OrderIndex, teams);
    }
    return out;
}

int addSquad(TestClient& c, int event, int orderIndex, const std::vector<int>& teams,
             int ageClass = 0, const QString& name = {}) {
    return c.das()
        .addSquad(event, SquadInfoDataType{orderIndex, name}, ageClass, teams, false, false)
        .Squad->SquadID;
}

std::vector<int> orderOf(TestClient& c, int event) {
    std::vector<int> ids;
    for (const SquadType& s : c.drs().getSquads(event, 0, 0).Squads)
        ids.push_back(s.SquadID);
    return ids;
}

}  // namespace

TEST_F(TeamSquadTest, ATeamChangesNameAgeClassAndPayingClubAndAsksBeforeLeavingItsSquadsClass) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Mannschaften ändern"));
    ParticipantBuilder p(e);
    const int k3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int school = p.club(QStringLiteral("Lindenhof")).ClubId;
    const int other = p.club(QStringLiteral("Nord")).ClubId;
    const int team = p.team(QStringLiteral("3a"), k3, school).TeamID;

    // The club window's form: no team info, age class 0 – only the paying club changes.
    c.das().modifyTeam(team, std::nullopt, 0, false, false, other);
    TeamType t = teamById(c, e.event(), team);
    EXPECT_EQ(t.Name, QStringLiteral("3a"));
    EXPECT_EQ(t.AgeClass->AgeClassID, k3);
    EXPECT_EQ(t.BillingClub->ClubId, other);
    c.das().modifyTeam(team, TeamInfoDataType{QStringLiteral("  3a neu ")}, 0, false, true, 0);
    t = teamById(c, e.event(), team);
    EXPECT_EQ(t.Name, QStringLiteral("3a neu"));
    EXPECT_FALSE(t.BillingClub);
    EXPECT_EQ(faultId([&] {
                  c.das().modifyTeam(team, TeamInfoDataType{QStringLiteral("  ")}, 0, false, false,
                                     0);
              }),
              206);

    // In a squad of class 3, moving the team to class 4 asks (67); forced, it keeps its squad.
    const int squad = addSquad(c, e.event(), 0, {team}, k3);
    EXPECT_EQ(faultId([&] { c.das().modifyTeam(team, std::nullopt, k4, false, false, 0); }), 67);
    EXPECT_EQ(teamById(c, e.event(), team).AgeClass->AgeClassID, k3) << "nothing changed";
    c.das().modifyTeam(team, std::nullopt, k4, true, false, 0);
    t = teamById(c, e.event(), team);
    EXPECT_EQ(t.AgeClass->AgeClassID, k4);
    EXPECT_EQ(t.SquadID, squad);
    ASSERT_TRUE(t.SquadInfo);
    EXPECT_EQ(t.SquadInfo->OrderIndex, 1);
    // Another event's age class or club is refused as missing.
    EventBuilder elsewhere(c, QStringLiteral("Andere Veranstaltung"));
    const int foreignClass = elsewhere.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    EXPECT_EQ(
        faultId([&] { c.das().modifyTeam(team, std::nullopt, foreignClass, true, false, 0); }),
        220);
}

TEST_F(TeamSquadTest, RemovingATeamAsksForMembersResultsAndListsAndForcedTakesThemAlong) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Mannschaften löschen"));
    ParticipantBuilder p(e);
    const int k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int relay = e.discipline(QStringLiteral("Staffel"), k4, QStringLiteral("Time"),
                                   QStringLiteral("Default"), true)
                          .DisciplinID;
    const int jump = p.bibDiscipline(QStringLiteral("Weitsprung"), k4).DisciplinID;
    const int kept = p.team(QStringLiteral("4b"), k4).TeamID;
    const int keeper =
        p.athlete(QStringLiteral("Jana"), QStringLiteral("Roth"), {5}, kept).AthleteID;
    p.byBib(jump, 5, 3.2);

    // Each warning on its own: a team with members, one with results, one in a list.
    const int withMember = p.team(QStringLiteral("Mitglied"), k4).TeamID;
    p.athlete(QStringLiteral("Ole"), QStringLiteral("Kern"), {}, withMember);
    const int withResult = p.team(QStringLiteral("Ergebnis"), k4).TeamID;
    p.byTeam(relay, withResult, 40.1);
    const int inList = p.team(QStringLiteral("Liste"), k4).TeamID;
    p.enter(relay, inList);
    const struct {
        int team;
        int fault;
    } cases[] = {{withMember, 46}, {withResult, 47}, {inList, 48}};
    for (const auto& k : cases) {
        EXPECT_EQ(faultId([&] { c.cms().removeTeam(k.team, false); }), k.fault);
        EXPECT_EQ(teamById(c, e.event(), k.team).TeamID, k.team) << "still there";
    }

    // Forced: a team with everything at once goes with its members, their results and places.
    const int team = p.team(QStringLiteral("4a"), k4).TeamID;
    const int ida = p.athlete(QStringLiteral("Ida"), QStringLiteral("Braun"), {7}, team).AthleteID;
    p.enter(relay, team);
    p.enter(jump, ida);
    p.byTeam(relay, team, 38.9);
    p.byBib(jump, 7, 3.05);
    const int squad = addSquad(c, e.event(), 0, {team, kept}, k4);
    EXPECT_EQ(faultId([&] { c.cms().removeTeam(team, false); }), 46);
    c.cms().removeTeam(team, true);
    EXPECT_EQ(teamById(c, e.event(), team).TeamID, 0);
    EXPECT_EQ(faultId([&] { p.find(ida); }), 240);
    using Entry = ParticipantBuilder::Entry;
    EXPECT_EQ(p.results(jump), (std::vector<Entry>{{keeper, 1, 3.2}}));
    EXPECT_EQ(p.results(relay), (std::vector<Entry>{{withResult, 1, 40.1}}));
    EXPECT_EQ(p.participants(relay), (std::vector<int>{inList}));
    EXPECT_TRUE(p.participants(jump).empty());
    EXPECT_EQ(squads(c, e.event()), (std::vector<std::pair<int, std::vector<int>>>{{1, {kept}}}));
    EXPECT_EQ(teamById(c, e.event(), kept).SquadID, squad);
    EXPECT_EQ(faultId([&] { c.cms().removeTeam(team, true); }), 241);
}

TEST_F(TeamSquadTest, AClubChangesAndItsRemovalAsksForTeamsThenAthletesAndLeavesThemWithoutClub) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Schulen"));
    ParticipantBuilder p(e);
    const int k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int school = p.club(QStringLiteral("Lindenhof")).ClubId;
    c.das().modifyClub(
        school, ClubInfoDataType{{QStringLiteral(" Am Lindenhof "), QStringLiteral("Frau Berg")},
                                 QStringLiteral("Weg 1\nStadt")});
    const ClubType changed = c.drs().getClubs(e.event()).at(0);
    EXPECT_EQ(changed.Name, QStringLiteral("Am Lindenhof"));
    EXPECT_EQ(changed.Comment, QStringLiteral("Frau Berg"));
    EXPECT_EQ(changed.BillingAddress, QStringLiteral("Weg 1\nStadt"));
    EXPECT_EQ(faultId([&] { c.das().modifyClub(school, ClubInfoDataType{}); }), 206);

    const int team = p.team(QStringLiteral("4a"), k4, school).TeamID;
    const int ida = p.athlete(QStringLiteral("Ida"), QStringLiteral("Braun"), {}, team,
                              GenderType::FEMALE, school)
                        .AthleteID;
    // One question per fault, then the call with both flags.
    EXPECT_EQ(faultId([&] { c.cms().removeClub(school, false, false); }), 117);
    EXPECT_EQ(faultId([&] { c.cms().removeClub(school, false, true); }), 118);
    EXPECT_EQ(faultId([&] { c.cms().removeClub(school, true, false); }), 117);
    EXPECT_EQ(c.drs().getClubs(e.event()).size(), 1U);
    c.cms().removeClub(school, true, true);
    EXPECT_TRUE(c.drs().getClubs(e.event()).empty());
    EXPECT_FALSE(teamById(c, e.event(), team).BillingClub);
    EXPECT_FALSE(p.find(ida).Club);
    EXPECT_EQ(p.find(ida).Team->TeamID, team) << "only the club goes";
}

TEST_F(TeamSquadTest, SquadNumbersBehaveAsAListMove) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Riegen nummerieren"));
    // 0 and numbers beyond the end append; a taken number moves the others down.
    const int a = addSquad(c, e.event(), 0, {});
    const int b = addSquad(c, e.event(), 7, {});
    const int x = addSquad(c, e.event(), 1, {});
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{x, a, b}));
    const int y = addSquad(c, e.event(), 3, {}, 0, QStringLiteral("Gelb"));
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{x, a, y, b}));
    std::vector<int> numbers;
    for (const SquadType& s : c.drs().getSquads(e.event(), 0, 0).Squads)
        numbers.push_back(s.OrderIndex);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));

    // Changing the number takes the squad out and puts it in at the new place, in both
    // directions and to the end; a null squad info keeps number and name.
    const auto move = [&](int squad, int index) {
        c.das().modifySquad(squad, SquadInfoDataType{index, {}}, 0, {}, false, false, false, true,
                            false);
    };
    move(b, 1);
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{b, x, a, y}));
    move(b, 3);
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{x, a, b, y}));
    move(x, 0);
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{a, b, y, x}));
    c.das().modifySquad(y, std::nullopt, 0, {}, false, false, false, false, false);
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{a, b, y, x}));
    EXPECT_EQ(c.drs().getSquads(e.event(), 0, 0).Squads[2].CustomName, QStringLiteral("Gelb"));

    // Removing closes the gap.
    c.cms().removeSquad(b, false, false);
    numbers.clear();
    for (const SquadType& s : c.drs().getSquads(e.event(), 0, 0).Squads)
        numbers.push_back(s.OrderIndex);
    EXPECT_EQ(orderOf(c, e.event()), (std::vector<int>{a, y, x}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(faultId([&] { c.cms().removeSquad(b, true, true); }), 270);
}

TEST_F(TeamSquadTest, TeamsMoveBetweenSquadsOnlyWhenForcedAndOtherAgeClassesAreAsked) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Riegen füllen"));
    ParticipantBuilder p(e);
    const int k3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int t1 = p.team(QStringLiteral("3a"), k3).TeamID;
    const int t2 = p.team(QStringLiteral("3b"), k3).TeamID;
    const int t4 = p.team(QStringLiteral("4a"), k4).TeamID;

    // A team id given twice counts once, in its first place.
    const int first = addSquad(c, e.event(), 0, {t2, t1, t2}, k3, QStringLiteral(" Rot "));
    EXPECT_EQ(squads(c, e.event()), (std::vector<std::pair<int, std::vector<int>>>{{1, {t2, t1}}}));
    EXPECT_EQ(c.drs().getSquads(e.event(), 0, 0).Squads[0].CustomName, QStringLiteral("Rot"));

    // A team of another squad: 61, with the flag it moves.
    EXPECT_EQ(faultId([&] { addSquad(c, e.event(), 0, {t1}, k3); }), 61);
    EXPECT_EQ(squads(c, e.event()).size(), 1U) << "nothing created";
    const int second =
        c.das()
            .addSquad(e.event(), SquadInfoDataType{0, QStringLiteral("Rot")}, k3, {t1}, true, false)
            .Squad->SquadID;
    EXPECT_EQ(squads(c, e.event()),
              (std::vector<std::pair<int, std::vector<int>>>{{1, {t2}}, {2, {t1}}}));
    EXPECT_EQ(teamById(c, e.event(), t1).SquadID, second);

    // Same custom name: one pair.
    const getSquadsResponse listed = c.drs().getSquads(e.event(), 0, 0);
    ASSERT_EQ(listed.DuplicateSquadCustomNames.size(), 1U);
    EXPECT_EQ(listed.DuplicateSquadCustomNames[0].Squad1->SquadID, first);
    EXPECT_EQ(listed.DuplicateSquadCustomNames[0].Squad2->SquadID, second);
    EXPECT_EQ(c.drs().getSquads(e.event(), k4, 0).Squads.size(), 0U);

    const auto modify = [&](int squad, int ageClass, const std::vector<int>& teams, int flags) {
        c.das().modifySquad(squad, SquadInfoDataType{0, {}}, ageClass, teams, flags & 1, flags & 2,
                            flags & 4, flags & 8, flags & 32);
    };
    // Taking a team of another squad: 61. A team of class 4 joining a class-3 squad: 74.
    EXPECT_EQ(faultId([&] { modify(first, k3, {t2, t1}, 8); }), 61);
    EXPECT_EQ(faultId([&] { modify(first, k3, {t2, t4}, 8); }), 74);
    modify(first, k3, {t4, t2}, 12);
    EXPECT_EQ(squads(c, e.event())[1].second, (std::vector<int>{t4, t2}));
    // Kept as it is (the renumbering sends no flags), the accepted mix is not asked again; a
    // change of the squad's age class is.
    modify(first, k3, {t4, t2}, 0);
    EXPECT_EQ(faultId([&] { modify(first, k4, {t4, t2}, 0); }), 74);
    modify(first, 0, {t4, t2}, 0);
    EXPECT_FALSE(c.drs().getSquads(e.event(), 0, 0).Squads[1].AgeClass);

    // Removing a squad leaves its teams without one.
    c.cms().removeSquad(first, false, false);
    EXPECT_EQ(teamById(c, e.event(), t4).SquadID, 0);
    EXPECT_FALSE(teamById(c, e.event(), t4).SquadInfo);
    EXPECT_EQ(squads(c, e.event()), (std::vector<std::pair<int, std::vector<int>>>{{1, {t1}}}));
}

TEST_F(SeededTeamSquadTest, EachSchoolOfTheDemoEventPaysForItsTeamsAndItsPupilsWithoutTeam) {
    TestClient c(server->baseUrl());
    const int event = c.drs().getCompetitions().at(0).ID;
    // A team fee of 10 € for class level 4; one pupil of the Lindgren school without a team.
    for (AgeClassType k : c.drs().getAgeClasses(event, std::nullopt)) {
        if (k.Name == QStringLiteral("Klassenstufe 4")) {
            k.BillingPricePerTeam = 10;
            c.cms().modifyAgeClass(k.AgeClassID, k);
        }
    }
    std::map<QString, int> schools;
    for (const ClubType& club : c.drs().getClubs(event))
        schools[club.Name] = club.ClubId;
    c.das().addAthlete(ParticipantBuilder::info(QStringLiteral("Tom"), QStringLiteral("Ohne")), 0,
                       event, false, schools.at(QStringLiteral("Astrid-Lindgren-Grundschule")));

    // Counted by hand from the demo pupils, 2.50 € each: Lindenhof 3a (8) and 4a (10, class 4);
    // Lindgren 3b (9) and Tom; Nord 4b (3, class 4) and 5a (10).
    const std::map<QString, double> expected{
        {QStringLiteral("Grundschule am Lindenhof"), 18 * 2.5 + 10},
        {QStringLiteral("Astrid-Lindgren-Grundschule"), 9 * 2.5 + 2.5},
        {QStringLiteral("Grundschule Musterstadt-Nord"), 13 * 2.5 + 10},
    };
    const getClubBillingResponse bills = c.drs().getClubBilling(event);
    ASSERT_EQ(bills.size(), 3U);
    for (const ClubBillingInfoType& bill : bills) {
        const QString name = bill.Club->Name;
        EXPECT_DOUBLE_EQ(bill.TotalAmount, expected.at(name)) << name.toStdString();
        double sum = bill.AthletesWithoutTeam->Pricing;
        for (const BillingTeam& t : bill.Teams) {
            EXPECT_EQ(t.NoOfBilledParticipants, t.Team->NoOfAthletes);
            sum += t.TeamPrincing;
        }
        EXPECT_DOUBLE_EQ(sum, bill.TotalAmount) << "the parts add up";
    }
    const auto lindgren = std::find_if(bills.begin(), bills.end(), [](const auto& b) {
        return b.Club->Name == QStringLiteral("Astrid-Lindgren-Grundschule");
    });
    EXPECT_EQ(lindgren->AthletesWithoutTeam->NoOfAthletes, 1);
    EXPECT_EQ(lindgren->Teams.size(), 1U);
}
