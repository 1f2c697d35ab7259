/*
 * Reads and writes age_class rows. Every reader goes through select, which appends a WHERE clause
 * to the shared column list, binds its values and maps each row with readRow. insert draws a new
 * object id from ObjectStore and a barcode number from BarcodeStore for the event, writes the row,
 * then reads it back through find.
 */
#include "server/storage/AgeClassStore.h"

#include "server/storage/BarcodeStore.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using plj::ws::AgeClassInfoType;

namespace {

// Ends with a space so a clause such as "WHERE id = ?" can be appended directly.
constexpr const char* kColumns =
    "SELECT id, competition_id, name, billing_price_per_team, min_team_members, max_team_members, "
    "min_members_per_gender, male_members_less_than, female_members_less_than, external_id, "
    "barcode "
    "FROM age_class ";

// The column indexes follow the order in kColumns; a change to one needs the same change to the
// other.
AgeClassRow readRow(const Statement& s) {
    AgeClassRow row;
    row.competitionId = s.columnInt(1);
    auto& a = row.ageClass;
    a.AgeClassID = s.columnInt(0);
    a.Name = s.columnText(2);
    a.BillingPricePerTeam = s.columnDouble(3);
    a.MinTeamMembers = s.columnInt(4);
    a.MaxTeamMembers = s.columnInt(5);
    a.MinMembersPerGender = s.columnInt(6);
    a.MaleMembersLessThan = s.columnInt(7);
    a.FemaleMembersLessThan = s.columnInt(8);
    a.ExternalCompetitionSystemId = s.columnText(9);
    a.Barcode = s.columnInt(10);
    return row;
}

}  // namespace

template <class... T>
std::vector<AgeClassRow> AgeClassStore::select(const char* where, const T&... values) {
    const QByteArray sql = QByteArray(kColumns) + where;
    Statement s = db_.prepare(sql.constData());
    // Values bind in the order of the ? placeholders in the clause.
    s.bindAll(values...);
    std::vector<AgeClassRow> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

std::vector<AgeClassRow> AgeClassStore::all(int competitionId) {
    return select("WHERE competition_id = ? ORDER BY id", competitionId);
}

std::optional<AgeClassRow> AgeClassStore::find(int id) {
    auto rows = select("WHERE id = ?", id);
    if (rows.empty())
        return std::nullopt;
    // Returns the first row read, or nullopt when the id has no age class.
    return rows.front();
}

std::optional<AgeClassRow> AgeClassStore::findByBarcode(int competitionId, int barcode) {
    auto rows = select("WHERE competition_id = ? AND barcode = ?", competitionId, barcode);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

int AgeClassStore::idByName(int competitionId, const QString& name) {
    Statement s =
        db_.prepare("SELECT id FROM age_class WHERE competition_id = ? AND trim(name) = trim(?)");
    s.bindAll(competitionId, name);
    // 0 stands for no match, so callers cannot tell it from a real id 0.
    return s.step() ? s.columnInt(0) : 0;
}

AgeClassRow AgeClassStore::insert(int competitionId, const AgeClassInfoType& info) {
    const int id = ObjectStore(db_).allocate("age_class", competitionId);
    // The barcode counter is kept per event under the key "age_class".
    const int barcode = BarcodeStore(db_).next(competitionId, "age_class");
    db_.prepare(
           "INSERT INTO age_class(id, competition_id, name, billing_price_per_team, "
           "min_team_members, "
           "max_team_members, min_members_per_gender, male_members_less_than, "
           "female_members_less_than, "
           "external_id, barcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(id, competitionId, info.Name, info.BillingPricePerTeam, info.MinTeamMembers,
                 info.MaxTeamMembers, info.MinMembersPerGender, info.MaleMembersLessThan,
                 info.FemaleMembersLessThan, info.ExternalCompetitionSystemId, barcode)
        .run();
    // Reads the row back on the same connection, so the result shows the values as stored.
    return *find(id);
}

void AgeClassStore::update(int id, const AgeClassInfoType& info) {
    // Leaves competition_id and barcode unchanged; they are set only by insert.
    db_.prepare(
           "UPDATE age_class SET name = ?, billing_price_per_team = ?, min_team_members = ?, "
           "max_team_members = ?, "
           "min_members_per_gender = ?, male_members_less_than = ?, female_members_less_than = ?, "
           "external_id = ? "
           "WHERE id = ?")
        .bindAll(info.Name, info.BillingPricePerTeam, info.MinTeamMembers, info.MaxTeamMembers,
                 info.MinMembersPerGender, info.MaleMembersLessThan, info.FemaleMembersLessThan,
                 info.ExternalCompetitionSystemId, id)
        .run();
}

}  // namespace plj::server
