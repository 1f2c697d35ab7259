#pragma once

#include "protocol/types/EnumTypes.h"
#include "protocol/types/ServiceTypes.h"

#include <QString>

#include <functional>

namespace plj::client {

// Versions of the server this client knows: newer ones are asked whether they serve this
// client; from the compatible one on they are used silently; the feature-restricted one with
// a warning; older ones not at all.
inline constexpr plj::ws::GenericPljVersion MAX_KNOWN_SERVER_VERSION{2, 2, 13};
inline constexpr plj::ws::GenericPljVersion MIN_COMPATIBLE_SERVER_VERSION{2, 2, 12};
inline constexpr plj::ws::GenericPljVersion MIN_FEATURE_RESTRICTED_SERVER_VERSION{2, 2, 11};

// Component by component (major, minor, build); the first difference decides.
int compareVersions(const plj::ws::GenericPljVersion& a, const plj::ws::GenericPljVersion& b);

// Major, minor and release number of a file version text such as "3.7.1.0"; -1.0.0 when the
// text is empty or not of that form.
plj::ws::GenericPljVersion parseFileVersion(const QString& fileVersion);
// This client's version (3.7.1).
plj::ws::GenericPljVersion clientVersion();

// What the version check decided. listMessage is the event list's message line when the
// server is refused; warning, when set, goes to the error dialog ("Serverkompatibilität
// prüfen").
struct CompatibilityVerdict {
    bool compatible = false;
    QString listMessage;
    QString warning;
};

// Judges a server version. askServer is called only for a server newer than the newest
// known one and gives its verdict on this client's version; what it throws passes on.
CompatibilityVerdict judgeServerVersion(
    const plj::ws::GenericPljVersion& server,
    const std::function<plj::ws::CompatibilityInformation()>& askServer);

}  // namespace plj::client
