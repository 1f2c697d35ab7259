#pragma once

// Message types of the result history service: one change of a result cell and the answer
// of an undo. Members in wire order; nullable objects are std::optional.

#include <QString>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/types/ResultTypes.h"

namespace plj::ws {

// One change of a result cell. A missing OldValue marks a new result, a missing NewValue a
// removed one. Time is UTC in ISO 8601 with milliseconds.
struct ResultChangeType {
    int ChangeID = 0;
    QString Time;
    QString SessionID;
    QString Station;
    int DisciplineID = 0;
    int ParticipantID = 0;
    int Bib = 0;
    int Attempt = 0;
    std::optional<ResultType> OldValue;
    std::optional<ResultType> NewValue;
    PLJ_WS_MESSAGE(ResultChangeType)
};
using ResultChangeTypes = std::vector<ResultChangeType>;

struct undoResultChangeResponse {
    // The history row the undo wrote.
    int ChangeID = 0;
    bool NotAParticipantWarning = false;
    PLJ_WS_MESSAGE(undoResultChangeResponse)
};

}  // namespace plj::ws
