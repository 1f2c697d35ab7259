#pragma once

#include <QString>
#include <QStringList>

namespace plj::launcher {

// What the launcher was asked to do by its first argument, and how it ends when that fails.
struct LauncherCommand {
    enum class Action { StartClient, Register, Unregister, Show, BringToFront, Refuse };

    // Process exit codes.
    static constexpr int kOk = 0;
    static constexpr int kTooFewParts = 1;
    static constexpr int kBadShowParameters = 2;
    static constexpr int kRegisterFailed = 3;
    static constexpr int kBadResource = 4;
    static constexpr int kBadParameter = 5;
    static constexpr int kUnregisterFailed = 6;
    static constexpr int kStartFailed = 10;
    static constexpr int kNoRunningClient = 11;

    Action action = Action::Refuse;
    // The exit code when the action fails (Refuse: always), and the message then shown.
    int failureCode = kOk;
    QString failureMessage;
    // "show": the client's four start parameters, passed on unchanged.
    QString formId, contextId, sessionId, competition;

    // The first argument (empty when none was given). Addresses are split at "/" and blanks,
    // empty parts counting; they are not percent-decoded.
    static LauncherCommand parse(const QStringList& arguments);

    // The client's arguments for "show", each a separate argument in this order.
    QStringList clientArguments() const;
};

}  // namespace plj::launcher
