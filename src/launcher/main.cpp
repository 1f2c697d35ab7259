#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "launcher/Launcher.h"
#include "launcher/LauncherCommand.h"
#include "launcher/LauncherMessenger.h"

// PLJLauncher: the handler of "pljwc:" addresses. No windows of its own; its result is the
// exit code, its messages are message boxes (stderr without a display).
int main(int argc, char* argv[]) {
    const bool headless = plj::launcher::LauncherMessenger::headless();
    std::unique_ptr<QCoreApplication> app;
    if (headless) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
    }
    const QStringList arguments =
        QCoreApplication::arguments().mid(1, 1);  // the first argument only
    const plj::launcher::LauncherMessenger messenger(headless);
    const plj::launcher::Launcher launcher(QCoreApplication::applicationFilePath(), messenger);
    return launcher.run(plj::launcher::LauncherCommand::parse(arguments));
}
