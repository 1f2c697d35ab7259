/*
 * Sends a portal export file, either a table or a zip archive, to the server on the form's own
 * communication thread. It passes the file's name and bytes to PortalisUpload::fromFile.
 * importFile checks that the file exists, is within PortalisUpload::kMaxFileBytes, opens and is
 * not empty, then queues the upload and disables both buttons. finished enables the buttons again.
 * On success it clears the path, closes the window and runs the common end of a participant
 * import; on error the window keeps its file.
 */
#include "client/imports/TPortalisForm.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/imports/ParticipantImportEnd.h"
#include "client/imports/PortalisUpload.h"
#include "client/platform/Prompter.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::PortalisForm, 100, [] { return std::make_unique<TPortalisForm>(); },
     WindowRegistry::Stage::AtStart, true, roles::MainForm});

// kSaving is given both to Showwaitdialog in importFile and to CloseWaitdialog in finished, so the
// two calls use the same text.
const QString kCaption = QStringLiteral("Portalis-Import");
const QString kSaving = QStringLiteral("Speichern in Datenbank");

}  // namespace

TPortalisForm::TPortalisForm(QWidget* parent)
    : TPLJForm(parent),
      Edit1(new QLineEdit(this)),
      Button1(new QPushButton(QStringLiteral("Datei wählen"), this)),
      Button2(new QPushButton(QStringLiteral("Meldungen importieren"), this)),
      LagacyCommThread(new TCommunicationThread(this)) {
    setObjectName(roles::PortalisForm.name());
    setWindowTitle(QStringLiteral("Import aus Portal"));
    auto* text = new QLabel(
        QStringLiteral("Wählen Sie die Exportdatei des Anmeldeportals (Tabelle als csv oder das "
                       "Zip-Archiv, wie es das Portal liefert). Die %lcAth_pl% werden mit ihren "
                       "%lcTeam_pl%, %lcAgeClass_pl% und %lcClub_pl% in die aktuelle "
                       "Veranstaltung übernommen."),
        this);
    text->setWordWrap(true);
    auto* warning = new QLabel(
        QStringLiteral(" Achtung: Importieren von schon vorhandenen %lcAth_pl% resultiert in "
                       "Duplikaten"),
        this);
    warning->setWordWrap(true);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Edit1, 1);
    fileRow->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(fileRow);
    layout->addWidget(warning);
    layout->addWidget(Button2);
    layout->addStretch(1);
    resize(560, 220);

    connect(Button1, &QPushButton::clicked, this, &TPortalisForm::chooseFile);
    connect(Button2, &QPushButton::clicked, this, &TPortalisForm::importFile);

    LagacyCommThread->setObjectName(QStringLiteral("LagacyCommThread"));
    // PortalisUpload::execute does the server call for each queued upload. Every answer, error or
    // not, comes back through finished.
    LagacyCommThread->setCommandCallback(&PortalisUpload::execute);
    LagacyCommThread->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                           const QString& error, int exceptionId,
                                           const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
}

TPortalisForm::~TPortalisForm() = default;

void TPortalisForm::chooseFile() {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Datei wählen");
    // The second filter lets any file be picked, and importFile does not check the extension.
    request.filter = QStringLiteral("Portal-Export (*.csv *.zip);;Alle Dateien (*)");
    request.fileName = Edit1->text();
    if (const std::optional<QString> chosen = prompter().openFile(this, request))
        Edit1->setText(*chosen);
}

void TPortalisForm::importFile() {
    const QString fileName = Edit1->text();
    // One QFileInfo serves both the existence check and the size check.
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile()) {
        AddException(0, {}, QStringLiteral("Datei wurde nicht gefunden"), kCaption, this);
        return;
    }
    // The size is checked before reading, so an oversized file is never loaded. The limit is shown
    // in whole megabytes by integer division: a limit of 15 000 000 bytes would show as 14.
    if (info.size() > PortalisUpload::kMaxFileBytes) {
        AddException(0, {},
                     QStringLiteral("Die Datei ist zu groß für einen Import (höchstens %1 MB).")
                         .arg(PortalisUpload::kMaxFileBytes / (1024 * 1024)),
                     kCaption, this);
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        AddException(0, {},
                     QStringLiteral("Datei konnte nicht geöffnet werden. (") + file.errorString() +
                         QLatin1Char(')'),
                     kCaption, this);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // A zero-byte file, or a read that returned nothing, stops here before any upload is built.
    if (bytes.isEmpty()) {
        AddException(0, {}, QStringLiteral("Die Datei ist leer."), kCaption, this);
        return;
    }
    auto upload = std::make_unique<PortalisUpload>(PortalisUpload::fromFile(fileName, bytes));
    // The buttons are disabled before queuing, so no second click can send the file again while
    // the first upload is pending.
    setBusy(true);
    Showwaitdialog(kSaving);
    LagacyCommThread->AddRequest(std::move(upload), tm_readwrite);
}

void TPortalisForm::setBusy(bool busy) {
    Button1->setEnabled(!busy);
    Button2->setEnabled(!busy);
}

// The wait dialog is closed and the buttons are enabled on every answer, so the window is usable
// whichever branch follows.
void TPortalisForm::finished(std::unique_ptr<TCommResponse>, const QString& error, int exceptionId,
                             const QStringList& parameters, quint32) {
    CloseWaitdialog(kSaving);
    setBusy(false);
    if (!error.isEmpty()) {
        // The window stays open with the file chosen, for another try.
        AddException(exceptionId, parameters, error, QStringLiteral("Portalis-Import in Datenbank"),
                     this);
        return;
    }
    // The path is cleared so the next opening starts without a file. finishParticipantImport runs
    // last, after the window has closed.
    Edit1->clear();
    close();
    finishParticipantImport();
}

}  // namespace plj::client
