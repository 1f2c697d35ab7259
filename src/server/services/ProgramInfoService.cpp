/*
 * Installs the program information calls: the reported backend version, the compatibility verdict
 * on a client's version, the single language offered, and the fault message texts.
 */
#include "server/services/ProgramInfoService.h"

#include "protocol/DataRetrievalPortType.h"
#include "protocol/ProgrammInfoWebService.h"
#include "server/services/ServiceHost.h"

namespace plj::server {

using namespace plj::ws;

CompatibilityInformation ProgramInfoService::compatibility(
    const std::optional<GenericPljVersion>& client) {
    if (!client)
        return CompatibilityInformation::UNKNOWN;
    // Verdict by version: none is UNKNOWN, below 3 is NO_COMPATIBILITY, 3.0 to 3.6 is
    // FEATURE_RESTRICTED, and 3.7 or any later major version is FULL.
    if (client->majorVersion < 3)
        return CompatibilityInformation::NO_COMPATIBILITY;
    if (client->majorVersion == 3 && client->minorVersion < 7)
        return CompatibilityInformation::FEATURE_RESTRICTED;
    return CompatibilityInformation::FULL;
}

void ProgramInfoService::install(ServiceHost& host, GenericPljVersion reported,
                                 std::optional<CompatibilityInformation> answer) {
    host.raw<pis::getBackendVersion>(
        [reported](CallContext&) { return getBackendVersionResponse1{reported}; });
    host.raw<pis::getCompatibilityInformation>(
        [answer](CallContext&, const std::optional<GenericPljVersion>& client) {
            // A fixed answer wins; compatibility() still runs, since value_or takes its argument
            // eagerly.
            return answer.value_or(compatibility(client));
        });
    host.raw<drs::getLanguages>([](CallContext&) {
        return getLanguagesResponse{
            LanguageType{FaultCatalog::kGermanLanguageId, QStringLiteral("Deutsch")}};
    });
    // German is the only language; every language id gets its texts.
    host.raw<drs::getExceptionMessages>([](CallContext&, int) { return FaultCatalog::messages(); });
}

}  // namespace plj::server
