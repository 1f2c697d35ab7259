#pragma once

#include <QString>
#include <stdexcept>

namespace plj::server {

// A failure of the storage layer, with the engine's own text and what kind of failure it was,
// so that callers decide without knowing which engine runs.
class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        Constraint,      // a foreign-key, uniqueness or check rule refused the change
        BadValue,        // a value does not fit its column (type, range)
        Busy,            // another writer holds the database longer than the wait allows
        ConnectionLost,  // the database server went away; the connection is unusable
        Unreachable,     // no connection could be made (address, credentials)
    };

    DatabaseError(const QString& message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}

    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }
    bool isConstraint() const { return kind_ == Kind::Constraint; }

private:
    QString message_;
    Kind kind_;
};

}  // namespace plj::server
