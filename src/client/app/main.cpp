// The client program. Environment: PLJ_LOG=<file> (and PLJ_LOG_LEVEL) switches the log on;
// PLJ_QUIT_AFTER_START=1 ends the program right after start (for unattended tests).
#include "client/mainwindow/ClientStartup.h"
#include "client/shell/TLogger.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plj::client::TLogger::configureFromEnvironment(plj::client::PLJ_LOGGER());
    return plj::client::ClientStartup(QApplication::arguments().mid(1)).run();
}
