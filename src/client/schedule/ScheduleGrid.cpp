/*
 * Holds the schedule as plain data that the model and window read and change. load builds one
 * column per squad from the places response and fills it with that squad's stored items. commit
 * applies an edit to one cell and re-checks that column. changes turns the edited cells into
 * removals followed by sets for saving. Each entry keeps its stored place map id and time beside
 * the edited ones, so the change flags compare against what the server holds and going back to it
 * clears them. check sets each column's complete mark, and csvRows reads the same columns for
 * export.
 */
#include "client/schedule/ScheduleGrid.h"

#include <algorithm>
#include <set>

#include "client/schedule/ScheduleTime.h"

namespace plj::client {

using namespace plj::ws;

namespace {

// Lower bound for the number of station groups in the CSV, so a short schedule still exports ten
// station triples.
constexpr int kMinimumStations = 10;

// Age class of the column's squad, or an empty string when any link of the optional chain is
// missing; used for the per-squad CSV line.
QString ageClassOf(const ScheduleColumn& c) {
    if (c.squad && c.squad->Squad && c.squad->Squad->AgeClass)
        return c.squad->Squad->AgeClass->Name;
    return {};
}

// This helper and the next return an empty string when the entry has no place or the place lacks
// that part, so the CSV cell stays blank.
QString placeName(const ScheduleEntry& e) {
    return e.place && e.place->Place ? e.place->Place->Name : QString();
}

QString disciplineName(const ScheduleEntry& e) {
    return e.place && e.place->Discipline ? e.place->Discipline->FullName : QString();
}

}  // namespace

// A custom name is shown with the order index in parentheses, e.g. name "Nord" and index 3 give
// "Nord (3)"; without one the text is "Riege 3".
QString ScheduleColumn::headerText() const {
    if (!squad || !squad->Squad)
        return QStringLiteral("Keine Riegen vorhanden");
    const SquadType& s = *squad->Squad;
    if (!s.CustomName.isEmpty())
        return QStringLiteral("%1 (%2)").arg(s.CustomName).arg(s.OrderIndex);
    return QStringLiteral("Riege %1").arg(s.OrderIndex);
}

// Rebuilds everything, dropping earlier edits and appended rows. Place entries without a squad are
// skipped, and athletes is the sum of NoOfAthletes over the squad's assigned teams.
void ScheduleGrid::load(const getPossibleDisciplinePlacesResponse& places,
                        const getSquadScheduleResponse& schedule,
                        const std::vector<PlaceOfDisciplineType>& allPlaces) {
    columns_.clear();
    extraRows_ = 0;
    allPlaces_ = allPlaces;
    for (const SquadDisciplinePlaceType& p : places) {
        if (!p.Squad)
            continue;
        ScheduleColumn c;
        c.squad = p;
        for (const TeamType& t : p.Squad->AssignedTeams)
            c.athletes += t.NoOfAthletes;
        // Every schedule block whose SquadID matches adds its items in order; an item without a
        // place is stored with place map id 0.
        for (const SquadScheduleItemType& s : schedule) {
            if (!s.Squad || s.Squad->SquadID != p.Squad->SquadID)
                continue;
            for (const ScheduleItemType& item : s.ScheduleItems) {
                ScheduleEntry e;
                e.storedId = item.ScheduleItemId;
                e.time = item.Time;
                e.place = item.DisciplinePlace;
                e.storedPlaceMapId = e.place ? e.place->Id : 0;
                e.storedTime = item.Time;
                c.rows.push_back(std::move(e));
            }
        }
        columns_.push_back(std::move(c));
    }
    // Checks run only after all columns exist, because the double-booking check reads the other
    // columns.
    for (int i = 0; i < columnCount(); ++i)
        check(i);
}

// Longest column plus one empty row plus the rows added by appendRow; e.g. columns with 3 and 5
// entries and one appended row give 7. With no columns this is 1.
int ScheduleGrid::rowCount() const {
    std::size_t rows = 0;
    for (const ScheduleColumn& c : columns_)
        rows = std::max(rows, c.rows.size());
    return int(rows) + 1 + extraRows_;
}

// Returns null outside the column and for padding entries that have neither a place nor a stored
// id, which appear when commit grows a column to reach a lower cell. A stored entry marked removed
// is still returned.
const ScheduleEntry* ScheduleGrid::entry(int column, int row) const {
    if (column < 0 || column >= columnCount() || row < 0)
        return nullptr;
    const auto& rows = columns_[std::size_t(column)].rows;
    if (std::size_t(row) >= rows.size() ||
        (!rows[std::size_t(row)].place && rows[std::size_t(row)].storedId == 0))
        return nullptr;
    return &rows[std::size_t(row)];
}

// at() throws std::out_of_range for a bad column; the column without a squad offers every place.
std::vector<PlaceOfDisciplineType> ScheduleGrid::placesOf(int column) const {
    const ScheduleColumn& c = columns_.at(std::size_t(column));
    return c.squad ? c.squad->DisciplinePlaces : allPlaces_;
}

// Walks upward past empty and removed cells; e.g. the nearest placed entry above at 09:45 gives
// 10:15. addSecs wraps at midnight, so 23:45 gives 00:15.
QTime ScheduleGrid::proposedTime(int column, int row) const {
    for (int r = row - 1; r >= 0; --r) {
        if (const ScheduleEntry* e = entry(column, r); e && e->place)
            return e->time.addSecs(30 * 60);
    }
    return QTime(10, 0);
}

void ScheduleGrid::commit(int column, int row, const std::optional<PlaceOfDisciplineType>& place,
                          const QTime& time) {
    auto& rows = col(column).rows;
    // A cell below the column's end gets an entry only with a place; the column then grows to row
    // + 1, with blank padding entries between.
    if (std::size_t(row) >= rows.size()) {
        if (!place)
            return;
        rows.resize(std::size_t(row) + 1);
    }
    ScheduleEntry& e = rows[std::size_t(row)];
    // Clearing a cell that was never stored and holds no place changes nothing.
    if (e.storedId == 0 && !e.place && !place)
        return;
    e.place = place;
    // A removal keeps the old time, so the cell's time survives if a place is chosen again.
    if (place)
        e.time = time;
    // Flags are kept only for stored entries and compare against the server's values, so choosing
    // the stored place and time again clears them; place map id 0 stands for no place.
    if (e.storedId != 0) {
        e.placeChanged = (place ? place->Id : 0) != e.storedPlaceMapId;
        e.timeChanged = e.time != e.storedTime;
    }
    check(column);
}

// Linear scan of the column; removed entries have no place and never match.
int ScheduleGrid::rowWithPairing(int column, int placeMapId, int exceptRow) const {
    const auto& rows = columns_.at(std::size_t(column)).rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (int(r) != exceptRow && rows[r].place && rows[r].place->Id == placeMapId)
            return int(r);
    }
    return -1;
}

// True as soon as any entry reports unsaved; a removed entry counts only if it was stored.
bool ScheduleGrid::unsaved() const {
    for (const ScheduleColumn& c : columns_) {
        for (const ScheduleEntry& e : c.rows) {
            if (e.unsaved())
                return true;
        }
    }
    return false;
}

std::vector<ScheduleChange> ScheduleGrid::changes() const {
    // Every removal goes before every set: the server keeps one item per squad and pairing and
    // moves it when set again, so a set sent before the removal of an item it lands on (two
    // stations of a squad swapped) would take that item over, and the removal would then
    // delete the moved entry.
    std::vector<ScheduleChange> removals;
    std::vector<ScheduleChange> sets;
    for (const ScheduleColumn& c : columns_) {
        for (const ScheduleEntry& e : c.rows) {
            // A stored entry is removed when its place went or changed; a time-only change sends
            // no removal, its set below carries the new time for the same pairing.
            if (e.storedId != 0 && (!e.place || e.placeChanged))
                removals.push_back(ScheduleChange{0, 0, {}, e.storedId});
            // Every placed entry is sent, unchanged ones included, so the sets cover the whole
            // grid and not only the edits.
            if (e.place)
                sets.push_back(ScheduleChange{e.place->Id, c.squadId(), e.time, 0});
        }
    }
    removals.insert(removals.end(), sets.begin(), sets.end());
    return removals;
}

// Returns the messages and sets complete only when there are none. A column without a squad is
// never complete and gives no message.
QStringList ScheduleGrid::check(int column) {
    ScheduleColumn& c = col(column);
    QStringList messages;
    if (!c.squad) {
        c.complete = false;
        return messages;
    }
    std::vector<DisciplinType> disciplines;
    std::set<int> seen;
    // The required disciplines are those with places and those without, each taken once by
    // DisciplinID.
    for (const PlaceOfDisciplineType& p : c.squad->DisciplinePlaces) {
        if (p.Discipline && seen.insert(p.Discipline->DisciplinID).second)
            disciplines.push_back(*p.Discipline);
    }
    for (const DisciplinType& d : c.squad->DisciplinesWithoutPlaces) {
        if (seen.insert(d.DisciplinID).second)
            disciplines.push_back(d);
    }
    // Squad label for messages: the order index alone, or the custom name with the index.
    const QString squadText = c.squad->Squad ? [&] {
        const SquadType& s = *c.squad->Squad;
        return s.CustomName.isEmpty() ? QString::number(s.OrderIndex)
                                      : QStringLiteral("%1 (%2)").arg(s.CustomName).arg(s.OrderIndex);
    }()
                                             : QString();
    if (disciplines.empty()) {
        messages << QStringLiteral("Riege %1 ist keiner Disziplin zugeordnet.").arg(squadText);
    } else {
        std::set<int> scheduled;
        // Any placed entry of a discipline satisfies it, whichever of its places is used.
        for (const ScheduleEntry& e : c.rows) {
            if (e.place && e.place->Discipline)
                scheduled.insert(e.place->Discipline->DisciplinID);
        }
        QStringList missing;
        for (const DisciplinType& d : disciplines) {
            if (scheduled.count(d.DisciplinID) == 0)
                missing << d.FullName;
        }
        if (!missing.isEmpty()) {
            messages
                << QStringLiteral(
                       "Für Riege %1 fehlen noch Zeitplaneinträge für folgende Disziplinen: %2")
                       .arg(squadText, missing.join(QStringLiteral(", ")));
        }
    }
    // A place holds one squad at a time: the same place at the same start in another column.
    for (const ScheduleEntry& e : c.rows) {
        if (!e.place || !e.place->Place)
            continue;
        // The clash is found by DisciplinePlaceId and exact time, so two disciplines at one place
        // collide too. Only this column's mark is set here; the other column's mark changes only
        // when that column is checked.
        for (int other = 0; other < columnCount(); ++other) {
            if (other == column)
                continue;
            for (const ScheduleEntry& o : columns_[std::size_t(other)].rows) {
                if (o.place && o.place->Place &&
                    o.place->Place->DisciplinePlaceId == e.place->Place->DisciplinePlaceId &&
                    o.time == e.time) {
                    messages << QStringLiteral(
                                    "Die Wettkampfanlage \"%1\" ist um %2 doppelt "
                                    "belegt: %3 und %4.")
                                    .arg(e.place->Place->Name, ScheduleTime::format(e.time),
                                         c.headerText(), columns_[std::size_t(other)].headerText());
                }
            }
        }
    }
    c.complete = messages.isEmpty();
    return messages;
}

// Station count is the longest column, appended rows included, but at least ten; e.g. a row count
// of 12 gives 11 stations, 4 gives 10. Each line has four leading fields and three per station.
std::vector<QStringList> ScheduleGrid::csvRows(bool perTeam, bool fixedWords) const {
    const int stations = std::max(kMinimumStations, rowCount() - 1);
    QStringList header;
    if (fixedWords) {
        header << QStringLiteral("Team") << QStringLiteral("Verein")
               << QStringLiteral("Altersklasse");
    } else {
        header << QStringLiteral("%lcTeam%") << QStringLiteral("%lcClub_us%")
               << QStringLiteral("%lcAgeClass%");
    }
    header << QStringLiteral("Riege");
    for (int n = 1; n <= stations; ++n) {
        header << QStringLiteral("Station %1").arg(n)
               << QStringLiteral("Stationsdisziplin %1").arg(n)
               << QStringLiteral("Startzeit Station %1").arg(n);
    }
    std::vector<QStringList> out{header};
    bool anyEntry = false;
    // Stations go by row index, so a removed or padding entry leaves a blank triple and later
    // stations keep their position; it also records whether any placed entry exists.
    const auto stationsOf = [&](const ScheduleColumn& c) {
        QStringList fields;
        for (int n = 0; n < stations; ++n) {
            const ScheduleEntry* e = std::size_t(n) < c.rows.size() && c.rows[std::size_t(n)].place
                                         ? &c.rows[std::size_t(n)]
                                         : nullptr;
            if (e == nullptr) {
                fields << QString() << QString() << QString();
                continue;
            }
            anyEntry = true;
            fields << placeName(*e) << disciplineName(*e) << ScheduleTime::format(e->time);
        }
        return fields;
    };
    for (const ScheduleColumn& c : columns_) {
        if (!c.squad || !c.squad->Squad)
            continue;
        const QStringList tail = stationsOf(c);
        // Each team repeats the squad's station fields; a squad without teams gives no line.
        if (perTeam) {
            for (const TeamType& t : c.squad->Squad->AssignedTeams) {
                const QString club = t.BillingClub ? t.BillingClub->Name : QString();
                const QString ageClass = t.AgeClass ? t.AgeClass->Name : QString();
                out.push_back(QStringList{t.Name, club, ageClass, c.headerText()} + tail);
            }
        } else {
            // Per squad the team names are joined with commas and the club field stays empty.
            QStringList teams;
            for (const TeamType& t : c.squad->Squad->AssignedTeams)
                teams << t.Name;
            out.push_back(QStringList{teams.join(QStringLiteral(", ")), QString(), ageClassOf(c),
                                      c.headerText()} +
                          tail);
        }
    }
    // With no placed entry anywhere, the squad lines are dropped and one sample line follows the
    // header, times starting at 09:30 in 30-minute steps, e.g. station 3 at 10:30.
    if (!anyEntry) {
        out.resize(1);
        QStringList sample;
        if (perTeam) {
            sample << QStringLiteral("Muster %lcTeam%") << QStringLiteral("%lcClub_sample1%");
        } else {
            sample << QString() << QString();
        }
        sample << QStringLiteral("U10") << QStringLiteral("Muster Riege (1)");
        QTime time(9, 30);
        for (int n = 1; n <= stations; ++n) {
            sample << QStringLiteral("Musteranlage %1").arg(n)
                   << QStringLiteral("Musterdisziplin %1").arg(n) << ScheduleTime::format(time);
            time = time.addSecs(30 * 60);
        }
        out.push_back(sample);
    }
    return out;
}

}  // namespace plj::client
