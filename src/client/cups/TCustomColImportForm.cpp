/*
 * Lets the user pick a CSV file, parses it with CustomColImport::read and sends the parsed
 * columns, rows and messages as one import request for the cup given to showImportForm. The
 * "Öffnen" button is disabled when importFile starts and is enabled again either by fail on an
 * early exit or by finished when the answer arrives. finished writes the returned messages plus
 * "Fertig." into the memo, reports any error and, on success, reloads the athlete-assignment
 * window if it is visible.
 */
#include "client/cups/TCustomColImportForm.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/cups/CupCommands.h"
#include "client/cups/CustomColImport.h"
#include "client/cups/TCupRequest.h"
#include "client/cups/TCupResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the form's factory with the window registry during static initialisation; the bool
// exists only so the call runs.
const bool registered = WindowRegistry::registerFactory(
    {roles::CustomColImportForm, 100, [] { return std::make_unique<TCustomColImportForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("csv Importieren");
const QString kLoading = QStringLiteral("Lade Daten...");

// The %lc…% placeholders in the text are passed through replaceLanguageString before the memo
// shows it.
QString introduction() {
    return replaceLanguageString(QStringLiteral(
        "Klicken Sie auf Öffnen, um eine csv-Datei mit benutzerdefinierten Spalten zu "
        "importieren.\n\nDie ersten beiden Spalten müssen Vor- und Nachname %lcAth_gen_dart% "
        "%lcAth_gen% beinhalten.\nEinträge der obersten Zeile werden als Überschriften gewertet, "
        "welche mit den im Cup \nangelegten benutzerdefinierten Spalten exakt übereinstimmen "
        "müssen.\n\nBestehende Einträge an den %lcAth_akk_pl% werden ggf. überschrieben, nicht "
        "zuzuordnende \nEinträge werden als Warnung ausgegeben und können dann manuell korrigiert "
        "werden."));
}

}  // namespace

// All widgets are created with the form as parent, so Qt deletes them together with the form.
TCustomColImportForm::TCustomColImportForm(QWidget* parent)
    : TPLJForm(parent),
      Edit1(new QLineEdit(this)),
      Button1(new QPushButton(QStringLiteral("Öffnen"), this)),
      Memo1(new QPlainTextEdit(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::CustomColImportForm.name());
    setWindowTitle(QStringLiteral("Importieren von benutzerdefinierten Spalten"));
    Edit1->setReadOnly(true);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(introduction());
    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("csv-Datei:"), this));
    file->addWidget(Edit1, 1);
    file->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(Memo1, 1);
    resize(620, 360);
    connect(Button1, &QPushButton::clicked, this, &TCustomColImportForm::openFile);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Requests are executed by CupCommands::execute; the finished lambda drops the trailing
    // quint32 and forwards the rest to finished.
    CommunicationThread1->setCommandCallback(&CupCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

TCustomColImportForm::~TCustomColImportForm() = default;

// importFile copies cupId_ into the request, so this must run before an import; otherwise the
// request carries cup 0.
void TCustomColImportForm::showImportForm(int cupId) {
    cupId_ = cupId;
    show();
}

void TCustomColImportForm::openFile() {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Öffnen");
    request.filter = QStringLiteral("csv-Dateien (*.csv);;Alle Dateien (*.*)");
    request.defaultSuffix = QStringLiteral("csv");
    // Without a returned path nothing is imported and the button and edit stay as they were.
    const std::optional<QString> path = prompter().openFile(this, request);
    if (path)
        importFile(*path);
}

// Every early exit of importFile goes through here, so the button it disabled is enabled again
// after the error is shown.
void TCustomColImportForm::fail(const QString& message) {
    AddException(0, {}, message, kCaption, this);
    Button1->setEnabled(true);
}

void TCustomColImportForm::importFile(const QString& path) {
    Button1->setEnabled(false);
    Edit1->setText(path);
    // The existence check runs before opening so that a missing file gets its own message rather
    // than the open-failure text.
    if (!QFileInfo::exists(path)) {
        fail(QStringLiteral("Datei wurde nicht gefunden"));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Datei konnte nicht geöffnet werden. Prüfen Sie, ob sie noch in Excel "
                            "geöffnet ist. (%1)")
                 .arg(file.errorString()));
        return;
    }
    // The wait dialog covers only the parse; it is opened and closed with the same kLoading text.
    Showwaitdialog(kLoading);
    const CustomColImport::File read = CustomColImport::read(file.readAll());
    CloseWaitdialog(kLoading);
    // A parse error stops the import before any request is sent; otherwise read.messages travel
    // with the request and come back in the answer's messages.
    if (!read.error.isEmpty()) {
        fail(QStringLiteral("Datei konnte nicht eingeladen werden: ") + read.error);
        return;
    }
    // This placeholder is replaced by finished once the answer arrives.
    Memo1->setPlainText(QStringLiteral("Bitte warten..."));
    CupRequestData data;
    data.window = CupWindow::Import;
    data.cupId = cupId_;
    data.importColumns = read.columns;
    data.importRows = read.rows;
    data.importMessages = read.messages;
    // The import runs as a read-write transaction; the mode is given both to the request and to
    // AddRequest.
    CommunicationThread1->AddRequest(std::make_unique<TCupRequest>(data, tm_readwrite),
                                     tm_readwrite);
}

void TCustomColImportForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                    int exceptionId, const QStringList& parameters) {
    // Enabled again first, whatever the outcome.
    Button1->setEnabled(true);
    // A response that is not a TCupResponse, null included, is treated as a communication error;
    // the memo then shows only "Fertig.".
    auto* answer = dynamic_cast<TCupResponse*>(response.get());
    QStringList lines;
    if (answer != nullptr)
        lines = answer->messages;
    lines << QStringLiteral("Fertig.");
    Memo1->setPlainText(lines.join(u'\n'));
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    // A server error still shows the returned messages in the memo, then reports the error under
    // the form's caption and skips the reload.
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error, kCaption, this);
        return;
    }
    WindowRegistry::instance().reloadIfVisible(roles::CupAthleteAssignForm);
}

}  // namespace plj::client
