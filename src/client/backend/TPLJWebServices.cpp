/*
 * Maps each endpoint of TPLJWebServices to the path segment that getFullUrl appends after the
 * address; every path ends in a slash.
 */
#include "client/backend/TPLJWebServices.h"

namespace plj::client {

QLatin1StringView webServicePath(TPLJWebServices service) {
    switch (service) {
        case CMS:
            return QLatin1StringView("CompetitionManagementService/");
        case DRS:
            return QLatin1StringView("DataRetrievalService/");
        case DAS:
            return QLatin1StringView("DataAquisitionService/");
        case DSS:
            return QLatin1StringView("DisciplinSetupService/");
        case UIS:
            return QLatin1StringView("UiStoreService/");
        case UIR:
            return QLatin1StringView("UiRetrievalService/");
        case CRS:
            return QLatin1StringView("CupRetrievalService/");
        case CSS:
            return QLatin1StringView("CupSetupService/");
        case PIS:
            return QLatin1StringView("ProgrammInfoWebService/");
        case TOS:
            return QLatin1StringView("ToolingService/");
        // The browser pages' path, which getFullUrl appends without the service prefix.
        case WEB_UI:
            return QLatin1StringView("PLJWebClient/static/");
    }
    // Reached only for a value outside the enum; the empty view then adds nothing to the address.
    return {};
}

}  // namespace plj::client
