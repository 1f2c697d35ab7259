#pragma once

#include <QList>
#include <QStringList>

#include "client/results/DisciplineInfo.h"
#include "protocol/types/DisciplineTypes.h"

class QAbstractItemModel;
class QWidget;

namespace plj::client {

class TPrintManager;

// The entry protocol of one heat: the result entry grid as it stands, printed as a
// competition list headed "Ergebnisprotokoll" and titled with the discipline and the heat.
class ResultProtocolPrint {
public:
    // "Weitsprung - Ergebnisprotokoll Gruppe 2".
    static QString jobTitle(const TDisciplineInfo& discipline, int heat);
    // The grid's header row and its rows as shown.
    static QList<QStringList> gridTexts(const QAbstractItemModel& grid);
    // The distinct names of the squads whose teams are in the heat.
    static QStringList squadsOf(const ws::getDisciplinParticipantsResponse& list, int heat);

    static void print(TPrintManager& manager, const TDisciplineInfo& discipline, int heat,
                      const QList<QStringList>& grid, const QStringList& squads, int listVersion);
    // Asks for the printer and prints; false when nothing was printed.
    static bool run(QWidget* parent, const TDisciplineInfo& discipline, int heat,
                    const QList<QStringList>& grid, const QStringList& squads, int listVersion);
};

}  // namespace plj::client
