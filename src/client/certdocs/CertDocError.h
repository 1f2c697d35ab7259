#pragma once

#include <QString>
#include <stdexcept>

namespace plj::client {

// A failure while unpacking, editing or packing a certificate document; the message is German
// and meant for the user.
class CertDocError : public std::runtime_error {
public:
    explicit CertDocError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace plj::client
