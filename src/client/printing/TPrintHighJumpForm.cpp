/*
 * A window for building a list of heights or target distances for one discipline, storing it with
 * the discipline on the server and, when the opener supplies a callback, printing with it.
 * openForDiscipline sets the discipline and starts a load. Loads and saves are queued on the
 * communication thread, whose command callback calls the data retrieval or competition management
 * service. Its finish handler updates the working list list_ and the stored copy stored_. The list
 * can also be written to and read from local .hls files. Printing calls the opener's callback,
 * after a save if the user asks for one.
 */
#include "client/printing/TPrintHighJumpForm.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/platform/DataFolder.h"
#include "client/platform/Prompter.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {
namespace {

// Registers the window's factory when the program starts; the variable only serves to run the
// call.
const bool registered = WindowRegistry::registerFactory(
    {roles::PrintHighJumpForm, 100, [] { return std::make_unique<TPrintHighJumpForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The UI-info key under which the list is stored per discipline on the server.
const QString kKey = QStringLiteral("Disciplin_HeightList");
const QString kFileFilter = QStringLiteral("Höhenliste (*.hls)");

// Load asks for the discipline's stored text; Save sends value as the new text.
struct THeightListRequest : TCommRequest {
    enum Kind { Load, Save } kind = Load;
    int disciplineId = 0;
    QString value;
};

// Echoes the request's kind and discipline, so that finished can drop answers for a discipline the
// window has left. value holds the loaded text for a load and the sent text for a save.
struct THeightListResponse : TCommResponse {
    THeightListRequest::Kind kind = THeightListRequest::Load;
    int disciplineId = 0;
    QString value;
};

}  // namespace

// Builds the form with 60 as the first value and 10 as the step, wires each button to its handler
// and installs the communication thread's callbacks.
TPrintHighJumpForm::TPrintHighJumpForm(QWidget* parent)
    : TPLJForm(parent),
      valueLabel_(new QLabel(QStringLiteral("Höhe:"), this)),
      valueEdit_(new QLineEdit(QStringLiteral("60"), this)),
      stepEdit_(new QLineEdit(QStringLiteral("10"), this)),
      listBox_(new QListWidget(this)),
      insertButton_(new QPushButton(QStringLiteral("Einfügen"), this)),
      removeButton_(new QPushButton(QStringLiteral("Entfernen"), this)),
      removeAllButton_(new QPushButton(QStringLiteral("Alle Höhen entfernen"), this)),
      saveFileButton_(new QPushButton(QStringLiteral("Höhen in Datei speichern"), this)),
      loadFileButton_(new QPushButton(QStringLiteral("Höhen aus Datei laden"), this)),
      saveButton_(new QPushButton(QStringLiteral("Speichern"), this)),
      printButton_(new QPushButton(QStringLiteral("Drucken"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::PrintHighJumpForm.name());
    // The caption for heights stands until openForDiscipline sets the one for the actual format.
    setWindowTitle(HeightList::caption(ResultFormat::Heights));
    valueEdit_->setObjectName(QStringLiteral("ValueEdit"));
    stepEdit_->setObjectName(QStringLiteral("StepEdit"));
    listBox_->setObjectName(QStringLiteral("ListBox1"));
    valueLabel_->setBuddy(valueEdit_);

    auto* inputs = new QGridLayout;
    inputs->addWidget(valueLabel_, 0, 0);
    inputs->addWidget(valueEdit_, 0, 1);
    auto* stepLabel = new QLabel(QStringLiteral("Schrittweite:"), this);
    stepLabel->setBuddy(stepEdit_);
    inputs->addWidget(stepLabel, 1, 0);
    inputs->addWidget(stepEdit_, 1, 1);
    inputs->addWidget(insertButton_, 0, 2);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {removeButton_, removeAllButton_, saveFileButton_, loadFileButton_})
        side->addWidget(button);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(listBox_, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(saveButton_);
    bottom->addWidget(printButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(420, 400);

    connect(insertButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::insertValue);
    // Pressing Return in the value field inserts just like the button.
    connect(valueEdit_, &QLineEdit::returnPressed, this, &TPrintHighJumpForm::insertValue);
    connect(removeButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::removeSelected);
    connect(removeAllButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::removeAll);
    connect(saveFileButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::saveToFile);
    connect(loadFileButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::loadFromFile);
    connect(saveButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::saveToDiscipline);
    connect(printButton_, &QPushButton::clicked, this, &TPrintHighJumpForm::printList);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Only THeightListRequest objects are queued on this thread, which the static_cast depends on.
    // The response is created before anything else, so even a call that makes no service request
    // returns an echo of the request.
    CommunicationThread1->setCommandCallback(
        [](plj::ws::HttpTransport* httprio, const TCommRequest* request,
           std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
            const auto& req = static_cast<const THeightListRequest&>(*request);
            auto* resp = new THeightListResponse;
            response.reset(resp);
            resp->kind = req.kind;
            resp->disciplineId = req.disciplineId;
            resp->value = req.value;
            // Without a thread no service is called, and the echo goes back unchanged.
            if (curThread == nullptr)
                return;
            TCompetitionUrlHolder& urls = TCompetitionUrlHolder::instance();
            if (req.kind == THeightListRequest::Load) {
                const auto drs =
                    plj::ws::GetDataRetrievalPortType(false, urls.getFullUrl(DRS), httprio);
                // A load replaces the echoed value with the text stored on the server.
                resp->value = drs->getUiInfo(kKey, req.disciplineId).Value;
            } else {
                const auto cms =
                    plj::ws::GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio);
                // A save keeps the sent text in the response, which finished then records as the
                // stored state.
                cms->setUiInfo(kKey, req.value, req.disciplineId, false);
            }
        });
    // Passes everything except the last argument on to finished.
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

// The starting folder of the .hls file dialogs.
QString TPrintHighJumpForm::templatesFolder() {
    return DataFolder::filePath(QStringLiteral("Templates"));
}

void TPrintHighJumpForm::openForDiscipline(int disciplineId, const QString& disciplineName,
                                           int resultFormat,
                                           std::function<void(const QList<int>&)> print) {
    const auto format = static_cast<ResultFormat>(resultFormat);
    // An empty caption marks a format this window cannot handle; the window then keeps its state
    // and does not open.
    if (HeightList::caption(format).isEmpty()) {
        const QString listWord = HeightList::word(format);
        prompter().showMessage(
            this, listWord + QStringLiteral("ndialog öffnen"),
            listWord + QStringLiteral("ndialog unterstützt nur Disziplinen mit Ergebnistyp Höhe "
                                      "oder Zielpunkte"),
            Prompter::Kind::Error);
        return;
    }
    // The state is replaced and both lists are cleared before showing, so nothing from a previous
    // discipline appears while the load runs.
    disciplineId_ = disciplineId;
    disciplineName_ = disciplineName;
    format_ = format;
    print_ = std::move(print);
    setWindowTitle(HeightList::caption(format_));
    valueLabel_->setText(format_ == ResultFormat::Heights ? QStringLiteral("Höhe:")
                                                          : QStringLiteral("Weite:"));
    removeAllButton_->setText(QStringLiteral("Alle ") + word() + QStringLiteral("n entfernen"));
    // Without a print callback the print button is hidden.
    printButton_->setVisible(bool(print_));
    list_.clear();
    stored_.clear();
    showList();
    show();
    // The load runs after show; its answer fills list_ and stored_ in finished.
    reloadData();
}

void TPrintHighJumpForm::reloadData() {
    // Id 0 means no discipline is open, so there is nothing to load.
    if (disciplineId_ == 0)
        return;
    auto request = std::make_unique<THeightListRequest>();
    request->kind = THeightListRequest::Load;
    request->disciplineId = disciplineId_;
    // A non-zero return from AddRequest disables the window until finished enables it again; a
    // zero return leaves it enabled.
    setEnabled(CommunicationThread1->AddRequest(std::move(request), tm_None) == 0);
}

void TPrintHighJumpForm::showList() {
    listBox_->clear();
    // removeSelected maps the selected row to values() by index, so the display texts must keep
    // the order of the values.
    listBox_->addItems(list_.displayTexts());
}

// The value must be a positive integer and the step a non-negative one. After adding, the field is
// set to value + step: 60 with step 10 leaves 70, and step 0 keeps 60.
void TPrintHighJumpForm::insertValue() {
    bool valueOk = false;
    bool stepOk = false;
    const int value = valueEdit_->text().trimmed().toInt(&valueOk);
    const int step = stepEdit_->text().trimmed().toInt(&stepOk);
    const QString caption = word() + QStringLiteral("nliste erstellen");
    if (!valueOk || value <= 0) {
        prompter().showMessage(this, caption, QStringLiteral("Ungültige ") + word(),
                               Prompter::Kind::Error);
        return;
    }
    if (!stepOk || step < 0) {
        prompter().showMessage(this, caption, QStringLiteral("Ungültige Schrittweite"),
                               Prompter::Kind::Error);
        return;
    }
    list_.add(value);
    showList();
    valueEdit_->setText(QString::number(value + step));
}

void TPrintHighJumpForm::removeSelected() {
    // currentRow is -1 when nothing is selected.
    const int row = listBox_->currentRow();
    if (row < 0 || row >= list_.values().size())
        return;
    list_.remove(list_.values()[row]);
    showList();
    // Keeps the selection on the same row or on the new last row. After the only entry is removed
    // this is -1, which clears the selection.
    listBox_->setCurrentRow(std::min(row, int(list_.values().size()) - 1));
}

void TPrintHighJumpForm::removeAll() {
    if (list_.isEmpty())
        return;
    // The user must confirm before every entry is dropped.
    if (!prompter().askYesNo(
            this, word() + QStringLiteral("n löschen"),
            QStringLiteral("Wirklich alle ") + word() + QStringLiteral("n entfernen?")))
        return;
    // Only the local list is cleared; the discipline's stored list stays until the next save.
    list_.clear();
    showList();
}

void TPrintHighJumpForm::saveToFile() {
    Prompter::FileRequest request;
    request.caption = word() + QStringLiteral("n in Datei speichern");
    request.directory = templatesFolder();
    request.filter = kFileFilter;
    request.defaultSuffix = QStringLiteral("hls");
    const std::optional<QString> path = prompter().saveFile(this, request);
    if (!path)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file untouched.
    QSaveFile file(*path);
    const QByteArray data = list_.toFileText().toUtf8();
    // A short write or a failed commit is reported like a failed open, with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        prompter().showMessage(
            this, request.caption,
            QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                .arg(QDir::toNativeSeparators(*path), file.errorString()),
            Prompter::Kind::Error);
    }
}

void TPrintHighJumpForm::loadFromFile() {
    const QString caption = word() + QStringLiteral("n aus Datei laden");
    // The user is asked only when there are entries to lose.
    if (!list_.isEmpty() && !prompter().askYesNo(this, caption,
                                                 QStringLiteral("Laden löscht die bisherigen ") +
                                                     word() + QStringLiteral("n. Fortfahren?")))
        return;
    Prompter::FileRequest request;
    request.caption = caption;
    request.directory = templatesFolder();
    request.filter = kFileFilter;
    const std::optional<QString> path = prompter().openFile(this, request);
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter().showMessage(this, caption,
                               QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                   .arg(QDir::toNativeSeparators(*path), file.errorString()),
                               Prompter::Kind::Error);
        return;
    }
    // Read as UTF-8, the same encoding saveToFile writes.
    list_ = HeightList::fromFileText(QString::fromUtf8(file.readAll()));
    showList();
}

// Sends the list in its UI-info form; the answer sets stored_ in finished.
void TPrintHighJumpForm::saveToDiscipline() {
    if (disciplineId_ == 0)
        return;
    auto request = std::make_unique<THeightListRequest>();
    request->kind = THeightListRequest::Save;
    request->disciplineId = disciplineId_;
    request->value = list_.toUiInfo();
    setEnabled(CommunicationThread1->AddRequest(std::move(request), tm_None) == 0);
}

// With unsaved changes, Cancel stops, Yes saves first and prints once the save's answer arrives,
// and No prints the unsaved list at once.
void TPrintHighJumpForm::printList() {
    if (!print_)
        return;
    if (hasUnsavedChanges()) {
        const Prompter::Answer answer = prompter().askYesNoCancel(
            this, word() + QStringLiteral("n speichern"),
            QStringLiteral("Sollen die geänderten ") + word() +
                QStringLiteral("n der Disziplin vorher gespeichert werden?"));
        if (answer == Prompter::Answer::Cancel)
            return;
        if (answer == Prompter::Answer::Yes) {
            // The next finished call reads and resets the flag.
            printAfterSave_ = true;
            saveToDiscipline();
            return;
        }
    }
    print_(list_.values());
}

void TPrintHighJumpForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters) {
    // Every answer, failed ones included, enables the window again.
    setEnabled(true);
    const auto* answer = dynamic_cast<const THeightListResponse*>(response.get());
    // The flag is taken and reset before any check, so a failed save leaves no print pending for a
    // later answer.
    const bool printNow = printAfterSave_;
    printAfterSave_ = false;
    // Errors are reported under the list's caption, or as a communication error when the response
    // is not a THeightListResponse.
    if (!error.isEmpty() || answer == nullptr) {
        AddException(exceptionId, parameters, error,
                     answer == nullptr ? QStringLiteral("Kommunikationsfehler")
                                       : HeightList::caption(format_),
                     this);
        return;
    }
    if (answer->disciplineId != disciplineId_)
        return;  // the window moved on to another discipline meanwhile
    // A load sets both the working list and the stored copy, so afterwards they match.
    if (answer->kind == THeightListRequest::Load) {
        list_ = HeightList::fromUiInfo(answer->value);
        stored_ = list_;
        showList();
        return;
    }
    // A save records the sent text as stored and leaves list_ as the user has it.
    stored_ = HeightList::fromUiInfo(answer->value);
    // Printing that waited for a save happens only here, after a successful answer.
    if (printNow && print_)
        print_(list_.values());
}

}  // namespace plj::client
