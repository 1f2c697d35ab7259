#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct CompetitionRow {
    int id = 0;
    QString name;
    QDate date;
    double billingPrice = 0;
};

// The events table.
class CompetitionStore {
public:
    explicit CompetitionStore(Database& db) : db_(db) {}

    std::vector<CompetitionRow> all();
    std::optional<CompetitionRow> find(int id);
    // The event whose name equals name, ignoring surrounding blanks; 0 for none.
    int idByName(const QString& name);
    // Creates the event with a new object id.
    CompetitionRow insert(const QString& name, const QDate& date);
    void update(int id, const QString& name, const QDate& date);
    void setBillingPrice(int id, double price);
    // Removes the event with everything it owns.
    void remove(int id);

private:
    Database& db_;
};

}  // namespace plj::server
