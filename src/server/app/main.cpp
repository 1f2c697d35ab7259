/*
 * Starts the server from its command line. Before any thread exists it blocks the stop signals and
 * ignores SIGPIPE. It then parses the options (exit code 2 with the usage text on error), fills
 * their defaults, sets the log filter and prepares the XML library. Next it starts ServerApp (exit
 * code 1 when start throws) and prints the discovery port, the demo event and the HTTP port.
 * Finally it sleeps in sigwait until SIGTERM or SIGINT arrives and stops the server.
 */
#include <pthread.h>
#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <csignal>
#include <cstdio>

#include "protocol/XmlDocument.h"
#include "server/app/ServerApp.h"

namespace {

// Every level keeps plj debug output off except "debug", which replaces the whole rule set with
// "all on". "warning" also turns info off, and "error" turns info and warning off; any other text
// behaves like "info".
void setLogLevel(const QString& level) {
    QString rules = QStringLiteral("plj.*.debug=false\n");
    if (level == QLatin1String("debug"))
        rules = QStringLiteral("plj.*=true\n");
    if (level == QLatin1String("warning"))
        rules += QStringLiteral("plj.*.info=false\n");
    if (level == QLatin1String("error"))
        rules += QStringLiteral("plj.*.info=false\nplj.*.warning=false\n");
    QLoggingCategory::setFilterRules(rules);
}

}  // namespace

int main(int argc, char* argv[]) {
    // SIGTERM and SIGINT are taken by sigwait below; every thread started later inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // The mask has to be set before QCoreApplication and ServerApp start threads, so that the
    // signal reaches only the sigwait below and server.stop() runs instead of the default
    // termination.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a peer that has closed its socket would otherwise end the whole process.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    // Numbers meant for people (the live result pages) as German readers write them; the wire
    // formats never use the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString error;
    auto options = plj::server::ServerOptions::parse(app.arguments().mid(1), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", qPrintable(error),
                     qPrintable(plj::server::ServerOptions::usage()));
        return 2;
    }
    options->applyDefaults(QCoreApplication::applicationDirPath());
    setLogLevel(options->logLevel);
    plj::ws::XmlDocument::initLibrary();

    plj::server::ServerApp server(*options);
    try {
        server.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PelloraRorareServer: %s\nDer Server startet nicht.\n", e.what());
        return 1;
    }
    if (server.discoveryPort() != 0)
        std::printf("discovery on %d\n", server.discoveryPort());
    if (server.demoEventId() != 0)
        std::printf("demo event %d\n", server.demoEventId());
    std::printf("listening on %d\n", server.port());
    // The lines are flushed before main blocks, so a program reading stdout through a pipe sees
    // them at once.
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
