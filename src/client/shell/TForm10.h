#pragma once

#include "client/shell/IWaitDialog.h"
#include "client/shell/TPLJForm.h"
#include "client/shell/WaitMessageStack.h"

class QLabel;

namespace plj::client {

// The wait dialog "Bitte warten...": a small borderless window on top of all others that
// shows what the client is busy with. Every Showwaitdialog is paired with a
// CloseWaitdialog of the same text, also on error.
class TForm10 : public TPLJForm, public IWaitDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 340;
    static constexpr int kClientHeight = 105;

    explicit TForm10(QWidget* parent = nullptr);

    void reloadData() override;

    // Shows message (localised) on top of the others, on monitor (default: the primary
    // one), and paints at once: the caller usually blocks right afterwards.
    void Showwaitdialog(const QString& message, QScreen* monitor = nullptr) override;
    // Removes message; hides the dialog when nothing is left to show.
    void CloseWaitdialog(const QString& message) override;

    const WaitMessageStack& stack() const { return stack_; }
    QString shownMessage() const;

private:
    QLabel* Label1;
    WaitMessageStack stack_;
};

}  // namespace plj::client
