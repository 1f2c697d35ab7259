#pragma once

#include <QList>
#include <QString>

#include "protocol/types/AllTypes.h"

namespace plj::client {

// The rows of the cup item windows: each cup item with the event entries merged into it, and
// which cells agree. A cell's state: -1 not compared, 0 agrees, 1 the cup item's cell where its
// entries disagree, 2 an entry's cell that differs.
class CupCompare {
public:
    struct Column {
        QString caption;  // may hold language placeholders
        int width = 0;
        bool keep = false;     // the cup item always shows its own value
        bool compare = false;  // entries are compared with the cup item
        int customColumnId = 0;
    };
    struct Cell {
        QString text;
        int state = -1;
    };
    struct Entry {
        int id = 0;  // the entry's id in its event
        QList<Cell> cells;
    };
    struct Item {
        int id = 0;
        bool completed = false;
        QList<Cell> cells;
        QList<Entry> entries;
    };
    enum CountFilter { NoFilter = 0, AtLeast, Exactly, AtMost };

    static QList<Column> columns(plj::ws::CupItemType kind,
                                 const plj::ws::getCustomCupColumnsResponse& custom = {});
    static Item ageClass(const plj::ws::CupAgeClassType& item, bool completed);
    static Item team(const plj::ws::CupTeamType& item, bool completed);
    static Item athlete(const plj::ws::CupAthleteType& item, bool completed,
                        const QList<Column>& columns);
    // Colours the cells of the item and its entries column by column.
    static void compare(Item& item, const QList<Column>& columns);
    static bool passes(int entryCount, int filter, int n);
    static QString genderText(plj::ws::GenderType gender);
    static QString yearText(int year);
    // The order of two cells of a sorted column: as numbers when both are whole numbers of at
    // least 0 (years, counts, bibs), otherwise as text without regard to case.
    static bool lessThan(const QString& a, const QString& b);
};

}  // namespace plj::client
