#pragma once

#include "client/participants/ConfirmBatchAsker.h"
#include "client/shell/TPLJForm.h"

class QCheckBox;
class QEventLoop;
class QPlainTextEdit;
class QPushButton;

namespace plj::client {

// The question of a forced retry: the backend's warning as a question with "Ja", "Nein" and,
// within a chain of requests, "Abbrechen" and the check box "Auswahl für alle übernehmen".
// Shown modally; closing the window counts as "Abbrechen".
class TConfirmBatchForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TConfirmBatchForm(QWidget* parent = nullptr);
    ~TConfirmBatchForm() override;

    // Shows a new window modally and returns the answer.
    static TConfirmBatchAnswer ask(QWidget* parent, const QString& caption, const QString& question,
                                   bool chained);

    // Fills the window for one question.
    void setQuestion(const QString& caption, const QString& question, bool chained);
    // Shows the window and waits until it is answered or closed.
    TConfirmBatchAnswer showModal();

    void reloadData() override {}

    QPlainTextEdit* memo() const { return Memo1; }
    QPushButton* yesButton() const { return YesButton; }
    QPushButton* noButton() const { return NoButton; }
    QPushButton* cancelButton() const { return CancelButton; }
    QCheckBox* applyToAllBox() const { return CheckBox1; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(TConfirmBatchAnswer::Choice choice);

    QPlainTextEdit* Memo1;
    QCheckBox* CheckBox1;
    QPushButton* YesButton;
    QPushButton* NoButton;
    QPushButton* CancelButton;
    QEventLoop* loop_ = nullptr;
    TConfirmBatchAnswer answer_;
};

}  // namespace plj::client
