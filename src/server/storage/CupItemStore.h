#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "protocol/types/EnumTypes.h"

namespace plj::server {

class Database;

// One event's age class, team or athlete merged into a cup item.
struct CupEntryRow {
    int entryId = 0;
    int competitionId = 0;
};

struct CupItemRow {
    int id = 0;
    int cupId = 0;
    plj::ws::CupItemType kind = plj::ws::CupItemType::Athlete;
    bool completed = false;
    QString name;  // age classes and teams
    QString givenName;
    QString surName;
    plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified;
    int yearOfBirth = 0;
    std::vector<CupEntryRow> entries;  // in id order
    std::map<int, QString> cells;      // column id -> value
};

// The cup items of the cups with the event entries merged into them and their custom cells.
class CupItemStore {
public:
    explicit CupItemStore(Database& db) : db_(db) {}

    // In id order.
    std::vector<CupItemRow> all(int cupId, plj::ws::CupItemType kind);
    std::optional<CupItemRow> find(int id);

    int insert(const CupItemRow& data);
    // The item's own data (names, gender, year), not its completion state.
    void update(const CupItemRow& row);
    void setCompleted(int id, bool completed);
    void setAllCompleted(int cupId, plj::ws::CupItemType kind);
    void remove(int id);

    // The cup item the event entry is merged into in the cup; 0 for none.
    int itemOfEntry(int cupId, int entryId);
    // Merges the entry into the item, leaving the item it was in before.
    void link(int cupId, int entryId, int cupItemId);
    void unlink(int cupId, int entryId);
    // Unlinks every entry of the event from the cup's items.
    void unlinkCompetition(int cupId, int competitionId);
    // Removes the cup's items that have no entries and no custom values left.
    void removeAbandoned(int cupId);

    // An empty value removes the cell.
    void setCell(int cupItemId, int columnId, const QString& value);

private:
    void readDetails(std::vector<CupItemRow>& rows, const char* where, int key);

    Database& db_;
};

}  // namespace plj::server
