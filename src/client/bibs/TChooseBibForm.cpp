/*
 * A modal picker that lists a participant's bibs and returns the one the user chooses. ChooseBib
 * fills the list, shows the window and blocks in a local event loop. The Ok and cancel buttons, a
 * double click, the Enter and Escape keys, and closing the window end that loop after setting
 * chosen_. The result is the chosen bib, or 0 when there are no bibs, the user cancels, or a
 * choice is already under way.
 */
#include "client/bibs/TChooseBibForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the factory with the window registry under this form's role for the start-up stage.
const bool registered = WindowRegistry::registerFactory(
    {roles::ChooseBibForm, 100, [] { return std::make_unique<TChooseBibForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

TChooseBibForm::TChooseBibForm(QWidget* parent)
    : TPLJForm(parent),
      ListBox1(new QListWidget(this)),
      Button1(new QPushButton(QStringLiteral("Ok"), this)),
      Button2(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setObjectName(roles::ChooseBibForm.name());
    setWindowTitle(QStringLiteral("Startnummern wählen"));
    setWindowModality(Qt::ApplicationModal);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Zuordnung erfolgt laut Disziplin über Startnummer."), this));
    layout->addWidget(new QLabel(
        QStringLiteral("Der Zeile konnte kein eindeutige Startnummer zugerodnet werden."), this));
    layout->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie eine aus:"), this));
    layout->addWidget(ListBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    // Both buttons and a double click only end the event loop; ChooseBib hides the window after
    // exec returns.
    connect(Button1, &QPushButton::clicked, this, &TChooseBibForm::accept);
    connect(Button2, &QPushButton::clicked, this, &TChooseBibForm::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TChooseBibForm::accept);
}

int TChooseBibForm::ChooseBib(const std::vector<int>& bibs, bool report) {
    // With no bibs nothing is shown and 0 is returned; report decides whether the user also sees
    // how to give the participant a bib.
    if (bibs.empty()) {
        if (report)
            AddException(0, {},
                         QStringLiteral("Diesem Teilnehmer ist keine Startnummer zugeordnet. "
                                        "Entweder über das Teilnehmerfenster Startnummer vergeben "
                                        "oder Leistungszuordnungstyp der Disziplin ändern."),
                         QStringLiteral("Startnummer zuordnen"), this);
        return 0;
    }
    // Events keep running during the loop, so a nested call can arrive; it returns 0 at once
    // instead of refilling the list under the caller that is waiting.
    if (loop_.isRunning())
        return 0;  // already asking
    ListBox1->clear();
    for (int bib : bibs) {
        auto* item = new QListWidgetItem(QString::number(bib), ListBox1);
        // The bib is kept as item data, so accept reads the number without parsing the item text.
        item->setData(Qt::UserRole, bib);
    }
    // Row 0 is preselected, so Enter or "Ok" without a click takes the first bib: for {17, 42}
    // that is 17.
    ListBox1->setCurrentRow(0);
    // Reset so that a choice from an earlier call cannot carry over into this one.
    chosen_ = 0;
    show();
    ListBox1->setFocus();
    // Emitted after the window is shown and focused, but before exec blocks.
    emit choosing();
    // A modal choice: the caller waits for the answer while events go on.
    loop_.exec();
    // Reached once accept or reject has quit the loop; chosen_ holds their result.
    hide();
    return chosen_;
}

void TChooseBibForm::accept() {
    const QListWidgetItem* item = ListBox1->currentItem();
    // With no current item the result is 0, the same as a cancel.
    chosen_ = item ? item->data(Qt::UserRole).toInt() : 0;
    loop_.quit();
}

void TChooseBibForm::reject() {
    chosen_ = 0;
    loop_.quit();
}

void TChooseBibForm::keyPressEvent(QKeyEvent* event) {
    // Enter and Return choose, Escape cancels; any other key goes to the base form.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TPLJForm::keyPressEvent(event);
}

void TChooseBibForm::closeEvent(QCloseEvent* event) {
    // Closing the window during a choice counts as a cancel, so the blocked caller gets 0 instead
    // of waiting on a hidden window.
    if (loop_.isRunning())
        reject();
    TPLJForm::closeEvent(event);
}

}  // namespace plj::client
