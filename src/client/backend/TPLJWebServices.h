#pragma once

#include <QLatin1StringView>

namespace plj::client {

// The endpoints of the backend server, in the order of their addresses' table.
// Unscoped on purpose: callers write getFullUrl(DRS) as well as TPLJWebServices::DRS.
enum TPLJWebServices { CMS, DRS, DAS, DSS, UIS, UIR, CRS, CSS, PIS, TOS, WEB_UI };

// The path that ends the address of an endpoint ("DataRetrievalService/", ...).
QLatin1StringView webServicePath(TPLJWebServices service);

}  // namespace plj::client
