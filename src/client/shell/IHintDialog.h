#pragma once

#include <QString>

namespace plj::client {

// The context hint window as the rest of the client reaches it (ShellServices).
class IHintDialog {
public:
    virtual ~IHintDialog() = default;
    virtual void ShowHint(const QString& name, bool force) = 0;
    virtual void ShowHintDelayed(const QString& name, int delayMs) = 0;
    virtual void ResetHintSystem() = 0;
};

}  // namespace plj::client
