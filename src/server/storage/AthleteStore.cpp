/*
 * Stores athletes and their bibs. select reads athlete rows through readRow and then fills each
 * row's bibs from athlete_bib in position order via loadBibs. A team or club id of 0 in a row
 * means none: NULL reads back as 0 and 0 is written as NULL. insert draws a new object id and a
 * barcode number from the event's "participant" counter. all orders the rows by German name
 * collation in code rather than by the database.
 */
#include "server/storage/AthleteStore.h"

#include <map>

#include "core/GermanCollation.h"
#include "server/storage/BarcodeStore.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

#include <algorithm>

namespace plj::server {

using plj::ws::GenderType;

namespace {

constexpr const char* kColumns =
    "SELECT id, competition_id, given_name, sur_name, gender, year_of_birth, custom_barcode, "
    "team_id, club_id, barcode FROM athlete ";

// A NULL team or club reads as 0.
int idOrZero(const Statement& s, int column) {
    return s.isNull(column) ? 0 : s.columnInt(column);
}

// Turns the 0 meaning none back into NULL for binding.
std::optional<int> nullIfZero(int id) {
    return id != 0 ? std::optional<int>(id) : std::nullopt;
}

AthleteRow readRow(const Statement& s) {
    AthleteRow row;
    row.id = s.columnInt(0);
    row.competitionId = s.columnInt(1);
    row.givenName = s.columnText(2);
    row.surName = s.columnText(3);
    // A stored gender text with no matching enum value reads as NotSpecified.
    row.gender =
        plj::ws::enumFromName<GenderType>(s.columnText(4)).value_or(GenderType::NotSpecified);
    row.yearOfBirth = s.columnInt(5);
    row.customBarcode = s.columnInt(6);
    row.teamId = idOrZero(s, 7);
    row.clubId = idOrZero(s, 8);
    row.barcode = s.columnInt(9);
    return row;
}

}  // namespace

template <class... T>
std::vector<AthleteRow> AthleteStore::select(const char* where, const T&... values) {
    Statement s = db_.prepare((QByteArray(kColumns) + where).constData());
    s.bindAll(values...);
    std::vector<AthleteRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    // Every reader, including find and members, returns rows with their bibs loaded.
    loadBibs(rows);
    return rows;
}

void AthleteStore::loadBibs(std::vector<AthleteRow>& rows) {
    if (rows.empty())
        return;
    // For one row, only that athlete's bibs are queried.
    if (rows.size() == 1) {
        Statement s =
            db_.prepare("SELECT bib FROM athlete_bib WHERE athlete_id = ? ORDER BY position");
        s.bindAll(rows.front().id);
        while (s.step())
            rows.front().bibs.push_back(s.columnInt(0));
        return;
    }
    // Many rows are always of one event: read that event's bibs at once.
    std::map<int, AthleteRow*> byId;
    for (AthleteRow& row : rows)
        byId[row.id] = &row;
    // Reads the bibs of the whole event of the first row and keeps those of the athletes in rows;
    // bibs of other athletes are skipped.
    Statement s = db_.prepare(
        "SELECT athlete_id, bib FROM athlete_bib WHERE competition_id = ? "
        "ORDER BY athlete_id, position");
    s.bindAll(rows.front().competitionId);
    while (s.step()) {
        if (auto it = byId.find(s.columnInt(0)); it != byId.end())
            it->second->bibs.push_back(s.columnInt(1));
    }
}

std::vector<AthleteRow> AthleteStore::all(int competitionId) {
    std::vector<AthleteRow> rows = select("WHERE competition_id = ? ORDER BY id", competitionId);
    // Names in German order, the same on every database engine (their own orders differ).
    std::stable_sort(rows.begin(), rows.end(), [](const AthleteRow& a, const AthleteRow& b) {
        // The surname decides first; only equal surnames fall back to the given name.
        if (const int sur = GermanCollation::compare(a.surName, b.surName); sur != 0)
            return sur < 0;
        return GermanCollation::less(a.givenName, b.givenName);
    });
    return rows;
}

std::optional<AthleteRow> AthleteStore::find(int id) {
    auto rows = select("WHERE id = ?", id);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<AthleteRow> AthleteStore::findByBarcode(int competitionId, int barcode) {
    auto rows = select("WHERE competition_id = ? AND barcode = ?", competitionId, barcode);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<AthleteRow> AthleteStore::findByCustomBarcode(int competitionId, int customBarcode) {
    // 0 means no custom barcode, so it never matches an athlete.
    if (customBarcode == 0)
        return std::nullopt;
    auto rows =
        select("WHERE competition_id = ? AND custom_barcode = ?", competitionId, customBarcode);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

int AthleteStore::holderOfBib(int competitionId, int bib) {
    Statement s =
        db_.prepare("SELECT athlete_id FROM athlete_bib WHERE competition_id = ? AND bib = ?");
    s.bindAll(competitionId, bib);
    // 0 when no athlete holds the bib.
    return s.step() ? s.columnInt(0) : 0;
}

std::vector<AthleteRow> AthleteStore::members(int teamId) {
    return select("WHERE team_id = ? ORDER BY id", teamId);
}

int AthleteStore::highestCustomBarcode(int competitionId) {
    Statement s = db_.prepare("SELECT max(custom_barcode) FROM athlete WHERE competition_id = ?");
    s.bindAll(competitionId);
    // max() yields NULL for an event without athletes, which reads as 0.
    return s.step() && !s.isNull(0) ? s.columnInt(0) : 0;
}

int AthleteStore::insert(int competitionId, const AthleteRow& data) {
    const int id = ObjectStore(db_).allocate("athlete", competitionId);
    const int barcode = BarcodeStore(db_).next(competitionId, "participant");
    db_.prepare(
           "INSERT INTO athlete(id, competition_id, given_name, sur_name, gender, year_of_birth, "
           "custom_barcode, team_id, club_id, barcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(id, competitionId, data.givenName, data.surName, plj::ws::enumName(data.gender),
                 data.yearOfBirth, data.customBarcode, nullIfZero(data.teamId),
                 nullIfZero(data.clubId), barcode)
        .run();
    // Only the id is returned; unlike AgeClassStore, the row is not read back.
    return id;
}

void AthleteStore::update(const AthleteRow& row) {
    // Leaves competition_id and barcode unchanged.
    db_.prepare(
           "UPDATE athlete SET given_name = ?, sur_name = ?, gender = ?, year_of_birth = ?, "
           "custom_barcode = ?, team_id = ?, club_id = ? WHERE id = ?")
        .bindAll(row.givenName, row.surName, plj::ws::enumName(row.gender), row.yearOfBirth,
                 row.customBarcode, nullIfZero(row.teamId), nullIfZero(row.clubId), row.id)
        .run();
}

void AthleteStore::setBibs(int athleteId, int competitionId, const std::vector<int>& bibs) {
    // Replaces the whole list: bibs {12, 7} are stored as position 0 → 12 and position 1 → 7, the
    // order loadBibs reads them back in.
    db_.prepare("DELETE FROM athlete_bib WHERE athlete_id = ?").bindAll(athleteId).run();
    int position = 0;
    for (int bib : bibs) {
        db_.prepare(
               "INSERT INTO athlete_bib(athlete_id, competition_id, position, bib) "
               "VALUES (?, ?, ?, ?)")
            .bindAll(athleteId, competitionId, position++, bib)
            .run();
    }
}

void AthleteStore::releaseBibs(int competitionId, const std::vector<int>& bibs) {
    for (int bib : bibs) {
        // Removes each bib of the event from whichever athlete holds it.
        db_.prepare("DELETE FROM athlete_bib WHERE competition_id = ? AND bib = ?")
            .bindAll(competitionId, bib)
            .run();
    }
}

void AthleteStore::swapNames(int athleteId) {
    // The right-hand sides see the old values, so one statement swaps the two names.
    db_.prepare("UPDATE athlete SET given_name = sur_name, sur_name = given_name WHERE id = ?")
        .bindAll(athleteId)
        .run();
}

void AthleteStore::remove(int athleteId) {
    // Removal goes through ObjectStore with the athlete's object id.
    ObjectStore(db_).remove(athleteId);
}

}  // namespace plj::server
