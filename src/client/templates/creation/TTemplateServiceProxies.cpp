/*
 * Makes the three service proxies on one transport, each at the address the given function returns
 * for its port type. eventAddress supplies those addresses from the open event's URL holder.
 */
#include "client/templates/creation/TTemplateServiceProxies.h"

#include "client/backend/TCompetitionUrlHolder.h"

namespace plj::client::templates {

TTemplateServiceProxies::TTemplateServiceProxies(ws::HttpTransport* transport,
                                                 const AddressOf& address)
    : cms_(ws::GetCompetitionManagementPortType(false, address(ws::PortType::CompetitionManagement),
                                                transport)),
      drs_(ws::GetDataRetrievalPortType(false, address(ws::PortType::DataRetrieval), transport)),
      uis_(ws::GetUiStorePortType(false, address(ws::PortType::UiStore), transport)) {}

QString TTemplateServiceProxies::eventAddress(ws::PortType port) {
    TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
    switch (port) {
        case ws::PortType::DataRetrieval:
            return urls.getFullUrl(DRS);
        case ws::PortType::UiStore:
            return urls.getFullUrl(UIS);
        // Every other port, CompetitionManagement included, gets the CMS address.
        default:
            return urls.getFullUrl(CMS);
    }
}

}  // namespace plj::client::templates
