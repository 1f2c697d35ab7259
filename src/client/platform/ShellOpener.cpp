/*
 * Keeps the current ShellOpener in a function-local static and creates a DesktopShellOpener on
 * first use. setShellOpener swaps it and returns the old one.
 */
#include "client/platform/ShellOpener.h"

#include "client/platform/DesktopShellOpener.h"

namespace plj::client {

namespace {

std::unique_ptr<ShellOpener>& installed() {
    static std::unique_ptr<ShellOpener> current;
    return current;
}

}  // namespace

ShellOpener::~ShellOpener() = default;

// fromLocalFile builds a file address, so the caller need not escape spaces or other special
// characters in path.
bool ShellOpener::openFile(const QString& path) {
    return open(QUrl::fromLocalFile(path));
}

ShellOpener& shellOpener() {
    // Empty at startup and after setShellOpener(nullptr); either way the desktop's opener is made
    // here.
    if (!installed()) {
        installed() = std::make_unique<DesktopShellOpener>();
    }
    return *installed();
}

std::unique_ptr<ShellOpener> setShellOpener(std::unique_ptr<ShellOpener> opener) {
    std::unique_ptr<ShellOpener> previous = std::move(installed());
    installed() = std::move(opener);
    return previous;
}

}  // namespace plj::client
