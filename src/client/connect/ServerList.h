#pragma once

#include <QString>
#include <QStringList>

namespace plj::client {

// The servers the choice of server offers: the server on this PC (always first), the servers
// found on the network during this run and the servers used before (settings section
// "Connections": Server<startIndex> .. Server<endIndex>). Lines starting with "===" are
// headings, not servers.
class ServerList {
public:
    static const QString kLocalEntry;    // "Veranstaltung auf diesem PC"
    static const QString kFoundHeading;  // "===Gefundene Server==="
    static const QString kSavedHeading;  // "===Zuletzt verwendet==="

    static bool isHeading(const QString& entry);
    // An address as the services are called on it: "http://" when no scheme is given, port
    // 8080 when none is given, nothing after host and port ("host" → "http://host:8080").
    static QString normalised(const QString& address);

    // The saved addresses, in key order, empty ones skipped.
    static QStringList readSavedServers();
    // The entries of the choice, in order, with headings where a group is not empty.
    static QStringList comboEntries(const QStringList& found, const QStringList& saved);

    // Records address (already normalised) as the server in use. The server on this PC
    // (localAddress) is only recorded as current; another one is added to saved and to the
    // settings under the next "Server" key unless known, and a change of server resets the
    // last event. True when address was added to saved.
    static bool saveCurrentServer(const QString& address, const QString& localAddress,
                                  QStringList& saved);
};

}  // namespace plj::client
