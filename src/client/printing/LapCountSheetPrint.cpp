/*
 * Prints lap count sheets for a discipline as one render pass per heat, optionally followed by one
 * pass of blank forms. A single layout is built from the discipline and the settings and handed to
 * every content, so heat sheets and blank sheets share row height, points per lap and run headers.
 * The page setup is applied before the heats and again before the blank pass, because the blank
 * pass replaces the header with one without a barcode.
 */
#include "client/printing/LapCountSheetPrint.h"

#include "client/printing/LapCountSheetContent.h"
#include "client/printing/TDisciplineListFooter.h"
#include "client/printing/TDisciplineListHeader.h"

namespace plj::client {
namespace {

// The header and footer are the same for both passes except for the barcode: true selects the
// ListAlt barcode, false selects none.
void setUpPage(TPrintManager& manager, bool barcode) {
    TDisciplineListHeader::Options options;
    options.barcode =
        barcode ? TDisciplineListHeader::Barcode::ListAlt : TDisciplineListHeader::Barcode::None;
    options.format = ResultFormat::Default;  // no legend
    options.eventLine = TDisciplineListHeader::EventLine::OwnLine;
    options.timeAndPlace = true;
    manager.setPageHeader(std::make_shared<TDisciplineListHeader>(options));
    manager.setHeaderSpacing(150);
    manager.setFooterSpacing(30);
    manager.setPageFooter(
        std::make_shared<TDisciplineListFooter>(TDisciplineListFooter::Signatures::AboveNote));
}

}  // namespace

QString LapCountSheetPrint::jobTitle(const TDisciplineInfo& discipline) {
    return discipline.name + QStringLiteral(" - Rundenzählblatt");
}

void LapCountSheetPrint::print(TPrintManager& manager, const TDisciplineInfo& discipline,
                               const QList<SheetHeat>& heats, int listVersion,
                               const SheetEvent& event, const Settings& settings) {
    // Two participants per sheet only when fitsOnSheet allows it; for example,
    // participantsPerSheet 2 with resultsPerRow 3 falls back to one per sheet.
    const int perSheet =
        fitsOnSheet(discipline, settings.participantsPerSheet) ? settings.participantsPerSheet : 1;
    // This table exists only to produce the run column captions, which become
    // layout.attemptHeaders.
    TPrintTable attempts;
    attempts.attempts = discipline.resultsPerRow;
    attempts.AddAttemptHeaders(discipline.resultValueType);
    LapCountSheetPage::Layout layout;
    layout.rowHeight = kRowHeight;
    layout.pointsPerLap = settings.pointsPerLap;
    layout.team = discipline.team;
    layout.attemptHeaders = attempts.header.cells;
    const QString subtitle = QStringLiteral("Rundenzählblatt");

    setUpPage(manager, true);
    // Each heat gets its own content and its own render call, so an empty heat list prints no heat
    // sheets.
    for (const SheetHeat& heat : heats) {
        const TPrintTable rows =
            TPrintTable::fromHeat(heat, QStringLiteral("Bahn"), discipline.team,
                                  discipline.resultsPerRow, discipline.resultValueType, true);
        manager.setContent(std::make_shared<LapCountSheetContent>(
            layout, rows.rows, perSheet,
            DisciplineListPrint::context(discipline, heat, listVersion, event, subtitle)));
        manager.render();
    }
    // The blank row count is sheets times participants per sheet; for example, 3 blank sheets at 2
    // per sheet give 6 blank rows.
    if (settings.blankSheets > 0) {
        setUpPage(manager, false);
        const TPrintTable rows =
            TPrintTable::CreateBlancoList(settings.blankSheets * perSheet, discipline.team,
                                          discipline.resultsPerRow, discipline.resultValueType);
        // The context comes from an empty heat with list version 0, and the prefix and the
        // disciplineId of 0 mark it as a blank list.
        auto context = DisciplineListPrint::context(discipline, SheetHeat{}, 0, event, subtitle);
        context->titlePrefix = QStringLiteral("Blankoliste");
        context->disciplineId = 0;
        // Page numbering is turned off only for the blank pass and then restored to the manager's
        // previous setting.
        const bool numbering = manager.pageNumbering();
        manager.setPageNumbering(false);
        manager.setContent(
            std::make_shared<LapCountSheetContent>(layout, rows.rows, perSheet, context));
        manager.render();
        manager.setPageNumbering(numbering);
    }
}

}  // namespace plj::client
