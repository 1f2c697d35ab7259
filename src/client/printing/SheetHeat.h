#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// One occupied position of a heat as the sheets print it. For a team, the bibs and names of
// all its members.
struct SheetHeatEntry {
    int position = 0;  // from 1
    QList<int> bibs;
    QStringList names;
    QString teamName;
    int barcode = 0;  // of the athlete or team
};

// One heat of a discipline's competition list with what its sheets print about it.
struct SheetHeat {
    int heatNo = 0;  // from 1
    QStringList squadNames;
    QList<SheetHeatEntry> entries;
    QString placeName;
    QTime plannedStart;  // invalid: none planned

    // The heat as the server lists it: positions in list order from 1, empty ones skipped.
    static SheetHeat fromProtocol(const ws::HeatParticipantsType& heat);
};

}  // namespace plj::client
