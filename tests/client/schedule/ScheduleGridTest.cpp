// The schedule grid without a screen: times refused or stepped as the time field does, a
// schedule for several squads entered, saved as a difference and read back unchanged, the
// completeness check, the CSV rows with their sample line, and the item model the view draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "client/schedule/ScheduleGrid.h"
#include "client/schedule/ScheduleModel.h"
#include "client/schedule/ScheduleTime.h"

using namespace plj::client;
using namespace plj::ws;

namespace {

// Reading the cases: a leading space is accepted (" 9:05"), but a space before the colon is
// refused. A space in the minute field counts as an empty digit in its own position, so "10:5 "
// gives 10:50 and "10: 5" gives 10:05. Hour 24, minute 60, a missing colon, a third field, a sign
// and trailing letters are all refused.
TEST(ScheduleTimeTest, OnlyRealClockTimesAreTaken) {
    const struct {
        const char* text;
        std::optional<QTime> time;
    } cases[] = {
        {"09:05", QTime(9, 5)},   {" 9:05", QTime(9, 5)},   {"9 :05", std::nullopt},
        {"10:5 ", QTime(10, 50)}, {"23:59", QTime(23, 59)}, {"00:00", QTime(0, 0)},
        {"10: 5", QTime(10, 5)},  {"25:70", std::nullopt},  {"24:00", std::nullopt},
        {"12:60", std::nullopt},  {"9:5x", std::nullopt},   {"0930", std::nullopt},
        {"", std::nullopt},       {"-1:30", std::nullopt},  {"1:2:3", std::nullopt},
    };
    // The streamed text names the failing input in the gtest output.
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleTime::parse(QString::fromLatin1(c.text)), c.time) << c.text;
}

// A time off the five-minute grid goes to the grid line in the chosen direction (10:02 up gives
// 10:05, down gives 10:00), and a time already on the grid moves a full five minutes. A step that
// would leave the day keeps the time unchanged (23:55 up, 23:58 up, 00:00 down), while 00:03 down
// still reaches 00:00.
TEST(ScheduleTimeTest, StepsGoToTheNeighbouringFiveMinutesWithinTheDay) {
    const struct {
        QTime from;
        bool up;
        QTime to;
    } cases[] = {
        {QTime(10, 2), true, QTime(10, 5)},   {QTime(10, 2), false, QTime(10, 0)},
        {QTime(10, 0), true, QTime(10, 5)},   {QTime(10, 0), false, QTime(9, 55)},
        {QTime(23, 55), true, QTime(23, 55)}, {QTime(0, 0), false, QTime(0, 0)},
        {QTime(23, 58), true, QTime(23, 58)}, {QTime(0, 3), false, QTime(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleTime::step(c.from, c.up), c.to) << c.from.toString().toStdString();
}

// An event with 3 places and 4 squads: jump at the pit, run at the track, throw at the field;
// squads 1-3 do all three, squad 4 only runs and has a custom name.
struct Event {
    // The pairing ids are 100, 101 and 102, in the order of the arrays, so a pairing's index is
    // its id minus 100; stored() relies on this. Discipline ids are 10-12 and place ids 50-52.
    Event() {
        const char* names[] = {"Grube", "Bahn", "Wurffeld"};
        const char* disciplines[] = {"Weitsprung", "50 m", "Ballwurf"};
        for (int i = 0; i < 3; ++i) {
            PlaceOfDisciplineType p;
            p.Id = 100 + i;
            DisciplinType d;
            d.DisciplinID = 10 + i;
            d.FullName = QString::fromLatin1(disciplines[i]);
            p.Discipline = d;
            DisciplinePlaceType place;
            place.DisciplinePlaceId = 50 + i;
            place.Name = QString::fromLatin1(names[i]);
            p.Place = place;
            pairings.push_back(p);
        }
        // Squad ids are 1001-1004 and order indexes 1-4. Each squad has one team with 5+s
        // athletes, so squad 4 has 9, which the tests read back as the column's athlete count.
        for (int s = 1; s <= 4; ++s) {
            SquadDisciplinePlaceType entry;
            SquadType squad;
            squad.SquadID = 1000 + s;
            squad.OrderIndex = s;
            if (s == 4)
                squad.CustomName = QStringLiteral("Läufer");
            TeamType team;
            team.Name = QStringLiteral("Klasse %1").arg(s);
            team.NoOfAthletes = 5 + s;
            squad.AssignedTeams.push_back(team);
            entry.Squad = squad;
            entry.DisciplinePlaces =
                s == 4 ? std::vector<PlaceOfDisciplineType>{pairings[1]} : pairings;
            places.push_back(entry);
        }
    }

    // What the server would answer after the changes: items keep their ids, new ones get one.
    getSquadScheduleResponse stored(const std::vector<ScheduleChange>& changes) {
        // Changes are applied in the order given. A change with a removeId drops the item with
        // that id from whichever squad holds it. Any other change updates the squad's item for
        // that pairing, so a second change for the same pairing only moves the time and keeps the
        // id. Otherwise it appends an item with the next id from lastId_.
        for (const ScheduleChange& c : changes) {
            if (c.removeId != 0) {
                for (auto& [squad, items] : items_) {
                    std::erase_if(items,
                                  [&](const auto& i) { return i.ScheduleItemId == c.removeId; });
                }
                continue;
            }
            auto& items = items_[c.squadId];
            auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) {
                return i.DisciplinePlace->Id == c.placeMapId;
            });
            if (it == items.end()) {
                ScheduleItemType item;
                item.ScheduleItemId = ++lastId_;
                // Valid only for pairing ids 100-102 (see the constructor).
                item.DisciplinePlace = pairings[std::size_t(c.placeMapId - 100)];
                items.push_back(item);
                // Points at the appended item so that the time below is set on it.
                it = items.end() - 1;
            }
            it->Time = c.time;
        }
        getSquadScheduleResponse out;
        // Every squad appears in the order of places, including squads without items. Each squad's
        // items are sorted by time, and stable_sort keeps the insertion order for equal times.
        for (const SquadDisciplinePlaceType& p : places) {
            SquadScheduleItemType s;
            s.Squad = p.Squad;
            // operator[] yields an empty list for a squad that has never had an item.
            s.ScheduleItems = items_[p.Squad->SquadID];
            std::stable_sort(s.ScheduleItems.begin(), s.ScheduleItems.end(),
                             [](const auto& a, const auto& b) { return a.Time < b.Time; });
            out.push_back(s);
        }
        return out;
    }

    std::vector<PlaceOfDisciplineType> pairings;
    getPossibleDisciplinePlacesResponse places;

private:
    // Items persist between calls, so each stored() call builds on the earlier changes and new ids
    // keep counting up.
    std::map<int, std::vector<ScheduleItemType>> items_;
    int lastId_ = 0;
};

// Column → rows as "place/discipline hh:mm" (or "Entfernt" / "-").
std::vector<QStringList> cells(const ScheduleGrid& g) {
    // Gives "-" for a cell with no entry and "Entfernt" for an entry whose place was cleared; any
    // other entry gives place, discipline and the formatted time.
    std::vector<QStringList> out;
    for (int c = 0; c < g.columnCount(); ++c) {
        QStringList rows;
        for (int r = 0; r < g.rowCount(); ++r) {
            const ScheduleEntry* e = g.entry(c, r);
            if (e == nullptr)
                rows << QStringLiteral("-");
            else if (!e->place)
                rows << QStringLiteral("Entfernt");
            else
                rows << e->place->Place->Name + u'/' + e->place->Discipline->FullName + u' ' +
                            ScheduleTime::format(e->time);
        }
        out.push_back(rows);
    }
    return out;
}

TEST(ScheduleGridTest, AScheduleEnteredSavedAndReloadedIsIdentical) {
    Event ev;
    ScheduleGrid g;
    // Nothing is stored yet, so every column has only the single empty row.
    g.load(ev.places, ev.stored({}), ev.pairings);
    ASSERT_EQ(g.columnCount(), 4);
    EXPECT_EQ(g.column(0).headerText(), QStringLiteral("Riege 1"));
    // A custom name is followed by the order index in parentheses; the other columns show "Riege"
    // and the index.
    EXPECT_EQ(g.column(3).headerText(), QStringLiteral("Läufer (4)"));
    EXPECT_EQ(g.column(3).athletes, 9);
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_FALSE(g.column(0).complete);
    // Squad 4 is offered only the track pairing.
    EXPECT_EQ(g.placesOf(3).size(), 1U);

    // Squads 1-3 rotate through the three places, 30 minutes apart; squad 4 runs at 11:00.
    EXPECT_EQ(g.proposedTime(0, 0), QTime(10, 0));
    // Squad s at station k uses place (s+k)%3, so in each half-hour slot the three squads are on
    // different places. For example, s=1, k=2 gives place 0 (the pit) at 11:00. Each proposal is
    // 30 minutes after the entry above, starting at 10:00.
    for (int s = 0; s < 3; ++s) {
        for (int station = 0; station < 3; ++station) {
            const int place = (s + station) % 3;
            const QTime time = g.proposedTime(s, station);
            EXPECT_EQ(time, QTime(10, 0).addSecs(1800 * station));
            g.commit(s, station, ev.pairings[std::size_t(place)], time);
        }
    }
    // Squads 1-3 use the track at 10:30, 10:00 and 11:00, so 11:30 there clashes with none of
    // them.
    g.commit(3, 0, ev.pairings[1], QTime(11, 30));
    // An empty cell without a place stays empty.
    g.commit(3, 1, std::nullopt, QTime(12, 0));
    EXPECT_EQ(g.entry(3, 1), nullptr);
    EXPECT_TRUE(g.unsaved());
    // Columns 0-2 cover all three disciplines and column 3 covers its only one, with no clash, so
    // no column reports anything.
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(g.check(c).isEmpty()) << c;

    const auto entered = cells(g);
    const auto changes = g.changes();
    // Ten changes are expected: nine for squads 1-3 and one for squad 4; the empty commit adds
    // none. The first change is pairing 100 for squad 1001 at 10:00 with no removal id, matching
    // the fields stored() reads.
    EXPECT_EQ(changes.size(), 10U);
    EXPECT_EQ(changes.front(), (ScheduleChange{100, 1001, QTime(10, 0), 0}));

    ScheduleGrid again;
    // Reloading from what stored() built must give the same cell texts and no pending edits.
    again.load(ev.places, ev.stored(changes), ev.pairings);
    EXPECT_EQ(cells(again), entered);
    EXPECT_FALSE(again.unsaved());
    EXPECT_TRUE(again.column(2).complete);

    // Moving a stored entry to another place removes it before the new one is set; choosing no
    // place marks it removed; saving only sends the difference plus the entries with a place.
    const int movedId = again.entry(3, 0)->storedId;
    again.commit(3, 0, ev.pairings[0], QTime(11, 30));
    again.commit(1, 2, std::nullopt, QTime());
    EXPECT_EQ(cells(again)[1][2], QStringLiteral("Entfernt"));
    const auto second = again.changes();
    // The removal carries only the id. The set is squad 4 on the pit pairing at 11:30.
    const auto removal = std::find(second.begin(), second.end(), ScheduleChange{0, 0, {}, movedId});
    const auto set =
        std::find(second.begin(), second.end(), ScheduleChange{100, 1004, QTime(11, 30), 0});
    ASSERT_NE(removal, second.end());
    ASSERT_NE(set, second.end());
    // Comparing iterators checks that the removal comes earlier in the change list than the set.
    EXPECT_LT(removal, set);
    ScheduleGrid third;
    third.load(ev.places, ev.stored(second), ev.pairings);
    EXPECT_EQ(cells(third)[3][0], QStringLiteral("Grube/Weitsprung 11:30"));
    // Squad 2's removed entry is gone after the reload, so its cell shows no entry at all.
    EXPECT_EQ(cells(third)[1][2], QStringLiteral("-"));
    EXPECT_FALSE(third.unsaved());
}

TEST(ScheduleGridTest, TheCheckReportsMissingDisciplinesAndAPlaceUsedTwiceAtOnce) {
    Event ev;
    // Squad 2 is offered no pairings, so its check can only report that.
    ev.places[1].DisciplinePlaces.clear();
    ScheduleGrid g;
    g.load(ev.places, ev.stored({}), ev.pairings);
    EXPECT_EQ(g.check(1), QStringList{QStringLiteral("Riege 2 ist keiner Disziplin zugeordnet.")});
    g.commit(0, 0, ev.pairings[0], QTime(10, 0));
    // The missing disciplines are listed in pairing order.
    EXPECT_EQ(g.check(0), QStringList{QStringLiteral("Für Riege 1 fehlen noch Zeitplaneinträge für "
                                                     "folgende Disziplinen: 50 m, Ballwurf")});

    g.commit(0, 1, ev.pairings[1], QTime(10, 30));
    g.commit(0, 2, ev.pairings[2], QTime(11, 0));
    // Squad 4 on the track at 10:30 coincides with squad 1's track entry, which is a double
    // booking.
    g.commit(3, 0, ev.pairings[1], QTime(10, 30));
    const QStringList twice = g.check(3);
    ASSERT_EQ(twice.size(), 1);
    // The checked column's header is named first, then the other squad.
    EXPECT_EQ(twice[0], QStringLiteral("Die Wettkampfanlage \"Bahn\" ist um 10:30 doppelt belegt: "
                                       "Läufer (4) und Riege 1."));
    EXPECT_FALSE(g.column(3).complete);
    // Squad 1's check reports the same clash from its side. The five-minute move below clears both
    // columns.
    EXPECT_EQ(g.check(0).size(), 1);
    g.commit(3, 0, ev.pairings[1], QTime(10, 35));
    EXPECT_TRUE(g.check(3).isEmpty());
    EXPECT_TRUE(g.check(0).isEmpty());
}

TEST(ScheduleGridTest, CsvRowsHaveTenStationsAtLeastAndASampleLineWhenEmpty) {
    Event ev;
    ScheduleGrid g;
    g.load(ev.places, ev.stored({}), ev.pairings);
    // With no entries, the rows are a header plus one sample line. There are 4 leading fields plus
    // 3 per station for 10 stations, giving 34.
    const auto empty = g.csvRows(false, true);
    ASSERT_EQ(empty.size(), 2U);
    EXPECT_EQ(empty[0].size(), 4 + 30);
    EXPECT_EQ(empty[0].mid(0, 5),
              (QStringList{"Team", "Verein", "Altersklasse", "Riege", "Station 1"}));
    // The sample stations start at 09:30 and step 30 minutes, so station 10 is at 09:30 + 9×30 min
    // = 14:00.
    EXPECT_EQ(empty[1].mid(0, 7), (QStringList{"", "", "U10", "Muster Riege (1)", "Musteranlage 1",
                                               "Musterdisziplin 1", "09:30"}));
    EXPECT_EQ(empty[1].last(), QStringLiteral("14:00"));
    // The other flag pair gives the sample line's first two fields as "%lc...%" placeholders.
    EXPECT_EQ(g.csvRows(true, false)[1].mid(0, 2),
              (QStringList{"Muster %lcTeam%", "%lcClub_sample1%"}));

    // Once an entry exists there is no sample line: the header plus one row per squad gives 5
    // rows.
    g.commit(3, 0, ev.pairings[1], QTime(9, 0));
    const auto perTeam = g.csvRows(true, false);
    ASSERT_EQ(perTeam.size(), 5U);
    EXPECT_EQ(perTeam[0][0], QStringLiteral("%lcTeam%"));
    EXPECT_EQ(perTeam[4].mid(0, 7),
              (QStringList{"Klasse 4", "", "", "Läufer (4)", "Bahn", "50 m", "09:00"}));
    // Squad 1 has no entries yet, so its first station fields stay empty after its squad name.
    EXPECT_EQ(perTeam[1].mid(3, 4), (QStringList{"Riege 1", "", "", ""}));
}

TEST(ScheduleModelTest, CellsAndHeadersCarryWhatTheDelegateDraws) {
    // A model without a grid still shows one column, carrying a placeholder header.
    ScheduleModel empty;
    EXPECT_EQ(empty.columnCount(), 1);
    EXPECT_EQ(empty.headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Keine Riegen vorhanden"));

    Event ev;
    ScheduleModel m;
    // The stored change puts squad 4 on the track at 09:00. That one row plus the empty row below
    // gives a row count of 2, and it completes column 3, whose only discipline is the run.
    ScheduleChange stored{101, 1004, QTime(9, 0), 0};
    m.grid().load(ev.places, ev.stored({stored}), ev.pairings);
    m.reset();
    ASSERT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Läufer (4)"));
    // The athlete role reports squad 4's 9 athletes as text.
    EXPECT_EQ(m.headerData(3, Qt::Horizontal, ScheduleModel::AthletesRole).toString(),
              QStringLiteral("9 Teilnehmende"));
    EXPECT_TRUE(m.headerData(3, Qt::Horizontal, ScheduleModel::CompleteRole).toBool());
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, ScheduleModel::CompleteRole).toBool());
    const auto state = [&](int row, int column) {
        return m.data(m.index(row, column), ScheduleModel::StateRole)
            .value<ScheduleModel::CellState>();
    };
    // The display text joins place, discipline and time with line breaks.
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("Bahn\n50 m\n09:00"));
    EXPECT_EQ(state(0, 3), ScheduleModel::CellState::Stored);
    EXPECT_EQ(state(0, 0), ScheduleModel::CellState::Empty);

    // An entry in the last row adds a row below; the states follow the edits.
    int inserted = 0;
    // Counts the rowsInserted signals that a commit in the last row must send.
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    m.commit(m.index(1, 0), ev.pairings[0], QTime(10, 0));
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(state(1, 0), ScheduleModel::CellState::New);
    // The same pairing at another time marks a stored entry TimeChanged. Clearing its place below
    // marks it Removed, and column 3 is then no longer complete.
    m.commit(m.index(0, 3), ev.pairings[1], QTime(9, 5));
    EXPECT_EQ(state(0, 3), ScheduleModel::CellState::TimeChanged);
    m.commit(m.index(0, 3), std::nullopt, QTime());
    EXPECT_EQ(state(0, 3), ScheduleModel::CellState::Removed);
    EXPECT_EQ(m.data(m.index(0, 3)).toString(), QStringLiteral("Entfernt"));
    EXPECT_FALSE(m.headerData(3, Qt::Horizontal, ScheduleModel::CompleteRole).toBool());
}

}  // namespace
