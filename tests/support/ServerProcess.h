#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "TestDatabase.h"

// The real PelloraRorareServer started for a test on 127.0.0.1 with a port the system picks
// and a fresh database of the engine the run tests (kept across restart()).
class ServerProcess {
public:
    explicit ServerProcess(QStringList extraArguments = {},
                           TestDatabase::Engine engine = TestDatabase::Engine::Requested);
    ~ServerProcess();

    // Starts the server and waits for its "listening on" line; false on failure.
    bool start();
    // Ends it with SIGTERM (clean) or SIGKILL (crash), waiting for the process.
    void stop();
    void kill();
    bool restart() {
        stop();
        return start();
    }

    int port() const { return port_; }
    int discoveryPort() const { return discoveryPort_; }
    QString baseUrl() const;  // http://127.0.0.1:<port>/PelloraRorare/services/
    QString serviceUrl(const char* service) const {
        return baseUrl() + QLatin1String(service) + QLatin1Char('/');
    }
    // The server's --db: an SQLite file or a PostgreSQL connection URI.
    QString databasePath() const { return database_.target(); }
    QString output() const { return output_; }
    // The server's $XDG_DATA_HOME: a folder of the test's own, so nothing the server keeps
    // there (the access key of a PostgreSQL run) lands in the user's.
    QString dataHome() const { return dataHome_.path(); }

    static QString binary();

private:
    TestDatabase database_;
    QTemporaryDir dataHome_;
    QStringList extra_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    int discoveryPort_ = 0;
    QString output_;
};
