/*
 * Holds a static table describing each port type (interface name, service name, port name,
 * operation namespace, fallback endpoint) and answers lookups by enum value and by service name.
 * It also builds the quoted SOAPAction header. Each entry sits at the index of its enum value,
 * with the result-history service of our own at PortType(10).
 */
#include "protocol/PortType.h"

#include <array>

#include "protocol/WsNamespaces.h"

namespace plj::ws {
namespace {

// Joined by string literal concatenation into each fallback address, and undefined after the table
// so it stays local.
#define PLJ_WS_SERVICES "http://localhost:8080/PelloraRorare/services/"

// The ten port types of the protocol, then the services of our own (ResultHistoryPortType.h
// names their values beyond the enumeration).
constexpr std::array<PortTypeInfo, 11> kPorts{{
    {PortType::CompetitionManagement, "CompetitionManagementPortType",
     "CompetitionManagementService", "CMSSOAP", kServiceNs,
     PLJ_WS_SERVICES "CompetitionManagementService"},
    {PortType::DisciplinSetup, "DisciplinSetupPortType", "DisciplinSetupService", "DSSSOAP",
     kServiceNs, PLJ_WS_SERVICES "DisciplinSetupService"},
    {PortType::DataRetrieval, "DataRetrievalPortType", "DataRetrievalService", "DRSSOAP",
     kServiceNs, PLJ_WS_SERVICES "DataRetrievalService"},
    {PortType::DataAquisition, "DataAquisitionPortType", "DataAquisitionService", "DASSOAP",
     kServiceNs, PLJ_WS_SERVICES "DataAquisitionService"},
    // The store's fallback has always named the older exchange service.
    {PortType::UiStore, "UiStorePortType", "UiStoreService", "UISSOAP", kServiceNs,
     PLJ_WS_SERVICES "UiExchangeService"},
    {PortType::UiRetrieval, "UiRetrievalPortType", "UiRetrievalService", "UIRSOAP", kServiceNs,
     PLJ_WS_SERVICES "UiRetrievalService"},
    {PortType::Tooling, "ToolingPortType", "ToolingService", "TOOLSOAP", kServiceNs,
     PLJ_WS_SERVICES "ToolingService"},
    {PortType::ProgrammInfo, "ProgrammInfoWebService", "ProgrammInfoWebService",
     "ProgrammInfoWebServicePort", kProgramInfoNs, PLJ_WS_SERVICES "ProgrammInfoWebService/"},
    {PortType::CupRetrieval, "CupRetrievalPortType", "CupRetrievalService", "CRSSOAP", kServiceNs,
     PLJ_WS_SERVICES "CupRetrievalService"},
    {PortType::CupSetup, "CupSetupPortType", "CupSetupService", "CSSSOAP", kServiceNs,
     PLJ_WS_SERVICES "CupSetupService"},
    {PortType(10), "ResultHistoryPortType", "ResultHistoryService", "RHSSOAP",
     "http://www.pellora-zevave.example/Pellora/Zevave/ResultHistory/",
     PLJ_WS_SERVICES "ResultHistoryService"},
}};

#undef PLJ_WS_SERVICES

}  // namespace

// Indexes the table directly, which relies on every entry's position equalling its PortType value,
// so entries must stay in enum order.
const PortTypeInfo& portTypeInfo(PortType port) {
    return kPorts[static_cast<std::size_t>(port)];
}

// Linear search comparing exact bytes; returns null when nothing matches. Only serviceName is
// compared, so the UiStore entry is found as UiStoreService even though its fallback address ends
// in another name.
const PortTypeInfo* portTypeByService(QByteArrayView serviceName) {
    for (const PortTypeInfo& p : kPorts) {
        if (serviceName == QByteArrayView(p.serviceName))
            return &p;
    }
    return nullptr;
}

// For setPosition on DisciplinSetup the result is a double quote, the port's namespace,
// setPosition, and a closing quote.
QByteArray soapAction(PortType port, const char* operation) {
    return '"' + QByteArray(portTypeInfo(port).ns) + operation + '"';
}

}  // namespace plj::ws
