#pragma once

#include <QList>
#include <QString>

#include "client/printing/DisciplineListPrint.h"

namespace plj::client {

// Lap count sheets ("Rundenzählblatt") of a run scored by laps, per heat or blank.
class LapCountSheetPrint {
public:
    static constexpr int kRowHeight = 80;

    struct Settings {
        int participantsPerSheet = 1;  // 1 or 2
        int pointsPerLap = 8;
        int blankSheets = 0;  // blank forms printed after the heats
    };

    static QString jobTitle(const TDisciplineInfo& discipline);
    // Two participants per sheet leave no room for more than two runs.
    static bool fitsOnSheet(const TDisciplineInfo& discipline, int participantsPerSheet) {
        return participantsPerSheet < 2 || discipline.resultsPerRow <= 2;
    }
    static void print(TPrintManager& manager, const TDisciplineInfo& discipline,
                      const QList<SheetHeat>& heats, int listVersion, const SheetEvent& event,
                      const Settings& settings);
};

}  // namespace plj::client
