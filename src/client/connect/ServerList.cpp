/*
 * Keeps the server addresses offered for connecting. Saved addresses live in the connections
 * section of the settings as numbered entries between a start index and an end index. comboEntries
 * lays out the local entry, then the found and saved servers under heading lines.
 * saveCurrentServer appends a new address and records the current one.
 */
#include "client/connect/ServerList.h"

#include "client/platform/Settings.h"
#include "client/shell/SettingsKeys.h"

namespace plj::client {

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

}  // namespace

const QString ServerList::kLocalEntry = QStringLiteral("Veranstaltung auf diesem PC");
const QString ServerList::kFoundHeading = QStringLiteral("===Gefundene Server===");
const QString ServerList::kSavedHeading = QStringLiteral("===Zuletzt verwendet===");

bool ServerList::isHeading(const QString& entry) {
    return entry.startsWith(QLatin1String("==="));
}

QString ServerList::normalised(const QString& address) {
    QString result = address.trimmed();
    const qsizetype scheme = result.indexOf(QLatin1String("://"));
    const qsizetype hostStart = scheme < 0 ? 0 : scheme + 3;
    const qsizetype slash = result.indexOf(QLatin1Char('/'), hostStart);
    if (slash >= 0) {
        result = result.left(slash);
    }
    if (result.size() > 4 && !result.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !result.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        result.prepend(QLatin1String("http://"));
    }
    // One colon or none means there is no port, since a single colon belongs to the scheme, so the
    // default 8080 is appended.
    if (result.count(QLatin1Char(':')) <= 1) {
        result += QLatin1String(":8080");
    }
    return result;
}

QStringList ServerList::readSavedServers() {
    const QString section = key(settings::kConnections);
    // The defaults 1 and 0 give an empty loop when nothing was saved; empty entries in the range
    // are skipped.
    const int first = ReadIniInteger(section, key(settings::kStartIndex), 1);
    const int last = ReadIniInteger(section, key(settings::kEndIndex), 0);
    QStringList saved;
    for (int n = first; n <= last; ++n) {
        const QString address =
            ReadIniStr(section, key(settings::kServerPrefix) + QString::number(n), QString());
        if (!address.isEmpty()) {
            saved.append(address);
        }
    }
    return saved;
}

QStringList ServerList::comboEntries(const QStringList& found, const QStringList& saved) {
    QStringList entries{kLocalEntry};
    if (!found.isEmpty()) {
        entries.append(kFoundHeading);
        entries.append(found);
    }
    if (!saved.isEmpty()) {
        entries.append(kSavedHeading);
        entries.append(saved);
    }
    return entries;
}

bool ServerList::saveCurrentServer(const QString& address, const QString& localAddress,
                                   QStringList& saved) {
    const QString section = key(settings::kConnections);
    const QString current = key(settings::kCurrentServer);
    // The local address is recorded as current but is never added to the saved list. The return
    // value says whether the list grew.
    if (address == localAddress) {
        WriteIniStr(section, current, address);
        return false;
    }
    bool added = false;
    if (!saved.contains(address)) {
        const int next = ReadIniInteger(section, key(settings::kEndIndex), 0) + 1;
        WriteIniStr(section, key(settings::kServerPrefix) + QString::number(next), address);
        saved.append(address);
        WriteIniInteger(section, key(settings::kEndIndex), next);
        added = true;
    }
    // A switch to a server other than the recorded one resets the stored current competition to 0.
    // The "-" default makes the first save count as a switch.
    if (ReadIniStr(section, current, QStringLiteral("-")) != address) {
        WriteIniInteger(key(settings::kCompetition), key(settings::kCurrentCompetition), 0);
    }
    WriteIniStr(section, current, address);
    return added;
}

}  // namespace plj::client
