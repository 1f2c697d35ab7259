/*
 * Reads and creates the disciplines of an event. Every read runs one SELECT over the discipline
 * columns with a left join to the age class, and readRow maps the row by column index, so the
 * column order in kColumns and the indexes in readRow must change together. insert takes a new
 * object id owned by the event and the next barcode number, writes the row, then reads it back
 * through find.
 */
#include "server/storage/DisciplineStore.h"

#include "server/storage/BarcodeStore.h"
#include "server/storage/Database.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// The last column builds the full name. When age_class_id is NULL or names no age class, the left
// join gives a NULL name and the discipline's own name is used.
constexpr const char* kColumns =
    "SELECT d.id, d.competition_id, d.name, d.result_assignment, d.team, d.results_per_row, "
    "d.result_unit_pattern, d.age_class_id, d.squad_assignment, d.max_participants_per_heat, "
    "d.results_per_row_min, d.results_per_row_max, d.barcode, "
    "CASE WHEN a.name IS NULL THEN d.name ELSE a.name || ' ' || d.name END "
    "FROM discipline d LEFT JOIN age_class a ON a.id = d.age_class_id ";

DisciplinType readRow(const Statement& s) {
    DisciplinType d;
    d.DisciplinID = s.columnInt(0);
    d.CompetitionID = s.columnInt(1);
    d.Name = s.columnText(2);
    // A stored name that matches no enum value reads as the enum's default value.
    d.ResultAssignment =
        enumFromName<ResultAssignmentType>(s.columnText(3)).value_or(ResultAssignmentType{});
    // team is stored as an integer, and any nonzero value reads as true.
    d.ResultTableType = ResultTableType{s.columnInt(4) != 0, s.columnInt(5), s.columnText(6)};
    d.AgeClassID = s.isNull(7) ? 0 : s.columnInt(7);
    d.SquadAssignment =
        enumFromName<SquadAssignmentType>(s.columnText(8)).value_or(SquadAssignmentType{});
    d.maxParticipantsPerHeat = s.columnInt(9);
    // The constraint is set when either bound is stored and left empty only when both are NULL.
    if (!s.isNull(10) || !s.isNull(11))
        d.resultPerRowConstraint = IntegerConstraints{s.columnInt(11), s.columnInt(10)};
    d.Barcode = s.columnInt(12);
    d.FullName = s.columnText(13);
    return d;
}

}  // namespace

template <class... T>
std::vector<DisciplinType> DisciplineStore::select(const char* where, const T&... values) {
    // where is appended right after the trailing blank of kColumns, and values are bound in order
    // to its placeholders.
    const QByteArray sql = QByteArray(kColumns) + where;
    Statement s = db_.prepare(sql.constData());
    s.bindAll(values...);
    std::vector<DisciplinType> rows;
    while (s.step())
        rows.push_back(readRow(s));
    return rows;
}

std::vector<DisciplinType> DisciplineStore::all(int competitionId) {
    return select("WHERE d.competition_id = ? ORDER BY d.id", competitionId);
}

std::optional<DisciplinType> DisciplineStore::find(int id) {
    auto rows = select("WHERE d.id = ?", id);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<DisciplinType> DisciplineStore::findByBarcode(int competitionId, int barcode) {
    auto rows = select("WHERE d.competition_id = ? AND d.barcode = ?", competitionId, barcode);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

DisciplinType DisciplineStore::insert(int competitionId, const DisciplinInfoType& info) {
    // The object row for the id is owned by the event, and the barcode number is drawn for the
    // same event.
    const int id = ObjectStore(db_).allocate("discipline", competitionId);
    const int barcode = BarcodeStore(db_).next(competitionId, "discipline");
    const ResultTableType table = info.ResultTableType.value_or(ResultTableType{});
    Statement s = db_.prepare(
        "INSERT INTO discipline(id, competition_id, name, result_assignment, team, "
        "results_per_row, "
        "result_unit_pattern, age_class_id, squad_assignment, max_participants_per_heat, "
        "results_per_row_min, "
        "results_per_row_max, barcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bindAll(id, competitionId, info.Name, enumName(info.ResultAssignment), table.Team,
              table.ResultsPerRow, table.ResultUnitPattern);
    // AgeClassID 0 means no age class and is stored as NULL. readRow turns that NULL back into 0.
    if (info.AgeClassID != 0) {
        s.bind(8, info.AgeClassID);
    } else {
        s.bindNull(8);
    }
    s.bind(9, enumName(info.SquadAssignment)).bind(10, info.maxParticipantsPerHeat);
    if (info.resultPerRowConstraint) {
        s.bind(11, info.resultPerRowConstraint->minValue)
            .bind(12, info.resultPerRowConstraint->maxValue);
    } else {
        s.bindNull(11).bindNull(12);
    }
    s.bind(13, barcode);
    s.run();
    // The row is read back so the caller gets the stored barcode and the built full name. The
    // dereference relies on find returning the row inserted just before.
    return *find(id);
}

}  // namespace plj::server
