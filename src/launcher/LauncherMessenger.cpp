/*
 * Reports text to the user either on stderr or in a modal box, chosen once by the flag passed to
 * the constructor. headless computes that flag from the environment.
 */
#include "launcher/LauncherMessenger.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <cstdio>

namespace plj::launcher {

bool LauncherMessenger::headless() {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
        return true;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void LauncherMessenger::show(const QString& text) const {
    if (headless_) {
        // The flush makes the text appear at once, even if the process ends right after.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("PLJLauncher"), text, QMessageBox::Ok);
    box.exec();
}

void LauncherMessenger::toClipboard(const QString& text) const {
    // Without a display, the clipboard is not touched at all.
    if (!headless_)
        QApplication::clipboard()->setText(text);
}

}  // namespace plj::launcher
