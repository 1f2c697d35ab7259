/*
 * Turns the launcher's first argument into a LauncherCommand that carries the action, the exit
 * code on failure and the message to show. refuse builds a command that always fails, and act
 * reuses it with the real action swapped in. parse recognises register, unregister and pljwc
 * addresses, whose third part names the resource. clientArguments later formats the four fields
 * taken from a show address.
 */
#include "launcher/LauncherCommand.h"

#include <QRegularExpression>

namespace plj::launcher {

namespace {

LauncherCommand refuse(int code, const QString& message) {
    LauncherCommand c;
    c.action = LauncherCommand::Action::Refuse;
    c.failureCode = code;
    c.failureMessage = message;
    return c;
}

// act still sets failureCode and failureMessage, because run uses them whenever the action fails.
LauncherCommand act(LauncherCommand::Action action, int code, const QString& message) {
    LauncherCommand c = refuse(code, message);
    c.action = action;
    return c;
}

}  // namespace

LauncherCommand LauncherCommand::parse(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        // With no argument the client is started; this message appears only if that start fails.
        return act(Action::StartClient, kOk,
                   QStringLiteral("PLJLauncher ist eine interne Komponente des Talentis - "
                                  "Wettkampfprogramms und kann "
                                  "nicht direkt gestartet werden."));
    }
    const QString& arg = arguments.first();
    if (arg == QLatin1String("register")) {
        return act(Action::Register, kRegisterFailed,
                   QStringLiteral("PLJLauncher: Fehler beim Registrieren von PLJLauncher"));
    }
    if (arg == QLatin1String("unregister")) {
        return act(Action::Unregister, kUnregisterFailed,
                   QStringLiteral("PLJLauncher: Fehler beim deinstallieren von PLJLauncher"));
    }
    // The scheme prefix is matched in any case, while register and unregister must match exactly.
    if (!arg.startsWith(QLatin1String("pljwc://"), Qt::CaseInsensitive)) {
        return refuse(
            kBadParameter,
            QStringLiteral("PLJLauncher: Fehler beim Starten, ungültiger Parameter: ") + arg);
    }
    static const QRegularExpression separators(QStringLiteral("[/ ]"));
    const QStringList parts = arg.split(separators);
    if (parts.size() < 3) {
        return refuse(
            kTooFewParts,
            QStringLiteral("PLJLauncher: Fehler beim Starten, ungültiger Parameter: ") + arg);
    }
    const QString& resource = parts.at(2);
    const QString badShow =
        QStringLiteral("PLJLauncher: Fehler beim Anzeigen, ungültige Parameter: ") + resource;
    if (resource == QLatin1String("show")) {
        if (parts.size() < 7)
            return refuse(kBadShowParameters, badShow);
        // The message is empty, so a failed start returns kStartFailed without showing anything.
        LauncherCommand c = act(Action::Show, kStartFailed, QString());
        c.formId = parts.at(3);
        c.contextId = parts.at(4);
        c.sessionId = parts.at(5);
        c.competition = parts.at(6);
        return c;
    }
    if (resource == QLatin1String("bringToFront")) {
        // A fourth part is required even though its value is not used. A short address gets the
        // same code and message as a short show address.
        if (parts.size() < 4)
            return refuse(kBadShowParameters, badShow);
        return act(Action::BringToFront, kNoRunningClient, QString());
    }
    return refuse(
        kBadResource,
        QStringLiteral("PLJLauncher: Fehler beim Starten, ungültige Ressource: ") + resource);
}

// The order here, session first, differs from the order in which the fields are taken from the
// address.
QStringList LauncherCommand::clientArguments() const {
    return {QStringLiteral("sessionId=") + sessionId, QStringLiteral("formId=") + formId,
            QStringLiteral("contextId=") + contextId,
            QStringLiteral("competitionId=") + competition};
}

}  // namespace plj::launcher
