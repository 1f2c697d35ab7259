#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace plj::ws {

// The ten port types (service interfaces) of the server.
enum class PortType {
    CompetitionManagement,
    DisciplinSetup,
    DataRetrieval,
    DataAquisition,
    UiStore,
    UiRetrieval,
    Tooling,
    ProgrammInfo,
    CupRetrieval,
    CupSetup,
};

struct PortTypeInfo {
    PortType port;
    const char* name;             // "CompetitionManagementPortType"
    const char* serviceName;      // "CompetitionManagementService", also the endpoint path
    const char* portName;         // "CMSSOAP"
    const char* ns;               // namespace of its operations
    const char* fallbackAddress;  // used by the proxy factory when given an empty address
};

const PortTypeInfo& portTypeInfo(PortType port);
// The port type whose endpoint path is serviceName (as in ".../services/<serviceName>/").
const PortTypeInfo* portTypeByService(QByteArrayView serviceName);

// The SOAPAction header value: the port type's namespace followed by the operation, quoted.
QByteArray soapAction(PortType port, const char* operation);

}  // namespace plj::ws
