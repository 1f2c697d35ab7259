/*
 * Stores aggregators: the aggregator table holds the template, and two ListTable side tables keyed
 * by aggregator_id hold the ordered input provider ids and parameter texts. find assembles a row
 * from all three tables; insert and update write the main row and then rewrite both lists whole.
 */
#include "server/storage/AggregatorStore.h"

#include <algorithm>

#include "server/storage/Database.h"
#include "server/storage/ListTable.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {
namespace {

ListTable inputTable(Database& db) {
    return ListTable(db, "aggregator_input", "aggregator_id", "provider_id");
}
ListTable parameterTable(Database& db) {
    return ListTable(db, "aggregator_parameter", "aggregator_id", "value");
}

}  // namespace

std::optional<AggregatorRow> AggregatorStore::find(int id) {
    Statement s = db_.prepare("SELECT competition_id, template_id FROM aggregator WHERE id = ?");
    s.bindAll(id);
    if (!s.step())
        return std::nullopt;
    AggregatorRow row{id, s.columnInt(0), s.columnInt(1), {}, {}};
    // Ends this statement before the list tables run their own queries on the same connection.
    s.reset();
    row.inputs = inputTable(db_).ids(id);
    row.parameters = parameterTable(db_).texts(id);
    return row;
}

std::vector<AggregatorRow> AggregatorStore::all(int competitionId) {
    Statement s = db_.prepare("SELECT id FROM aggregator WHERE competition_id = ? ORDER BY id");
    s.bindAll(competitionId);
    std::vector<int> ids;
    while (s.step())
        ids.push_back(s.columnInt(0));
    std::vector<AggregatorRow> rows;
    // The ids are collected first, so no statement is left open while find runs its queries.
    for (int id : ids)
        rows.push_back(*find(id));
    return rows;
}

AggregatorRow AggregatorStore::insert(int competitionId, int templateId,
                                      const std::vector<int>& inputs,
                                      const QStringList& parameters) {
    // The returned row is built from the arguments, not read back from the database.
    AggregatorRow row{ObjectStore(db_).allocate("aggregator", competitionId), competitionId,
                      templateId, inputs, parameters};
    db_.prepare("INSERT INTO aggregator(id, competition_id, template_id) VALUES (?, ?, ?)")
        .bindAll(row.id, competitionId, templateId)
        .run();
    inputTable(db_).setIds(row.id, inputs);
    parameterTable(db_).setTexts(row.id, parameters);
    return row;
}

void AggregatorStore::update(const AggregatorRow& row) {
    db_.prepare("UPDATE aggregator SET template_id = ? WHERE id = ?")
        .bindAll(row.templateId, row.id)
        .run();
    inputTable(db_).setIds(row.id, row.inputs);
    parameterTable(db_).setTexts(row.id, row.parameters);
}

std::vector<int> AggregatorStore::consumersOf(int providerId) {
    return inputTable(db_).ownersOf(providerId);
}

std::vector<int> AggregatorStore::usingParameter(int competitionId, const QStringList& texts) {
    // Only the stored value is trimmed, so a stored " x " matches the text "x", but a text " x "
    // matches nothing.
    Statement s = db_.prepare(
        "SELECT DISTINCT a.id FROM aggregator a JOIN aggregator_parameter p ON p.aggregator_id = "
        "a.id "
        "WHERE a.competition_id = ? AND trim(p.value) = ? ORDER BY a.id");
    std::vector<int> ids;
    // One query per text; duplicates are dropped in first-seen order, so texts A then B yielding
    // [5] and [3, 5] give [5, 3], not id order.
    for (const QString& text : texts) {
        s.bindAll(competitionId, text);
        while (s.step()) {
            if (std::find(ids.begin(), ids.end(), s.columnInt(0)) == ids.end())
                ids.push_back(s.columnInt(0));
        }
        // Needed before the statement is bound again for the next text.
        s.reset();
    }
    return ids;
}

}  // namespace plj::server
