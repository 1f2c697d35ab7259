/*
 * Asks how to handle a squad whose age class differs from a team's and returns the answer as 0 to
 * 3. showModal runs a local event loop that is ended by answer, reached through the button clicks,
 * or by closeEvent, and result_ carries the choice back to the caller.
 */
#include "client/teams/TAgeMismatchPromptForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/WindowRoles.h"

namespace plj::client {

TAgeMismatchPromptForm::TAgeMismatchPromptForm(QWidget* parent)
    : TPLJForm(parent),
      SkipButton(new QPushButton(QStringLiteral("Nicht übernehmen"), this)),
      TakeButton(new QPushButton(QStringLiteral("Übernehmen"), this)),
      TakeAllButton(new QPushButton(QStringLiteral("Alle Übernehmen"), this)),
      CancelButton(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setObjectName(roles::AgeMismatchPromptForm.name());
    setWindowTitle(QStringLiteral("%lcAgeClass_joinedSubPrefix%konflikt"));
    auto* text = new QLabel(
        QStringLiteral("%lcAgeClass_nom_dart% Haupt%lcAgeClass_joinedSubSuffix% der Riege stimmt "
                       "mit \nmindestens %lcTeam_dat_uart% zugeordneten %lcTeam_dat% nicht "
                       "überein."),
        this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SkipButton, TakeButton, TakeAllButton, CancelButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    connect(SkipButton, &QPushButton::clicked, this, [this] { answer(0); });
    connect(TakeButton, &QPushButton::clicked, this, [this] { answer(1); });
    connect(TakeAllButton, &QPushButton::clicked, this, [this] { answer(2); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { answer(3); });
}

TAgeMismatchPromptForm::~TAgeMismatchPromptForm() = default;

// Builds a parentless form on the stack, fills its language placeholders and blocks until an
// answer; parent is not used.
int TAgeMismatchPromptForm::ShowAgeMismatchDialog(QWidget* parent, bool allowAll) {
    Q_UNUSED(parent);
    TAgeMismatchPromptForm form;
    form.replaceLanguageLables();
    form.setAllowAll(allowAll);
    return form.showModal();
}

void TAgeMismatchPromptForm::setAllowAll(bool allowAll) {
    TakeAllButton->setEnabled(allowAll);
    CancelButton->setEnabled(allowAll);
}

int TAgeMismatchPromptForm::showModal() {
    setWindowModality(Qt::ApplicationModal);
    // result_ starts at 3 so any ending without a button counts as cancel; the loop only runs if
    // show() left the window visible, otherwise the call returns at once.
    result_ = 3;
    show();
    TakeButton->setFocus();
    QEventLoop loop;
    loop_ = &loop;
    if (isVisible())
        loop.exec();
    loop_ = nullptr;
    return result_;
}

// Hides rather than closes, so closeEvent does not run and overwrite the chosen result with 3.
void TAgeMismatchPromptForm::answer(int result) {
    result_ = result;
    hide();
    if (loop_ != nullptr)
        loop_->quit();
}

// Only an accepted close counts as cancel; a close the base class refused leaves the dialog and
// its loop running.
void TAgeMismatchPromptForm::closeEvent(QCloseEvent* event) {
    TPLJForm::closeEvent(event);
    if (!event->isAccepted())
        return;
    result_ = 3;
    if (loop_ != nullptr)
        loop_->quit();
}

}  // namespace plj::client
