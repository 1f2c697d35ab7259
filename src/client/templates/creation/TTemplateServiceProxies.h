#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "client/templates/creation/TTemplateServices.h"
#include "protocol/PortType.h"

namespace plj::client::templates {

// Proxies for the template cores made on a transport of the calling thread, for a command
// handler of the command thread: `address` gives the endpoint address of a port type.
class TTemplateServiceProxies {
public:
    using AddressOf = std::function<QString(ws::PortType)>;

    TTemplateServiceProxies(ws::HttpTransport* transport, const AddressOf& address);

    TTemplateServices services() { return {*cms_, *drs_, *uis_}; }

    // The addresses of the open event's server (TCompetitionUrlHolder), for the usual case.
    static QString eventAddress(ws::PortType port);

private:
    std::shared_ptr<ws::CompetitionManagementPortType> cms_;
    std::shared_ptr<ws::DataRetrievalPortType> drs_;
    std::shared_ptr<ws::UiStorePortType> uis_;
};

}  // namespace plj::client::templates
