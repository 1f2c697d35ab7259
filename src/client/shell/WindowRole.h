#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

namespace plj::client {

// The role of a window in the window registry: its component name, which is also its object
// name and the name of its placement keys in the settings file. Roles exist only as entries of
// the client's one role table (WindowRoles.h); nothing else makes them.
class WindowRole {
public:
    enum class State {
        Registered,  // its window is made at start and lives in the window registry
        OnDemand,    // a dialog that its caller makes when needed, never in the registry
    };

    consteval WindowRole(const char* name, State state) : name_(name), state_(state) {}

    QString name() const { return QString::fromLatin1(name_); }
    constexpr const char* latin1() const { return name_; }
    constexpr State state() const { return state_; }

    constexpr bool operator==(const WindowRole& other) const {
        return std::string_view(name_) == std::string_view(other.name_);
    }

    // The table's entry of that name, or nothing for a name the table does not have.
    static std::optional<WindowRole> fromName(QStringView name);

private:
    const char* name_;
    State state_;
};

}  // namespace plj::client
