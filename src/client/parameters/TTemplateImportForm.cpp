/*
 * Runs the flow shared by the import windows. Showing or reloading asks the server for the open
 * event's choices. The file button reads a template through the subclass's readContent, and the
 * import button sends one read-write request filled by fillImport. finished splits answers by
 * request kind: Choices go to showChoices, while an import's answer re-enables the button. It then
 * reports either the failure or the subclass's success text, and refreshes the discipline and
 * global-parameter windows.
 */
#include "client/parameters/TTemplateImportForm.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "client/parameters/TemplateImportOutcome.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/files/TTemplateFile.h"

namespace plj::client::parameters {

TTemplateImportForm::TTemplateImportForm(WindowRole role, const Texts& texts, QWidget* parent)
    : TTemplateFileForm(role, texts.caption, QStringLiteral("Importieren"),
                        QStringLiteral("ImportButton"), parent),
      FileLabel(new QLabel(QStringLiteral("-"), this)),
      FileButton(new QPushButton(QStringLiteral("Datei wählen..."), this)),
      NameEdit(new QLineEdit(this)),
      texts_(texts) {
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileButton->setObjectName(QStringLiteral("FileButton"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    connect(FileButton, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(actionButton(), &QPushButton::clicked, this, [this] { importTemplate(); });
}

QFormLayout* TTemplateImportForm::fileAndNameRows() {
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileLabel, 1);
    fileRow->addWidget(FileButton);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datei:"), fileRow);
    form->addRow(texts_.nameLabel, NameEdit);
    return form;
}

void TTemplateImportForm::formShown() {
    reloadFormData(false);
}

void TTemplateImportForm::reloadData() {
    const int event = getCompetitionId(false);
    // Without an open event (an id of zero or below) no request is sent, and the shown choices
    // stay as they were.
    if (event <= 0)
        return;
    auto request = std::make_unique<TemplateCommands::Request>();
    request->kind = TemplateCommands::Kind::Choices;
    request->eventId = event;
    send(std::move(request), tm_readonly);
}

void TTemplateImportForm::chooseFile() {
    Prompter::FileRequest request;
    request.caption = caption();
    request.filter = texts_.filter;
    // The dialog only opens an existing file, so no overwrite question applies.
    request.confirmOverwrite = false;
    if (const std::optional<QString> file = prompter().openFile(this, request))
        loadFile(*file);
}

bool TTemplateImportForm::loadFile(const QString& fileName) {
    // Everything from the previous file is forgotten before reading. A failed read therefore
    // leaves the window empty with the button disabled, rather than showing the old template.
    clearContent();
    fileName_.clear();
    FileLabel->setText(QStringLiteral("-"));
    actionButton()->setEnabled(false);
    StatusLabel->clear();
    try {
        readContent(templates::TTemplateFile::readAll(fileName));
    } catch (const templates::ETemplateError& e) {
        prompter().showMessage(this, caption(), TemplateCommands::unreadable(fileName, e.message()),
                               Prompter::Kind::Error);
        return false;
    }
    // fileName_ is set only after a successful read. importTemplate sends it along so that failure
    // messages can name the file.
    fileName_ = fileName;
    FileLabel->setText(QDir::toNativeSeparators(fileName));
    showContent(fileName);
    actionButton()->setEnabled(true);
    return true;
}

void TTemplateImportForm::importTemplate() {
    // This guards a call without a read template, since the button is disabled in that state
    // anyway.
    if (!hasContent())
        return;
    const QString name = NameEdit->text().trimmed();
    // A name that is blank after trimming gives a warning. Nothing is sent, and the button stays
    // enabled for a second try.
    if (name.isEmpty()) {
        prompter().showMessage(this, caption(), texts_.missingName, Prompter::Kind::Warning);
        return;
    }
    auto request = std::make_unique<TemplateCommands::Request>();
    request->eventId = getCompetitionId(false);
    request->fileName = fileName_;
    fillImport(*request, name);
    // The button stays disabled while the request runs, so a second click cannot send the same
    // import twice. finished enables it again according to hasContent.
    actionButton()->setEnabled(false);
    StatusLabel->setText(QStringLiteral("Importiere..."));
    send(std::move(request), tm_readwrite);
}

void TTemplateImportForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                   int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<TemplateCommands::Response*>(response.get());
    // An answer of another type cannot be matched to its request. Only the fault is shown, and the
    // button and status stay as they were.
    if (answer == nullptr) {
        showFault(exceptionId, parameters, error);
        return;
    }
    // Choices answers leave the button and the status alone, so they do not disturb an import that
    // is running.
    if (answer->request.kind == TemplateCommands::Kind::Choices) {
        if (!error.isEmpty())
            showFault(exceptionId, parameters, error);
        else
            showChoices(*answer);
        return;
    }
    actionButton()->setEnabled(hasContent());
    StatusLabel->clear();
    if (!error.isEmpty()) {
        // Template errors and the unsupported-input fault go through importFailure, which names
        // the file and the aggregator. With exceptionId 143 and parameters ["Summe"], for example,
        // the message names aggregator "Summe". Every other server fault uses the generic fault
        // display.
        if (!answer->templateError.isEmpty() || exceptionId == 143) {
            prompter().showMessage(this, caption(),
                                   TemplateCommands::importFailure(
                                       answer->request.kind, answer->request.fileName,
                                       answer->templateError, exceptionId, parameters, error),
                                   Prompter::Kind::Error);
        } else {
            showFault(exceptionId, parameters, error);
        }
        return;
    }
    StatusLabel->setText(imported(*answer));
    // Each mixed-age-class warning of the created objects is handed to the shell's handler in
    // turn.
    for (const ws::MixedAgeClassesWarningType& w : answer->created.warnings)
        handleMixedAgeClassWarnings(w, this);
    // Global parameters replaced by the import are listed in a single warning, after the success
    // status is set.
    if (!answer->replaced.empty()) {
        prompter().showMessage(this, caption(), replacedParametersText(answer->replaced),
                               Prompter::Kind::Warning);
    }
    // The import may add disciplines and change global parameters. The discipline window is
    // reloaded and the global parameter window is refreshed if visible, so both show the new
    // state.
    WindowRegistry& windows = WindowRegistry::instance();
    if (auto* disciplines = windows.as<IDisciplinForm>(roles::DisciplinForm))
        disciplines->reloadDisciplinForms(true);
    windows.reloadIfVisible(roles::GlobalParameterForm, true);
}

}  // namespace plj::client::parameters
