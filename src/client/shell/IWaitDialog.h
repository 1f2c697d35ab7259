#pragma once

#include <QString>

class QScreen;

namespace plj::client {

// The wait dialog as the rest of the client reaches it (ShellServices).
class IWaitDialog {
public:
    virtual ~IWaitDialog() = default;
    virtual void Showwaitdialog(const QString& message, QScreen* monitor) = 0;
    virtual void CloseWaitdialog(const QString& message) = 0;
};

}  // namespace plj::client
