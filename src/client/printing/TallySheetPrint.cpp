/*
 * Configures a TPrintManager for each tally printout and renders it: the header and footer first,
 * then the content, then render. Sheets render once per heat, while blank sheets and a protocol
 * render once. Sheets and blank sheets share setUpSheets and differ in barcode and the
 * time-and-place line. The protocol has no barcode and swaps the signature footer for TPLJFooter.
 * Its counts become a one-cell-per-row table that TTallyProtocolPage reads as zones.
 */
#include "client/printing/TallySheetPrint.h"

#include "client/printing/TDisciplineListFooter.h"
#include "client/printing/TDisciplineListHeader.h"
#include "client/printing/TPLJFooter.h"
#include "client/printing/TTallyProtocolPrintBody.h"
#include "client/printing/TTallySheetPrintBody.h"

namespace plj::client {
namespace {

const QString kSubtitle = QStringLiteral("Zonenstrichliste");

void setUpHeader(TPrintManager& manager, TDisciplineListHeader::Barcode barcode,
                 bool timeAndPlace) {
    TDisciplineListHeader::Options options;
    options.barcode = barcode;
    options.format = ResultFormat::Default;  // no legend
    options.eventLine = TDisciplineListHeader::EventLine::OwnLine;
    options.timeAndPlace = timeAndPlace;
    manager.setPageHeader(std::make_shared<TDisciplineListHeader>(options));
    manager.setHeaderSpacing(150);
    manager.setFooterSpacing(30);
}

void setUpSheets(TPrintManager& manager, bool barcode) {
    setUpHeader(
        manager,
        barcode ? TDisciplineListHeader::Barcode::Tally : TDisciplineListHeader::Barcode::None,
        barcode);
    manager.setPageFooter(
        std::make_shared<TDisciplineListFooter>(TDisciplineListFooter::Signatures::AboveNote));
}

}  // namespace

QString TallySheetPrint::jobTitle(const TDisciplineInfo& discipline) {
    return discipline.name + QStringLiteral(" - Zonenstrichliste");
}

QString TallySheetPrint::protocolJobTitle(const TDisciplineInfo& discipline) {
    return discipline.fullName + QStringLiteral(" - Strichlistenprotokoll");
}

void TallySheetPrint::print(TPrintManager& manager, const TDisciplineInfo& discipline,
                            const QList<SheetHeat>& heats, int listVersion,
                            const SheetEvent& event) {
    setUpSheets(manager, true);
    for (const SheetHeat& heat : heats) {
        // Each heat gets its own table, context and render pass; the context carries listVersion.
        TPrintTable table =
            TPrintTable::fromHeat(heat, QStringLiteral("Bahn"), discipline.team,
                                  discipline.resultsPerRow, discipline.resultValueType, true);
        manager.setContent(std::make_shared<TTallySheetPrintBody>(
            std::move(table), kZones,
            DisciplineListPrint::context(discipline, heat, listVersion, event, kSubtitle),
            kRowHeight));
        manager.render();
    }
}

void TallySheetPrint::printBlank(TPrintManager& manager, const TDisciplineInfo& discipline,
                                 int count, const SheetEvent& event) {
    setUpSheets(manager, false);
    TPrintTable table =
        TPrintTable::CreateBlancoList(count, discipline.team, 0, discipline.resultValueType);
    auto context = DisciplineListPrint::context(discipline, SheetHeat{}, 0, event, kSubtitle);
    // Set after context() so they replace what it filled in from the discipline.
    context->titlePrefix = QStringLiteral("Blankoliste");
    context->disciplineId = 0;
    manager.setContent(
        std::make_shared<TTallySheetPrintBody>(std::move(table), kZones, context, kRowHeight));
    manager.render();
}

void TallySheetPrint::printProtocol(TPrintManager& manager, const Protocol& protocol,
                                    const SheetEvent& event) {
    setUpHeader(manager, TDisciplineListHeader::Barcode::None, false);
    manager.setPageFooter(std::make_shared<TPLJFooter>());
    // A protocol only knows its heat number, so a heat with just heatNo set feeds the context.
    SheetHeat heat;
    heat.heatNo = protocol.heatNo;
    auto context = DisciplineListPrint::context(protocol.discipline, heat, 0, event,
                                                QStringLiteral("Strichlistenprotokoll"));
    // An empty squad text gives a null prefix.
    context->titlePrefix =
        protocol.squadText.isEmpty() ? QString() : QStringLiteral("Riege ") + protocol.squadText;
    auto counts = std::make_shared<TPrintTable>();
    counts->team = protocol.discipline.team;
    // Always 15 rows: counts.value gives an empty string past the list's end, so each zone row is
    // still drawn with an empty count.
    for (int zone = 0; zone < kZones; ++zone)
        counts->rows.append(TPrintRow{{protocol.counts.value(zone)}, 0});
    auto page = std::make_shared<TTallyProtocolPage>(
        kRowHeight, protocol.attempt, counts, context,
        TTallyProtocolPage::Values{protocol.computedTotal, protocol.storedPoints, protocol.teamName,
                                   protocol.participantName});
    // The page is shared with the body, which hands it out once.
    manager.setContent(std::make_shared<TTallyProtocolPrintBody>(page));
    manager.render();
}

}  // namespace plj::client
