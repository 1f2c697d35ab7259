// Competition lists on the real server: positions set together, removal with results, squads
// filling heats by the discipline's mode, locked lists, and the checks that wait for squads
// assigned to disciplines.
#include <gtest/gtest.h>

#include <map>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Uses the shared server of ServerTestSuite, which each test reaches through server->baseUrl().
class CompetitionListTest : public ServerTestSuite<CompetitionListTest> {};

using Heats = std::vector<std::vector<int>>;

// Reads the list as one vector per heat, in list order. An entry is its athlete id, or its team id
// when it has no athlete, so single and team disciplines compare the same way.
Heats heatsOf(TestClient& c, int discipline) {
    Heats out;
    for (const HeatParticipantsType& heat :
         c.drs().getDisciplinParticipants(discipline, 0).HeatList) {
        out.emplace_back();
        for (const VersionedParticipantsType& p : heat.VersionedParticipants)
            out.back().push_back(p.Athlete ? p.Athlete->AthleteID : p.Team->Team->TeamID);
    }
    return out;
}

// Heat numbers as stored. They need not be consecutive, as heat 4 following heat 1 shows.
std::vector<int> heatNumbers(TestClient& c, int discipline) {
    std::vector<int> out;
    for (const HeatParticipantsType& heat :
         c.drs().getDisciplinParticipants(discipline, 0).HeatList)
        out.push_back(heat.HeatNo);
    return out;
}

// Entry id → its version.
std::map<int, int> versionsOf(TestClient& c, int discipline) {
    std::map<int, int> out;
    // Keyed the same way as heatsOf, so versions can be looked up by the ids the tests use.
    for (const HeatParticipantsType& heat :
         c.drs().getDisciplinParticipants(discipline, 0).HeatList) {
        for (const VersionedParticipantsType& p : heat.VersionedParticipants)
            out[p.Athlete ? p.Athlete->AthleteID : p.Team->Team->TeamID] = p.Version;
    }
    return out;
}

// The tests expect this version to rise by one for a change that moves entries, and to stay as it
// is for a no-op or a refused call.
int listVersion(TestClient& c, int discipline) {
    return c.drs().getDisciplinParticipants(discipline, 0).ListVersion;
}

// The middle field is always 0. A position of -1 asks for the entry to be removed from the list.
PosAssignmentsTypes moves(std::initializer_list<std::pair<int, int>> items) {
    PosAssignmentsTypes out;
    for (const auto& [id, position] : items)
        out.push_back(PosAssignmentsType{id, 0, position});
    return out;
}

// Adds an unnumbered squad (number 0, empty name) of the given teams, tied to an age class when
// one is given, and returns its id.
int addSquad(TestClient& c, int event, const std::vector<int>& teams, int ageClass = 0) {
    return c.das()
        .addSquad(event, SquadInfoDataType{0, QString()}, ageClass, teams, false, false)
        .Squad->SquadID;
}

// Re-reads the discipline from its event's list, found through the CompetitionID of its info, so
// every other setting is sent back unchanged while mode and heat size change.
void setMode(TestClient& c, int discipline, SquadAssignmentType mode, int maxPerHeat,
             int ageClass = -1, bool forceAgeClass = false, bool forceResults = false) {
    DisciplinType d;
    for (const DisciplinType& x : c.drs().getDisciplines(
             c.drs().getDisciplineInfo(discipline, 0, 0).Disciplin->CompetitionID, std::nullopt, 0))
        if (x.DisciplinID == discipline)
            d = x;
    DisciplinInfoType info = d;
    info.SquadAssignment = mode;
    info.maxParticipantsPerHeat = maxPerHeat;
    // An ageClass of -1 leaves the discipline's age class as it is.
    if (ageClass >= 0)
        info.AgeClassID = ageClass;
    // The force flags are passed through, so tests can see which change is refused until it is
    // forced.
    c.cms().modifyDisciplin(discipline, info, false, forceAgeClass, false, forceResults, true);
}

// A team with the given number of members, all of them returned in id order.
std::vector<int> teamWith(ParticipantBuilder& p, const QString& name, int members, int ageClass,
                          int* teamId) {
    *teamId = p.team(name, ageClass).TeamID;
    std::vector<int> ids;
    // Members are named by the team name plus an index, for example A0, A1, A2 for a team A of
    // three.
    for (int i = 0; i < members; ++i)
        ids.push_back(p.athlete(name + QString::number(i), QStringLiteral("Mitglied"), {}, *teamId)
                          .AthleteID);
    return ids;
}

}  // namespace

TEST_F(CompetitionListTest, PositionsAreFinalAndAppliedTogetherAndOnlyMovedEntriesGetANewVersion) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Positionen"));
    ParticipantBuilder p(e);
    const int run = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    std::vector<int> ids;
    // Six entries in one heat, entered A to F, so they start at positions 1 to 6.
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        ids.push_back(p.athlete(QString::fromLatin1(name), QStringLiteral("Lauf")).AthleteID);
        p.enter(run, ids.back());
    }
    const int a = ids[0], b = ids[1], cc = ids[2], d = ids[3], ee = ids[4], f = ids[5];
    // Versions before any move, used later to see which entries got a new one.
    const std::map<int, int> before = versionsOf(c, run);
    const int version = listVersion(c, run);

    // B and C dropped on E: they end before it, at 3 and 4 of the heat without them.
    const setPositionResponse answer = c.dss().setPosition(run, moves({{b, 3}, {cc, 4}}), false);
    // With B and C taken out, the heat is A, D, E, F. Positions 3 and 4 put them after A and D, so
    // D moves up from 4 to 2, which counts as moving other athletes.
    EXPECT_TRUE(answer.MovedOtherAthletes);
    EXPECT_EQ(heatsOf(c, run), (Heats{{a, d, b, cc, ee, f}}));
    EXPECT_EQ(listVersion(c, run), version + 1);
    const std::map<int, int> after = versionsOf(c, run);
    // B, C and D changed position and take the new list version as their own. A, E and F stayed
    // where they were and keep theirs.
    for (int kept : {a, ee, f})
        EXPECT_EQ(after.at(kept), before.at(kept));
    for (int moved : {b, cc, d})
        EXPECT_EQ(after.at(moved), version + 1);

    // Moving to the place it already has changes nothing, not even the version.
    c.dss().setPosition(run, moves({{a, 1}}), false);
    EXPECT_EQ(listVersion(c, run), version + 1);

    // Another heat on demand, numbered as asked and never renumbered.
    c.dss().assignAthleteToHeat(f, run, 4, false);
    EXPECT_EQ(heatNumbers(c, run), (std::vector<int>{1, 4}));
    // D leaves a gap in heat 1; a later move elsewhere leaves heat 1's versions alone.
    c.dss().assignAthleteToHeat(d, run, 4, false);
    // Snapshot taken after D joined heat 4 behind F, which also closed D's gap in heat 1.
    const std::map<int, int> withGap = versionsOf(c, run);
    // The position counts within D's own heat: 1 puts it before F in heat 4, while heat 1 stays A,
    // B, C, E.
    c.dss().setPosition(run, moves({{d, 1}}), false);
    EXPECT_EQ(heatsOf(c, run), (Heats{{a, b, cc, ee}, {d, f}}));
    for (int kept : {a, b, cc, ee})
        EXPECT_EQ(versionsOf(c, run).at(kept), withGap.at(kept));
    // Removing both entries of heat 4 with -1 drops the heat itself.
    c.dss().setPosition(run, moves({{f, -1}, {d, -1}}), false);
    EXPECT_EQ(heatNumbers(c, run), (std::vector<int>{1}));
}

TEST_F(CompetitionListTest, BadPositionsAndParticipantsAreRefusedByNameAndChangeNothing) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Falsche Eingaben"));
    ParticipantBuilder p(e);
    const int run = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    const int jump = e.discipline(QStringLiteral("Weitsprung")).DisciplinID;
    // The extra arguments make this a team discipline, which the case of an athlete entered into
    // it relies on.
    const int relay = e.discipline(QStringLiteral("Staffel"), 0, QStringLiteral("Time"),
                                   QStringLiteral("Default"), true, 1)
                          .DisciplinID;
    const int a = p.athlete(QStringLiteral("Ada"), QStringLiteral("Eins")).AthleteID;
    const int b = p.athlete(QStringLiteral("Ben"), QStringLiteral("Zwei")).AthleteID;
    const int elsewhere = p.athlete(QStringLiteral("Cem"), QStringLiteral("Drei")).AthleteID;
    const int team =
        p.team(QStringLiteral("4a"), e.ageClass(QStringLiteral("K4")).AgeClassID).TeamID;
    p.enter(run, a);
    p.enter(run, b);
    p.enter(jump, elsewhere);
    // An athlete of a different event, used to check that entries are matched against the
    // discipline's event.
    EventBuilder other(c, QStringLiteral("Andere Veranstaltung"));
    const int stranger = ParticipantBuilder(other)
                             .athlete(QStringLiteral("Dora"), QStringLiteral("Fremd"))
                             .AthleteID;

    // List version and heats are captured before the cases, because every case must leave both
    // unchanged.
    const int version = listVersion(c, run);
    const Heats heats = heatsOf(c, run);
    // Each case names its call, its expected fault id and one value the fault must carry among its
    // parameters, so a refusal points at the entry or heat that caused it.
    struct Case {
        const char* what;
        std::function<void()> call;
        int fault;
        QString named;
    };
    const std::vector<Case> cases{
        {"position beyond the end",
         [&] {
             // The run's list has two entries, so 3 is beyond its end, just as 0 lies below its
             // start in the next case.
             c.dss().setPosition(run, moves({{a, 3}}), false);
         },
         291, QString::number(a)},
        {"position 0",
         [&] {
             c.dss().setPosition(run, moves({{a, 0}}), false);
         },
         291, QString::number(a)},
        {"a valid move with a bad one",
         [&] {
             // B's valid move must not be applied when A's target 5 is refused, so the whole call
             // changes nothing.
             c.dss().setPosition(run, moves({{b, 1}, {a, 5}}), false);
         },
         291, QString::number(a)},
        {"two on one position",
         [&] {
             // Both entries ask for position 2, and the fault names B, the second of them.
             c.dss().setPosition(run, moves({{a, 2}, {b, 2}}), false);
         },
         292, QString::number(b)},
        {"entry of another discipline's list",
         [&] {
             // elsewhere is entered in the jump only, so it is not an entry of the run's list.
             c.dss().setPosition(run, moves({{elsewhere, 1}}), false);
         },
         290, QString::number(elsewhere)},
        {"athlete of another event",
         [&] {
             c.dss().setPosition(run, moves({{stranger, 1}}), false);
         },
         240, QString::number(stranger)},
        {"athlete of another event into a heat",
         [&] { c.dss().assignAthleteToHeat(stranger, run, 1, false); }, 240,
         QString::number(stranger)},
        {"team in a single discipline", [&] { c.dss().assignAthleteToHeat(team, run, 1, false); },
         248, QString::number(team)},
        {"athlete in a team discipline", [&] { c.dss().assignAthleteToHeat(a, relay, 1, false); },
         248, QString::number(a)},
        {"absurd heat", [&] { c.dss().assignAthleteToHeat(a, run, 100000, false); }, 293,
         QStringLiteral("100000")},
    };
    // Every case runs the same way: the fault id is matched, and the expected value must be found
    // among the fault's parameters.
    for (const Case& k : cases) {
        const CallFault fault = faultOf(k.call);
        EXPECT_EQ(fault.id, k.fault) << k.what;
        EXPECT_NE(std::find(fault.parameters.begin(), fault.parameters.end(), k.named),
                  fault.parameters.end())
            << k.what;
    }
    EXPECT_EQ(heatsOf(c, run), heats);
    EXPECT_EQ(listVersion(c, run), version);
    // An unknown discipline id is refused with 13.
    EXPECT_EQ(faultId([&] { c.dss().setPosition(4711, moves({{a, 1}}), false); }), 13);
}

TEST_F(CompetitionListTest, RemovingAnEntryWithResultsAsksAndTheForcedRemovalTakesItsResults) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Entfernen"));
    ParticipantBuilder p(e);
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance")).DisciplinID;
    const int relay = e.discipline(QStringLiteral("Staffel"), 0, QStringLiteral("Distance"),
                                   QStringLiteral("Default"), true, 1)
                          .DisciplinID;
    const int a = p.athlete(QStringLiteral("Ada"), QStringLiteral("Eins")).AthleteID;
    const int b = p.athlete(QStringLiteral("Ben"), QStringLiteral("Zwei")).AthleteID;
    const int team =
        p.team(QStringLiteral("4a"), e.ageClass(QStringLiteral("K4")).AgeClassID).TeamID;
    p.enter(jump, a);
    p.enter(jump, b);
    p.enter(relay, team);
    // Results for A in the jump and for the team in the relay. These are the entries whose removal
    // must be asked for.
    p.byAthlete(jump, a, 3.1);
    p.byTeam(relay, team, 12.5);

    // Without results it simply goes.
    c.dss().setPosition(jump, moves({{b, -1}}), false);
    EXPECT_EQ(heatsOf(c, jump), (Heats{{a}}));

    // Without the force flag, removing an entry with results is refused: 45 for an athlete, 47 for
    // a team. The list and the results stay as they were.
    EXPECT_EQ(faultId([&] { c.dss().setPosition(jump, moves({{a, -1}}), false); }), 45);
    EXPECT_EQ(faultId([&] { c.dss().setPosition(relay, moves({{team, -1}}), false); }), 47);
    EXPECT_EQ(heatsOf(c, jump), (Heats{{a}}));
    EXPECT_EQ(p.results(jump).size(), 1U);

    // With the flag set, both removals go through and take the results with them.
    c.dss().setPosition(jump, moves({{a, -1}}), true);
    c.dss().setPosition(relay, moves({{team, -1}}), true);
    EXPECT_TRUE(heatsOf(c, jump).empty());
    EXPECT_TRUE(p.results(jump).empty());
    EXPECT_TRUE(p.results(relay).empty());
}

TEST_F(CompetitionListTest, SquadsFillHeatsInSquadOrderByTheDisciplinesMode) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Riegen einteilen"));
    ParticipantBuilder p(e);
    const int run = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    const int k3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    // Teams of 3, 2 and 3 members in one age class. The first squad holds A and B, the second
    // holds K.
    int t1 = 0, t2 = 0, t3 = 0;
    const std::vector<int> a = teamWith(p, QStringLiteral("A"), 3, k3, &t1);
    const std::vector<int> b = teamWith(p, QStringLiteral("B"), 2, k3, &t2);
    const std::vector<int> k = teamWith(p, QStringLiteral("K"), 3, k3, &t3);
    const int first = addSquad(c, e.event(), {t1, t2});
    const int second = addSquad(c, e.event(), {t3});

    // Grouped, at most 4 per heat: no team is split, each squad starts its own heat.
    setMode(c, run, SquadAssignmentType::teamGrouped, 4);
    // The squads are passed as second, first, yet the heats start with the first squad's teams, so
    // the order given in the call does not decide.
    c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, run, {second, first}, false, false);
    // Grouped at 4: A (3) fills heat 1 alone because adding B (2) would make 5. B takes heat 2,
    // and K, as the next squad, heat 3.
    EXPECT_EQ(heatsOf(c, run), (Heats{{a[0], a[1], a[2]}, {b[0], b[1]}, {k[0], k[1], k[2]}}));

    // A change of the mode redistributes the unlocked list.
    setMode(c, run, SquadAssignmentType::teamDistributed, 4);
    // Distributed at 4: A's and B's members alternate as A0 B0 A1 and then B1 A2, splitting the
    // five into heats of 3 and 2. K's squad still starts its own heat.
    EXPECT_EQ(heatsOf(c, run), (Heats{{a[0], b[0], a[1]}, {b[1], a[2]}, {k[0], k[1], k[2]}}));
    setMode(c, run, SquadAssignmentType::allSquadsInOneHeat, 0);
    // With 0 as the maximum, all eight share one heat.
    EXPECT_EQ(heatsOf(c, run), (Heats{{a[0], a[1], a[2], b[0], b[1], k[0], k[1], k[2]}}));
    setMode(c, run, SquadAssignmentType::allSquadsInOneHeat, 6);
    // At most 6: the first squad's five fit together, and adding K's three would exceed the limit,
    // so K takes heat 2.
    EXPECT_EQ(heatsOf(c, run), (Heats{{a[0], a[1], a[2], b[0], b[1]}, {k[0], k[1], k[2]}}));
    setMode(c, run, SquadAssignmentType::randomDistribution, 3);
    // The order is random, so only the sizes are checked: the first squad's five are spread over
    // two heats and K's three are alone.
    const Heats shuffled = heatsOf(c, run);
    ASSERT_EQ(shuffled.size(), 3U);
    EXPECT_EQ(shuffled[0].size() + shuffled[1].size(), 5U);
    EXPECT_EQ(shuffled[2].size(), 3U);

    // Squad numbers decide the order; the assignments are listed in it.
    c.das().modifySquad(second, SquadInfoDataType{1, QString()}, 0, {t3}, false, false, false,
                        false, false);
    // Giving the second squad number 1 puts it before the still unnumbered first squad. Setting
    // the mode again rebuilds the list in that order.
    setMode(c, run, SquadAssignmentType::teamGrouped, 0);
    EXPECT_EQ(heatsOf(c, run), (Heats{{k[0], k[1], k[2]}, {a[0], a[1], a[2], b[0], b[1]}}));
    std::vector<int> listed;
    for (const SquadType& s : c.drs().getSquadDiscAssignments(run))
        listed.push_back(s.SquadID);
    EXPECT_EQ(listed, (std::vector<int>{second, first}));

    // Removing a squad takes its entries out; entries added by hand stay.
    const int solo = p.athlete(QStringLiteral("Solo"), QStringLiteral("Hand")).AthleteID;
    // Solo is entered by hand with 2 as the heat. After the first squad leaves, Solo is still in
    // the second heat, behind K's members.
    p.enter(run, solo, 2);
    c.dss().assignSquadsToDisc(AssignmentType::REMOVE, run, {first}, false, false);
    EXPECT_EQ(heatsOf(c, run), (Heats{{k[0], k[1], k[2]}, {solo}}));
}

TEST_F(CompetitionListTest, ALockedListKeepsItsPositionsWhenAMemberJoinsAndUnlockingRebuildsIt) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sperren"));
    ParticipantBuilder p(e);
    const int run = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    const int k3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    int t1 = 0, t2 = 0;
    const std::vector<int> a = teamWith(p, QStringLiteral("A"), 2, k3, &t1);
    const std::vector<int> b = teamWith(p, QStringLiteral("B"), 2, k3, &t2);
    const int squad = addSquad(c, e.event(), {t1, t2});
    setMode(c, run, SquadAssignmentType::teamGrouped, 0);
    c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, run, {squad}, false, false);
    // Unlocked and grouped without a maximum, the two teams of the squad share one heat.
    EXPECT_EQ(heatsOf(c, run), (Heats{{a[0], a[1], b[0], b[1]}}));
    EXPECT_EQ(c.drs().getDisciplinParticipants(run, 0).ParticipantsListLocked, LockType::UNLOCKED);

    // A manual order, then locked.
    c.dss().setPosition(run, moves({{b[1], 1}}), false);
    // B1's manual move to the front is kept when the list is locked.
    c.dss().setParticipantListLock(run, LockType::LOCKED);
    EXPECT_EQ(c.drs().getDisciplinParticipants(run, 0).ParticipantsListLocked, LockType::LOCKED);
    const std::map<int, int> before = versionsOf(c, run);

    // A new member of A joins behind its team mates; nobody else moves or changes version.
    const int joined =
        p.athlete(QStringLiteral("Neu"), QStringLiteral("Mitglied"), {}, t1).AthleteID;
    // The new member lands right after A's existing members, between A1 and B0.
    EXPECT_EQ(heatsOf(c, run), (Heats{{b[1], a[0], a[1], joined, b[0]}}));
    const std::map<int, int> after = versionsOf(c, run);
    for (int kept : {b[1], a[0], a[1]})
        EXPECT_EQ(after.at(kept), before.at(kept));
    // A member who leaves the team leaves the list.
    p.modify(a[0], std::nullopt, 0, 0, true);
    // A0 leaving the team disappears from the list without the rest being reordered.
    EXPECT_EQ(heatsOf(c, run), (Heats{{b[1], a[1], joined, b[0]}}));

    // Unlocking rebuilds the list by the grouped mode, so B1's manual first place is lost and team
    // A comes first again.
    c.dss().setParticipantListLock(run, LockType::UNLOCKED);
    EXPECT_EQ(heatsOf(c, run), (Heats{{a[1], joined, b[0], b[1]}}));
    // PENDING is refused as a lock to set, with 294.
    EXPECT_EQ(faultId([&] { c.dss().setParticipantListLock(run, LockType::PENDING); }), 294);
}

TEST_F(CompetitionListTest, SquadAssignmentsAskAboutAgeClassesAndResultsBeforeChangingAnything) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Riegen prüfen"));
    ParticipantBuilder p(e);
    const int k3 = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
    const int k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), k3, QStringLiteral("Distance")).DisciplinID;
    int t3 = 0, t4 = 0;
    const std::vector<int> three = teamWith(p, QStringLiteral("3a"), 2, k3, &t3);
    const std::vector<int> four = teamWith(p, QStringLiteral("4a"), 1, k4, &t4);
    // Each squad is tied to its team's age class, while the jump belongs to Klasse 3 only.
    const int s3 = addSquad(c, e.event(), {t3}, k3);
    const int s4 = addSquad(c, e.event(), {t4}, k4);

    // 73: another age class; nothing is assigned until forced.
    EXPECT_EQ(faultId([&] {
                  c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, jump, {s3, s4}, false, false);
              }),
              73);
    // The refused call assigned neither squad, not even s3, whose age class matches.
    EXPECT_TRUE(c.drs().getSquadDiscAssignments(jump).empty());
    c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, jump, {s3}, false, false);
    // The discipline filter of getSquads lists the squads not yet assigned.
    const auto open = c.drs().getSquads(e.event(), 0, jump).Squads;
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open[0].SquadID, s4);
    // Forcing the age-class check assigns s4 as well, and the jump then has two heats.
    c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, jump, {s4}, true, false);
    EXPECT_EQ(heatsOf(c, jump).size(), 2U);

    // 66: an assigned squad is removed only when forced.
    EXPECT_EQ(faultId([&] { c.cms().removeSquad(s4, false, false); }), 66);
    // 71: a new age class its disciplines do not have.
    EXPECT_EQ(faultId([&] {
                  c.das().modifySquad(s3, std::nullopt, k4, {t3}, false, false, false, false,
                                      false);
              }),
              71);

    // Entries leaving with results ask (45), and go with their results when forced.
    p.byAthlete(jump, three[0], 2.5);
    // Removing s3 from the jump would take three[0]'s result with it, so it is refused with 45 and
    // both assignments stay.
    EXPECT_EQ(faultId([&] {
                  c.dss().assignSquadsToDisc(AssignmentType::REMOVE, jump, {s3}, false, false);
              }),
              45);
    EXPECT_EQ(c.drs().getSquadDiscAssignments(jump).size(), 2U);
    // Emptying s3's team list would also remove its members from the jump, and is refused with the
    // same 45.
    EXPECT_EQ(faultId([&] {
                  c.das().modifySquad(s3, std::nullopt, k3, {}, false, false, false, false, false);
              }),
              45);
    // The first heat still holds s3's two members in id order.
    EXPECT_EQ(heatsOf(c, jump).at(0), three);

    // 70: the discipline's new age class is not that of an assigned squad; with the flag the
    // squad leaves, and 46 asks about the results that would go with it.
    EXPECT_EQ(faultId([&] { setMode(c, jump, SquadAssignmentType::teamDistributed, 0, k4); }), 70);
    EXPECT_EQ(faultId([&] { setMode(c, jump, SquadAssignmentType::teamDistributed, 0, k4, true); }),
              46);
    EXPECT_EQ(c.drs().getSquadDiscAssignments(jump).size(), 2U);
    // With both flags set, s3 leaves the jump with its entries and their results. s4 of Klasse 4
    // stays as the only assignment.
    setMode(c, jump, SquadAssignmentType::teamDistributed, 0, k4, true, true);
    const auto left = c.drs().getSquadDiscAssignments(jump);
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].SquadID, s4);
    EXPECT_EQ(heatsOf(c, jump), (Heats{four}));
    EXPECT_TRUE(p.results(jump).empty());

    // Forced removal of s4 empties the list and the discipline's schedule.
    c.cms().removeSquad(s4, true, false);
    EXPECT_TRUE(heatsOf(c, jump).empty());
    EXPECT_TRUE(c.drs().getDisciplineSchedule(0, jump, 0).empty());
}
