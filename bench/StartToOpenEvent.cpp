// The client's start-to-open-event time next to an empty Qt Widgets program started the same
// way (goal: at most 3 times its wall time).
//
// A real server with the demo event runs on 127.0.0.1 with a temporary database; the client
// starts with its settings in a temporary XDG_CONFIG_HOME that name that server and the demo
// event, opens the event and, with PLJ_QUIT_AFTER_START=1, ends as soon as its main loop
// runs. Both programs run offscreen; the median wall time of several runs is printed.
// Usage: bench_start_to_open_event [--runs N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef PLJ_SERVER_BINARY
#error "PLJ_SERVER_BINARY must name the server program"
#endif
#ifndef PLJ_CLIENT_BINARY
#error "PLJ_CLIENT_BINARY must name the client program"
#endif
#ifndef PLJ_EMPTY_BINARY
#error "PLJ_EMPTY_BINARY must name the empty Widgets program"
#endif

namespace {

constexpr double kGoalRatio = 3.0;

struct Server {
    QProcess process;
    int port = 0;
    int demoEvent = 0;

    bool start(const QString& database) {
        process.start(QStringLiteral(PLJ_SERVER_BINARY),
                      {QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                       database, QStringLiteral("--no-discovery"), QStringLiteral("--seed-demo")});
        if (!process.waitForStarted(10000)) {
            return false;
        }
        // Whole lines only: "demo event N" comes before "listening on N".
        QByteArray pending;
        while (port == 0 && process.waitForReadyRead(30000)) {
            pending += process.readAllStandardOutput();
            qsizetype end = 0;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end).trimmed();
                pending.remove(0, end + 1);
                if (line.startsWith("demo event ")) {
                    demoEvent = line.mid(11).toInt();
                } else if (line.startsWith("listening on ")) {
                    port = line.mid(13).toInt();
                }
            }
        }
        return port > 0 && demoEvent > 0;
    }
    ~Server() {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// Private configuration, data and runtime folders, as a user's session would have them.
QProcessEnvironment environmentIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PLJ_QUIT_AFTER_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("PLJ_DISCOVERY"), QStringLiteral("off"));
    env.remove(QStringLiteral("PLJ_LOG"));
    return env;
}

// The wall time of one run in ms; negative when the program failed.
double runOnce(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

double medianOf(const QString& program, const QProcessEnvironment& env, int runs) {
    runOnce(program, env);  // the first run writes its settings and warms the caches
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = runOnce(program, env);
        if (ms < 0) {
            return -1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs"));
        at >= 0 && at + 1 < args.size()) {
        runs = std::max(1, args.at(at + 1).toInt());
    }

    QTemporaryDir home;
    for (const char* sub : {"config/PelloraRorare", "data", "runtime"}) {
        QDir().mkpath(home.filePath(QLatin1String(sub)));
    }
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    Server server;
    if (!server.start(home.filePath(QStringLiteral("events.sqlite")))) {
        std::fprintf(stderr, "the server did not start with its demo event\n");
        return 1;
    }
    // The client's settings: this server as the current one, the demo event as the last one.
    QFile settings(home.filePath(QStringLiteral("config/PelloraRorare/PLJsettings.ini")));
    if (!settings.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(settings.fileName()));
        return 1;
    }
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(server.port);
    settings.write(
        QStringLiteral("[Connections]\r\nServer1=%1\r\nendIndex=1\r\ncurrentServer=%1\r\n"
                       "[Competition]\r\ncurrentCompetition=%2\r\n")
            .arg(address)
            .arg(server.demoEvent)
            .toLatin1());
    settings.close();

    const QProcessEnvironment env = environmentIn(home);
    const double client = medianOf(QStringLiteral(PLJ_CLIENT_BINARY), env, runs);
    const double empty = medianOf(QStringLiteral(PLJ_EMPTY_BINARY), env, runs);
    if (client < 0 || empty < 0) {
        std::fprintf(stderr, "a program failed (client %.0f, empty %.0f)\n", client, empty);
        return 1;
    }
    const double ratio = client / empty;
    std::printf("start to open event (demo event %d), median of %d runs\n", server.demoEvent, runs);
    std::printf("%-40s %8.1f ms\n", "client, start to open event and quit", client);
    std::printf("%-40s %8.1f ms\n", "empty Qt Widgets program", empty);
    std::printf("%-40s %8.2fx   goal <= %.0fx   %s\n", "ratio", ratio, kGoalRatio,
                ratio <= kGoalRatio ? "ok" : "MISSED");
    return 0;
}
