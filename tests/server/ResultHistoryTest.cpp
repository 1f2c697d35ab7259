// The result history service of the real server: the history of a cell, a participant and an
// event, the station names of the sessions, the undo of one change (through the same path as a
// typed result, refused when the cell changed since), and the history in the event export.
#include <gtest/gtest.h>

#include "EventBuilder.h"
#include "HistoryCaller.h"
#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Fixture with no members of its own; the ServerTestSuite base supplies the `server` the tests
// connect to.
class ResultHistoryTest : public ServerTestSuite<ResultHistoryTest> {};

using History = HistoryCaller;

// A value as the tests write it: metres, or -1 for no result.
double metres(const std::optional<ResultType>& v) {
    // Only DistanceInMeter is read, so this suits the distance disciplines these tests use.
    return v ? v->DistanceInMeter : -1;
}

// One change reduced to old value, new value and station; the defaulted == lets EXPECT_EQ compare
// whole histories, and operator<< below prints them when it fails.
struct Step {
    double before;
    double after;
    QString station;
    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << s.before << " -> " << s.after << " (" << s.station.toStdString() << ')';
}

// Keeps the order the server returned the changes in.
std::vector<Step> steps(const ResultChangeTypes& changes) {
    std::vector<Step> out;
    for (const ResultChangeType& c : changes)
        out.push_back({metres(c.OldValue), metres(c.NewValue), c.Station});
    return out;
}

// What a table shows for the athlete in attempt 1, -1 for nothing.
double shownFor(TestClient& c, int provider, int athlete) {
    // `provider` may be a discipline or an evaluation, which is how the tests see whether an
    // evaluation follows the discipline's value.
    for (const AssignedResultType& r : c.drs().getResultTable(provider).Results) {
        if (r.AthleteId == athlete && r.Attempt == 1)
            return r.DistanceInMeter;
    }
    return -1;
}

}  // namespace

TEST_F(ResultHistoryTest, UndoPutsTheTypoBackAsANewChangeAndTheEvaluationFollows) {
    TestClient c(server->baseUrl());
    // Calls on the history service go through ch->; the station name is set with extra spaces and
    // comes back as "Weitsprung Grube 1", spaces trimmed and collapsed.
    History ch(c, server->baseUrl());
    ch->setStationName(QStringLiteral("  Weitsprung   Grube 1 "));
    EventBuilder e(c, QStringLiteral("Verlauf"));
    ParticipantBuilder p(e);
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance")).DisciplinID;
    const int a = p.athlete(QStringLiteral("Clara"), QStringLiteral("Ludwig")).AthleteID;
    const int b = p.athlete(QStringLiteral("Jonas"), QStringLiteral("Frank")).AthleteID;
    p.enter(jump, a);
    p.enter(jump, b);
    const int best = e.aggregator(1, {jump});

    p.byAthlete(jump, a, 3.40);
    p.byAthlete(jump, b, 3.20);
    // Same cell as the 3.40, attempt 1, so this overwrites it.
    p.byAthlete(jump, a, 3.04);  // the typo
    EXPECT_DOUBLE_EQ(shownFor(c, best, a), 3.04);

    // Arguments are discipline, athlete, bib 0 and attempt 1; the cell holds -1 to 3.40 and 3.40
    // to 3.04.
    const ResultChangeTypes cell = ch->getCellHistory(jump, a, 0, 1);
    ASSERT_EQ(cell.size(), 2U);
    // The undo writes a new change with a higher id instead of deleting the typo.
    const undoResultChangeResponse undone = ch->undoResultChange(cell.back().ChangeID);
    EXPECT_GT(undone.ChangeID, cell.back().ChangeID);
    EXPECT_FALSE(undone.NotAParticipantWarning);

    EXPECT_DOUBLE_EQ(shownFor(c, jump, a), 3.40);
    // The evaluation over the jump shows 3.40 again without any further call.
    EXPECT_DOUBLE_EQ(shownFor(c, best, a), 3.40);
    const QString station = QStringLiteral("Weitsprung Grube 1");
    const ResultChangeTypes after = ch->getCellHistory(jump, a, 0, 1);
    EXPECT_EQ(
        steps(after),
        (std::vector<Step>{{-1, 3.40, station}, {3.40, 3.04, station}, {3.04, 3.40, station}}));
    EXPECT_EQ(after.back().ChangeID, undone.ChangeID);
    for (const ResultChangeType& change : after) {
        EXPECT_EQ(change.DisciplineID, jump);
        EXPECT_EQ(change.ParticipantID, a);
        EXPECT_EQ(change.Attempt, 1);
        // All three changes share one session, as they come from the same client.
        EXPECT_EQ(change.SessionID, after.front().SessionID);
        EXPECT_FALSE(change.Time.isEmpty());
    }
    EXPECT_EQ(ch->getParticipantHistory(a).size(), 3U);
    EXPECT_EQ(ch->getParticipantHistory(b).size(), 1U);

    // Undoing the undo is again the newest change of the cell; undoing the first entry then
    // removes the result: the history keeps all of it.
    ch->undoResultChange(undone.ChangeID);
    EXPECT_DOUBLE_EQ(shownFor(c, jump, a), 3.04);
    ch->undoResultChange(ch->getCellHistory(jump, a, 0, 1).back().ChangeID);
    EXPECT_DOUBLE_EQ(shownFor(c, jump, a), 3.40);
    EXPECT_EQ(ch->getCellHistory(jump, a, 0, 1).size(), 5U);
}

// Two clients act as two stations with names of their own.
TEST_F(ResultHistoryTest, AnUndoNeverOverwritesWhatAnotherStationEnteredSince) {
    TestClient first(server->baseUrl());
    TestClient second(server->baseUrl());
    History fh(first, server->baseUrl());
    History sh(second, server->baseUrl());
    fh->setStationName(QStringLiteral("Platz 1"));
    sh->setStationName(QStringLiteral("Platz 2"));
    EventBuilder e(first, QStringLiteral("Zwei Plätze"));
    ParticipantBuilder p(e);
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance")).DisciplinID;
    const int a = p.athlete(QStringLiteral("Mia"), QStringLiteral("Keller")).AthleteID;
    p.enter(jump, a);
    p.byAthlete(jump, a, 3.40);
    p.byAthlete(jump, a, 3.04);
    const int typo = fh->getCellHistory(jump, a, 0, 1).back().ChangeID;
    // The second station overwrites the cell, so the typo is no longer its newest change.
    second.das().setResult(jump, 0, std::nullopt, a, 0, ParticipantBuilder::distance(3.10), 1);

    // The refused undo reports fault 351 with three parameters: the current value in German
    // notation first and the station that wrote it third.
    const CallFault refused = faultOf([&] { fh->undoResultChange(typo); });
    EXPECT_EQ(refused.id, 351);
    ASSERT_EQ(refused.parameters.size(), 3U);
    EXPECT_EQ(refused.parameters[0], QStringLiteral("3,10 m"));
    EXPECT_EQ(refused.parameters[2], QStringLiteral("Arbeitsplatz \"Platz 2\""));
    // The refusal changes neither the value nor the history, which still ends with the second
    // station's entry.
    EXPECT_DOUBLE_EQ(shownFor(first, jump, a), 3.10);
    EXPECT_EQ(steps(fh->getCellHistory(jump, a, 0, 1)),
              (std::vector<Step>{{-1, 3.40, QStringLiteral("Platz 1")},
                                 {3.40, 3.04, QStringLiteral("Platz 1")},
                                 {3.04, 3.10, QStringLiteral("Platz 2")}}));

    // An unknown change id gives 350, a station name of only spaces gives 206.
    EXPECT_EQ(faultId([&] { fh->undoResultChange(999999); }), 350);
    EXPECT_EQ(faultId([&] { fh->setStationName(QStringLiteral("   ")); }), 206);
    // The participant is gone: the history stays, there is nothing to put back.
    first.cms().removeAthlete(a, true);
    const ResultChangeTypes orphaned = fh->getDisciplineHistory(e.event(), jump, {}, {}, 0);
    ASSERT_EQ(orphaned.size(), 4U);  // the removal wrote one more
    // front() is the newest change, the one written by the removal, and it names no participant.
    EXPECT_EQ(orphaned.front().ParticipantID, 0);
    EXPECT_EQ(faultId([&] { fh->undoResultChange(orphaned.front().ChangeID); }), 352);
}

// Results held by bibs: the cell is the bib's, and the undo goes back through the bib.
TEST_F(ResultHistoryTest, ACellHeldByABibIsUndoneThroughTheBib) {
    TestClient c(server->baseUrl());
    History ch(c, server->baseUrl());
    EventBuilder e(c, QStringLiteral("Startnummern"));
    ParticipantBuilder p(e);
    // A high jump captured by bib, with default settings.
    const DisciplinType jump = p.bibDiscipline(QStringLiteral("Hochsprung"));
    const int a = p.athlete(QStringLiteral("Ida"), QStringLiteral("Brandt"), {7}).AthleteID;
    // Bib 7 in attempt 2: 1.05, then 1.50.
    p.byBib(jump.DisciplinID, 7, 1.05, 2);
    p.byBib(jump.DisciplinID, 7, 1.50, 2);
    // Asked by bib, with participant 0; each change still carries the athlete the bib belongs to.
    const ResultChangeTypes cell = ch->getCellHistory(jump.DisciplinID, 0, 7, 2);
    ASSERT_EQ(cell.size(), 2U);
    EXPECT_EQ(cell.back().Bib, 7);
    EXPECT_EQ(cell.back().ParticipantID, a);
    // Undoing the 1.50 puts 1.05 back in the athlete's attempt 2.
    ch->undoResultChange(cell.back().ChangeID);
    const auto table = c.drs().getResultTable(jump.DisciplinID).Results;
    ASSERT_EQ(table.size(), 1U);
    EXPECT_EQ(table[0].AthleteId, a);
    EXPECT_EQ(table[0].Attempt, 2);
    EXPECT_DOUBLE_EQ(table[0].DistanceInMeter, 1.05);
    EXPECT_EQ(ch->getCellHistory(jump.DisciplinID, 0, 7, 2).size(), 3U);
    // Asked by participant, the cell shows what the bib held for the athlete, and its newest
    // change is undone through the bib as well.
    const ResultChangeTypes byAthlete = ch->getCellHistory(jump.DisciplinID, a, 0, 2);
    ASSERT_EQ(byAthlete.size(), 3U);
    // Undoing the newest, 1.05, restores 1.50.
    ch->undoResultChange(byAthlete.back().ChangeID);
    EXPECT_DOUBLE_EQ(c.drs().getResultTable(jump.DisciplinID).Results.at(0).DistanceInMeter, 1.50);
}

TEST_F(ResultHistoryTest, TheEventsChangesFilterByDisciplineAndTime) {
    TestClient c(server->baseUrl());
    History ch(c, server->baseUrl());
    EventBuilder e(c, QStringLiteral("Filter"));
    ParticipantBuilder p(e);
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance")).DisciplinID;
    const int ball =
        e.discipline(QStringLiteral("Ballwurf"), 0, QStringLiteral("Distance")).DisciplinID;
    const int a = p.athlete(QStringLiteral("Ben"), QStringLiteral("Roth")).AthleteID;
    // Three changes: two in the jump, one in the ball throw.
    p.byAthlete(jump, a, 3.0);
    p.byAthlete(ball, a, 30.0);
    p.byAthlete(jump, a, 3.5);
    // Discipline 0 takes every discipline of the event; the last argument caps the count, so 2
    // returns two changes.
    const ResultChangeTypes all = ch->getDisciplineHistory(e.event(), 0, {}, {}, 0);
    ASSERT_EQ(all.size(), 3U);
    EXPECT_GT(all[0].ChangeID, all[1].ChangeID) << "newest first";
    EXPECT_EQ(ch->getDisciplineHistory(e.event(), ball, {}, {}, 0).size(), 1U);
    EXPECT_EQ(ch->getDisciplineHistory(e.event(), 0, {}, {}, 2).size(), 2U);

    // all is newest first, so back() is the oldest change.
    const QDateTime first = QDateTime::fromString(all.back().Time, Qt::ISODateWithMs);
    ASSERT_TRUE(first.isValid());
    // Bounds in any offset are compared as UTC.
    const QString later = first.addSecs(3600).toOffsetFromUtc(7200).toString(Qt::ISODateWithMs);
    const QString before = first.addSecs(-3600).toString(Qt::ISODateWithMs);
    EXPECT_TRUE(ch->getDisciplineHistory(e.event(), 0, later, {}, 0).empty());
    EXPECT_EQ(ch->getDisciplineHistory(e.event(), 0, before, later, 0).size(), 3U);
    // A from-bound that is not an ISO timestamp gives fault 226.
    EXPECT_EQ(faultId([&] { ch->getDisciplineHistory(e.event(), 0, "gestern", {}, 0); }), 226);
}

TEST_F(ResultHistoryTest, TheEventExportCarriesTheHistoryAndTheStations) {
    TestClient c(server->baseUrl());
    History ch(c, server->baseUrl());
    ch->setStationName(QStringLiteral("Sprunggrube"));
    EventBuilder e(c, QStringLiteral("Mitnehmen"));
    ParticipantBuilder p(e);
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance")).DisciplinID;
    const int a = p.athlete(QStringLiteral("Lea"), QStringLiteral("Horn")).AthleteID;
    p.byAthlete(jump, a, 3.40);
    p.byAthlete(jump, a, 3.04);
    // Three changes in the cell: 3.40, the typo 3.04, and the undo back to 3.40.
    ch->undoResultChange(ch->getCellHistory(jump, a, 0, 1).back().ChangeID);

    // false exports results and history; true below exports a template.
    const QString file = c.cms().exportCompetition(e.event(), false).XmlStream;
    const int moved =
        c.cms()
            .importCompetition(QStringLiteral("Mitgenommen"), QDate(2026, 6, 12), file)
            .CompetitionID;
    const ResultChangeTypes copied = ch->getDisciplineHistory(moved, 0, {}, {}, 0);
    const ResultChangeTypes original = ch->getDisciplineHistory(e.event(), 0, {}, {}, 0);
    // Same steps, same order and same timestamps, but discipline and participant ids belong to the
    // imported event.
    EXPECT_EQ(steps(copied), steps(original));
    ASSERT_EQ(copied.size(), 3U);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].Time, original[i].Time);
        EXPECT_NE(copied[i].DisciplineID, jump) << "renumbered with the event";
        EXPECT_NE(copied[i].ParticipantID, a);
    }
    // The copy is a cell of its own: its newest change can be undone there.
    ch->undoResultChange(copied.front().ChangeID);
    EXPECT_DOUBLE_EQ(shownFor(c, copied.front().DisciplineID, copied.front().ParticipantID), 3.04);
    EXPECT_DOUBLE_EQ(shownFor(c, jump, a), 3.40);
    // A template leaves results, their history and the stations out.
    const QString blank = c.cms().exportCompetition(e.event(), true).XmlStream;
    // The station name appears nowhere in the template export.
    EXPECT_FALSE(blank.contains(QLatin1String("Sprunggrube")));
}
