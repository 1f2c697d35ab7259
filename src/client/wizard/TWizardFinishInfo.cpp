/*
 * Builds both closing pages from one class, chosen by Mode. The summary page fills its memo from
 * the context each time it is shown. Its next button starts an asynchronous creation through the
 * creation manager, keeping the page in place and the wizard busy. The wizard reports the result
 * to creationFinished, which on success records the event id and advances to the created page, and
 * otherwise offers a rename or shows the error. The created page shows fixed next steps and
 * completes the wizard.
 */
#include "client/wizard/TWizardFinishInfo.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/templates/files/TAbstractTemplateWrapper.h"
#include "client/templates/files/TDisciplineTemplateWrapper.h"
#include "client/templates/files/TResEvalTemplateWrapper.h"
#include "client/templates/model/CTT_AgeClassType.h"
#include "client/templates/model/TCompetitionType.h"
#include "client/wizard/IUnmappedParameterWarning.h"
#include "client/wizard/TCompCreationManager.h"
#include "client/wizard/TCompSetupWizardModel.h"
#include "client/wizard/TWizardContext.h"
#include "core/UserLocale.h"

namespace plj::client::wizard {

namespace {

const QString kCreating = QStringLiteral("Lege Veranstaltung an...");
const QString kCreateCaption = QStringLiteral("Veranstaltung anlegen");
// Exception ids of a creation outcome that get their own handling: a taken event name, and an
// input format the aggregator does not support. Any other id goes to the generic report.
constexpr int kNameExists = 2;
constexpr int kInputShape = 143;

// Formats a fee with two decimals in the user's locale plus " €", e.g. 12.5 gives "12,50 €" where
// the decimal separator is a comma. No fee gives "keines".
QString fee(const std::optional<double>& amount) {
    return amount ? UserLocale::formatFixed(*amount, 2) + QStringLiteral(" €")
                  : QStringLiteral("keines");
}

}  // namespace

TWizardFinishInfo::TWizardFinishInfo(TWizardContext& context, Mode mode,
                                     TCompCreationManager* creation)
    : TWizardPageInfo(context, mode == Mode::Summary ? QStringLiteral("Abschluss")
                                                     : QStringLiteral("Veranstaltung angelegt")),
      mode_(mode),
      creation_(creation) {
    auto* page = new QWidget;
    setWidget(page);
    TextLabel = new QLabel(page);
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->setWordWrap(true);
    Memo = new QPlainTextEdit(page);
    Memo->setObjectName(mode == Mode::Summary ? QStringLiteral("SummaryMemo")
                                              : QStringLiteral("NextStepsMemo"));
    Memo->setReadOnly(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TextLabel);
    layout->addWidget(Memo, 1);
    // Only the summary asks before closing. Its memo stays empty until onActivatePage, because the
    // settings change while the user moves through the pages.
    if (mode == Mode::Summary) {
        TextLabel->setText(
            QStringLiteral("Die Veranstaltung wird mit folgenden Einstellungen "
                           "angelegt:"));
        closeQuestion_ = lossQuestion();
    } else {
        TextLabel->setText(QStringLiteral("Die Veranstaltung wurde erfolgreich angelegt."));
        // The placeholders in the steps become the terms of the current language.
        Memo->setPlainText(replaceLanguageString(nextStepsText()));
    }
}

QString TWizardFinishInfo::nextCaption() const {
    return mode_ == Mode::Summary ? kCreateCaption : QStringLiteral("Veranstaltung öffnen");
}

QString TWizardFinishInfo::closeQuestion() const {
    // Once the event exists, closing loses nothing.
    return context_.createdId != 0 ? QString() : closeQuestion_;
}

QString TWizardFinishInfo::nextStepsText() {
    return QStringLiteral(
        "1. Die Veranstaltungsdetails prüfen und ergänzen.\n"
        "2. %lcClub_pl%, %lcTeam_pl% und %lcAth_pl% erfassen oder aus dem Portal importieren.\n"
        "3. Riegen bilden, Disziplinplätze festlegen und den Ablaufplan erstellen.\n"
        "4. Wettkampflisten und Strichlisten drucken.\n"
        "5. Ergebnisse erfassen und prüfen.\n"
        "6. Ergebnislisten und Urkunden drucken.");
}

QString TWizardFinishInfo::summaryText() const {
    const auto& s = context_.settings;
    // With no chosen type, the type line and all age class blocks are left out.
    templates::TCompetitionType* type = context_.model.chosenType();
    QStringList lines;
    lines << QStringLiteral("Veranstaltung: ") + s.name.trimmed();
    lines << QStringLiteral("Datum: ") + s.date.toString(QStringLiteral("dd.MM.yyyy"));
    if (type != nullptr)
        lines << QStringLiteral("Veranstaltungstyp: ") + type->getDisplayName();
    lines << QStringLiteral("Startgeld pro %lcTeam%: ") + fee(s.teamStartFee);
    lines << QStringLiteral("Startgeld pro %lcAth%: ") + fee(s.athleteStartFee);
    if (type != nullptr) {
        // One block per ticked age class, each listing its chosen disciplines and evaluations
        // joined by commas; an empty list leaves the line ending after the colon.
        for (templates::CTT_AgeClassType* a : type->getSelectedAgeClasses()) {
            QStringList disciplines;
            for (const auto* d : a->selectedDisciplines())
                disciplines << d->displayName();
            QStringList evaluations;
            for (const auto* e : a->selectedResEvals())
                evaluations << e->displayName();
            lines << QString();
            lines << QStringLiteral("%lcAgeClass% ") + a->Name;
            lines << QStringLiteral("   Disziplinen: ") + disciplines.join(QStringLiteral(", "));
            lines << QStringLiteral("   Auswertungen: ") + evaluations.join(QStringLiteral(", "));
        }
    }
    // The documentation line needs both a target file and at least one description; the count is
    // the number of entries.
    if (!context_.documentationFile.isEmpty() && !context_.documentation.isEmpty()) {
        lines << QString();
        lines << QStringLiteral("Dokumentation: ") + context_.documentationFile +
                     QStringLiteral(" (%1 Disziplinbeschreibungen)")
                         .arg(context_.documentation.size());
    }
    return replaceLanguageString(lines.join(u'\n'));
}

void TWizardFinishInfo::onActivatePage() {
    if (mode_ == Mode::Summary)
        Memo->setPlainText(summaryText());
}

TWizardPageInfo::TNext TWizardFinishInfo::NextButtonClick() {
    if (mode_ == Mode::Created)
        return TNext::Complete;
    templates::TCompetitionType* type = context_.model.chosenType();
    // With no type, no creation manager or a creation still running, the click does nothing, which
    // also stops a second start from a double click.
    if (type == nullptr || creation_ == nullptr || creation_->isRunning())
        return TNext::Stay;
    // A copy, so the result templates added here do not stay in the context's settings.
    templates::TCompCreationSettings settings = context_.settings;
    settings.resultTemplates = context_.model.catalog().evaluationPointers();
    // The model owner goes along so that the types and templates stay alive while the worker runs.
    if (!creation_->createCompetition(*type, settings, context_.documentation,
                                      context_.documentationFile, context_.modelOwner)) {
        return TNext::Stay;
    }
    if (context_.setBusy)
        context_.setBusy(true);
    Showwaitdialog(kCreating);
    // The page stays; creationFinished moves the wizard on once the worker is done.
    return TNext::Stay;
}

void TWizardFinishInfo::creationFinished(const TCompCreationOutcome& outcome) {
    // The wait dialog and the busy state are undone first, whatever the outcome.
    CloseWaitdialog(kCreating);
    if (context_.setBusy)
        context_.setBusy(false);
    if (outcome.succeeded) {
        // Set before advancing, so closing no longer asks the loss question.
        context_.createdId = outcome.eventId;
        for (const auto& warning : outcome.warnings)
            handleMixedAgeClassWarnings(warning, context_.window);
        if (!outcome.documentationError.isEmpty())
            context_.report(QStringLiteral("Dokumentation erstellen"), outcome.documentationError);
        if (context_.advance)
            context_.advance();
        // The warning window's button ends the wizard through complete. If no such window is
        // registered, no list appears and the wizard stays on the created page.
        if (!outcome.replacedParameters.empty()) {
            auto* window = WindowRegistry::instance().as<IUnmappedParameterWarning>(
                roles::UnmappedParameterWarningForm);
            if (window != nullptr) {
                window->showReplacedParameters(outcome.replacedParameters, [this] {
                    if (context_.complete)
                        context_.complete();
                });
            }
        }
        return;
    }
    if (outcome.exceptionId == kNameExists) {
        // The current name is offered for editing; cancelling or a blank answer changes nothing.
        const std::optional<QString> name = prompter().inputText(
            context_.window, QStringLiteral("Veranstaltungsname bereits vergeben"),
            QStringLiteral("Wollen Sie einen neuen Veranstaltungsnamen wählen:"),
            context_.settings.name);
        if (name && !name->trimmed().isEmpty()) {
            // After a rename the user must press the create button again; nothing restarts the
            // creation here.
            if (context_.rename)
                context_.rename(name->trimmed());
            prompter().showMessage(context_.window,
                                   QStringLiteral("Veranstaltungsname bereits vergeben"),
                                   QStringLiteral("Name wurde geändert. Sie können jetzt erneut "
                                                  "versuchen die Veranstaltung anzulegen."));
        }
        return;
    }
    if (outcome.exceptionId == kInputShape) {
        context_.report(
            kCreateCaption,
            QStringLiteral("Die Veranstaltung kann nicht angelegt werden, da der "
                           "Ergebnis-Aggregator \"%1\" das zugeordnete Eingabeformat nicht "
                           "unterstützt. Vermutlich passt mindestens eine gewählte Disziplin "
                           "nicht zu einer der gewählten Gesamtwertungen.")
                .arg(outcome.parameters.value(0)));
        return;
    }
    // Every other failure goes to the error dialog with the outcome's own text, id and parameters.
    context_.report(kCreateCaption, outcome.error, outcome.exceptionId, outcome.parameters);
}

}  // namespace plj::client::wizard
