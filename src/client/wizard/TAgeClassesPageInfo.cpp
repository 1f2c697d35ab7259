/*
 * Builds and runs the wizard page on which the user ticks age classes of the chosen competition
 * type, adds their own, and enters start fees per team and per athlete. onInitPage fills the list
 * only when the chosen type differs from builtFor_, so going back and forth keeps the user's
 * ticks, added classes and fees. Each row carries a pointer to its age class in the item's user
 * data. Tick and fee edits call publish, and inputErrors and pageMessages check the input and the
 * type's constraints. NextButtonClick writes the ticked classes into the type and the fees into
 * the wizard settings, then lets the selection pages be rebuilt.
 */
#include "client/wizard/TAgeClassesPageInfo.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/CTT_AgeClasses.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/TAgeClassNotInCompTypeWarning.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TConstraintWarning.h"
#include "client/wizard/TWizardContext.h"

namespace plj::client::wizard {

using templates::CTT_AgeClassType;

namespace {

// Reads back the pointer that appendRow stored as a quintptr under Qt::UserRole; every row of the
// list is made by appendRow, so every item carries one.
CTT_AgeClassType* ageClassOf(const QListWidgetItem* item) {
    return reinterpret_cast<CTT_AgeClassType*>(item->data(Qt::UserRole).value<quintptr>());
}

}  // namespace

TAgeClassesPageInfo::TAgeClassesPageInfo(TWizardContext& context)
    : TWizardPageInfo(context, QStringLiteral("%lcAgeClass_pl%")) {
    auto* page = new QWidget;
    setWidget(page);
    AgeClassListView = new QListWidget(page);
    AgeClassListView->setObjectName(QStringLiteral("AgeClassListView"));
    // With ActionsContextMenu the list shows its own actions on a right click, so
    // AddAgeClassAction is offered there next to the button below the list.
    AgeClassListView->setContextMenuPolicy(Qt::ActionsContextMenu);
    AddAgeClassAction = new QAction(QStringLiteral("%lcAgeClass% hinzufügen"), AgeClassListView);
    AddAgeClassAction->setObjectName(QStringLiteral("AddAgeClassAction"));
    AgeClassListView->addAction(AddAgeClassAction);
    AddAgeClassButton = new QPushButton(QStringLiteral("%lcAgeClass% hinzufügen"), page);
    AddAgeClassButton->setObjectName(QStringLiteral("AddAgeClassButton"));
    StartFeeBox = new QGroupBox(QStringLiteral("Startgeld"), page);
    StartFeeBox->setObjectName(QStringLiteral("StartFeeBox"));
    StartFeeEdit = new QLineEdit(StartFeeBox);
    StartFeeEdit->setObjectName(QStringLiteral("StartFeeEdit"));
    StartFeeAthEdit = new QLineEdit(StartFeeBox);
    StartFeeAthEdit->setObjectName(QStringLiteral("StartFeeAthEdit"));
    auto* fees = new QFormLayout(StartFeeBox);
    fees->addRow(QStringLiteral("pro %lcTeam% (€):"), StartFeeEdit);
    fees->addRow(QStringLiteral("pro %lcAth% (€):"), StartFeeAthEdit);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(AgeClassListView, 1);
    layout->addWidget(AddAgeClassButton, 0, Qt::AlignLeft);
    layout->addWidget(StartFeeBox);
    closeQuestion_ = lossQuestion();

    QObject::connect(AddAgeClassAction, &QAction::triggered, page, [this] { addAgeClass(); });
    QObject::connect(AddAgeClassButton, &QPushButton::clicked, page, [this] { addAgeClass(); });
    // Every change to a tick or a fee field calls publish so that the page's state follows each
    // edit; appendRow blocks the list's signals, so filling the list publishes nothing.
    QObject::connect(AgeClassListView, &QListWidget::itemChanged, page, [this] { publish(); });
    QObject::connect(StartFeeEdit, &QLineEdit::textChanged, page, [this] { publish(); });
    QObject::connect(StartFeeAthEdit, &QLineEdit::textChanged, page, [this] { publish(); });
}

// Clearing builtFor_ makes the next onInitPage rebuild the list even for the same type, and
// clearing toldErrors_ lets constraint errors be told again.
void TAgeClassesPageInfo::reset() {
    AgeClassListView->clear();
    builtFor_ = nullptr;
    toldErrors_.clear();
}

void TAgeClassesPageInfo::appendRow(CTT_AgeClassType* ageClass, bool ticked) {
    // Blocked so that adding the row and setting its check state do not emit itemChanged; callers
    // that need a publish, as addAgeClass does, call it themselves afterwards.
    const QSignalBlocker block(AgeClassListView);
    auto* item = new QListWidgetItem(ageClass->Name, AgeClassListView);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(ageClass)));
}

void TAgeClassesPageInfo::onInitPage() {
    templates::TCompetitionType* type = context_.model.chosenType();
    // When the type is the one already built, the list and the fee fields stay exactly as the user
    // left them.
    if (type == nullptr || type == builtFor_)
        return;
    reset();
    builtFor_ = type;
    const templates::CTT_AgeClasses& ageClasses = type->getAgeClasses();
    for (qsizetype i = 0; i < ageClasses.getAgeClassCount(); ++i)
        appendRow(ageClasses.getAgeClass(i), false);
    // A type that hides the start fee gets "0" in both hidden fields so that inputErrors finds
    // nothing to complain about; NextButtonClick then stores no fee at all.
    if (ageClasses.hideStartFee()) {
        StartFeeBox->hide();
        StartFeeEdit->setText(QStringLiteral("0"));
        StartFeeAthEdit->setText(QStringLiteral("0"));
    } else {
        StartFeeBox->show();
        StartFeeEdit->setText(TCompSetupWizardModel::feeText(ageClasses.teamStartFeeDefault()));
        StartFeeAthEdit->setText(
            TCompSetupWizardModel::feeText(ageClasses.athleteStartFeeDefault()));
    }
}

bool TAgeClassesPageInfo::addAgeClass(const QString& given) {
    templates::TCompetitionType* type = context_.model.chosenType();
    if (type == nullptr)
        return false;
    QString name = given;
    // With no name given, the user is asked; a cancelled prompt gives no value and nothing is
    // added.
    if (name.isEmpty()) {
        const std::optional<QString> typed = prompter().inputText(
            context_.window, replaceLanguageString(QStringLiteral("%lcAgeClass% hinzufügen")),
            replaceLanguageString(
                QStringLiteral("Name für neu%lcAgeClass_akk_adjsuff% %lcAgeClass%")),
            QString());
        if (!typed)
            return false;
        name = *typed;
    }
    name = name.trimmed();
    if (name.isEmpty())
        return false;
    // Both sides are trimmed, so " U12 " and "U12" count as the same name; the comparison is
    // case-sensitive, so "u12" is a different one.
    for (int i = 0; i < AgeClassListView->count(); ++i) {
        if (ageClassOf(AgeClassListView->item(i))->Name.trimmed() == name) {
            prompter().showMessage(
                context_.window, replaceLanguageString(QStringLiteral("%lcAgeClass% hinzufügen")),
                replaceLanguageString(
                    QStringLiteral("%lcAgeClass% mit selbem Namen schon vorhanden")),
                Prompter::Kind::Warning);
            return false;
        }
    }
    // The new class is added to the type, ticked at once, and published, because appendRow kept
    // itemChanged from firing.
    appendRow(type->addUserAgeClass(name), true);
    publish();
    return true;
}

bool TAgeClassesPageInfo::tick(const QString& name, bool on) {
    for (int i = 0; i < AgeClassListView->count(); ++i) {
        QListWidgetItem* item = AgeClassListView->item(i);
        // Compares the shown text exactly, without trimming, and only the first matching row is
        // changed; setCheckState emits itemChanged, so publish runs.
        if (item->text() == name) {
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

std::vector<CTT_AgeClassType*> TAgeClassesPageInfo::tickedAgeClasses() const {
    std::vector<CTT_AgeClassType*> out;
    for (int i = 0; i < AgeClassListView->count(); ++i) {
        const QListWidgetItem* item = AgeClassListView->item(i);
        if (item->checkState() == Qt::Checked)
            out.push_back(ageClassOf(item));
    }
    return out;
}

QStringList TAgeClassesPageInfo::inputErrors() const {
    QStringList errors;
    // Each fee is checked on its own, so both fee messages can appear together with the age class
    // message.
    if (!TCompSetupWizardModel::readFee(StartFeeEdit->text())) {
        errors << QStringLiteral(
            "%lcTeam_joinedSubPrefix%-Startgeld muss ein nicht-negativer Betrag oder leer sein");
    }
    if (!TCompSetupWizardModel::readFee(StartFeeAthEdit->text())) {
        errors << QStringLiteral(
            "%lcAth_joinedSubPrefix%-Startgeld muss ein nicht-negativer Betrag oder leer sein");
    }
    if (tickedAgeClasses().empty()) {
        errors << QStringLiteral(
            "Es muss mindestens %lcAgeClass_nom_uart_lower% %lcAgeClass% ausgewählt werden");
    }
    return errors;
}

std::vector<TWizardMessage> TAgeClassesPageInfo::pageMessages() {
    std::vector<TWizardMessage> out;
    templates::TCompetitionType* type = context_.model.chosenType();
    if (type == nullptr)
        return out;
    const templates::CTT_AgeClasses& ageClasses = type->getAgeClasses();
    const QString origin = getWarningOrigin();
    // Only ticked classes are checked against the type's list of valid age classes.
    for (CTT_AgeClassType* a : tickedAgeClasses()) {
        if (!ageClasses.checkAgeClassValidForCompType(a->Name))
            out.push_back(TAgeClassNotInCompTypeWarning(origin, a->Name));
    }
    // Every constraint of the type is checked on each call; fromOutcome gives no message for some
    // outcomes, and those add nothing to the panel.
    for (const auto& c : ageClasses.constraints().items()) {
        const auto o = c->check();
        if (o.status == templates::TConstraintExpression::Outcome::Status::Error &&
            !toldErrors_.contains(o.message)) {
            // Told once per type; the panel keeps showing it while it lasts.
            toldErrors_.insert(o.message);
            context_.report(QStringLiteral("Veranstaltungsbedingungen prüfen"), o.message);
        }
        if (auto m = TConstraintWarning::fromOutcome(origin, o, c->isIncompliant()))
            out.push_back(*m);
    }
    return out;
}

TWizardPageInfo::TNext TAgeClassesPageInfo::NextButtonClick() {
    templates::TCompetitionType* type = context_.model.chosenType();
    // Replaces the type's selection with the ticked rows in list order, user-added classes
    // included.
    type->getSelectedAgeClasses() = tickedAgeClasses();
    if (StartFeeBox->isHidden()) {
        // A type without fees sends none.
        context_.settings.teamStartFee.reset();
        context_.settings.athleteStartFee.reset();
    } else {
        // Both fees are taken again from the current field texts, replacing any values stored on
        // an earlier pass through this page.
        context_.settings.teamStartFee = *TCompSetupWizardModel::readFee(StartFeeEdit->text());
        context_.settings.athleteStartFee =
            *TCompSetupWizardModel::readFee(StartFeeAthEdit->text());
    }
    // rebuildSelectionPages is optional; it runs only after the selection and fees are stored, so
    // the pages it builds see the new age classes.
    if (context_.rebuildSelectionPages)
        context_.rebuildSelectionPages();
    return TNext::Advance;
}

}  // namespace plj::client::wizard
