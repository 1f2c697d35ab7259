/*
 * Fetches a discipline's participant list in one server call, converts each returned heat with
 * SheetHeat::fromProtocol and keeps the list version alongside.
 */
#include "client/printing/SheetHeatLoader.h"

namespace plj::client {

SheetHeatList SheetHeatLoader::load(ws::DataRetrievalPortType& drs, int disciplineId, int heatNo) {
    const ws::getDisciplinParticipantsResponse answer =
        drs.getDisciplinParticipants(disciplineId, heatNo);
    SheetHeatList list;
    list.listVersion = answer.ListVersion;
    for (const ws::HeatParticipantsType& heat : answer.HeatList)
        list.heats.append(SheetHeat::fromProtocol(heat));
    return list;
}

}  // namespace plj::client
