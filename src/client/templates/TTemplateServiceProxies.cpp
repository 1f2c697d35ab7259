/*
 * Builds the three service port proxies (competition management, data retrieval and UI store) on
 * one shared transport, each at the address the AddressOf callback returns for its port type.
 */
#include "client/templates/TTemplateServiceProxies.h"

namespace plj::client::templates {

TTemplateServiceProxies::TTemplateServiceProxies(ws::HttpTransport* transport,
                                                 const AddressOf& address)
    : cms_(ws::GetCompetitionManagementPortType(false, address(ws::PortType::CompetitionManagement),
                                                transport)),
      drs_(ws::GetDataRetrievalPortType(false, address(ws::PortType::DataRetrieval), transport)),
      uis_(ws::GetUiStorePortType(false, address(ws::PortType::UiStore), transport)) {}

}  // namespace plj::client::templates
