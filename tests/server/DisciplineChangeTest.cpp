// Changing and removing disciplines and removing age classes on the real server: the warnings
// the discipline window answers with a force flag, and what a forced change takes with it.
#include <gtest/gtest.h>

#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Each test reaches the running server through the suite's server member and builds its own event,
// so tests share no event data.
class DisciplineChangeTest : public ServerTestSuite<DisciplineChangeTest> {};

// Force bits as the discipline window sets them.
enum Force { Modify = 1, AgeClass = 2, Reassign = 8, RemoveAssigned = 16, ChangeType = 64 };

// What the discipline window sends: the stored data with changes; the result type unchanged.
struct Editor {
    // Held by reference: an Editor must not outlive the TestClient it is built on.
    TestClient& c;
    // Reads the stored discipline and converts it to the info type the modify call takes, as the
    // window would send it.
    DisciplinInfoType info(int disciplineId) {
        const DisciplinType d = *c.drs().getDisciplineInfo(disciplineId, 0, 0).Disciplin;
        DisciplinInfoType i = d;
        // Clearing these two means the modify calls never send them; the first test checks that
        // the server then keeps the stored constraint and unit pattern rather than wiping them.
        i.resultPerRowConstraint.reset();
        i.ResultTableType->ResultUnitPattern.clear();
        return i;
    }
    // The default sets only the ChangeType bit, so a plain call still raises every other refusal;
    // passing 0 is how a test gets the result-type refusal 182.
    modifyDisciplinResponse modify(int disciplineId, const DisciplinInfoType& i,
                                   int flags = ChangeType) {
        // Each force bit becomes one boolean argument; for example ChangeType | Modify is 65,
        // which sets the first and last arguments and leaves the other three false.
        return c.cms().modifyDisciplin(disciplineId, i, (flags & Modify) != 0,
                                       (flags & AgeClass) != 0, (flags & Reassign) != 0,
                                       (flags & RemoveAssigned) != 0, (flags & ChangeType) != 0);
    }
};

// Attempt numbers of the discipline's results, in the order p.results returns them, so a test can
// compare which attempts survived a change.
std::vector<int> attempts(ParticipantBuilder& p, int disciplineId) {
    std::vector<int> out;
    for (const auto& r : p.results(disciplineId))
        out.push_back(r.attempt);
    return out;
}

}  // namespace

TEST_F(DisciplineChangeTest, AChangeIsStoredAndKeepsWhatTheWindowDoesNotSend) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Ändern"));
    Editor ed{c};
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const int w10 = e.ageClass(QStringLiteral("W10")).AgeClassID;
    DisciplinInfoType created;
    created.Name = QStringLiteral("Wurf");
    created.ResultTableType = ResultTableType{false, 3, QStringLiteral("$(.0) $P")};
    // maxValue is 5, so the later ResultsPerRow of 4 is allowed and 6 is refused.
    created.resultPerRowConstraint = IntegerConstraints{5, 2};
    created.AgeClassID = m10;
    const int id = c.cms().createDisciplin(created, e.event()).Disciplin->DisciplinID;

    DisciplinInfoType next = ed.info(id);
    // The stored name comes back trimmed, and FullName is the age class name followed by it.
    next.Name = QStringLiteral("  Ballwurf ");
    next.ResultTableType->ResultsPerRow = 4;
    next.AgeClassID = w10;
    next.maxParticipantsPerHeat = 8;
    next.SquadAssignment = SquadAssignmentType::randomDistribution;
    // A change with no age-class mix returns no Warnings at all.
    EXPECT_FALSE(ed.modify(id, next).Warnings);
    const DisciplinType stored = *c.drs().getDisciplineInfo(id, 0, 0).Disciplin;
    EXPECT_EQ(stored.Name, QStringLiteral("Ballwurf"));
    EXPECT_EQ(stored.FullName, QStringLiteral("W10 Ballwurf"));
    EXPECT_EQ(stored.ResultTableType->ResultsPerRow, 4);
    EXPECT_EQ(stored.ResultTableType->ResultUnitPattern, QStringLiteral("$(.0) $P"));
    ASSERT_TRUE(stored.resultPerRowConstraint);
    EXPECT_EQ(stored.resultPerRowConstraint->maxValue, 5);
    EXPECT_EQ(stored.maxParticipantsPerHeat, 8);
    EXPECT_EQ(stored.SquadAssignment, SquadAssignmentType::randomDistribution);

    // Refusals change nothing; a null info changes nothing either.
    EventBuilder other(c, QStringLiteral("Ändern, anders"));
    const int foreignAgeClass = other.ageClass(QStringLiteral("M10")).AgeClassID;
    // Each refusal starts again from the stored info, so one rejected change never carries into
    // the next check.
    const auto refused = [&](auto change) {
        DisciplinInfoType i = ed.info(id);
        change(i);
        return faultId([&] { ed.modify(id, i); });
    };
    EXPECT_EQ(refused([](DisciplinInfoType& i) { i.Name = QStringLiteral("  "); }), 206);
    // 6 is above the constraint's maxValue of 5; 0 is refused with the same fault.
    EXPECT_EQ(refused([](DisciplinInfoType& i) { i.ResultTableType->ResultsPerRow = 6; }), 223);
    EXPECT_EQ(refused([](DisciplinInfoType& i) { i.ResultTableType->ResultsPerRow = 0; }), 223);
    // An age class that belongs to another event is refused.
    EXPECT_EQ(refused([&](DisciplinInfoType& i) { i.AgeClassID = foreignAgeClass; }), 220);
    // An id the event never created gives 13, the same fault a removed discipline gives in a later
    // test.
    EXPECT_EQ(faultId([&] { ed.modify(999999, next); }), 13);
    // With no info and no force bits the call changes nothing, which the FullName check below
    // confirms.
    c.cms().modifyDisciplin(id, std::nullopt, false, false, false, false, false);
    EXPECT_EQ(c.drs().getDisciplineInfo(id, 0, 0).Disciplin->FullName,
              QStringLiteral("W10 Ballwurf"));
}

TEST_F(DisciplineChangeTest, RiskyChangesAreRefusedUntilForcedAndThenTakeTheirResultsWithThem) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Warnungen"));
    ParticipantBuilder p(e);
    Editor ed{c};
    const int ac = e.ageClass(QStringLiteral("U12")).AgeClassID;
    const int team = p.team(QStringLiteral("5b"), ac).TeamID;
    // Leon holds bib 11 and is in the team; Mia, below, holds bib 12 and has no team.
    const int leon =
        p.athlete(QStringLiteral("Leon"), QStringLiteral("Weber"), {11}, team).AthleteID;
    const int mia = p.athlete(QStringLiteral("Mia"), QStringLiteral("Roth"), {12}).AthleteID;

    // Fewer attempts while higher attempts hold results: 37, then those results go.
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), ac, QStringLiteral("Distance")).DisciplinID;
    // Results at attempts 1 and 3; cutting to two results per row leaves attempt 3 with no place.
    p.byAthlete(jump, leon, 3.1, 1);
    p.byAthlete(jump, leon, 3.3, 3);
    DisciplinInfoType two = ed.info(jump);
    two.ResultTableType->ResultsPerRow = 2;
    EXPECT_EQ(faultId([&] { ed.modify(jump, two); }), 37);
    EXPECT_EQ(attempts(p, jump), (std::vector<int>{1, 3}));
    // Forcing with Modify deletes the attempt-3 result and keeps attempt 1.
    ed.modify(jump, two, ChangeType | Modify);
    EXPECT_EQ(attempts(p, jump), std::vector<int>{1});

    // A changed result type while results exist: 182 until the window forces it; the results stay.
    EXPECT_EQ(faultId([&] { ed.modify(jump, two, 0); }), 182);
    // With only the result-type bit set the change goes through and attempt 1 stays.
    ed.modify(jump, two, ChangeType);
    EXPECT_EQ(attempts(p, jump), std::vector<int>{1});

    // The team flag: 39 with heats, 38 with results; forced, list and results are emptied.
    const int run = e.discipline(QStringLiteral("Lauf"), ac, QStringLiteral("Time")).DisciplinID;
    // An entry without results is enough for fault 39.
    p.enter(run, mia);
    DisciplinInfoType asTeam = ed.info(run);
    asTeam.ResultTableType->Team = true;
    asTeam.SquadAssignment = SquadAssignmentType::teamGrouped;
    EXPECT_EQ(faultId([&] { ed.modify(run, asTeam); }), 39);
    p.byAthlete(run, mia, 9.9);
    EXPECT_EQ(faultId([&] { ed.modify(run, asTeam); }), 38);
    // Both bits force it: the entry list and Mia's result are cleared, since single-athlete rows
    // cannot stay in a team discipline.
    ed.modify(run, asTeam, ChangeType | Modify);
    EXPECT_TRUE(p.participants(run).empty());
    EXPECT_TRUE(p.results(run).empty());
    p.enter(run, team);  // now a team discipline
    EXPECT_EQ(p.participants(run), std::vector<int>{team});

    // Leaving assignment by bib: results go to the bibs' holders. Leon's bib result cannot
    // follow (he holds one for that attempt already): 54, and when forced it goes.
    const int throwing = p.bibDiscipline(QStringLiteral("Ballwurf"), ac).DisciplinID;
    p.byAthlete(throwing, leon, 19.0);
    // This bib-11 result is for attempt 1, the attempt Leon already holds directly, so it has
    // nowhere to go on reassignment.
    p.byBib(throwing, 11, 20.5, 1, false);
    p.byBib(throwing, 12, 18.0);
    DisciplinInfoType byAthlete = ed.info(throwing);
    byAthlete.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
    EXPECT_EQ(faultId([&] { ed.modify(throwing, byAthlete); }), 54);
    EXPECT_EQ(p.results(throwing).size(), 3U);
    // Reassign drops the bib-11 result and moves bib 12's 18.0 to Mia; Leon keeps his own 19.0.
    ed.modify(throwing, byAthlete, ChangeType | Reassign);
    using Entry = ParticipantBuilder::Entry;
    EXPECT_EQ(p.results(throwing), (std::vector<Entry>{{leon, 1, 19.0}, {mia, 1, 18.0}}));
    // Held by Mia herself now: her bib no longer matters.
    p.modify(mia, ParticipantBuilder::info(QStringLiteral("Mia"), QStringLiteral("Roth"), {22}), 2);
    EXPECT_EQ(p.results(throwing), (std::vector<Entry>{{leon, 1, 19.0}, {mia, 1, 18.0}}));
}

TEST_F(DisciplineChangeTest, AChangeThatBreaksAnEvaluationIsRefusedAndANewAgeClassMixIsReported) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Auswertungen"));
    Editor ed{c};
    const int m10 = e.ageClass(QStringLiteral("M10")).AgeClassID;
    const int w10 = e.ageClass(QStringLiteral("W10")).AgeClassID;
    const int a = e.discipline(QStringLiteral("Sprint"), m10, QStringLiteral("Time")).DisciplinID;
    const int b =
        e.discipline(QStringLiteral("Sprung"), m10, QStringLiteral("Distance")).DisciplinID;
    e.aggregator(11, {a, b});
    // This aggregator draws only on b; it is the evaluation the team change below would break.
    const int teamScore = e.aggregator(8, {b}, {QStringLiteral("3"), QStringLiteral("2")});

    DisciplinInfoType moved = ed.info(b);
    moved.AgeClassID = w10;
    // b moves to W10 while a stays in M10, so the first aggregator now mixes age classes and the
    // answer names both of its disciplines.
    const modifyDisciplinResponse answer = ed.modify(b, moved);
    ASSERT_TRUE(answer.Warnings && answer.Warnings->MixedAgeClassesWarning);
    EXPECT_EQ(answer.Warnings->MixedAgeClassesWarning->MixedDisciplines.size(), 2U);
    // Unchanged age classes: no warning again.
    EXPECT_FALSE(ed.modify(b, moved).Warnings);

    // A team table does not fit the team score of single-athlete results.
    DisciplinInfoType asTeam = ed.info(b);
    asTeam.ResultTableType->Team = true;
    // Unlike the warnings, this refusal holds even with force bits set.
    EXPECT_EQ(faultId([&] { ed.modify(b, asTeam, ChangeType | Modify); }), 143);
    // The refused change left both the table and the team score's single source untouched.
    EXPECT_FALSE(c.drs().getDisciplineInfo(b, 0, 0).Disciplin->ResultTableType->Team);
    EXPECT_EQ(c.drs().getToplevelSourceDisciplines(teamScore).size(), 1U);
}

TEST_F(DisciplineChangeTest, RemovingADisciplineAsksForHeatsAndResultsAndTakesItsOwnEvaluations) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Entfernen"));
    ParticipantBuilder p(e);
    const int ac = e.ageClass(QStringLiteral("U14")).AgeClassID;
    const int ida = p.athlete(QStringLiteral("Ida"), QStringLiteral("Lang")).AthleteID;
    const int run = e.discipline(QStringLiteral("Lauf"), ac, QStringLiteral("Time")).DisciplinID;
    const int jump =
        e.discipline(QStringLiteral("Sprung"), ac, QStringLiteral("Distance")).DisciplinID;
    // bestRun draws only on run, onTop only on bestRun, and both on run and jump; removal treats
    // these three differently.
    const int bestRun = e.aggregator(1, {run});
    const int onTop = e.aggregator(1, {bestRun});
    const int both = e.aggregator(11, {run, jump});
    // The first bool is the force flag; the third argument stays false in every call here.
    const auto remove = [&](int id, bool force) { c.cms().removeDisciplin(id, force, false); };

    c.cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Time"), run, false);
    p.enter(run, ida);
    // A heat entry alone gives 35; once a result exists the fault becomes 36, and the result is
    // still there afterwards.
    EXPECT_EQ(faultId([&] { remove(run, false); }), 35);
    p.byAthlete(run, ida, 8.7);
    EXPECT_EQ(faultId([&] { remove(run, false); }), 36);
    EXPECT_EQ(p.results(run).size(), 1U);
    // Forcing removes the discipline together with its entry and result.
    remove(run, true);
    EXPECT_EQ(faultId([&] { c.drs().getDisciplineInfo(run, 0, 0); }), 13);
    // Its UI information (result type, format, heights) goes with it.
    EXPECT_TRUE(c.drs().getUiInfos({UiInfoKey{QString(), run}}).empty());
    // The aggregators that drew only on it are gone; the one with another input stays.
    EXPECT_EQ(faultId([&] { c.drs().getToplevelSourceDisciplines(bestRun); }), 22);
    EXPECT_EQ(faultId([&] { c.drs().getToplevelSourceDisciplines(onTop); }), 22);
    const auto sources = c.drs().getToplevelSourceDisciplines(both);
    ASSERT_EQ(sources.size(), 1U);
    EXPECT_EQ(sources[0].DisciplinID, jump);
    // Without heats or results nothing is asked.
    remove(jump, false);
    EXPECT_TRUE(c.drs().getDisciplines(e.event(), std::nullopt, 0).empty());
    // Removing an already removed discipline gives the same 13 as reading one.
    EXPECT_EQ(faultId([&] { remove(jump, false); }), 13);
}

TEST_F(DisciplineChangeTest, AnAgeClassIsRemovedOnlyWhenNothingNamesIt) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Altersklassen weg"));
    ParticipantBuilder p(e);
    const int free = e.ageClass(QStringLiteral("Frei")).AgeClassID;
    const int withDiscipline = e.ageClass(QStringLiteral("M8")).AgeClassID;
    const int withTeam = e.ageClass(QStringLiteral("W8")).AgeClassID;
    e.discipline(QStringLiteral("Lauf"), withDiscipline);
    p.team(QStringLiteral("2a"), withTeam);
    // A UI value stored against the unused age class, to show that removal takes it along.
    c.cms().setUiInfo(QStringLiteral("SpecialResultMapping_A_1_x"), QStringLiteral("5"), free,
                      false);

    c.cms().removeAgeClass(free);
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("SpecialResultMapping_A_1_x"), free).Value,
              QString());
    // Fault 262 carries the age class name, then its count of disciplines, then its count of
    // teams, here M8, 1 and 0.
    const CallFault disciplineUse = faultOf([&] { c.cms().removeAgeClass(withDiscipline); });
    EXPECT_EQ(disciplineUse.id, 262);
    EXPECT_EQ(
        disciplineUse.parameters,
        (std::vector<QString>{QStringLiteral("M8"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(
        faultOf([&] { c.cms().removeAgeClass(withTeam); }).parameters,
        (std::vector<QString>{QStringLiteral("W8"), QStringLiteral("0"), QStringLiteral("1")}));
    // Once removed, the age class id is refused like a foreign one.
    EXPECT_EQ(faultId([&] { c.cms().removeAgeClass(free); }), 220);
    std::vector<QString> left;
    for (const AgeClassType& a : c.drs().getAgeClasses(e.event(), std::nullopt))
        left.push_back(a.Name);
    // Only the two age classes still in use remain, in creation order.
    EXPECT_EQ(left, (std::vector<QString>{QStringLiteral("M8"), QStringLiteral("W8")}));
}
