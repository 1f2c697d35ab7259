/*
 * Decides whether this client may work with a server of a given version, and what the user is told
 * about it. compareVersions orders two versions field by field. parseFileVersion turns the
 * client's dotted file version into the same type. judgeServerVersion places the server version
 * against the three known bounds, and it asks the server only when the version is above the newest
 * known one.
 */
#include "client/connect/ServerVersion.h"

#include "client/shell/AppInfo.h"

#include <QStringList>

namespace plj::client {

namespace {

const QString kIncompatible = QStringLiteral("Inkompatibler Server");

}  // namespace

// Example: {2,2,13} against {2,3,0} has equal majors, and its minor 2 is below 3, so the result is
// -1 and the build numbers are never compared.
int compareVersions(const plj::ws::GenericPljVersion& a, const plj::ws::GenericPljVersion& b) {
    if (a.majorVersion != b.majorVersion) {
        return a.majorVersion < b.majorVersion ? -1 : 1;
    }
    if (a.minorVersion != b.minorVersion) {
        return a.minorVersion < b.minorVersion ? -1 : 1;
    }
    if (a.buildNumber != b.buildNumber) {
        return a.buildNumber < b.buildNumber ? -1 : 1;
    }
    return 0;
}

plj::ws::GenericPljVersion parseFileVersion(const QString& fileVersion) {
    const QStringList parts = fileVersion.split(QLatin1Char('.'));
    if (parts.size() >= 3) {
        bool okMajor = false;
        bool okMinor = false;
        bool okRelease = false;
        // The version is built before the flags are checked, but it is returned only when all
        // three toInt calls succeeded.
        const plj::ws::GenericPljVersion version{parts[0].toInt(&okMajor), parts[1].toInt(&okMinor),
                                                 parts[2].toInt(&okRelease)};
        if (okMajor && okMinor && okRelease) {
            return version;
        }
    }
    // A major of -1 compares below any version whose major is zero or more.
    return {-1, 0, 0};
}

plj::ws::GenericPljVersion clientVersion() {
    return parseFileVersion(QString::fromLatin1(appinfo::kFileVersion));
}

CompatibilityVerdict judgeServerVersion(
    const plj::ws::GenericPljVersion& server,
    const std::function<plj::ws::CompatibilityInformation()>& askServer) {
    using plj::ws::CompatibilityInformation;
    // Only versions strictly above MAX_KNOWN_SERVER_VERSION consult the server, for example 2.2.14
    // or 3.0.0. 2.2.13 itself falls through and is accepted silently by the next check.
    if (compareVersions(server, MAX_KNOWN_SERVER_VERSION) > 0) {
        // An exception thrown by askServer is not caught here and leaves this function.
        switch (askServer()) {
            case CompatibilityInformation::FULL:
                return {true, {}, {}};
            case CompatibilityInformation::UNKNOWN:
                return {
                    true,
                    {},
                    QStringLiteral("Warnung: Die Serverkompatibilität konnte nicht geprüft "
                                   "werden. Evtl. sind einige Funktionen eingeschränkt. Es wird "
                                   "empfohlen die Software zu aktualisieren/neu zu "
                                   "installieren.")};
            case CompatibilityInformation::FEATURE_RESTRICTED:
                return {
                    true,
                    {},
                    QStringLiteral("Warnung: Die Client-Version scheint veraltet sein. Evtl. "
                                   "sind einige Funktionen mit diesem Server eingeschränkt oder "
                                   "funktionieren nicht wie erwartet. Es wird empfohlen die "
                                   "Software zu aktualisieren/neu zu installieren.")};
            case CompatibilityInformation::NO_COMPATIBILITY:
                return {false, kIncompatible,
                        QStringLiteral("Warnung: Die Client-Version ist veraltet und nicht mehr "
                                       "zum gewählten Server kompatibel. Bitte entsprechend "
                                       "aktualisieren/neu installieren.")};
        }
        // This is reached only when askServer returns a value outside the four cases above, and it
        // refuses the server without a warning.
        return {false, kIncompatible, {}};
    }
    // With the bounds as set, 2.2.12 and 2.2.13 land here.
    if (compareVersions(server, MIN_COMPATIBLE_SERVER_VERSION) >= 0) {
        return {true, {}, {}};
    }
    // With integer builds and the bounds as set, only 2.2.11 lands here. It is accepted, but with
    // a warning.
    if (compareVersions(server, MIN_FEATURE_RESTRICTED_SERVER_VERSION) >= 0) {
        return {true,
                {},
                QStringLiteral("Warnung: Die Server-Version scheint veraltet sein. Evtl. sind "
                               "einige Funktionen mit diesem Server eingeschränkt oder "
                               "funktionieren nicht wie erwartet. Es wird empfohlen die Software "
                               "zu aktualisieren/neu zu installieren.")};
    }
    // Everything older, such as 2.2.10, 2.1.x or 1.x, is refused. listMessage is set so the event
    // list shows the refusal.
    return {false, kIncompatible,
            QStringLiteral("Warnung: Die Server-Version ist veraltet und nicht mehr zu diesem "
                           "Client kompatibel. Bitte entsprechend aktualisieren/neu "
                           "installieren.")};
}

}  // namespace plj::client
