/*
 * Builds a discipline's printed competition lists on a TPrintManager. print and printBlank first
 * install the page header and footer through setUpPage. For each table they build a header context
 * from the discipline, heat and event, wrap the rows in a TItemListPrintTable with a line
 * renderer, hand that to the manager as content and render it. A non-empty steps list gives step
 * columns; an empty one gives attempt boxes. jobTitle names the whole job.
 */
#include "client/printing/DisciplineListPrint.h"

#include "client/printing/TAttemptLineRenderer.h"
#include "client/printing/TDisciplineListFooter.h"
#include "client/printing/TDisciplineListHeader.h"
#include "client/printing/TSheetRowMapper.h"
#include "client/printing/TStepLineRenderer.h"
#include "client/shell/CurrentCompetition.h"

namespace plj::client {

SheetEvent SheetEvent::current() {
    SheetEvent event;
    // With no open competition, name stays empty and date stays invalid; context later turns the
    // invalid date into today.
    if (const auto competition = CurrentCompetition::instance().competition()) {
        event.name = competition->Name;
        event.date = competition->Date;
    }
    return event;
}

QString DisciplineListPrint::jobTitle(const TDisciplineInfo& discipline,
                                      const QList<SheetHeat>& heats) {
    QString title = discipline.name + QStringLiteral(" - Wettkampfliste");
    // With several heats in one job the title stays generic and names no heat.
    if (heats.size() == 1) {
        // A temporary context is built only for its heat word, which depends on resultKind.
        TDisciplinePrintContext words;
        words.resultKind = discipline.resultValueType;
        title += QLatin1Char(' ') + words.getHeatString() + QLatin1Char(' ') +
                 QString::number(heats.first().heatNo);
    }
    return title;
}

std::shared_ptr<TDisciplinePrintContext> DisciplineListPrint::context(
    const TDisciplineInfo& discipline, const SheetHeat& heat, int listVersion,
    const SheetEvent& event, const QString& subtitle) {
    auto context = std::make_shared<TDisciplinePrintContext>();
    // The squads of one heat become a single prefix, e.g. "A, B".
    context->titlePrefix = heat.squadNames.join(QStringLiteral(", "));
    context->heatNo = heat.heatNo;
    context->resultKind = discipline.resultValueType;
    context->subtitle = subtitle;
    context->disciplineName = discipline.name;
    context->disciplineId = discipline.disciplineId;
    context->disciplineBarcode = discipline.barcode;
    context->listVersion = listVersion;
    context->placeName = heat.placeName;
    context->plannedStart = heat.plannedStart;
    context->eventName = event.name;
    context->eventDate = event.date.isValid() ? event.date : QDate::currentDate();
    context->printHeading = event.printHeading;
    return context;
}

std::shared_ptr<TItemListPrintTable<TPrintRow>> DisciplineListPrint::table(
    const TDisciplineInfo& discipline, const TPrintTable& rows, const QList<int>& steps,
    std::shared_ptr<TDisciplinePrintContext> context) {
    std::shared_ptr<ILineRenderer> renderer;
    // A step renderer gets the result format and the step values. An attempt renderer gets the
    // attempt count from rows, which print and printBlank set to 0 when steps are given.
    if (!steps.isEmpty())
        renderer = std::make_shared<TStepLineRenderer>(rows.team, discipline.resultFormat, steps);
    else
        renderer = std::make_shared<TAttemptLineRenderer>(rows.team, rows.attempts);
    auto table = std::make_shared<TItemListPrintTable<TPrintRow>>(
        kRowHeight, std::make_shared<TSheetRowMapper>(rows.header), renderer);
    for (const TPrintRow& row : rows.rows)
        table->addItem(row);
    table->setContextData(std::move(context));
    return table;
}

void DisciplineListPrint::setUpPage(TPrintManager& manager, const TDisciplineInfo& discipline,
                                    bool barcode) {
    TDisciplineListHeader::Options options;
    // Blank lists pass false here, so their header shows no list barcode.
    options.barcode =
        barcode ? TDisciplineListHeader::Barcode::List : TDisciplineListHeader::Barcode::None;
    options.format = discipline.resultFormat;
    options.eventLine = TDisciplineListHeader::EventLine::BesideBarcode;
    options.timeAndPlace = true;
    manager.setPageHeader(std::make_shared<TDisciplineListHeader>(options));
    manager.setHeaderSpacing(150);
    manager.setFooterSpacing(30);
    manager.setPageFooter(
        std::make_shared<TDisciplineListFooter>(TDisciplineListFooter::Signatures::BesideFooter));
}

void DisciplineListPrint::print(TPrintManager& manager, const TDisciplineInfo& discipline,
                                const QList<SheetHeat>& heats, int listVersion,
                                const SheetEvent& event, const QList<int>& steps) {
    setUpPage(manager, discipline, true);
    // Steps replace attempt boxes: resultsPerRow 3 gives three attempt columns without steps and
    // none when heights are given.
    const int attempts = steps.isEmpty() ? discipline.resultsPerRow : 0;
    for (const SheetHeat& heat : heats) {
        const TPrintTable rows = TPrintTable::fromHeat(heat, QStringLiteral("#"), discipline.team,
                                                       attempts, discipline.resultValueType);
        // setContent replaces the previous heat's table before each render, while the header and
        // footer from setUpPage stay for the whole job.
        manager.setContent(
            table(discipline, rows, steps,
                  context(discipline, heat, listVersion, event, QStringLiteral("Wettkampfliste"))));
        manager.render();
    }
}

void DisciplineListPrint::printBlank(TPrintManager& manager, const TDisciplineInfo& discipline,
                                     int rowCount, const SheetEvent& event,
                                     const QList<int>& steps) {
    setUpPage(manager, discipline, false);
    const int attempts = steps.isEmpty() ? discipline.resultsPerRow : 0;
    const TPrintTable rows = TPrintTable::CreateBlancoList(rowCount, discipline.team, attempts,
                                                           discipline.resultValueType);
    // An empty SheetHeat gives no squads, heat number, place or start time, and the list version
    // is 0.
    auto sheetContext =
        context(discipline, SheetHeat{}, 0, event, QStringLiteral("Wettkampfliste"));
    // The prefix and disciplineId are overwritten after the context is built, so the sheet calls
    // itself a blank list and refers to no discipline.
    sheetContext->titlePrefix = QStringLiteral("Blankoliste");
    sheetContext->disciplineId = 0;
    // Page numbering is off only for this render and is restored afterwards, so later jobs on the
    // same manager keep the caller's setting.
    const bool numbering = manager.pageNumbering();
    manager.setPageNumbering(false);
    manager.setContent(table(discipline, rows, steps, sheetContext));
    manager.render();
    manager.setPageNumbering(numbering);
}

}  // namespace plj::client
