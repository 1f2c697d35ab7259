/*
 * Wraps each sheet in runPrint with its job title and orientation. The lambdas capture the
 * arguments by reference and draw the sheet with the TPrintManager that runPrint passes them.
 */
#include "client/printing/SheetPrinting.h"

#include "client/printing/LapCountSheetDialog.h"
#include "client/printing/LapCountSheetPrint.h"
#include "client/printing/PrintSession.h"

namespace plj::client {

bool printCompetitionLists(QWidget* parent, const TDisciplineInfo& discipline,
                           const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event,
                           const QList<int>& steps) {
    // true means landscape: competition lists print across the page.
    return runPrint(parent, DisciplineListPrint::jobTitle(discipline, heats), true,
                    [&](TPrintManager& manager) {
                        DisciplineListPrint::print(manager, discipline, heats, listVersion, event,
                                                   steps);
                    });
}

bool printBlankCompetitionList(QWidget* parent, const TDisciplineInfo& discipline, int rows,
                               const SheetEvent& event) {
    // An empty heat list goes into the title, since a blank form has no heats.
    return runPrint(parent, DisciplineListPrint::jobTitle(discipline, {}), true,
                    [&](TPrintManager& manager) {
                        DisciplineListPrint::printBlank(manager, discipline, rows, event);
                    });
}

bool printLapCountSheets(QWidget* parent, const TDisciplineInfo* discipline,
                         const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event,
                         bool allHeats) {
    // The settings dialog comes first; a cancel returns false before any printer or PDF file is
    // asked for.
    const std::optional<LapCountSheetPrint::Settings> settings =
        LapCountSheetDialog::ask(parent, discipline, allHeats);
    if (!settings)
        return false;
    // Lap count sheets print in portrait (false), using the settings from the dialog.
    return runPrint(
        parent, LapCountSheetPrint::jobTitle(*discipline), false, [&](TPrintManager& manager) {
            LapCountSheetPrint::print(manager, *discipline, heats, listVersion, event, *settings);
        });
}

}  // namespace plj::client
