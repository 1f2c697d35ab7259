#pragma once

#include <QObject>
#include <functional>

#include "client/shell/WindowRole.h"

namespace plj::client {

// Shows a registered window modally for a choice ("%lcTeam_pl%...", "%lcClub_pl_s%..."
// buttons) and calls back once it is closed, without waiting for it: the caller then reads
// the window's choice through its interface.
class ModalChoice : public QObject {
    Q_OBJECT
public:
    // False when the window does not exist. The watcher lives until the window closes, owned
    // by context.
    static bool show(WindowRole role, QObject* context, std::function<void()> closed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ModalChoice(QObject* context, std::function<void()> closed);

    std::function<void()> closed_;
};

}  // namespace plj::client
