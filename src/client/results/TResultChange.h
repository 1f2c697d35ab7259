#pragma once

#include <QString>
#include <optional>

#include "protocol/types/ResultTypes.h"

namespace plj::client {

// A change sent to the server and not yet confirmed: the participant (by the identification
// rule of the discipline's result assignment), the 1-based attempt and the result (none for a
// removal). A refused change keeps the server's message, so the refusal outlives a reload.
struct TResultChange {
    int id = 0;
    int attempt = 0;
    std::optional<ws::ResultType> result;
    bool refused = false;
    QString message;
};

}  // namespace plj::client
