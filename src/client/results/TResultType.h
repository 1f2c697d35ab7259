#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The state of one result cell of the entry grid.
enum class CellStatus : std::uint8_t {
    Committed = 0,  // as stored on the server
    Unsaved = 1,    // a change still pending from before a reload, applied again
    Error = 2,      // refused by the server, or typed text that is no result
    Warning = 3,    // stored, but with a warning
    Edited = 4,     // typed text differs from the stored result, not sent
    Empty = 5,      // no result
    Sent = 6,       // sent, confirmation outstanding
};

// One cell: the result, its status and the status it returns to when an edit is undone, the
// text shown and the warning or error text.
struct TResultType {
    std::optional<ws::ResultType> result;
    CellStatus status = CellStatus::Empty;
    CellStatus committedStatus = CellStatus::Empty;
    QString text;
    QString message;

    // Committed, Error, Warning and Sent are also what an undone edit returns to.
    void setStatus(CellStatus s) {
        status = s;
        if (s == CellStatus::Committed || s == CellStatus::Error || s == CellStatus::Warning ||
            s == CellStatus::Sent)
            committedStatus = s;
    }
};

}  // namespace plj::client
