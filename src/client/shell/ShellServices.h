#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QScreen;
class QTreeView;
class QWidget;

namespace plj::ws {
struct MixedAgeClassesWarningType;
}

// The shell's dialogs as every part of the client uses them, through the window registry:
// the error dialog, the wait dialog, context hints and the search window. When the window
// does not exist (a test without it), the call is logged and otherwise skipped.
namespace plj::client {

void AddException(int exceptionId, const QStringList& parameters, const QString& message,
                  const QString& caption, QWidget* source);
void AddWarning(int exceptionId, const QStringList& parameters, const QString& message,
                const QString& caption, QWidget* source);
void handleMixedAgeClassWarnings(const plj::ws::MixedAgeClassesWarningType& warning,
                                 QWidget* source);
void ReloadExceptionMessages();

void Showwaitdialog(const QString& message, QScreen* monitor = nullptr);
void CloseWaitdialog(const QString& message);

void ShowHint(const QString& name, bool force = false);
void ShowHintDelayed(const QString& name, int delayMs);
void ResetHintSystem();

void openSearchDialog(const QList<QTreeView*>& views, const QList<int>& cols);

}  // namespace plj::client
