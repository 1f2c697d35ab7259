/*
 * Forwards the shell dialog calls of the whole client to whichever window the registry holds for a
 * role: the error dialog under roles::ExceptionForm, the wait dialog under roles::Form10, hints
 * under roles::HintForm and the search window under roles::SearchForm. Each free function looks
 * the window up again on every call, through the interface it needs. Nothing is cached between
 * calls, so a window created later is still found. When no window answers for the role,
 * AddException, AddWarning and openSearchDialog log a warning; the other calls do nothing.
 */
#include "client/shell/ShellServices.h"

#include "client/shell/IExceptionSink.h"
#include "client/shell/IHintDialog.h"
#include "client/shell/ISearchDialog.h"
#include "client/shell/IWaitDialog.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Asks the registry for the window of role as Interface; a null result means no such window is
// available, and every caller tests for it before use.
template <class Interface>
Interface* find(WindowRole role) {
    return WindowRegistry::instance().as<Interface>(role);
}

// Logs at warning level with the role's name and a short description of the call that found no
// window.
void logMissing(WindowRole role, const QString& what) {
    PLJ_LOGGER().log(ll_warning, QStringLiteral("No window %1 for: %2").arg(role.name(), what));
}

}  // namespace

void AddException(int exceptionId, const QStringList& parameters, const QString& message,
                  const QString& caption, QWidget* source) {
    if (IExceptionSink* sink = find<IExceptionSink>(roles::ExceptionForm)) {
        sink->AddException(exceptionId, parameters, message, caption, source);
    } else {
        // The caption and message go to the log so the error is not lost when the dialog is
        // missing.
        logMissing(roles::ExceptionForm, caption + QStringLiteral(": ") + message);
    }
}

void AddWarning(int exceptionId, const QStringList& parameters, const QString& message,
                const QString& caption, QWidget* source) {
    if (IExceptionSink* sink = find<IExceptionSink>(roles::ExceptionForm)) {
        sink->AddWarning(exceptionId, parameters, message, caption, source);
    } else {
        logMissing(roles::ExceptionForm, caption + QStringLiteral(": ") + message);
    }
}

void handleMixedAgeClassWarnings(const plj::ws::MixedAgeClassesWarningType& warning,
                                 QWidget* source) {
    if (IExceptionSink* sink = find<IExceptionSink>(roles::ExceptionForm)) {
        sink->handleMixedAgeClassWarnings(warning, source);
    }
}

void ReloadExceptionMessages() {
    if (IExceptionSink* sink = find<IExceptionSink>(roles::ExceptionForm)) {
        sink->ReloadExceptionMessages();
    }
}

void Showwaitdialog(const QString& message, QScreen* monitor) {
    if (IWaitDialog* dialog = find<IWaitDialog>(roles::Form10)) {
        dialog->Showwaitdialog(message, monitor);
    }
}

void CloseWaitdialog(const QString& message) {
    if (IWaitDialog* dialog = find<IWaitDialog>(roles::Form10)) {
        dialog->CloseWaitdialog(message);
    }
}

void ShowHint(const QString& name, bool force) {
    if (IHintDialog* dialog = find<IHintDialog>(roles::HintForm)) {
        dialog->ShowHint(name, force);
    }
}

void ShowHintDelayed(const QString& name, int delayMs) {
    if (IHintDialog* dialog = find<IHintDialog>(roles::HintForm)) {
        dialog->ShowHintDelayed(name, delayMs);
    }
}

void ResetHintSystem() {
    if (IHintDialog* dialog = find<IHintDialog>(roles::HintForm)) {
        dialog->ResetHintSystem();
    }
}

void openSearchDialog(const QList<QTreeView*>& views, const QList<int>& cols) {
    if (ISearchDialog* dialog = find<ISearchDialog>(roles::SearchForm)) {
        dialog->openSearchDialog(views, cols);
    } else {
        logMissing(roles::SearchForm, QStringLiteral("openSearchDialog"));
    }
}

}  // namespace plj::client
