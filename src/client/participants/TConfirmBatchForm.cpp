/*
 * Asks one yes/no question modally and returns the choice, together with whether it applies to the
 * rest of a chain. showModal runs a local event loop until a button or a close ends it. answer and
 * closeEvent store the result in answer_ and quit that loop through loop_, which is set only while
 * the loop runs. ask builds a fresh window for each question.
 */
#include "client/participants/TConfirmBatchForm.h"
#include "client/shell/WindowRoles.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plj::client {

TConfirmBatchForm::TConfirmBatchForm(QWidget* parent)
    : TPLJForm(parent),
      Memo1(new QPlainTextEdit(this)),
      CheckBox1(new QCheckBox(QStringLiteral("Auswahl für alle übernehmen"), this)),
      YesButton(new QPushButton(QStringLiteral("Ja"), this)),
      NoButton(new QPushButton(QStringLiteral("Nein"), this)),
      CancelButton(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setObjectName(roles::ConfirmBatchForm.name());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    YesButton->setObjectName(QStringLiteral("YesButton"));
    NoButton->setObjectName(QStringLiteral("NoButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    YesButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(YesButton);
    buttons->addWidget(NoButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(460, 200);

    connect(YesButton, &QPushButton::clicked, this, [this] { answer(TConfirmBatchAnswer::Yes); });
    connect(NoButton, &QPushButton::clicked, this, [this] { answer(TConfirmBatchAnswer::No); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { answer(TConfirmBatchAnswer::Cancel); });
}

TConfirmBatchForm::~TConfirmBatchForm() = default;

TConfirmBatchAnswer TConfirmBatchForm::ask(QWidget* parent, const QString& caption,
                                           const QString& question, bool chained) {
    // A window of its own (not a child of parent), modal for the whole application.
    Q_UNUSED(parent);
    // The form lives on the stack, so it is destroyed when ask returns, after its loop has ended.
    TConfirmBatchForm form;
    form.replaceLanguageLables();
    form.setQuestion(caption, question, chained);
    return form.showModal();
}

void TConfirmBatchForm::setQuestion(const QString& caption, const QString& question, bool chained) {
    setWindowTitle(caption);
    Memo1->setPlainText(question);
    CheckBox1->setChecked(false);
    // Outside a chain there is nothing else to apply the answer to or to cancel, so the box is
    // hidden and Abbrechen is disabled.
    CheckBox1->setVisible(chained);
    CancelButton->setEnabled(chained);
    answer_ = TConfirmBatchAnswer{};
}

TConfirmBatchAnswer TConfirmBatchForm::showModal() {
    setWindowModality(Qt::ApplicationModal);
    // Reset again so that an answer from an earlier showing is never returned.
    answer_ = TConfirmBatchAnswer{};
    show();
    YesButton->setFocus();
    QEventLoop loop;
    loop_ = &loop;
    // If show() did not make the window visible, no button or close could quit the loop. So the
    // loop is skipped and the default answer is returned.
    if (isVisible())
        loop.exec();
    loop_ = nullptr;
    return answer_;
}

void TConfirmBatchForm::answer(TConfirmBatchAnswer::Choice choice) {
    answer_.choice = choice;
    // The check box counts only while it is shown and never for Abbrechen, so outside a chain
    // applyToAll stays false.
    answer_.applyToAll =
        choice != TConfirmBatchAnswer::Cancel && !CheckBox1->isHidden() && CheckBox1->isChecked();
    // Hiding sends no close event, so closeEvent does not overwrite the answer just stored.
    hide();
    if (loop_ != nullptr)
        loop_->quit();
}

void TConfirmBatchForm::closeEvent(QCloseEvent* event) {
    // Closing by the title bar is "Abbrechen"; a button already set the answer and hid.
    TPLJForm::closeEvent(event);
    // If the base form refused the close, the question stays open and the loop keeps running.
    if (!event->isAccepted())
        return;
    answer_ = TConfirmBatchAnswer{};
    if (loop_ != nullptr)
        loop_->quit();
}

}  // namespace plj::client
