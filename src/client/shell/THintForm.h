#pragma once

#include "client/shell/IHintDialog.h"
#include "client/shell/TPLJForm.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace plj::client {

// The context hint window "Hinweis": shows a window's help text the first time the window
// is opened, until the user turns that hint, or all hints, off. The texts are rich-text
// files "ContextHelp/<name>.rtf" in the program folder, in the single-byte character set,
// and may contain placeholders.
class THintForm : public TPLJForm, public IHintDialog {
    Q_OBJECT
public:
    explicit THintForm(QWidget* parent = nullptr);

    void reloadData() override;

    // Shows the hint name unless it or all hints were turned off (force shows it anyway).
    // A missing or unreadable file shows nothing.
    void ShowHint(const QString& name, bool force) override;
    // Shows name (not forced) once after delayMs.
    void ShowHintDelayed(const QString& name, int delayMs) override;
    // Turns every hint on again.
    void ResetHintSystem() override;

    // "OK": stores the check boxes (turning all hints off after asking) and closes.
    void okClicked();

    QString hintName() const { return hintName_; }
    static QString hintFilePath(const QString& name);

    QTextBrowser* textView() const { return RichEdit1; }
    QCheckBox* doNotShowBox() const { return CheckBox1; }
    QCheckBox* suppressAllBox() const { return CheckBox2; }
    QTimer* delayTimer() const { return Timer1; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Moves the window next to other where the screen has room, so it hides none of
    // other's controls.
    void placeBeside(const QWidget* other);

    QTextBrowser* RichEdit1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* Button1;
    QTimer* Timer1;
    QString hintName_;
    QString delayedName_;
};

}  // namespace plj::client
