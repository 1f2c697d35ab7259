/*
 * Reserves a number of blank athlete barcodes for the current competition on the server and writes
 * the returned ID range to a CSV file. generate checks the count, asks for a file name and queues
 * a request on the communication thread. The command callback makes the web-service call and fills
 * a response carrying the range and the file name. finished then writes the file, optionally opens
 * it, and closes the window. The button stays disabled from a queued request until finished runs.
 */
#include "client/results/TBlankoBarcodeForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/platform/Prompter.h"
#include "client/platform/ShellOpener.h"
#include "client/results/BlankBarcodeList.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/DataAquisitionPortType.h"

namespace plj::client {

namespace {

const bool registered = WindowRegistry::registerFactory(
    {roles::BlankoBarcodeForm, 100, [] { return std::make_unique<TBlankoBarcodeForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCountCaption = QStringLiteral("Barcodes erzeugen");
const QString kWriteCaption = QStringLiteral("Barcodeliste erzeugen");

// Carries everything the worker needs; the file name only passes through to the response, so
// finished knows where to write.
struct TBlankoBarcodeRequest : TCommRequest {
    int competitionId = 0;
    int count = 0;
    QString fileName;
};

struct TBlankoBarcodeResponse : TCommResponse {
    QString fileName;
    int startId = 0;
    // With no Range in the answer, these defaults put the end (-1) below the start (0), and
    // finished passes them on as they are.
    int endId = -1;
};

}  // namespace

TBlankoBarcodeForm::TBlankoBarcodeForm(QWidget* parent)
    : TPLJForm(parent),
      Edit1(new QLineEdit(QStringLiteral("100"), this)),
      CheckBox1(new QCheckBox(QStringLiteral("csv nach Erstellen anzeigen"), this)),
      Button1(new QPushButton(QStringLiteral("Barcodes als csv generieren"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::BlankoBarcodeForm.name());
    setWindowTitle(QStringLiteral("Blanko Barcodes erstellen"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The length limit and the digits-only validator cap the count at 999999, so toInt cannot
    // overflow; empty text is still possible and is handled in generate.
    Edit1->setMaxLength(6);
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Button1->setObjectName(QStringLiteral("Button1"));
    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));

    auto* label = new QLabel(QStringLiteral("Anzahl zu reservierender Barcodes: "), this);
    label->setBuddy(Edit1);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(label);
    countRow->addWidget(Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(countRow);
    layout->addWidget(CheckBox1);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    connect(Button1, &QPushButton::clicked, this, &TBlankoBarcodeForm::generate);

    CommunicationThread1->setCommandCallback(
        [](plj::ws::HttpTransport* httprio, const TCommRequest* request,
           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
            // CommunicationThread1 is private, and generate is the only place that adds a request,
            // so each request is a TBlankoBarcodeRequest.
            const auto& req = static_cast<const TBlankoBarcodeRequest&>(*request);
            auto* resp = new TBlankoBarcodeResponse;
            // The response is installed and its file name copied before any return or throw, so
            // the outcome carries an object of the expected type.
            response.reset(resp);
            resp->fileName = req.fileName;
            // Without a thread, the callback returns the default range without a server call.
            if (curThread == nullptr) {
                return;
            }
            if (req.competitionId == 0) {
                getCompetitionId(true);  // throws "Keine Veranstaltung geladen"
            }
            const auto das = plj::ws::GetDataAquisitionPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(DAS), httprio);
            const plj::ws::allocateBlancAthleteBarcodeResponse answer =
                das->allocateBlancAthleteBarcode(req.competitionId, req.count);
            // A missing Range leaves the defaults unchanged.
            if (answer.Range) {
                resp->startId = answer.Range->startID;
                resp->endId = answer.Range->endID;
            }
        });
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

void TBlankoBarcodeForm::generate() {
    bool ok = false;
    // Empty text sets ok to false; zero passes toInt but is refused by the count check.
    const int count = Edit1->text().trimmed().toInt(&ok);
    if (!ok || count <= 0) {
        prompter().showMessage(this, kCountCaption,
                               QStringLiteral("Anzahl der Barcodes muss eine Zahl größer 0 sein"),
                               Prompter::Kind::Error);
        return;
    }
    Prompter::FileRequest fileRequest;
    fileRequest.caption = QStringLiteral("Speichern unter");
    fileRequest.fileName = QStringLiteral("Barcodes.csv");
    fileRequest.filter = QStringLiteral("csv-Dateien (*.csv)");
    fileRequest.defaultSuffix = QStringLiteral("csv");
    const std::optional<QString> fileName = prompter().saveFile(this, fileRequest);
    if (!fileName) {
        return;
    }
    auto request = std::make_unique<TBlankoBarcodeRequest>();
    // The competition ID is read here at request time; the callback takes it from the request and
    // does not read it again.
    request->competitionId = CurrentCompetition::instance().id();
    request->count = count;
    request->fileName = *fileName;
    // A nonzero result is treated as queued; only then is the button disabled, so a refused
    // request leaves the form usable.
    if (CommunicationThread1->AddRequest(std::move(request), tm_readwrite) != 0) {
        Button1->setEnabled(false);
    }
}

void TBlankoBarcodeForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters) {
    // Re-enabled first, so every path below leaves the button usable.
    Button1->setEnabled(true);
    const auto* answer = dynamic_cast<const TBlankoBarcodeResponse*>(response.get());
    if (!error.isEmpty() || answer == nullptr) {
        // A missing or foreign response is reported as a communication error; otherwise the
        // server's error is shown under the count caption.
        AddException(exceptionId, parameters, error,
                     answer == nullptr ? QStringLiteral("Kommunikationsfehler") : kCountCaption,
                     this);
        return;
    }
    // On a write failure the window stays open with its inputs.
    if (!writeBarcodeListCsv(answer->fileName, answer->startId, answer->endId)) {
        prompter().showMessage(this, kWriteCaption,
                               QStringLiteral("Fehler beim Schreiben der Datei. Ggf. ist die "
                                              "Datei in einem anderen Programm geöffnet."),
                               Prompter::Kind::Error);
        return;
    }
    if (CheckBox1->isChecked()) {
        shellOpener().openFile(answer->fileName);
    }
    // The window closes only after the file has been written.
    close();
}

}  // namespace plj::client
