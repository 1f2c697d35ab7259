/*
 * Imports an event file or template as a new competition. showImportDialog asks for a file and
 * passes it to prepareFor, which fills in the proposals and shows the window. importFile reads the
 * file and sends a TCompImportRequest through the form's communication thread to
 * CompImportCommands. finished then selects the new competition and closes. Button1 stays disabled
 * from sending until finished, which also keeps Return in Edit2 from starting a second import.
 */
#include "client/imports/TCompImportForm.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/imports/CompImportCommands.h"
#include "client/imports/EventFile.h"
#include "client/imports/TCompImportRequest.h"
#include "client/imports/TCompImportResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/IChooseCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TDateEdit.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::CompImportForm, 100, [] { return std::make_unique<TCompImportForm>(); },
     WindowRegistry::Stage::AtStart, true, roles::ChooseCompetitionForm});

const QString kCaption = QStringLiteral("Veranstaltung importieren");
const QString kWaiting = QStringLiteral("Importiere Veranstaltung");

}  // namespace

TCompImportForm::TCompImportForm(QWidget* parent)
    : TPLJForm(parent),
      Edit1(new QLineEdit(this)),
      RadioGroup1(new QGroupBox(QStringLiteral("Veranstaltungsname"), this)),
      OriginalOption(
          new QRadioButton(QStringLiteral("Originalname und Datum verwenden"), RadioGroup1)),
      RenameOption(new QRadioButton(QStringLiteral("Neuen Name/Datum vergeben:"), RadioGroup1)),
      Edit2(new QLineEdit(this)),
      DateTimePicker1(new TDateEdit(this)),
      Button1(new QPushButton(QStringLiteral("Importieren"), this)),
      ImportCommunicationThread(new TCommunicationThread(this)) {
    setObjectName(roles::CompImportForm.name());
    setWindowTitle(kCaption);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDate(QDate::currentDate());
    Button1->setObjectName(QStringLiteral("Button1"));
    // The original name is the default; optionChanged at the end of the constructor sets the
    // enabled state to match.
    OriginalOption->setChecked(true);

    auto* group = new QVBoxLayout(RadioGroup1);
    group->addWidget(OriginalOption);
    group->addWidget(RenameOption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Veranstaltungsdatei (*.pjc) oder Veranstaltungsvorlage (*.pjt):"), this));
    layout->addWidget(Edit1);
    layout->addWidget(RadioGroup1);
    layout->addWidget(Edit2);
    layout->addWidget(DateTimePicker1);
    layout->addWidget(Button1);
    resize(460, 280);

    // A switch toggles both buttons, so optionChanged runs twice; it reads the current state, so
    // the order of the two calls does not matter.
    connect(OriginalOption, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(RenameOption, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(Edit2, &QLineEdit::returnPressed, this, &TCompImportForm::importFile);
    connect(Button1, &QPushButton::clicked, this, &TCompImportForm::importFile);

    ImportCommunicationThread->setObjectName(QStringLiteral("ImportCommunicationThread"));
    ImportCommunicationThread->setCommandCallback(&CompImportCommands::execute);
    ImportCommunicationThread->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters, quint32 requestId) {
            finished(std::move(response), error, exceptionId, parameters, requestId);
        });
    optionChanged();
}

TCompImportForm::~TCompImportForm() = default;

void TCompImportForm::optionChanged() {
    const bool rename = RenameOption->isChecked();
    Edit2->setEnabled(rename);
    DateTimePicker1->setEnabled(rename);
    // Focus moves only on RenameOption's own signal while the window is visible; direct calls,
    // where sender() is null, and calls while the window is hidden leave the focus alone.
    if (rename && sender() == RenameOption && isVisible())
        Edit2->setFocus();
}

void TCompImportForm::showImportDialog() {
    Prompter::FileRequest request;
    request.caption = kCaption;
    request.filter = QStringLiteral(
        "Importfähige Dateien (*.pjc *.pjt);;Pellora Zevave Veranstaltung (*.pjc);;"
        "Pellora Zevave Veranstaltungsvorlage (*.pjt)");
    request.defaultSuffix = QStringLiteral("pjc");
    // The dialog opens an existing file, so overwrite confirmation is off; a cancelled dialog
    // leaves the window as it was.
    request.confirmOverwrite = false;
    const std::optional<QString> file = prompter().openFile(this, request);
    if (!file)
        return;
    prepareFor(*file);
}

void TCompImportForm::prepareFor(const QString& fileName) {
    Edit1->setText(fileName);
    TemplateImport = EventFile::isTemplate(fileName);
    if (!TemplateImport) {
        OriginalOption->setChecked(true);
        // An event file proposes its own name and date in the rename fields, so switching to
        // rename starts from them.
        const TCompInfo info = EventFile::getDefaultCompInfo(fileName);
        Edit2->setText(info.name);
        DateTimePicker1->setDate(info.date);
    } else {
        // A template is switched to renaming with an empty name; the date picker keeps its
        // previous value.
        RenameOption->setChecked(true);
        Edit2->clear();
    }
    // A template always gets a new name.
    RadioGroup1->setEnabled(!TemplateImport);
    optionChanged();
    show();
}

void TCompImportForm::importFile() {
    // A disabled button means a request is out; this check also covers the Return key in Edit2.
    if (!Button1->isEnabled())
        return;
    const QString fileName = Edit1->text();
    // The path must name an existing regular file; a directory or a missing path is refused.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        AddException(0, {}, QStringLiteral("Datei nicht gefunden"), kCaption, this);
        return;
    }
    auto request = std::make_unique<TCompImportRequest>();
    QString reason;
    if (!EventFile::readText(fileName, request->xml, reason)) {
        AddException(0, {}, QStringLiteral("Datei konnte nicht gelesen werden (") + reason + ')',
                     kCaption, this);
        return;
    }
    request->templateImport = TemplateImport;
    request->rename = RenameOption->isChecked();
    // The new name must be non-empty after trimming; the date is sent only with renaming.
    if (request->rename) {
        request->name = Edit2->text().trimmed();
        if (request->name.isEmpty()) {
            AddException(0, {}, QStringLiteral("Neuer Name darf nicht leer sein."), kCaption, this);
            return;
        }
        request->date = DateTimePicker1->date();
    }
    Button1->setEnabled(false);
    Showwaitdialog(kWaiting);
    // When AddRequest takes nothing (it returns 0), the wait dialog and the button are restored
    // here, since no request is out.
    if (ImportCommunicationThread->AddRequest(std::move(request), tm_None) == 0) {
        CloseWaitdialog(kWaiting);
        Button1->setEnabled(true);
    }
}

void TCompImportForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                               int exceptionId, const QStringList& parameters, quint32) {
    // The wait dialog and the button are restored first, so the error path below also leaves the
    // form ready for another try.
    CloseWaitdialog(kWaiting);
    Button1->setEnabled(true);
    const auto* answer = dynamic_cast<const TCompImportResponse*>(response.get());
    if (!error.isEmpty() || answer == nullptr) {
        AddException(exceptionId, parameters,
                     error.isEmpty() ? QStringLiteral("Kommunikationsfehler") : error, kCaption,
                     this);
        return;
    }
    WindowRegistry& registry = WindowRegistry::instance();
    // The chooser gets the new id and whether it came from a template, but only when its window
    // implements IChooseCompetition.
    if (auto* chooser = registry.as<IChooseCompetition>(roles::ChooseCompetitionForm))
        chooser->selectNewComp(answer->competitionId, answer->templateImport);
    // The user completes the new event of a template.
    if (answer->templateImport)
        registry.show(roles::CompetitionForm);
    // The cups window reloads if it is visible, then this window closes.
    registry.reloadIfVisible(roles::CupsForm, false);
    close();
}

}  // namespace plj::client
