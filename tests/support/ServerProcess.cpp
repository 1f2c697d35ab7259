/*
 * Runs the server binary as a child process with its own data folder and test database, and reads
 * its standard output until the server reports the port it listens on. Port and base URL only mean
 * something after a successful start, since port_ stays 0 until a "listening on" line is seen.
 * stop ends the process politely and kill ends it abruptly. The destructor calls stop, so a
 * running server never outlives its ServerProcess.
 */
#include "ServerProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#ifndef PLJ_SERVER_BINARY
#error "PLJ_SERVER_BINARY must name the server program"
#endif

ServerProcess::ServerProcess(QStringList extraArguments, TestDatabase::Engine engine)
    : database_(engine), extra_(std::move(extraArguments)) {}

ServerProcess::~ServerProcess() {
    stop();
}

QString ServerProcess::binary() {
    return QStringLiteral(PLJ_SERVER_BINARY);
}

QString ServerProcess::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/PelloraRorare/services/").arg(port_);
}

bool ServerProcess::start() {
    // Without a usable database, nothing is started; the reason goes to output_ for the assertion
    // message.
    if (!database_.unavailable().isEmpty()) {
        output_ = database_.unavailable();
        return false;
    }
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome_.path());
    process_->setProcessEnvironment(env);
    // Port 0 lets the system pick a free port; the server prints the one it got.
    QStringList args{QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                     QStringLiteral("--port"), QStringLiteral("0"),
                     QStringLiteral("--db"),   databasePath()};
    // Discovery stays off unless the test gives a discovery port of its own.
    if (!extra_.contains(QStringLiteral("--discovery-port")))
        args << QStringLiteral("--no-discovery");
    args << extra_;
    process_->start(binary(), args);
    if (!process_->waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(20000);
    QByteArray pending;
    while (!deadline.hasExpired()) {
        // Waits at most the remaining time, and at least 1 ms. If the process has exited, the loop
        // ends.
        if (!process_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (process_->state() != QProcess::Running)
                break;
            continue;
        }
        pending += process_->readAllStandardOutput();
        output_ += QString::fromUtf8(pending);
        // Each pass scans all output read so far; mid(13) skips the 13-character prefix of either
        // line.
        for (const QByteArray& line : pending.split('\n')) {
            if (line.startsWith("discovery on "))
                discoveryPort_ = line.mid(13).trimmed().toInt();
            if (line.startsWith("listening on ")) {
                port_ = line.mid(13).trimmed().toInt();
                return port_ > 0;
            }
        }
    }
    // After a timeout or an exit, stderr is added to explain the failure.
    output_ += QString::fromUtf8(process_->readAllStandardError());
    return false;
}

void ServerProcess::stop() {
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        // Escalates to kill if the process ignores terminate for 10 seconds.
        if (!process_->waitForFinished(10000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    output_ += QString::fromUtf8(process_->readAllStandardError());
    // Clearing process_ makes later stop or kill calls, including the destructor's, do nothing.
    process_.reset();
}

void ServerProcess::kill() {
    if (!process_)
        return;
    process_->kill();
    process_->waitForFinished(5000);
    process_.reset();
}
