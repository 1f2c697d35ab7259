#pragma once

#include <QString>
#include <optional>

#include "protocol/SoapEnvelope.h"
#include "protocol/types/ServiceTypes.h"

namespace plj::ws {

// A SOAP 1.1 fault as it travels: code, text and the optional application detail.
struct SoapFault {
    enum class Code { Client, Server };
    Code code = Code::Server;
    QString faultString;
    std::optional<EPlExceptionDetail> detail;

    // An envelope whose body is this fault.
    SoapEnvelope toEnvelope() const;
    // Reads the Fault element of an answer. Never throws: an application detail that does
    // not decode is left out, so the fault is raised as a SoapError with its fault string.
    static SoapFault read(const xmlNode* fault);
    // Throws the caller's error for this fault: PljFault with a detail, SoapError without.
    [[noreturn]] void raise() const;
};

}  // namespace plj::ws
