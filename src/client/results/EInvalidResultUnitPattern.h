#pragma once

#include <QString>
#include <stdexcept>

namespace plj::client {

// A result-unit pattern that cannot be rendered; the message is the German text shown to the
// user by the caller's normal error handling.
class EInvalidResultUnitPattern : public std::runtime_error {
public:
    explicit EInvalidResultUnitPattern(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace plj::client
