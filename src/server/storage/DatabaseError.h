#pragma once

#include <QString>
#include <stdexcept>

namespace plj::server {

// A failure of the storage layer (SQLite), with SQLite's text and result code.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int code)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}

    const QString& message() const { return message_; }
    int code() const { return code_; }
    // A foreign-key or uniqueness rule refused the change.
    bool isConstraint() const { return (code_ & 0xff) == 19; }

private:
    QString message_;
    int code_;
};

}  // namespace plj::server
