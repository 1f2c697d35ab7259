#pragma once

#include <vector>

#include "protocol/types/ResultTypes.h"

namespace plj::client {

// The window listing participants whose bibs carry competing results (role
// BibAmbiguousWarningForm), as other windows report to it.
class IBibAmbiguousWarning {
public:
    virtual ~IBibAmbiguousWarning() = default;
    // An empty list does nothing; otherwise the list is refilled and the window shown.
    virtual void showWarning(const std::vector<ws::AmbiguousResultType>& list) = 0;
};

}  // namespace plj::client
