#pragma once

#include <functional>
#include <vector>

#include "client/templates/creation/TReplacedParameter.h"

namespace plj::client::wizard {

// The window that lists the global parameters made on the fly while an event was created
// (role UnmappedParameterWarningForm). endWizard ends the wizard as completed; the window
// then opens the global parameter window.
class IUnmappedParameterWarning {
public:
    virtual ~IUnmappedParameterWarning() = default;
    virtual void showReplacedParameters(const std::vector<templates::TReplacedParameter>& list,
                                        std::function<void()> endWizard) = 0;
};

}  // namespace plj::client::wizard
