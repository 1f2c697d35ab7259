#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "client/printing/DisciplineListPrint.h"

namespace plj::client {

// The zone tally printouts: the sheets of a discipline's heats, blank sheets and the capture
// protocol of one participant's attempt. All in portrait.
class TallySheetPrint {
public:
    static constexpr int kRowHeight = 120;
    static constexpr int kZones = 15;

    // What the capture protocol prints.
    struct Protocol {
        TDisciplineInfo discipline;
        QString squadText;  // "Riege ..." when the participant's team has a squad
        int heatNo = 0;
        QStringList counts;  // one per zone, empty for none
        int computedTotal = 0;
        int storedPoints = 0;
        QString participantName;
        QString teamName;
        int attempt = 0;
    };

    static QString jobTitle(const TDisciplineInfo& discipline);
    static QString protocolJobTitle(const TDisciplineInfo& discipline);

    // One sheet per participant and attempt of each heat, with the "T" barcode.
    static void print(TPrintManager& manager, const TDisciplineInfo& discipline,
                      const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event);
    // count blank sheets without barcode and without attempt.
    static void printBlank(TPrintManager& manager, const TDisciplineInfo& discipline, int count,
                           const SheetEvent& event);
    static void printProtocol(TPrintManager& manager, const Protocol& protocol,
                              const SheetEvent& event);
};

}  // namespace plj::client
