#pragma once

#include <QString>
#include <stdexcept>

namespace plj::ws {

// Any failure of a service call as the caller sees it: a transport failure, a SOAP fault, or
// an answer that cannot be read. The message is the text shown to the user.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

// A value in a message that is not of its type, or an envelope that is not a SOAP envelope.
class DecodeError : public SoapError {
public:
    using SoapError::SoapError;
};

}  // namespace plj::ws
