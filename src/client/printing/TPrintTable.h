#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "client/printing/SheetHeat.h"
#include "protocol/types/EnumTypes.h"

namespace plj::client {

// One row of a simple printed table: its cell texts and a number the printout may use (the
// participant's barcode for rows of a heat).
struct TPrintRow {
    QStringList cells;
    int tag = 0;
};

// A table of texts: a header row and the body rows.
class TPrintTable {
public:
    static constexpr int kBlankCellUnderscores = 23;

    TPrintRow header;
    QList<TPrintRow> rows;
    bool team = false;
    int attempts = 0;

    // From a result entry grid: row 0 is the header, the rows after it the body; column 0 of
    // the grid is left out.
    static TPrintTable fromGrid(const QList<QStringList>& grid);
    // One row per occupied position of a heat: position, bibs, names and team name (the team
    // before the names for teams or with teamFirst), then the attempt headers.
    static TPrintTable fromHeat(const SheetHeat& heat, const QString& firstCaption, bool team,
                                int attempts, ws::ResultValueType kind, bool teamFirst = false);
    // n rows of blank lines to write on.
    static TPrintTable CreateBlancoList(int rowCount, bool team, int attempts,
                                        ws::ResultValueType kind);

    // "1. Versuch", "2. Versuch", ...
    void AddAttemptHeaders(ws::ResultValueType kind);
};

}  // namespace plj::client
