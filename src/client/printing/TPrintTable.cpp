/*
 * Builds TPrintTable values from a result grid, from a heat, or as blank rows to write on. Each
 * builder sets attempts before it calls AddAttemptHeaders(), which reads that field to add one
 * header cell per attempt after the fixed columns.
 */
#include "client/printing/TPrintTable.h"

#include "client/results/ResultText.h"
#include "client/shell/Language.h"

namespace plj::client {

TPrintTable TPrintTable::fromGrid(const QList<QStringList>& grid) {
    TPrintTable table;
    for (qsizetype r = 0; r < grid.size(); ++r) {
        TPrintRow row;
        // mid(1) drops the grid's column 0, so a row with one cell becomes an empty row.
        row.cells = grid[r].mid(1);
        // Only grid row 0 becomes the header; an empty grid gives an empty header and no rows.
        if (r == 0)
            table.header = row;
        else
            table.rows.append(row);
    }
    return table;
}

void TPrintTable::AddAttemptHeaders(ws::ResultValueType kind) {
    const QString word = getAttemptString(kind);
    // With attempts = 3 this appends "1. " + word, "2. " + word and "3. " + word; an attempts
    // value of zero or less appends nothing.
    for (int attempt = 1; attempt <= attempts; ++attempt)
        header.cells.append(QStringLiteral("%1. ").arg(attempt) + word);
}

TPrintTable TPrintTable::fromHeat(const SheetHeat& heat, const QString& firstCaption, bool team,
                                  int attempts, ws::ResultValueType kind, bool teamFirst) {
    TPrintTable table;
    table.team = team;
    table.attempts = attempts;
    // The header and the body use the same flag, so the team and name columns stay lined up.
    const bool teamBeforeName = team || teamFirst;
    const QString teamWord = getLanguageString(lcTeam);
    table.header.cells = {firstCaption, QStringLiteral("Startnr.")};
    if (teamBeforeName)
        table.header.cells << teamWord << QStringLiteral("Name");
    else
        table.header.cells << QStringLiteral("Name") << teamWord;
    table.AddAttemptHeaders(kind);

    for (const SheetHeatEntry& entry : heat.entries) {
        TPrintRow row;
        row.tag = entry.barcode;
        QStringList bibs;
        for (const int bib : entry.bibs)
            bibs.append(QString::number(bib));
        // Several bibs are joined with bare commas (12 and 15 give "12,15"), while names are
        // joined with ", ".
        row.cells = {QString::number(entry.position), bibs.join(QLatin1Char(','))};
        const QString names = entry.names.join(QStringLiteral(", "));
        if (teamBeforeName)
            row.cells << entry.teamName << names;
        else
            row.cells << names << entry.teamName;
        table.rows.append(row);
    }
    return table;
}

TPrintTable TPrintTable::CreateBlancoList(int rowCount, bool team, int attempts,
                                          ws::ResultValueType kind) {
    TPrintTable table;
    table.team = team;
    table.attempts = attempts;
    table.header.cells = {QStringLiteral("Bahn"), QStringLiteral("Startnr."),
                          getLanguageString(lcTeam), QStringLiteral("Name")};
    table.AddAttemptHeaders(kind);
    // Each blank row has four cells of 23 underscores for the fixed columns only; its attempt
    // columns stay empty and its tag is 0. The header always puts the team before the name here,
    // whatever the team flag is.
    const QString blank(kBlankCellUnderscores, QLatin1Char('_'));
    for (int i = 0; i < rowCount; ++i)
        table.rows.append(TPrintRow{{blank, blank, blank, blank}, 0});
    return table;
}

}  // namespace plj::client
