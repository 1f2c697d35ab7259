/*
 * Starts a private Xvfb X server for GUI tests and points DISPLAY and QT_QPA_PLATFORM at it. The
 * child gets the pipe's write end as descriptor 3, and Xvfb writes the display number it chose
 * there, followed by a newline. The parent reads until that newline, end of file, or 15 seconds
 * without data. An empty result counts as failure and stops the child. stop sends SIGTERM and
 * reaps the process, and onXDisplay reports whether Qt is running on xcb.
 */
#include "XvfbServer.h"

#include <QByteArray>
#include <QGuiApplication>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace plj::client::test {

namespace {

// A start that takes longer than this counts as failed (a hang guard).
constexpr int kStartBoundMs = 15000;

}  // namespace

XvfbServer::~XvfbServer() {
    stop();
}

bool XvfbServer::start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        // Only the write end of the pipe stays open in Xvfb; it writes its display there.
        if (fds[1] == 3) {
            fcntl(3, F_SETFD, 0);
        } else {
            dup2(fds[1], 3);
        }
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // If exec fails the child exits with 127, its write end closes, and the parent's read sees
        // end of file.
        _exit(127);
    }
    // The parent closes its write end, so that end of file arrives once the child no longer holds
    // the pipe.
    close(fds[1]);
    pid_ = child;

    QByteArray display;
    pollfd poller{fds[0], POLLIN, 0};
    while (!display.endsWith('\n') && poll(&poller, 1, kStartBoundMs) > 0) {
        char buffer[16];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        display.append(buffer, got);
    }
    close(fds[0]);
    display = display.trimmed();
    if (display.isEmpty()) {
        stop();
        return false;
    }
    // For example, "99" read from the pipe becomes DISPLAY ":99".
    qputenv("DISPLAY", ":" + display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

void XvfbServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

bool onXDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace plj::client::test
