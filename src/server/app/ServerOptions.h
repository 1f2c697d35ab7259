#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "protocol/types/ServiceTypes.h"

namespace plj::server {

// The server's command line.
struct ServerOptions {
    QString host = QStringLiteral("0.0.0.0");
    int port = 8080;
    QString database;  // an SQLite file or a postgresql:// URI; default:
                       // $XDG_DATA_HOME/PelloraRorare/events.sqlite
    QString dataDir;   // default: the program folder's parent
    QString webroot;   // default: "webroot" beside the program
    int discoveryPort = 10802;
    int discoveryReplyPort = 10803;
    bool discovery = true;
    QString logLevel = QStringLiteral("info");
    qint64 maxBodyBytes = 64LL * 1024 * 1024;
    int threads = 50;
    // Open live result pages (event streams) served at once. Each holds an HTTP thread of its
    // own, so the host runs threads + liveViewers threads: the services keep theirs.
    int liveViewers = 250;
    int keepAliveMs = 30000;
    // Idle times after which an abandoned transaction is rolled back: a writing one blocks
    // every other writer, so it goes much sooner than a read-only one. The read-only time
    // also bounds the writing one.
    int transactionIdleMs = 120000;
    int writeTransactionIdleMs = 15000;
    // How long a writer waits for another one before the call fails as busy.
    int writerWaitMs = 20000;
    std::optional<plj::ws::GenericPljVersion>
        reportVersion;      // for tests of the client's version check
    bool seedDemo = false;  // create the demo event (with its participants) when missing
    // The answer to every client version (for tests of the client's version check).
    std::optional<plj::ws::CompatibilityInformation> reportCompatibility;
    // The access key: its file (default: "access-key" in the server's state folder, see
    // AccessKeyFile::defaultPath), whether it is checked at all, whether callers on this
    // machine need it too, and how far a guessing address is slowed down.
    QString accessKeyFile;
    bool accessKey = true;
    bool keyOnLoopback = false;
    int keyRetryDelayMs = 1000;

    // Parses arguments (without the program name). On error returns nullopt and sets error.
    static std::optional<ServerOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();
    // Fills the defaults that depend on where the program lies.
    void applyDefaults(const QString& programDir);
};

}  // namespace plj::server
