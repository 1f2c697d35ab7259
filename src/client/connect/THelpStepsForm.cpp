/*
 * Read-only help window that shows the next-steps text of the setup wizard window. Each time it is
 * shown, it reads the wizard's "nextStepsText" property, passes it through replaceLanguageString
 * and puts the result into the memo. It keeps no data of its own: reloadData does nothing, and the
 * constructor turns off checkDirtyDataOnClose.
 */
#include "client/connect/THelpStepsForm.h"

#include "client/shell/Language.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::HelpStepsForm, 21, [] { return std::make_unique<THelpStepsForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

}  // namespace

THelpStepsForm::THelpStepsForm(QWidget* parent)
    : TPLJForm(parent), Memo1(new QPlainTextEdit(this)) {
    setObjectName(roles::HelpStepsForm.name());
    setWindowTitle(QStringLiteral("Hilfe - Grobe Schritte einer Veranstaltung"));
    checkDirtyDataOnClose = false;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 420);
}

void THelpStepsForm::reloadData() {}

// When the wizard window does not exist, the memo keeps the text it already had.
void THelpStepsForm::formShown() {
    const TPLJForm* wizard = WindowRegistry::instance().form(roles::CompSetupWizardForm);
    if (wizard != nullptr) {
        Memo1->setPlainText(replaceLanguageString(wizard->property("nextStepsText").toString()));
    }
}

}  // namespace plj::client
