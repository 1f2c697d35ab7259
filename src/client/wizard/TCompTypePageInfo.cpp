/*
 * Builds the first wizard page and moves its values into the shared context. onInitPage fills the
 * type list from the model once per run. NextButtonClick writes the name and date to
 * context_.settings. It then either records the selected type in the model or, with the skip box
 * ticked, creates an empty event at once and ends the wizard. Edits to the name or the list
 * selection call publish. reset clears the guard so that the next onInitPage starts over.
 */
#include "client/wizard/TCompTypePageInfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "client/shell/ShellServices.h"
#include "client/shell/TDateEdit.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TQuickCompCreation.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

using templates::TCompetitionType;

namespace {
const QString kCreateCaption = QStringLiteral("Veranstaltung anlegen");
}

TCompTypePageInfo::TCompTypePageInfo(TWizardContext& context)
    : TWizardPageInfo(context, QStringLiteral("Veranstaltungstyp")) {
    auto* page = new QWidget;
    setWidget(page);
    CompNameEdit = new QLineEdit(page);
    CompNameEdit->setObjectName(QStringLiteral("CompNameEdit"));
    ExampleLabel = new QLabel(page);
    ExampleLabel->setObjectName(QStringLiteral("ExampleLabel"));
    CompDatePicker = new TDateEdit(page);
    CompDatePicker->setObjectName(QStringLiteral("CompDatePicker"));
    CompTypeListBox = new QListWidget(page);
    CompTypeListBox->setObjectName(QStringLiteral("CompTypeListBox"));
    SkipWizardCheckBox = new QCheckBox(
        QStringLiteral("Veranstaltung manuell einrichten und den Wizard beenden"), page);
    SkipWizardCheckBox->setObjectName(QStringLiteral("SkipWizardCheckBox"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Veranstaltungsname:"), CompNameEdit);
    form->addRow(QString(), ExampleLabel);
    form->addRow(QStringLiteral("Veranstaltungsdatum:"), CompDatePicker);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Veranstaltungstyp:"), page));
    layout->addWidget(CompTypeListBox, 1);
    layout->addWidget(SkipWizardCheckBox);

    closeQuestion_ = lossQuestion();
    // A ticked skip box disables the list, because inputErrors then no longer requires a type and
    // NextButtonClick ignores the selection.
    QObject::connect(SkipWizardCheckBox, &QCheckBox::toggled, page, [this] {
        CompTypeListBox->setEnabled(!SkipWizardCheckBox->isChecked());
        changed();
    });
    QObject::connect(CompNameEdit, &QLineEdit::textChanged, page, [this] { publish(); });
    QObject::connect(CompTypeListBox, &QListWidget::currentRowChanged, page, [this] { publish(); });
}

void TCompTypePageInfo::reset() {
    initialised_ = false;
    CompTypeListBox->clear();
    CompNameEdit->clear();
}

void TCompTypePageInfo::onInitPage() {
    // The guard keeps the user's entries when the page is shown again; only reset clears it.
    if (initialised_)
        return;
    initialised_ = true;
    ExampleLabel->setText(
        QStringLiteral("(z.B. Kindersportfest Musterdorf %1)").arg(QDate::currentDate().year()));
    CompNameEdit->clear();
    CompDatePicker->setDate(QDate::currentDate());
    SkipWizardCheckBox->setChecked(false);
    CompTypeListBox->clear();

    const QString wait = QStringLiteral("Lade Veranstaltungsvorlagen...");
    Showwaitdialog(wait);
    QStringList errors;
    // The wait dialog is closed before rethrowing, so a missing folder does not leave it open. The
    // exception itself still reaches the caller.
    try {
        errors = context_.model.loadCompetitionTypes();
    } catch (...) {
        CloseWaitdialog(wait);
        throw;
    }
    CloseWaitdialog(wait);
    // Each file that failed is reported on its own, while the loaded types are still listed.
    for (const QString& e : errors)
        context_.report(QStringLiteral("Veranstaltungstypen laden"), e);
    for (const auto& type : context_.model.types())
        CompTypeListBox->addItem(type->getDisplayName());
    // Rows follow the order of model.types(), so row i is types()[i]. Without types the index is
    // -1, which leaves no row selected.
    CompTypeListBox->setCurrentRow(context_.model.preferredTypeIndex());
}

void TCompTypePageInfo::setValues(const QString& name, const QDate& date, TCompetitionType* type) {
    CompNameEdit->setText(name);
    CompDatePicker->setDate(date);
    SkipWizardCheckBox->setChecked(false);
    const auto& types = context_.model.types();
    // A type that is not among the loaded ones leaves the current row unchanged.
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i].get() == type)
            CompTypeListBox->setCurrentRow(int(i));
    }
}

TCompetitionType* TCompTypePageInfo::selectedType() const {
    const int row = CompTypeListBox->currentRow();
    const auto& types = context_.model.types();
    // Row -1 (no selection) or a row beyond the list gives null, which inputErrors reports as no
    // type chosen.
    return row >= 0 && size_t(row) < types.size() ? types[size_t(row)].get() : nullptr;
}

QStringList TCompTypePageInfo::inputErrors() const {
    QStringList errors;
    if (const auto e = TCompSetupWizardModel::checkName(CompNameEdit->text()))
        errors << *e;
    if (!SkipWizardCheckBox->isChecked() && selectedType() == nullptr)
        errors << QStringLiteral("Kein Veranstaltungstyp ausgewählt");
    return errors;
}

QString TCompTypePageInfo::nextCaption() const {
    return SkipWizardCheckBox->isChecked() ? kCreateCaption : QStringLiteral("Weiter");
}

TWizardPageInfo::TNext TCompTypePageInfo::NextButtonClick() {
    // Name and date are stored before the branch, so both paths use the trimmed name.
    context_.settings.name = CompNameEdit->text().trimmed();
    context_.settings.date = CompDatePicker->date();
    if (SkipWizardCheckBox->isChecked()) {
        const QString wait = QStringLiteral("Lege Veranstaltung an...");
        Showwaitdialog(wait);
        const TQuickCompCreation::Result r =
            TQuickCompCreation::createSimpleComp(context_.settings.name, context_.settings.date);
        CloseWaitdialog(wait);
        // An id of 0 means the creation failed. The returned error details are reported first,
        // then ETemplateError is thrown, so the method returns neither Complete nor Advance.
        if (r.competitionId == 0) {
            context_.report(kCreateCaption, r.error, r.exceptionId, r.parameters);
            throw templates::ETemplateError(QStringLiteral("Error creating new competition"));
        }
        // createdId carries the new event's id. Complete ends the run without the remaining pages.
        context_.createdId = r.competitionId;
        return TNext::Complete;
    }
    // The type is recorded only on the normal path; its hash in the model lets the next run
    // preselect it.
    context_.model.choose(selectedType());
    return TNext::Advance;
}

}  // namespace plj::client::wizard
