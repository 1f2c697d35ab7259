/*
 * Resolves a role name to its role-table entry by a case-sensitive linear scan in table order.
 */
#include "client/shell/WindowRole.h"

#include "client/shell/WindowRoles.h"

namespace plj::client {

std::optional<WindowRole> WindowRole::fromName(QStringView name) {
    for (const WindowRole& entry : roles::all) {
        if (name == QLatin1StringView(entry.latin1())) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace plj::client
