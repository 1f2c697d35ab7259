#pragma once

#include "client/shell/TPLJForm.h"

class QEventLoop;
class QPushButton;

namespace plj::client {

// "%lcAgeClass_joinedSubPrefix%konflikt": a squad's age class and a team's differ. Answers
// 0 "Nicht übernehmen", 1 "Übernehmen", 2 "Alle Übernehmen", 3 "Abbrechen" (also closing);
// the last two only when more than one team is concerned.
class TAgeMismatchPromptForm : public TPLJForm {
    Q_OBJECT
public:
    explicit TAgeMismatchPromptForm(QWidget* parent = nullptr);
    ~TAgeMismatchPromptForm() override;

    static int ShowAgeMismatchDialog(QWidget* parent, bool allowAll);

    void setAllowAll(bool allowAll);
    int showModal();
    void reloadData() override {}

    QPushButton* skipButton() const { return SkipButton; }
    QPushButton* takeButton() const { return TakeButton; }
    QPushButton* takeAllButton() const { return TakeAllButton; }
    QPushButton* cancelButton() const { return CancelButton; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(int result);

    QPushButton* SkipButton;
    QPushButton* TakeButton;
    QPushButton* TakeAllButton;
    QPushButton* CancelButton;
    QEventLoop* loop_ = nullptr;
    int result_ = 3;
};

}  // namespace plj::client
