#include "protocol/types/ResultHistoryTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(ResultHistoryTypes)

PLJ_WS_DEFINE(ResultChangeType, void, "ResultChangeType", Wrapped, PLJ_WS_FIELD(ChangeID),
              PLJ_WS_FIELD(Time), PLJ_WS_FIELD(SessionID), PLJ_WS_FIELD(Station),
              PLJ_WS_FIELD(DisciplineID), PLJ_WS_FIELD(ParticipantID), PLJ_WS_FIELD(Bib),
              PLJ_WS_FIELD(Attempt), PLJ_WS_FIELD(OldValue), PLJ_WS_FIELD(NewValue))
PLJ_WS_DEFINE(undoResultChangeResponse, void, "undoResultChangeResponse", Wrapped,
              PLJ_WS_FIELD(ChangeID), PLJ_WS_FIELD(NotAParticipantWarning))

}  // namespace plj::ws
