#pragma once

#include <QStringList>

class QWidget;

namespace plj::ws {
struct MixedAgeClassesWarningType;
}

namespace plj::client {

// The error dialog as the rest of the client reaches it (ShellServices).
class IExceptionSink {
public:
    virtual ~IExceptionSink() = default;
    // A failed request or other error: the backend's text for exceptionId formatted with
    // parameters, else message; caption names the failed action; source is the window that
    // asked (may be nullptr).
    virtual void AddException(int exceptionId, const QStringList& parameters,
                              const QString& message, const QString& caption,
                              QWidget* source) = 0;
    virtual void AddWarning(int exceptionId, const QStringList& parameters,
                            const QString& message, const QString& caption, QWidget* source) = 0;
    virtual void handleMixedAgeClassWarnings(const plj::ws::MixedAgeClassesWarningType& warning,
                                             QWidget* source) = 0;
    // Loads the backend's message texts (blocking, with a request slot).
    virtual void ReloadExceptionMessages() = 0;
};

}  // namespace plj::client
