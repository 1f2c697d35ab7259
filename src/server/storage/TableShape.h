#pragma once

#include <QString>
#include <vector>

namespace plj::server {

// A table as the engine's own catalogue describes it (SQLite's table list and pragmas,
// PostgreSQL's information_schema), in the same terms for both.
struct TableShape {
    struct Column {
        QString name;
        bool notNull = false;
        int primaryKeyPosition = 0;  // 1-based position in the primary key, 0 when not part of it
        bool integer = false;        // a whole-number column that can be a generated row id
    };
    struct ForeignKey {
        QString column;
        QString table;
        QString targetColumn;  // empty: the target table's primary key
    };

    QString name;
    bool withoutRowId = false;  // SQLite tables declared WITHOUT ROWID
    std::vector<Column> columns;
    std::vector<ForeignKey> foreignKeys;
};

}  // namespace plj::server
