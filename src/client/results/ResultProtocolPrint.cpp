/*
 * Turns the result entry grid of one heat into a printed competition list. A caller snapshots the
 * grid with gridTexts and the heat's squad names with squadsOf, then calls run, which hands
 * runPrint a job titled by jobTitle and a callback into print. print installs header, footer and
 * their spacings on the TPrintManager, builds the list context and a row table from the grid
 * texts, sets the table as content and calls render last.
 */
#include "client/results/ResultProtocolPrint.h"

#include <QAbstractItemModel>

#include "client/printing/DisciplineListPrint.h"
#include "client/printing/PrintSession.h"
#include "client/printing/TDisciplineListFooter.h"
#include "client/printing/TDisciplineListHeader.h"
#include "client/printing/TSheetRowMapper.h"
#include "client/printing/TSimpleLineRenderer.h"

namespace plj::client {

namespace {

const QString kHeading = QStringLiteral("Ergebnisprotokoll");

// Empty when the team has no squad; otherwise the custom name, or the order index as text when no
// custom name is set, so OrderIndex 3 gives "3".
QString squadName(const ws::TeamType& team) {
    if (!team.SquadInfo)
        return QString();
    return team.SquadInfo->CustomName.isEmpty() ? QString::number(team.SquadInfo->OrderIndex)
                                                : team.SquadInfo->CustomName;
}

}  // namespace

QString ResultProtocolPrint::jobTitle(const TDisciplineInfo& discipline, int heat) {
    return discipline.fullName + QStringLiteral(" - Ergebnisprotokoll Gruppe ") +
           QString::number(heat);
}

QList<QStringList> ResultProtocolPrint::gridTexts(const QAbstractItemModel& grid) {
    QList<QStringList> rows;
    QStringList header;
    // Row 0 of the result is the horizontal header, so a model with 5 rows yields 6 string lists,
    // each with columnCount entries.
    for (int c = 0; c < grid.columnCount(); ++c)
        header << grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows << header;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.index(r, c).data().toString();
        rows << row;
    }
    return rows;
}

QStringList ResultProtocolPrint::squadsOf(const ws::getDisciplinParticipantsResponse& list,
                                          int heat) {
    QStringList names;
    for (const ws::HeatParticipantsType& h : list.HeatList) {
        // Only the requested heat counts; if several entries of HeatList carry that number, each
        // of them contributes.
        if (h.HeatNo != heat)
            continue;
        for (const ws::VersionedParticipantsType& p : h.VersionedParticipants) {
            std::optional<ws::TeamType> team;
            // A team participant's own team comes first, and an athlete's team is the fallback; a
            // participant with neither adds nothing.
            if (p.Team && p.Team->Team)
                team = p.Team->Team;
            else if (p.Athlete && p.Athlete->Team)
                team = p.Athlete->Team;
            const QString name = team ? squadName(*team) : QString();
            // Empty names and repeats are skipped, so the list keeps the order in which squads
            // first appear.
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return names;
}

void ResultProtocolPrint::print(TPrintManager& manager, const TDisciplineInfo& discipline, int heat,
                                const QList<QStringList>& grid, const QStringList& squads,
                                int listVersion) {
    TDisciplineListHeader::Options options;
    options.barcode = TDisciplineListHeader::Barcode::None;
    options.format = discipline.resultFormat;
    manager.setPageHeader(std::make_shared<TDisciplineListHeader>(options));
    manager.setHeaderSpacing(150);
    manager.setFooterSpacing(30);
    manager.setPageFooter(
        std::make_shared<TDisciplineListFooter>(TDisciplineListFooter::Signatures::BesideFooter));

    const SheetEvent event = SheetEvent::current();
    SheetHeat sheet;
    sheet.heatNo = heat;
    auto context = DisciplineListPrint::context(discipline, sheet, listVersion, event, kHeading);
    context->disciplineName = discipline.fullName;
    // Squads "1" and "3" give the prefix "Riege 1, 3"; no squads give an empty prefix.
    context->titlePrefix =
        squads.isEmpty() ? QString() : QStringLiteral("Riege ") + squads.join(QStringLiteral(", "));

    const TPrintTable rows = TPrintTable::fromGrid(grid);
    auto table = std::make_shared<TItemListPrintTable<TPrintRow>>(
        DisciplineListPrint::kRowHeight, std::make_shared<TSheetRowMapper>(rows.header),
        std::make_shared<TSimpleLineRenderer>());
    for (const TPrintRow& row : rows.rows)
        table->addItem(row);
    // The context is moved into the table only after all rows are added and is not touched here
    // afterwards.
    table->setContextData(std::move(context));
    manager.setContent(table);
    manager.render();
}

bool ResultProtocolPrint::run(QWidget* parent, const TDisciplineInfo& discipline, int heat,
                              const QList<QStringList>& grid, const QStringList& squads,
                              int listVersion) {
    return runPrint(parent, jobTitle(discipline, heat), true, [&](TPrintManager& manager) {
        print(manager, discipline, heat, grid, squads, listVersion);
    });
}

}  // namespace plj::client
