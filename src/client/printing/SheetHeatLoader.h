#pragma once

#include <QList>

#include "client/printing/SheetHeat.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

// The heats of a discipline as its sheets print them, with the participant list version the
// barcodes carry.
struct SheetHeatList {
    QList<SheetHeat> heats;
    int listVersion = 0;
};

// Reads the heats from the server; runs on a worker thread (no widgets).
class SheetHeatLoader {
public:
    // heatNo 0: every heat.
    static SheetHeatList load(ws::DataRetrievalPortType& drs, int disciplineId, int heatNo = 0);
};

}  // namespace plj::client
