// The warnings of athlete changes and removals on the real server (bib of another athlete,
// dropped bibs with results, athletes in discipline lists or with results, ambiguous results),
// each refused without its force flag and carried out with it, and the removal of bibs as one
// transaction.
#include <gtest/gtest.h>

#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Fixture for these tests, which share the suite's server through server->baseUrl().
class AthleteWarningTest : public ServerTestSuite<AthleteWarningTest> {};

using Entry = ParticipantBuilder::Entry;

// Builds a change that keeps the athlete's names and gender and sets bibs as the new bib list.
AthleteInfoDataType named(const AthleteType& a, const std::vector<int>& bibs) {
    return ParticipantBuilder::info(a.Name->givenName, a.Name->surName, bibs, a.Gender);
}

}  // namespace

TEST_F(AthleteWarningTest, ABibOfAnotherAthleteIsAskedForAndMovesWithItsResults) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Startnummer vergeben"));
    ParticipantBuilder p(e);
    // A discipline whose results are entered by bib. The result then belongs to whoever holds that
    // bib.
    const DisciplinType longJump = p.bibDiscipline(QStringLiteral("Weitsprung"));
    const AthleteType a = p.athlete(QStringLiteral("Lukas"), QStringLiteral("Hofmann"), {10});
    p.byBib(longJump.DisciplinID, 10, 3.12);

    // Creating: 40 names the bib; nothing is created until the flag comes.
    const AthleteInfoDataType lea =
        ParticipantBuilder::info(QStringLiteral("Lea"), QStringLiteral("Berg"), {10});
    // The bib 10 of Lukas is asked about: fault 40, with the bib as its one parameter.
    const CallFault refused = faultOf([&] { c.das().addAthlete(lea, 0, e.event(), false, 0); });
    EXPECT_EQ(refused.id, 40);
    EXPECT_EQ(refused.parameters, std::vector<QString>{QStringLiteral("10")});
    EXPECT_EQ(p.athleteIds().size(), 1U);
    // The flag true answers fault 40. Lea is created with bib 10, and Lukas loses it.
    const AthleteType b = *c.das().addAthlete(lea, 0, e.event(), true, 0).Athlete;
    EXPECT_EQ(b.Bib, std::vector<int>{10});
    EXPECT_TRUE(p.find(a.AthleteID).Bib.empty());
    // Entry holds participant id, attempt and value. The result entered for bib 10 now counts for
    // Lea.
    EXPECT_EQ(p.results(longJump.DisciplinID), (std::vector<Entry>{{b.AthleteID, 1, 3.12}}))
        << "a result by bib follows the bib";

    // Changing.
    EXPECT_EQ(faultId([&] { p.modify(a.AthleteID, named(a, {10, 11}), 0); }), 40);
    EXPECT_EQ(p.find(b.AthleteID).Bib, std::vector<int>{10});
    // Flags 1 answer fault 40. Lukas gets bib 10 back plus 11, and Lea is left without bibs.
    p.modify(a.AthleteID, named(a, {10, 11}), 1);
    EXPECT_EQ(p.find(a.AthleteID).Bib, (std::vector<int>{10, 11}));
    EXPECT_TRUE(p.find(b.AthleteID).Bib.empty());

    // The bib assignment: 40 for a bib of another athlete, 119 for an athlete with a bib.
    DataAquisitionPortType& das = c.das();
    // The arguments after athlete and bib are three flags. Their second one, set at the next call,
    // allows taking a bib from another athlete.
    EXPECT_EQ(faultId([&] { das.setBibToAthlete(b.AthleteID, 11, false, false, false); }), 40);
    // Lea takes bib 11 from Lukas, who keeps bib 10.
    das.setBibToAthlete(b.AthleteID, 11, false, true, false);
    EXPECT_EQ(p.find(b.AthleteID).Bib, std::vector<int>{11});
    EXPECT_EQ(p.find(a.AthleteID).Bib, std::vector<int>{10});
    // Lea already has bib 11. Without the first flag, a further bib is refused with fault 119
    // instead of being added.
    EXPECT_EQ(faultId([&] { das.setBibToAthlete(b.AthleteID, 12, false, false, false); }), 119);
    das.setBibToAthlete(b.AthleteID, 11, false, false, false);  // holds it already: nothing to do
    // With the first flag, bib 12 replaces her bib 11 rather than joining it.
    das.setBibToAthlete(b.AthleteID, 12, true, false, false);
    EXPECT_EQ(p.find(b.AthleteID).Bib, std::vector<int>{12});
    // Bib 0 without the first flag is ignored. With it, the next call clears all her bibs.
    das.setBibToAthlete(b.AthleteID, 0, false, false, false);
    EXPECT_EQ(p.find(b.AthleteID).Bib, std::vector<int>{12}) << "bib 0 without override: nothing";
    das.setBibToAthlete(b.AthleteID, 0, true, false, false);
    EXPECT_TRUE(p.find(b.AthleteID).Bib.empty());
    // A negative bib is refused with fault 243 whatever the flags. An unknown athlete raises fault
    // 240.
    EXPECT_EQ(faultId([&] { das.setBibToAthlete(b.AthleteID, -1, true, true, true); }), 243);
    EXPECT_EQ(faultId([&] { das.setBibToAthlete(999999, 5, true, true, true); }), 240);
}

TEST_F(AthleteWarningTest, DroppingABibThatHoldsResultsAsksBeforeDeletingThem) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Startnummer entfernen"));
    ParticipantBuilder p(e);
    const DisciplinType sprint = p.bibDiscipline(QStringLiteral("50 m"));
    const AthleteType a = p.athlete(QStringLiteral("Sophie"), QStringLiteral("Krause"), {5, 6});
    p.byBib(sprint.DisciplinID, 5, 8.1);
    p.byBib(sprint.DisciplinID, 6, 8.3, 2);

    // Only bib 5 is dropped. Its result is asked about with fault 41, which names that bib. Bib 6
    // is kept, so its result raises nothing.
    const CallFault refused = faultOf([&] { p.modify(a.AthleteID, named(a, {6}), 0); });
    EXPECT_EQ(refused.id, 41);
    EXPECT_EQ(refused.parameters, std::vector<QString>{QStringLiteral("5")});
    EXPECT_EQ(p.results(sprint.DisciplinID).size(), 2U);
    // Flags 2 answer fault 41. Bib 5's result is deleted and bib 6's attempt 2 stays.
    p.modify(a.AthleteID, named(a, {6}), 2);
    EXPECT_EQ(p.find(a.AthleteID).Bib, std::vector<int>{6});
    EXPECT_EQ(p.results(sprint.DisciplinID), (std::vector<Entry>{{a.AthleteID, 2, 8.3}}));

    // Bib 0 with the first flag drops bib 6, whose result raises fault 41. The last flag answers
    // it and deletes the result.
    EXPECT_EQ(faultId([&] { c.das().setBibToAthlete(a.AthleteID, 0, true, false, false); }), 41);
    c.das().setBibToAthlete(a.AthleteID, 0, true, false, true);
    EXPECT_TRUE(p.results(sprint.DisciplinID).empty());
    EXPECT_TRUE(p.find(a.AthleteID).Bib.empty());
}

TEST_F(AthleteWarningTest, TheWarningsOfOneSaveComeInTheirOrderAndTheFlagsAccumulate) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Warnungen der Reihe nach"));
    ParticipantBuilder p(e);
    const DisciplinType ball = p.bibDiscipline(QStringLiteral("Ballwurf"));
    const AthleteType a = p.athlete(QStringLiteral("Felix"), QStringLiteral("Schulz"), {1, 2});
    const AthleteType b = p.athlete(QStringLiteral("Jana"), QStringLiteral("Roth"), {3});
    p.byBib(ball.DisciplinID, 1, 21.5);     // a, attempt 1
    p.byBib(ball.DisciplinID, 2, 19.0, 2);  // a, attempt 2: goes with the dropped bib 2
    p.byBib(ball.DisciplinID, 3, 17.5);     // b's bib 3 brings a second attempt 1 to a

    // The window answers each warning and resends with the flags so far.
    const std::vector<std::pair<int, int>> steps = {{0, 40}, {1, 41}, {3, 178}, {19, -1}};
    for (const auto& [flags, expected] : steps) {
        EXPECT_EQ(faultId([&] {
                      p.modify(a.AthleteID, named(a, {1, 3}), flags);
                  }),
                  expected)
            << "flags " << flags;
    }
    EXPECT_EQ(p.find(a.AthleteID).Bib, (std::vector<int>{1, 3}));
    EXPECT_TRUE(p.find(b.AthleteID).Bib.empty());
    // Attempt 2 went with bib 2. Both attempt-1 results stay for Felix.
    EXPECT_EQ(p.results(ball.DisciplinID),
              (std::vector<Entry>{{a.AthleteID, 1, 21.5}, {a.AthleteID, 1, 17.5}}))
        << "the conflict stays to be resolved later";

    // A further bib without results adds no conflict: nothing to ask.
    p.modify(a.AthleteID, named(a, {1, 3, 4}), 0);
    EXPECT_EQ(p.find(a.AthleteID).Bib, (std::vector<int>{1, 3, 4}));

    // Result entry by bib resolves the conflict: the participant's other results of that
    // attempt go.
    p.byBib(ball.DisciplinID, 3, 18.0);
    // The new attempt 1 by bib 3 replaces both attempt-1 results of Felix, so one is left.
    EXPECT_EQ(p.results(ball.DisciplinID), (std::vector<Entry>{{a.AthleteID, 1, 18.0}}));
}

TEST_F(AthleteWarningTest, AMoveToATeamOfAnotherAgeClassLeavesItsDisciplinesAfterAsking) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Mannschaftswechsel"));
    ParticipantBuilder p(e);
    const AgeClassType m10 = e.ageClass(QStringLiteral("M10"));
    const AgeClassType w10 = e.ageClass(QStringLiteral("W10"));
    const TeamType t1 = p.team(QStringLiteral("4a Jungen"), m10.AgeClassID);
    const TeamType t2 = p.team(QStringLiteral("4b Jungen"), m10.AgeClassID);
    const TeamType t3 = p.team(QStringLiteral("4a Mädchen"), w10.AgeClassID);
    // The sprint belongs to age class M10. The rope skipping discipline has none.
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"), m10.AgeClassID);
    const DisciplinType open = e.discipline(QStringLiteral("Seilspringen"));
    const int a =
        p.athlete(QStringLiteral("Alex"), QStringLiteral("Vogel"), {}, t1.TeamID).AthleteID;
    const int quiet =
        p.athlete(QStringLiteral("Kim"), QStringLiteral("Busch"), {}, t1.TeamID).AthleteID;
    for (int id : {a, quiet}) {
        p.enter(sprint.DisciplinID, id);
        p.enter(open.DisciplinID, id);
    }
    p.byAthlete(sprint.DisciplinID, a, 9.4);
    p.byAthlete(open.DisciplinID, a, 41);

    // Team t2 has the same age class as t1, so Alex stays in his disciplines and no fault is
    // raised.
    p.modify(a, std::nullopt, 0, t2.TeamID);  // same age class: nothing to ask
    EXPECT_EQ(p.participants(sprint.DisciplinID), (std::vector<int>{a, quiet}));

    // Team t3 is W10, and Alex has a result in the M10 sprint: fault 45. His team stays t2.
    EXPECT_EQ(faultId([&] { p.modify(a, std::nullopt, 0, t3.TeamID); }), 45);
    EXPECT_EQ(p.find(a).Team->TeamID, t2.TeamID);
    // Flags 8 answer fault 45. He leaves the sprint's list together with his result there.
    p.modify(a, std::nullopt, 8, t3.TeamID);
    EXPECT_EQ(p.find(a).Team->TeamID, t3.TeamID);
    EXPECT_EQ(p.participants(sprint.DisciplinID), std::vector<int>{quiet});
    EXPECT_TRUE(p.results(sprint.DisciplinID).empty());
    EXPECT_EQ(p.participants(open.DisciplinID), (std::vector<int>{a, quiet}))
        << "a discipline without age class is kept";
    EXPECT_EQ(p.results(open.DisciplinID), (std::vector<Entry>{{a, 1, 41}}));

    // Kim has no results, so the move to W10 needs no flag, and she leaves the sprint as well.
    p.modify(quiet, std::nullopt, 0, t3.TeamID);  // no results: leaves without a question
    EXPECT_TRUE(p.participants(sprint.DisciplinID).empty());
}

TEST_F(AthleteWarningTest, ABibWithTeamResultsAsksBeforeMovingToATeamWithResultsOfItsOwn) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Mannschaftsergebnisse"));
    ParticipantBuilder p(e);
    const AgeClassType ac = e.ageClass(QStringLiteral("Klasse 5"));
    const TeamType t1 = p.team(QStringLiteral("5a"), ac.AgeClassID);
    const TeamType t2 = p.team(QStringLiteral("5b"), ac.AgeClassID);
    const DisciplinType relay = p.bibDiscipline(QStringLiteral("Pendelstaffel"), 0, true, 2);
    const int x =
        p.athlete(QStringLiteral("Ole"), QStringLiteral("Kraft"), {20}, t1.TeamID).AthleteID;
    p.athlete(QStringLiteral("Mats"), QStringLiteral("Kraft"), {21}, t2.TeamID);
    // AthleteTeamIDret is the team the result was stored for, Ole's team t1.
    EXPECT_EQ(p.byBib(relay.DisciplinID, 20, 35.2).AthleteTeamIDret, t1.TeamID)
        << "a bib's result in a team discipline counts for the holder's team";
    p.byBib(relay.DisciplinID, 21, 36.0);
    p.byBib(relay.DisciplinID, 20, 34.0, 2);

    // Ole's bib holds results for t1, and t2 has a result of its own: fault 179. His team stays
    // t1.
    EXPECT_EQ(faultId([&] { p.modify(x, std::nullopt, 0, t2.TeamID); }), 179);
    EXPECT_EQ(p.find(x).Team->TeamID, t1.TeamID);
    // Flags 32 answer fault 179. Ole's two results move to t2, which then has two attempt-1
    // results, 35.2 and Mats's 36.0.
    p.modify(x, std::nullopt, 32, t2.TeamID);
    EXPECT_EQ(
        p.results(relay.DisciplinID),
        (std::vector<Entry>{{t2.TeamID, 1, 35.2}, {t2.TeamID, 1, 36.0}, {t2.TeamID, 2, 34.0}}));
    // A result for the athlete x in this team discipline is refused with fault 248.
    EXPECT_EQ(faultId([&] {
                  c.das().setResult(relay.DisciplinID, 0, std::nullopt, x, 0,
                                    ParticipantBuilder::distance(1), 1);
              }),
              248)
        << "an athlete has no results of his own in a team discipline";
}

TEST_F(AthleteWarningTest, RemovingAnAthleteAsksForListsThenResultsAndTakesEverythingAlong) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Athleten löschen"));
    ParticipantBuilder p(e);
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"));
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Weitsprung"));
    const int a = p.athlete(QStringLiteral("Tim"), QStringLiteral("Engel"), {30}).AthleteID;
    const int b = p.athlete(QStringLiteral("Ela"), QStringLiteral("Peters"), {31}).AthleteID;
    const int withResults =
        p.athlete(QStringLiteral("Nele"), QStringLiteral("Frank"), {32}).AthleteID;
    const int plain = p.athlete(QStringLiteral("Jan"), QStringLiteral("Otto")).AthleteID;
    p.enter(sprint.DisciplinID, a);
    p.enter(sprint.DisciplinID, b);
    p.byAthlete(sprint.DisciplinID, a, 9.9);
    p.byAthlete(sprint.DisciplinID, b, 9.1);
    p.byBib(jump.DisciplinID, 30, 2.45);
    p.byBib(jump.DisciplinID, 32, 2.80);
    // The list version before the removal. Taking Tim out of the list must raise it.
    const int version = c.drs().getDisciplinParticipants(sprint.DisciplinID, 0).ListVersion;

    // Tim is in the sprint's list: fault 44. Nele is in no list but holds a jump result by bib:
    // fault 45.
    EXPECT_EQ(faultId([&] { c.cms().removeAthlete(a, false); }), 44);
    EXPECT_EQ(faultId([&] { c.cms().removeAthlete(withResults, false); }), 45);
    // The flag true removes Tim with his list entry, his sprint result and the jump result held by
    // bib 30.
    c.cms().removeAthlete(a, true);
    EXPECT_EQ(faultId([&] { p.find(a); }), 240);
    EXPECT_EQ(p.participants(sprint.DisciplinID), std::vector<int>{b});
    EXPECT_GT(c.drs().getDisciplinParticipants(sprint.DisciplinID, 0).ListVersion, version);
    EXPECT_EQ(p.results(sprint.DisciplinID), (std::vector<Entry>{{b, 1, 9.1}}));
    EXPECT_EQ(p.results(jump.DisciplinID), (std::vector<Entry>{{withResults, 1, 2.80}}))
        << "the result held by its bib went with the athlete";
    EXPECT_EQ(p.athlete(QStringLiteral("Tim"), QStringLiteral("Engel"), {30}).Bib,
              std::vector<int>{30})
        << "its bib is free";

    c.cms().removeAthlete(withResults, true);
    EXPECT_TRUE(p.results(jump.DisciplinID).empty());
    // Jan has no list entries or results, so the flag false is enough. A second removal finds no
    // athlete (fault 240).
    c.cms().removeAthlete(plain, false);
    EXPECT_EQ(faultId([&] { c.cms().removeAthlete(plain, true); }), 240);
}

TEST_F(AthleteWarningTest, RemovingBibsIsOneTransactionThatARefusalRollsBackWhole) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Startnummern entfernen"));
    ParticipantBuilder p(e);
    const DisciplinType run = p.bibDiscipline(QStringLiteral("800 m"));
    const std::vector<int> ids = {
        p.athlete(QStringLiteral("Ada"), QStringLiteral("Kern"), {1}).AthleteID,
        p.athlete(QStringLiteral("Bo"), QStringLiteral("Lenz"), {2, 3}).AthleteID,
        p.athlete(QStringLiteral("Cem"), QStringLiteral("Arslan"), {4}).AthleteID,
    };
    p.byBib(run.DisciplinID, 3, 180.5);
    // Reads the three athletes' bibs through p's client, not through the window's transaction.
    const auto bibs = [&] {
        std::vector<std::vector<int>> out;
        for (int id : ids)
            out.push_back(p.find(id).Bib);
        return out;
    };
    const auto before = bibs();

    // The athlete window's kind 6: one write transaction, the first athlete goes through, the
    // second is refused: the client rolls back and nothing has changed.
    TestClient window(server->baseUrl());
    // Everything the window sends up to rollback or commit runs in one write transaction.
    window.begin();
    // Ada's bib 1 holds no result, so her bib is dropped inside the transaction.
    window.das().setBibToAthlete(ids[0], 0, true, false, false);
    // Bo's bib 3 holds a result: fault 41. The rollback below also undoes Ada's change.
    EXPECT_EQ(faultId([&] { window.das().setBibToAthlete(ids[1], 0, true, false, false); }), 41);
    window.rollback();
    window.transactional = false;
    // Ada still has bib 1, so the refusal left nothing half done.
    EXPECT_EQ(bibs(), before);

    // Answered with the flag: all go, with the result of bib 3.
    window.begin();
    // The last flag answers fault 41 for each athlete, deleting the result of bib 3 along with the
    // bibs.
    for (int id : ids)
        window.das().setBibToAthlete(id, 0, true, false, true);
    // Before the commit, p's client still reads the old bibs.
    EXPECT_EQ(bibs(), before) << "invisible to others before the commit";
    window.commit();
    window.transactional = false;
    // After the commit, all three athletes have empty bib lists, and bib 3's result is gone.
    EXPECT_EQ(bibs(), std::vector<std::vector<int>>(3));
    EXPECT_TRUE(p.results(run.DisciplinID).empty());
}
