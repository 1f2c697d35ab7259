/*
 * Lets the user pick a CSV file of entries, parses it on the client into one request, and sends
 * that request to the server on the form's own communication thread. importFile runs its checks in
 * order: the file exists, it opens, it parses without error, it holds at least one valid row, and
 * the user agrees. Only then is the request queued and the window closed. The answer arrives in
 * finished, which either shows the server's error or runs the common end of a participant import.
 */
#include "client/imports/TCsvImportForm.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/imports/CsvParticipantRows.h"
#include "client/imports/ImportCommands.h"
#include "client/imports/ParticipantImportEnd.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::CsvImportForm, 100, [] { return std::make_unique<TCsvImportForm>(); },
     WindowRegistry::Stage::AtStart, true, roles::MainForm});

// kCaption titles every local error and warning. kSaving is given both to Showwaitdialog in
// importFile and to CloseWaitdialog in finished, so the two calls must use the same text.
const QString kCaption = QStringLiteral("csv Importieren");
const QString kSaving = QStringLiteral("Speichern in Datenbank");

}  // namespace

TCsvImportForm::TCsvImportForm(QWidget* parent)
    : TPLJForm(parent),
      Memo1(new QPlainTextEdit(this)),
      Edit1(new QLineEdit(this)),
      Button1(new QPushButton(QStringLiteral("Datei wählen"), this)),
      Button2(new QPushButton(QStringLiteral("Meldungen importieren"), this)),
      LagacyCommThread(new TCommunicationThread(this)) {
    setObjectName(roles::CsvImportForm.name());
    setWindowTitle(QStringLiteral("Meldungen Importieren von Excel csv "));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "In diesem Fenster können Meldungen im csv Format importiert werden, wie sie z.B. Excel "
        "abspeichern kann.\n"
        "Die Tabelle muss mindestens 4 Spalten in der Reihenfolge Vorname, Name, %lcTeam%, "
        "%lcAgeClass% und \n"
        "optional Jahrgang, Geschlecht, %lcClub_us% enthalten (siehe auch Beispiel im Ordner "
        "\"DemoAthleten\").\n"
        "Die erste Zeile wird als Überschrift gewertet, ab der zweiten Zeile beginnt der "
        "Import.\n"
        "\n"
        "Achtung: Die csv-Datei wird im CP-1252-Encoding (früherer Windows-/Office-Standard "
        "erwartet) erwartet, \n"
        "andernfalls werden z.B. Umlaute nicht korrekt dargestellt."));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Read-only, so the path changes only through chooseFile and through the clear after a sent
    // import.
    Edit1->setReadOnly(true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* warning = new QLabel(
        QStringLiteral(" Achtung: Importieren von schon vorhandenen %lcAth_pl% resultiert in "
                       "Duplikaten"),
        this);
    warning->setWordWrap(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Edit1, 1);
    fileRow->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(fileRow);
    layout->addWidget(warning);
    layout->addWidget(Button2);
    resize(640, 360);

    connect(Button1, &QPushButton::clicked, this, &TCsvImportForm::chooseFile);
    connect(Button2, &QPushButton::clicked, this, &TCsvImportForm::importFile);

    LagacyCommThread->setObjectName(QStringLiteral("LagacyCommThread"));
    // The command callback does the work of each queued request; every answer, success or failure,
    // is routed back to finished.
    LagacyCommThread->setCommandCallback(&ImportCommands::execute);
    LagacyCommThread->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                           const QString& error, int exceptionId,
                                           const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
}

TCsvImportForm::~TCsvImportForm() = default;

void TCsvImportForm::chooseFile() {
    Prompter::FileRequest request;
    request.caption = QStringLiteral("Datei wählen");
    request.filter = QStringLiteral("Trennzeichen-Tabelle (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    // The current path is passed so the dialog starts at the previous choice. On cancel the
    // optional is empty and the field keeps its text.
    request.fileName = Edit1->text();
    if (const std::optional<QString> chosen = prompter().openFile(this, request))
        Edit1->setText(*chosen);
}

void TCsvImportForm::importFile() {
    const QString fileName = Edit1->text();
    // The empty name is checked first, so QFileInfo is never asked about an empty path; a
    // directory also fails isFile.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        AddException(0, {}, QStringLiteral("Datei wurde nicht gefunden"), kCaption, this);
        return;
    }
    QFile file(fileName);
    // Opening fails, for example, while another program holds the file. Qt's error text is
    // appended in brackets.
    if (!file.open(QIODevice::ReadOnly)) {
        AddException(0, {},
                     QStringLiteral("Datei konnte nicht geöffnet werden. Prüfen Sie, ob sie noch "
                                    "in Excel geöffnet ist. (") +
                         file.errorString() + QLatin1Char(')'),
                     kCaption, this);
        return;
    }
    const QString loading = QStringLiteral("Lade Meldedaten...");
    Showwaitdialog(loading);
    // The whole file is read in one go, and this wait dialog spans only the read.
    const QByteArray bytes = file.readAll();
    file.close();
    CloseWaitdialog(loading);

    const QString walking = QStringLiteral("Importiere Meldedaten.");
    Showwaitdialog(walking);
    // collect yields an error text, the counts of valid and faulty rows, and the request to send.
    CsvParticipantRows::Result rows = CsvParticipantRows::collect(bytes);
    CloseWaitdialog(walking);
    // A parse error ends the import before any count is looked at.
    if (!rows.error.isEmpty()) {
        AddException(0, {}, rows.error, QStringLiteral("CSV lesen"), this);
        return;
    }
    // With no valid row the warning reports only the faulty count. For example, 5 faulty rows give
    // "5 Zeilen geladen", and nothing is sent.
    if (rows.valid == 0) {
        prompter().showMessage(
            this, kCaption,
            QStringLiteral("%1 Zeilen geladen. Keine gültigen Datensätze gefunden. Import wird "
                           "abgebrochen.")
                .arg(rows.faulty),
            Prompter::Kind::Warning);
        return;
    }
    // With faulty rows the question gives the total and the faulty count: 40 valid and 3 faulty
    // read as 43 loaded, 3 of them faulty. Without faulty rows it gives only the valid count.
    const QString question =
        rows.faulty == 0
            ? QStringLiteral(
                  "Es wurden insgesamt %1 gültige Datensätze geladen. Sollen diese nun "
                  "in die aktuelle Veranstaltung importiert werden?")
                  .arg(rows.valid)
            : QStringLiteral(
                  "Es wurden insgesamt %1 Datensätze geladen, davon waren %2 "
                  "fehlerhaft und werden nicht importiert. Trotzdem in aktuelle "
                  "Veranstaltung importieren?")
                  .arg(rows.valid + rows.faulty)
                  .arg(rows.faulty);
    if (!prompter().askYesNo(this, QStringLiteral("Importieren"), question))
        return;
    // This wait dialog stays open until finished closes it when the server answers.
    Showwaitdialog(kSaving);
    LagacyCommThread->AddRequest(std::move(rows.request), tm_readwrite);
    // The field is cleared and the window closed right after queuing, before the server answers. A
    // failure reported later by finished leaves no file chosen, so the user must pick it again.
    Edit1->clear();
    close();
}

void TCsvImportForm::finished(std::unique_ptr<TCommResponse>, const QString& error, int exceptionId,
                              const QStringList& parameters, quint32) {
    // Runs for every answer, and the wait dialog from importFile is closed before the error is
    // checked.
    CloseWaitdialog(kSaving);
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error, QStringLiteral("Portalis-Import in Datenbank"),
                     this);
        return;
    }
    // Only a successful answer reaches the shared end of a participant import.
    finishParticipantImport();
}

}  // namespace plj::client
