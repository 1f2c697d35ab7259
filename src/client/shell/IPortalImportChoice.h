#pragma once

namespace plj::client {

// The event import choice (role CompImportSwitchForm): once the browser hands a new event
// over, the choice closes and its portal button is enabled again.
class IPortalImportChoice {
public:
    virtual ~IPortalImportChoice() = default;
    virtual void portalImportHandedOver() = 0;
};

}  // namespace plj::client
