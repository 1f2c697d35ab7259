#pragma once

#include "protocol/types/EnumTypes.h"

namespace plj::client {

// The custom column window as the cup window reaches it through the registry.
class ICustomCupColForm {
public:
    virtual ~ICustomCupColForm() = default;
    // Shows the columns of the cup's items of the kind; cup 0 does nothing.
    virtual void showCustomCupColForm(int cupId, plj::ws::CupItemType itemType) = 0;
};

// The custom column import as the athletes' cup item window reaches it.
class ICustomColImportForm {
public:
    virtual ~ICustomColImportForm() = default;
    virtual void showImportForm(int cupId) = 0;
};

}  // namespace plj::client

namespace plj::client {

// A cup item window's filters as the team window sets them on the athlete window.
class ICupItemsFilter {
public:
    virtual ~ICupItemsFilter() = default;
    virtual void setFilter(int cupId, int countFilter, int teamId, int ageClassId, int count) = 0;
};

}  // namespace plj::client
