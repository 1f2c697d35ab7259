#pragma once

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/UiStorePortType.h"

namespace plj::client::templates {

// The service proxies the template cores call, all on one transport (so inside one backend
// transaction when the caller opened one). The proxies are not owned.
struct TTemplateServices {
    ws::CompetitionManagementPortType& cms;
    ws::DataRetrievalPortType& drs;
    ws::UiStorePortType& uis;
};

}  // namespace plj::client::templates
