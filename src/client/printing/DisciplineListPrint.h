#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

#include "client/printing/SheetHeat.h"
#include "client/printing/TDisciplinePrintContext.h"
#include "client/printing/TItemListPrintTable.h"
#include "client/printing/TPrintManager.h"
#include "client/printing/TPrintTable.h"
#include "client/results/DisciplineInfo.h"

namespace plj::client {

// The event as the sheets name it.
struct SheetEvent {
    QString name;
    QDate date;  // invalid: today
    QString printHeading;

    // The open event's name and date (empty when none is open).
    static SheetEvent current();
};

// The competition lists of a discipline's heats: one table per heat in one print job, each
// heat with its own page numbering and barcodes.
class DisciplineListPrint {
public:
    static constexpr int kRowHeight = 120;

    // "Weitsprung - Wettkampfliste", for a single heat followed by " Gruppe 2".
    static QString jobTitle(const TDisciplineInfo& discipline, const QList<SheetHeat>& heats);
    // Prints the heats; with steps (heights or target distances) the columns are those values
    // instead of attempt boxes.
    static void print(TPrintManager& manager, const TDisciplineInfo& discipline,
                      const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event,
                      const QList<int>& steps = {});
    // Blank lists for late entries: rowCount rows, no heat and no barcode.
    static void printBlank(TPrintManager& manager, const TDisciplineInfo& discipline, int rowCount,
                           const SheetEvent& event, const QList<int>& steps = {});

    // The header context of one heat.
    static std::shared_ptr<TDisciplinePrintContext> context(const TDisciplineInfo& discipline,
                                                            const SheetHeat& heat, int listVersion,
                                                            const SheetEvent& event,
                                                            const QString& subtitle);
    // The table of rows with the sheet's renderer.
    static std::shared_ptr<TItemListPrintTable<TPrintRow>> table(
        const TDisciplineInfo& discipline, const TPrintTable& rows, const QList<int>& steps,
        std::shared_ptr<TDisciplinePrintContext> context);

private:
    static void setUpPage(TPrintManager& manager, const TDisciplineInfo& discipline, bool barcode);
};

}  // namespace plj::client
