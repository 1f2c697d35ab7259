#pragma once

#include <QList>

#include "client/printing/DisciplineListPrint.h"

class QWidget;

namespace plj::client {

// The sheets as the competition list window starts them for its discipline: each asks for the
// printer (or PDF file) first, prints while "Verarbeite Druckauftrag..." shows, and reports
// failures. False when nothing was printed.
bool printCompetitionLists(QWidget* parent, const TDisciplineInfo& discipline,
                           const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event,
                           const QList<int>& steps = {});
bool printBlankCompetitionList(QWidget* parent, const TDisciplineInfo& discipline, int rows,
                               const SheetEvent& event);
// Asks for the lap count settings first (blank forms offered when allHeats).
bool printLapCountSheets(QWidget* parent, const TDisciplineInfo* discipline,
                         const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event,
                         bool allHeats);

}  // namespace plj::client
