#pragma once

#include "protocol/SoapError.h"
#include "protocol/types/ServiceTypes.h"

namespace plj::ws {

// The application's own fault: a SOAP fault whose detail carries PljRuntimeException with an
// exception id (the key of the exception texts) and its parameters.
class PljFault : public SoapError {
public:
    PljFault(const QString& message, EPlExceptionDetail detail)
        : SoapError(message), detail_(std::move(detail)) {}
    PljFault(const QString& message, int exceptionId, std::vector<QString> parameters = {})
        : SoapError(message), detail_{exceptionId, std::move(parameters)} {}

    const EPlExceptionDetail& detail() const { return detail_; }
    int exceptionId() const { return detail_.ExceptionID; }
    const std::vector<QString>& parameters() const { return detail_.ExceptionParameters; }

private:
    EPlExceptionDetail detail_;
};

}  // namespace plj::ws
