#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/types/EnumTypes.h"

namespace plj::server {

class Database;

struct CupColumnRow {
    int id = 0;
    int cupId = 0;
    plj::ws::CupItemType kind = plj::ws::CupItemType::Athlete;
    QString name;
    int orderIndex = 0;
};

// The user-defined columns of a cup. The order indexes of one cup's columns of one item kind
// always run 1..n: placing a column at an index moves it there within the list.
class CupColumnStore {
public:
    explicit CupColumnStore(Database& db) : db_(db) {}

    // In order.
    std::vector<CupColumnRow> all(int cupId, plj::ws::CupItemType kind);
    std::optional<CupColumnRow> find(int id);
    // The column of the cup and kind with that name (surrounding blanks and letter case
    // ignored), other than exceptId; 0 for none.
    int idByName(int cupId, plj::ws::CupItemType kind, const QString& name, int exceptId = 0);

    // Placed at the index; 0 or beyond the end: at the end.
    CupColumnRow insert(int cupId, plj::ws::CupItemType kind, const QString& name, int orderIndex);
    // Renames; an order index other than 0 moves the column there.
    void update(int id, const QString& name, int orderIndex);
    void remove(int id);
    // Whether any cup item has a value in the column.
    bool hasValues(int id);

private:
    void place(int cupId, plj::ws::CupItemType kind, int columnId, int orderIndex);

    Database& db_;
};

}  // namespace plj::server
