/*
 * Carries out a parsed launcher command and turns its result into an exit code. run dispatches on
 * the action; on failure it shows the command's message, if it has one, and returns the command's
 * failure code, so parsing alone fixes both. show either echoes the client arguments, when a debug
 * file sits beside the launcher, or starts the client named in the shared settings file.
 * bringToFront asks the running clients over their sockets.
 */
#include "launcher/Launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "core/IniHandler.h"
#include "core/desktop/InstanceRegistry.h"
#include "core/desktop/SettingsLocation.h"
#include "launcher/LauncherMessenger.h"
#include "launcher/SchemeRegistration.h"

namespace plj::launcher {

// programDir_ is derived from launcherPath_, so launcherPath_ must be initialised first, which the
// member order in the class guarantees.
Launcher::Launcher(QString launcherPath, const LauncherMessenger& messenger)
    : launcherPath_(std::move(launcherPath)),
      programDir_(QFileInfo(launcherPath_).absolutePath()),
      messenger_(messenger) {}

int Launcher::run(const LauncherCommand& command) const {
    bool ok = false;
    switch (command.action) {
        case LauncherCommand::Action::StartClient:
            ok = startClient();
            break;
        case LauncherCommand::Action::Register:
            ok = SchemeRegistration().registerLauncher(launcherPath_);
            break;
        case LauncherCommand::Action::Unregister:
            ok = SchemeRegistration().unregisterLauncher();
            break;
        case LauncherCommand::Action::Show:
            ok = show(command);
            break;
        case LauncherCommand::Action::BringToFront:
            ok = bringToFront();
            break;
        // Refuse leaves ok false, so it always ends with its failure code and message.
        case LauncherCommand::Action::Refuse:
            break;
    }
    if (ok)
        return LauncherCommand::kOk;
    if (!command.failureMessage.isEmpty())
        messenger_.show(command.failureMessage);
    return command.failureCode;
}

bool Launcher::startClient() const {
    // Beside the launcher first, then wherever the system's search finds it.
    QString program = programDir_ + QLatin1Char('/') + QLatin1String(kDefaultClient);
    // When the file beside the launcher is not executable, the PATH search is used instead; an
    // empty result means the client was not found.
    if (!QFileInfo(program).isExecutable())
        program = QStandardPaths::findExecutable(QLatin1String(kDefaultClient));
    return !program.isEmpty() &&
           QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
}

bool Launcher::show(const LauncherCommand& command) const {
    const QStringList arguments = command.clientArguments();
    // The debug file only has to exist; its content is never read.
    if (QFileInfo::exists(programDir_ + QLatin1Char('/') + QLatin1String(kDebugFile))) {
        const QString text = arguments.join(QLatin1Char(' '));
        messenger_.show(text);
        messenger_.toClipboard(text);
        return true;
    }
    QString client =
        ReadIniStr(SettingsLocation::filePath(programDir_), QStringLiteral("Application"),
                   QStringLiteral("exec"), QLatin1String(kDefaultClient));
    // An exec value made only of blanks falls back to the default client, as does a missing key
    // through the default argument.
    if (client.trimmed().isEmpty())
        client = QLatin1String(kDefaultClient);
    // An argument vector: nothing of the browser's address ever reaches a shell.
    return QProcess::startDetached(client, arguments);
}

bool Launcher::bringToFront() const {
    // No own socket is excluded here, and stale sockets are removed along the way. Only the first
    // client whose caption contains the word, in any case, is activated, and its result is
    // returned even when activation fails.
    for (const RunningInstance& instance : InstanceRegistry::enumerate()) {
        if (instance.caption.contains(QLatin1String("Talentis"), Qt::CaseInsensitive)) {
            return InstanceRegistry::activate(instance.socketPath);
        }
    }
    return false;
}

}  // namespace plj::launcher
