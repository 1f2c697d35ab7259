// The participant lists and results of the real server as far as athletes need them: putting
// athletes and teams into heats, storing results by athlete, team or bib, and the history that
// every result change writes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "TestDatabase.h"

#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"
#include "server/storage/Schema.h"

using namespace plj::ws;

namespace {

// Each test reaches the running server through the fixture's server member, both for a client and,
// where the test reads stored rows, for the path of its database.
class ResultTest : public ServerTestSuite<ResultTest> {};

using Entry = ParticipantBuilder::Entry;

}  // namespace

TEST_F(ResultTest, ParticipantsGoIntoHeatsInOrderAndEveryChangeRaisesTheListVersion) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Läufe"));
    ParticipantBuilder p(e);
    const AgeClassType ac = e.ageClass(QStringLiteral("M12"));
    const TeamType team = p.team(QStringLiteral("6c"), ac.AgeClassID);
    const DisciplinType sprint = e.discipline(QStringLiteral("75 m"), ac.AgeClassID);
    const DisciplinType relay =
        e.discipline(QStringLiteral("Staffel"), ac.AgeClassID, {}, QStringLiteral("Default"), true);
    const int a =
        p.athlete(QStringLiteral("Leon"), QStringLiteral("Weber"), {1}, team.TeamID).AthleteID;
    const int b =
        p.athlete(QStringLiteral("Elias"), QStringLiteral("Kaiser"), {2}, team.TeamID).AthleteID;
    const int d = p.athlete(QStringLiteral("Milan"), QStringLiteral("Jung")).AthleteID;

    // Reads the whole participant list of one discipline, always passing 0 as the second argument.
    const auto list = [&](int discipline) {
        return c.drs().getDisciplinParticipants(discipline, 0);
    };
    // A discipline nobody has been entered into starts at list version 0.
    EXPECT_EQ(list(sprint.DisciplinID).ListVersion, 0);
    p.enter(sprint.DisciplinID, a, 2);
    p.enter(sprint.DisciplinID, b, 1);
    // Heat 0 lies below the first heat, so d lands in heat 1 behind b.
    p.enter(sprint.DisciplinID, d, 0);  // below 1: heat 1
    getDisciplinParticipantsResponse now = list(sprint.DisciplinID);
    // Each of the three entries raised the list version by one.
    EXPECT_EQ(now.ListVersion, 3);
    EXPECT_EQ(now.ParticipantsListLocked, LockType::UNLOCKED);
    ASSERT_EQ(now.HeatList.size(), 2U);
    EXPECT_EQ(now.HeatList[0].HeatNo, 1);
    EXPECT_EQ(now.HeatList[1].HeatNo, 2);
    // The participants come heat by heat and, within a heat, in the order they were entered: heat
    // 1 holds b and d, heat 2 holds a.
    EXPECT_EQ(p.participants(sprint.DisciplinID), (std::vector<int>{b, d, a}));
    // A participant's version is the list version of its last change: a was entered first and so
    // carries 1.
    EXPECT_EQ(now.HeatList[1].VersionedParticipants[0].Version, 1);

    // Entering a participant into the heat it already sits in changes nothing and leaves the
    // version at 3.
    p.enter(sprint.DisciplinID, a, 2);  // already there: no change
    EXPECT_EQ(list(sprint.DisciplinID).ListVersion, 3);
    // Moving a into heat 1 puts it behind b and d, so the overall order stays the same, but heat 2
    // is now empty.
    p.enter(sprint.DisciplinID, a, 1);  // moves to the end of heat 1
    EXPECT_EQ(p.participants(sprint.DisciplinID), (std::vector<int>{b, d, a}));
    now = list(sprint.DisciplinID);
    EXPECT_EQ(now.HeatList.size(), 1U);
    // The move was the fourth change, and a now carries version 4.
    EXPECT_EQ(now.HeatList[0].VersionedParticipants[2].Version, 4);
    // Heat 2 emptied when a moved; asked with 2 instead of 0 as the second argument, the server
    // returns no heats.
    EXPECT_EQ(c.drs().getDisciplinParticipants(sprint.DisciplinID, 2).HeatList.size(), 0U);

    // A team discipline lists teams with their athletes; each kind only in its own kind of
    // discipline.
    p.enter(relay.DisciplinID, team.TeamID);
    // A team entry carries the team together with its members and no athlete of its own.
    const auto teams = list(relay.DisciplinID).HeatList.at(0).VersionedParticipants;
    ASSERT_EQ(teams.size(), 1U);
    ASSERT_TRUE(teams[0].Team && teams[0].Team->Team);
    EXPECT_FALSE(teams[0].Athlete);
    EXPECT_EQ(teams[0].Team->Team->TeamID, team.TeamID);
    EXPECT_EQ(teams[0].Team->Athletes.size(), 2U);
    // An athlete is refused in a team discipline, and a team id is refused where athletes compete;
    // both give fault 248.
    EXPECT_EQ(faultId([&] { p.enter(relay.DisciplinID, a); }), 248);
    EXPECT_EQ(faultId([&] { p.enter(sprint.DisciplinID, team.TeamID); }), 248);
    // An id that is no participant gives fault 240, and an unknown discipline id gives fault 13.
    EXPECT_EQ(faultId([&] { p.enter(sprint.DisciplinID, 999999); }), 240);
    EXPECT_EQ(faultId([&] { p.enter(999999, a); }), 13);
    EventBuilder other(c, QStringLiteral("Läufe, andere"));
    const DisciplinType foreign = other.discipline(QStringLiteral("75 m"));
    // The discipline of another event refuses an athlete of this event with fault 240, the same
    // fault an unknown participant id gets.
    EXPECT_EQ(faultId([&] { p.enter(foreign.DisciplinID, a); }), 240);
}

TEST_F(ResultTest, AResultIsOnePerParticipantAndAttemptAndNamesExactlyOneParticipant) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Ergebnisse"));
    ParticipantBuilder p(e);
    const DisciplinType throwing = e.discipline(QStringLiteral("Schlagball"));
    const int a = p.athlete(QStringLiteral("Greta"), QStringLiteral("Seidel"), {8}).AthleteID;
    const int b = p.athlete(QStringLiteral("Moritz"), QStringLiteral("Haas")).AthleteID;

    // a was not yet entered into the discipline: the result is stored anyway, and the response
    // only warns.
    const setResultResponse first = p.byAthlete(throwing.DisciplinID, a, 24.5);
    EXPECT_EQ(first.AthleteTeamIDret, a);
    EXPECT_TRUE(first.NotAParticipantWarning);
    // The result gets its own id, and a later store for the same participant and attempt is
    // checked against that id.
    EXPECT_GT(first.ResultID, 1);
    p.enter(throwing.DisciplinID, a);
    const setResultResponse again = p.byAthlete(throwing.DisciplinID, a, 26.0);
    EXPECT_FALSE(again.NotAParticipantWarning);
    // After a is entered the warning goes away, and the new value overwrites the existing result
    // for attempt 1.
    EXPECT_EQ(again.ResultID, first.ResultID) << "a change keeps the result";
    // By bib in a discipline that assigns results to athletes: the result is the athlete's.
    const setResultResponse byBib = p.byBib(throwing.DisciplinID, 8, 27.5, 2);
    EXPECT_EQ(byBib.AthleteTeamIDret, a);
    p.byAthlete(throwing.DisciplinID, b, 19.0, 3);
    EXPECT_EQ(p.results(throwing.DisciplinID),
              (std::vector<Entry>{{a, 1, 26.0}, {a, 2, 27.5}, {b, 3, 19.0}}));

    // A null result removes the participant's result of that attempt.
    c.das().setResult(throwing.DisciplinID, 0, std::nullopt, a, 0, std::nullopt, 1);
    EXPECT_EQ(p.results(throwing.DisciplinID), (std::vector<Entry>{{a, 2, 27.5}, {b, 3, 19.0}}));
    c.das().setBibToAthlete(a, 0, true, false, false);  // not held by the bib: nothing to ask
    // Whatever setBibToAthlete changes here, the two remaining results are still there.
    EXPECT_EQ(p.results(throwing.DisciplinID).size(), 2U);

    const ResultType value = ParticipantBuilder::distance(1);
    DataAquisitionPortType& das = c.das();
    // One refused call per row: a label for the failure message, the call, and the fault it must
    // raise.
    struct Case {
        const char* what;
        std::function<void()> call;
        int fault;
    };
    // Each call names a single participant or a valid attempt only where it has to, so each row
    // breaks exactly one rule: an attempt outside 1 to 3, no participant or two ways of naming
    // one, a bib nobody holds, an athlete id passed as a team, an unknown discipline, or a lane
    // nobody holds.
    const Case cases[] = {
        {"attempt 0", [&] { das.setResult(throwing.DisciplinID, 0, std::nullopt, b, 0, value, 0); },
         249},
        {"attempt above the attempts",
         [&] { das.setResult(throwing.DisciplinID, 0, std::nullopt, b, 0, value, 4); }, 249},
        {"nobody", [&] { das.setResult(throwing.DisciplinID, 0, std::nullopt, 0, 0, value, 1); },
         250},
        {"athlete and bib",
         [&] { das.setResult(throwing.DisciplinID, 8, true, std::nullopt, b, 0, value, 1); }, 250},
        {"a bib nobody holds",
         [&] { das.setResult(throwing.DisciplinID, 77, true, std::nullopt, 0, 0, value, 1); }, 122},
        {"an athlete id as team",
         [&] { das.setResult(throwing.DisciplinID, 0, std::nullopt, 0, b, value, 1); }, 241},
        {"unknown discipline", [&] { das.setResult(999999, 0, std::nullopt, b, 0, value, 1); }, 13},
        {"an empty lane",
         [&] {
             das.setResult(throwing.DisciplinID, 0, LaneHeatType{1, 2}, 0, 0, value, 1);
         },
         253},
        {"lane and athlete",
         [&] {
             das.setResult(throwing.DisciplinID, 0, LaneHeatType{1, 1}, b, 0, value, 1);
         },
         250},
    };
    for (const Case& k : cases)
        EXPECT_EQ(faultId(k.call), k.fault) << k.what;
    // None of the refused calls stored or removed anything, so the two results from before are
    // still all there is.
    EXPECT_EQ(p.results(throwing.DisciplinID).size(), 2U);
    EXPECT_EQ(faultId([&] { c.drs().getResultTable(999999); }), 13);
}

TEST_F(ResultTest, EveryResultChangeWritesAHistoryRow) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Ergebnisverlauf"));
    ParticipantBuilder p(e);
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Hochsprung"));
    const int a = p.athlete(QStringLiteral("Clara"), QStringLiteral("Ludwig"), {4}).AthleteID;
    // The first two stores write attempt 1 twice, so the second one records the old value 1.05
    // against the new value 1.10.
    p.byBib(jump.DisciplinID, 4, 1.05);
    p.byBib(jump.DisciplinID, 4, 1.10);
    c.das().setResult(jump.DisciplinID, 4, false, std::nullopt, 0, 0, std::nullopt, 1);
    p.byBib(jump.DisciplinID, 4, 1.15, 2);
    // The forced removal of the athlete also deletes the attempt 2 result, and that deletion
    // writes the fifth history row.
    c.cms().removeAthlete(a, true);  // the forced removal takes the last one

    // Opens the server's database file directly next to the running server, so the history is read
    // from the stored rows rather than through a service.
    const auto db = plj::server::Database::open(server->databasePath());
    plj::server::Statement s = db->prepare(
        "SELECT session, participant_id, bib, attempt, old_value, new_value FROM result_history "
        "WHERE provider_id = ? ORDER BY id");
    // The history is looked up by provider_id, which the test fills with the discipline id.
    s.bindAll(jump.DisciplinID);
    std::vector<std::vector<QString>> rows;
    while (s.step()) {
        EXPECT_FALSE(s.columnText(0).isEmpty()) << "the session that made the change";
        // All five rows refer to the athlete who is gone by now, so none of them may still carry a
        // participant id.
        EXPECT_TRUE(s.isNull(1)) << "the removed athlete is no longer named";
        rows.push_back({s.columnText(2), s.columnText(3), s.columnText(4), s.columnText(5)});
    }
    // A missing old or new value reads as an empty string, and values are printed without trailing
    // zeros, so 1.10 comes back as Distance 1.1.
    const std::vector<std::vector<QString>> expected = {
        {"4", "1", "", "Distance 1.05"}, {"4", "1", "Distance 1.05", "Distance 1.1"},
        {"4", "1", "Distance 1.1", ""},  {"4", "2", "", "Distance 1.15"},
        {"4", "2", "Distance 1.15", ""},
    };
    EXPECT_EQ(rows, expected);
}

// Every result is also an object of the event; a result that goes, by whatever path, must not
// leave its object behind (the event export would carry it on as a result without a row).
TEST_F(ResultTest, RemovedResultsLeaveNoObjectBehind) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Ergebnisobjekte"));
    ParticipantBuilder p(e);
    const DisciplinType throwing = e.discipline(QStringLiteral("Ballwurf"));
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Weitsprung"));
    const DisciplinType sprint = e.discipline(QStringLiteral("50 m"));
    // Seven results follow: three for a (two throws, one jump by bib 11), three for b (two throws,
    // one sprint) and one throw for d, who was never entered.
    const int a = p.athlete(QStringLiteral("Jonas"), QStringLiteral("Frank"), {11}).AthleteID;
    const int b = p.athlete(QStringLiteral("Lina"), QStringLiteral("Vogel"), {12}).AthleteID;
    const int d = p.athlete(QStringLiteral("Paul"), QStringLiteral("Berg")).AthleteID;
    p.enter(throwing.DisciplinID, a);
    p.byAthlete(throwing.DisciplinID, a, 31.0, 1);
    p.byAthlete(throwing.DisciplinID, a, 33.5, 2);
    p.byBib(jump.DisciplinID, 11, 3.40);
    p.byAthlete(throwing.DisciplinID, b, 28.0, 1);
    p.byAthlete(throwing.DisciplinID, b, 29.0, 2);
    p.byAthlete(sprint.DisciplinID, b, 9.1);
    p.byAthlete(throwing.DisciplinID, d, 25.0);

    const auto db = plj::server::Database::open(server->databasePath());
    // Lists the ids of this event's result objects that no longer have a row in the result table;
    // every step must leave this list empty.
    const auto orphans = [&] {
        plj::server::Statement s = db->prepare(
            "SELECT o.id FROM object o WHERE o.kind = 'result' AND o.owner_id = ? "
            "AND NOT EXISTS (SELECT 1 FROM result r WHERE r.id = o.id) ORDER BY o.id");
        s.bindAll(e.event());
        std::vector<int> ids;
        while (s.step())
            ids.push_back(s.columnInt(0));
        return ids;
    };
    // Counts this event's result objects, or returns -1 when the query yields no row.
    const auto resultObjects = [&] {
        plj::server::Statement s =
            db->prepare("SELECT COUNT(*) FROM object WHERE kind = 'result' AND owner_id = ?");
        s.bindAll(e.event());
        return s.step() ? s.columnInt(0) : -1;
    };
    // Counts the occurrences of kind="result" in the event export, which must match the number of
    // stored result objects after every step.
    const auto exportedResults = [&] {
        return c.cms()
            .exportCompetition(e.event(), false)
            .XmlStream.count(QStringLiteral("kind=\"result\""));
    };
    ASSERT_EQ(resultObjects(), 7);
    ASSERT_EQ(exportedResults(), 7);

    // The services remove results one by one; an athlete or discipline that goes as an object
    // takes its results along by cascade, and their objects must follow as well.
    const struct Step {
        const char* what;
        std::function<void()> call;
        int objectsLeft;
    } steps[] = {
        {"forced athlete removal", [&] { c.cms().removeAthlete(a, true); }, 4},
        {"an empty result",
         [&] { c.das().setResult(throwing.DisciplinID, 0, std::nullopt, b, 0, std::nullopt, 1); },
         3},
        {"forced discipline removal",
         [&] { c.cms().removeDisciplin(sprint.DisciplinID, true, false); }, 2},
        {"an athlete object with results", [&] { plj::server::ObjectStore(*db).remove(d); }, 1},
    };
    for (const Step& step : steps) {
        step.call();
        EXPECT_EQ(orphans(), std::vector<int>{}) << step.what;
        EXPECT_EQ(resultObjects(), step.objectsLeft) << step.what;
        EXPECT_EQ(exportedResults(), step.objectsLeft) << step.what;
    }
    // Only b's second throw remains, and removing the throwing discipline's object below has to
    // take it and its object along.
    EXPECT_EQ(p.results(throwing.DisciplinID), (std::vector<Entry>{{b, 2, 29.0}}));
    plj::server::ObjectStore(*db).remove(throwing.DisciplinID);
    EXPECT_EQ(orphans(), std::vector<int>{}) << "a discipline object with results";
    EXPECT_EQ(resultObjects(), 0);
    EXPECT_EQ(exportedResults(), 0);
}

// A database that already holds result objects without a result loses them when it is opened.
TEST(ResultSchemaTest, OrphanedResultObjectsAreRemovedOnMigration) {
    TestDatabase target;
    // Ends the test with the reason the database cannot be used, whenever it cannot be reached.
    ASSERT_TRUE(target.unavailable().isEmpty()) << target.unavailable().toStdString();
    const auto db = plj::server::Database::open(target.target());
    // The first migration builds the full schema, including the trigger the next statements
    // remove.
    plj::server::Schema::migrate(*db);
    // Back to the schema before results took their objects along, with one such leftover.
    if (db->engine() == plj::server::Engine::Postgres) {
        db->exec(
            "DROP TRIGGER result_removes_its_object ON result; DROP FUNCTION "
            "result_removes_its_object()");
    } else {
        db->exec("DROP TRIGGER result_removes_its_object");
    }
    // Object 50 is a result object without a result row; object 51 is a competition, which has no
    // result row either and must survive the cleanup.
    db->exec("INSERT INTO object(id, kind, owner_id) VALUES (50, 'result', NULL)");
    db->exec("INSERT INTO object(id, kind, owner_id) VALUES (51, 'competition', NULL)");
    // Schema 3 is the last one without the trigger; the later migrations run again.
    db->prepare("UPDATE schema_version SET version = ?").bindAll(3).run();
    plj::server::Schema::migrate(*db);
    plj::server::Statement s = db->prepare("SELECT id FROM object WHERE id >= 50 ORDER BY id");
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.columnInt(0));
    // Only the result object without its result is gone after the second migration.
    EXPECT_EQ(ids, std::vector<int>{51});
}

// Stored and read back on both engines: values that only survive at full precision.
TEST_F(ResultTest, TimesAndDistancesComeBackExactlyAsSent) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Marathon"));
    ParticipantBuilder p(e);
    const AgeClassType ac = e.ageClass(QStringLiteral("M15"));
    const DisciplinType run =
        e.discipline(QStringLiteral("Langlauf"), ac.AgeClassID, QStringLiteral("Time"));
    const int a = p.athlete(QStringLiteral("Jonas"), QStringLiteral("Lang")).AthleteID;
    const int b = p.athlete(QStringLiteral("Ben"), QStringLiteral("Kurz")).AthleteID;
    p.enter(run.DisciplinID, a, 1);
    p.enter(run.DisciplinID, b, 1);

    ResultType time;
    time.Type_ = ResultValueType::Time;
    // 12345.67 and 1/3 have no exact binary form, so any rounding or shortened text form on the
    // way to storage would change them.
    time.TimeInSeconds = 12345.67;
    // The result names athlete a by id, with bib 0, the false flag and no lane, for attempt 1.
    c.das().setResult(run.DisciplinID, 0, false, std::nullopt, a, 0, time, 1);
    time.TimeInSeconds = 1.0 / 3.0;
    c.das().setResult(run.DisciplinID, 0, false, std::nullopt, b, 0, time, 1);

    std::map<int, double> times;
    // Keyed by athlete id, so the check does not depend on the order in which the result table
    // lists the rows.
    for (const AssignedResultType& r : c.drs().getResultTable(run.DisciplinID).Results)
        times[r.AthleteId] = r.TimeInSeconds;
    // EXPECT_EQ instead of EXPECT_DOUBLE_EQ: the value has to come back bit for bit as sent, not
    // just close to it.
    EXPECT_EQ(times[a], 12345.67);
    EXPECT_EQ(times[b], 1.0 / 3.0);
}
