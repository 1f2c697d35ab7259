#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace plj::server {

class Database;

// An ordered list per owner object, kept in a table (owner column, position, value column):
// the inputs and parameters of an aggregator, the items and sort order of a collection.
class ListTable {
public:
    ListTable(Database& db, const char* table, const char* ownerColumn, const char* valueColumn);

    std::vector<int> ids(int ownerId);
    QStringList texts(int ownerId);
    // Replaces the owner's list.
    void setIds(int ownerId, const std::vector<int>& values);
    void setTexts(int ownerId, const QStringList& values);
    // Owners whose list holds the value, in id order.
    std::vector<int> ownersOf(int value);

private:
    void clear(int ownerId);

    Database& db_;
    QByteArray select_;
    QByteArray insert_;
    QByteArray delete_;
    QByteArray owners_;
};

}  // namespace plj::server
