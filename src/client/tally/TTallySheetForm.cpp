/*
 * Lets the user type per-zone tally counts for one participant's attempt in a points discipline,
 * shows their sum and stores it through a background request. ShowTallyDialog opens a sheet by ids
 * and ShowTallyBarcodeDialog by barcodes; both reset the selection and call reloadData, whose Load
 * answer reaches loaded through finished and fills the boxes and the grid. changeCheck compares
 * the typed counts with loadedText_ to keep the dirty flag, Store button and total colour in step.
 * storeResult sends a Store request, and stored makes the current counts the new baseline.
 * filling_ marks changes made by code, so their signals are ignored.
 */
#include "client/tally/TTallySheetForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMutex>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "client/backend/TCommunicationThread.h"
#include "client/platform/Prompter.h"
#include "client/printing/PrintSession.h"
#include "client/printing/TallySheetPrint.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeTexts.h"
#include "client/results/DeferredBarcode.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/tally/TallyList.h"
#include "client/tally/TallySheetCommands.h"

namespace plj::client {

namespace {

// Made before result entry (order 100), so that its "T" callback comes first in the chain.
const bool registered = WindowRegistry::registerFactory(
    {roles::TallySheetForm, 99, [] { return std::make_unique<TTallySheetForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kCaption = QStringLiteral("Strichlistenerfassung");
// kPart names this window's part for setDirtyData and resetDirtyData.
const QString kPart = QStringLiteral("Tally");
const QString kProtocolCaption = QStringLiteral("Strichlistenprotokoll drucken");
const QString kStoreCaption = QStringLiteral("Ergebnis übernehmen");
// One text serves as the close, reload and check question and as the prompt of askToDropChanges.
const QString kUnsaved = QStringLiteral(
    "Es sind noch ungespeicherte Änderungen in der Strichlistenerfassung. Diese gehen beim "
    "Fortfahren verloren. Fortfahren?");
const QString kInvalidTotal = QStringLiteral("Ungültige Dateneingabe. Bitte korrigieren.");
// The grid's columns: the read-only zone caption and the editable count.
enum Column { CaptionColumn, CountColumn };

// Caption for the error dialog of a failed request; Load and any other kind fall back to the
// loading caption.
QString captionOf(int kind) {
    switch (kind) {
        case TTallySheetRequest::LoadAndPrint:
            return kProtocolCaption;
        case TTallySheetRequest::Store:
            return kStoreCaption;
        default:
            return QStringLiteral("Strichlisteneingabe laden");
    }
}

// The scanner chain calls from the scanner's thread: it reaches the window only through this
// guarded pointer.
QMutex gFormMutex;
// Set by the newest constructed form and cleared only by that form's destructor, both under
// gFormMutex, the same lock the scanner callback takes before using it.
TTallySheetForm* gForm = nullptr;

// call_once adds the callback a single time however many forms are built; while no form is set,
// the callback returns false and leaves the barcode unclaimed.
void registerTallyBarcodes() {
    static std::once_flag once;
    std::call_once(once, [] {
        barcodeCallbacks().AddBarcodeCallback([](const QString& text) {
            QMutexLocker lock(&gFormMutex);
            return gForm != nullptr && gForm->acceptsBarcode(text);
        });
    });
}

}  // namespace

// All widgets are children of the form, so Qt destroys them with it; the grid has one row per zone
// (TallyList::kZones) and two columns.
TTallySheetForm::TTallySheetForm(QWidget* parent)
    : TPLJForm(parent),
      DisciplineLabel(new QLabel(QStringLiteral("Disziplin: -"), this)),
      AttemptBox(new QComboBox(this)),
      ParticipantBox(new QComboBox(this)),
      Grid(new QTableWidget(TallyList::kZones, 2, this)),
      TotalLabel(new QLabel(this)),
      StoreButton(new QPushButton(kStoreCaption, this)),
      ProtocolAction(new QAction(QStringLiteral("Protokoll für Strichliste (Strg+P)"), this)),
      CommunicationThread1(new TCommunicationThread(this)),
      barcode_(new DeferredBarcode([this](const QString& text) { decodeBarcode(text); }, this)) {
    setObjectName(roles::TallySheetForm.name());
    setWindowTitle(kCaption);
    // The base class's prompts for closing, reloading and checking with unsaved counts all use the
    // same text.
    closeMessage = kUnsaved;
    reloadMessage = kUnsaved;
    checkMessage = kUnsaved;
    DisciplineLabel->setObjectName(QStringLiteral("DisciplineLabel"));
    AttemptBox->setObjectName(QStringLiteral("AttemptBox"));
    ParticipantBox->setObjectName(QStringLiteral("ParticipantBox"));
    Grid->setObjectName(QStringLiteral("Grid"));
    TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
    StoreButton->setObjectName(QStringLiteral("StoreButton"));

    auto* menuBar = new QMenuBar(this);
    menuBar->addMenu(QStringLiteral("Drucken"))->addAction(ProtocolAction);
    ProtocolAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // WindowShortcut lets Ctrl+P fire from any widget of this window.
    ProtocolAction->setShortcutContext(Qt::WindowShortcut);
    addAction(ProtocolAction);
    connect(ProtocolAction, &QAction::triggered, this, &TTallySheetForm::printProtocol);

    Grid->setHorizontalHeaderLabels({QStringLiteral("Zone"), QStringLiteral("Anzahl pro Zone")});
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(CaptionColumn, 80);
    Grid->setColumnWidth(CountColumn, 100);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens a count's editor as soon as its cell becomes current, which loaded and
    // enterPressed rely on to put the cursor straight into a count.
    Grid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    for (int row = 0; row < TallyList::kZones; ++row) {
        auto* caption = new QTableWidgetItem(QStringLiteral("Zone %1 Pkt").arg(row + 1));
        // Captions carry only the enabled flag, so they can be neither selected nor edited.
        caption->setFlags(Qt::ItemIsEnabled);
        Grid->setItem(row, CaptionColumn, caption);
        Grid->setItem(row, CountColumn, new QTableWidgetItem);
    }
    Grid->installEventFilter(this);
    // Changes made while filling_ is set come from code, not from typing, and must not mark the
    // sheet dirty.
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != CountColumn)
            return;
        refreshTotalSum();
        changeCheck();
    });

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Versuch:"), AttemptBox);
    boxes->addRow(QStringLiteral("Teilnehmer:"), ParticipantBox);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(DisciplineLabel);
    layout->addLayout(boxes);
    layout->addWidget(Grid, 1);
    layout->addWidget(TotalLabel);
    layout->addWidget(StoreButton);
    resize(320, 560);

    // currentIndexChanged also fires on clear, addItem and setCurrentIndex called from code; the
    // slots ignore those calls while filling_ is set.
    connect(AttemptBox, &QComboBox::currentIndexChanged, this, &TTallySheetForm::attemptChosen);
    connect(ParticipantBox, &QComboBox::currentIndexChanged, this,
            &TTallySheetForm::participantChosen);
    connect(StoreButton, &QPushButton::clicked, this, &TTallySheetForm::storeResult);

    CommunicationThread1->setCommandCallback(&TallySheetCommands::execute);
    // Answers arrive through finished; the last callback argument is not used here.
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    clearView();

    {
        // The pointer is published before the barcode callback is added, so the very first
        // callback can already find the form.
        QMutexLocker lock(&gFormMutex);
        gForm = this;
    }
    registerTallyBarcodes();
}

// Clears the pointer only if this form is the one published, so a newer form stays reachable.
TTallySheetForm::~TTallySheetForm() {
    QMutexLocker lock(&gFormMutex);
    if (gForm == this)
        gForm = nullptr;
}

// Asks before dropping typed counts only when a different sheet is requested; reopening the same
// discipline, participant and attempt reloads directly. Clearing the barcodes and version makes
// the load go by id.
void TTallySheetForm::ShowTallyDialog(int disciplineId, int participantId, int attempt) {
    // Typed counts of another sheet are not dropped without asking.
    if (isVisible() && changed_ &&
        (disciplineId != disciplineId_ || participantId != participantId_ || attempt != attempt_) &&
        !askToDropChanges())
        return;
    hide();
    disciplineId_ = disciplineId;
    participantId_ = participantId;
    attempt_ = attempt;
    version_ = kUnknownVersion;
    disciplineBarcode_ = 0;
    participantBarcode_ = 0;
    show();
    reloadData();
}

// Opens a sheet by barcode: the ids are cleared, and loaded fills them in from the answer. Unlike
// ShowTallyDialog, it asks whenever there are unsaved counts.
void TTallySheetForm::ShowTallyBarcodeDialog(int disciplineBarcode, int participantBarcode,
                                             int version, int attempt) {
    if (isVisible() && changed_ && !askToDropChanges())
        return;
    hide();
    disciplineId_ = 0;
    participantId_ = 0;
    attempt_ = attempt;
    version_ = version;
    disciplineBarcode_ = disciplineBarcode;
    participantBarcode_ = participantBarcode;
    show();
    reloadData();
}

// True means the user chose to continue and drop the counts.
bool TTallySheetForm::askToDropChanges() {
    return prompter().askYesNo(this, QStringLiteral("Fortfahren?"), kUnsaved);
}

void TTallySheetForm::showGrid(bool visible) {
    Grid->setVisible(visible);
    TotalLabel->setVisible(visible);
    ProtocolAction->setEnabled(visible);
    // Showing the grid leaves the Store button to changeCheck; hiding it always disables storing.
    if (!visible)
        StoreButton->setEnabled(false);
}

void TTallySheetForm::clearView() {
    showGrid(false);
    AttemptBox->setEnabled(false);
    ParticipantBox->setEnabled(false);
    StoreButton->setEnabled(false);
    DisciplineLabel->setText(QStringLiteral("Disziplin: -"));
}

void TTallySheetForm::reloadData() {
    clearView();
    // With neither a discipline id nor a discipline barcode there is nothing to load, and the view
    // stays empty.
    if (disciplineId_ == 0 && disciplineBarcode_ == 0)
        return;
    send(TTallySheetRequest::Load);
}

void TTallySheetForm::unload() {
    disciplineId_ = 0;
    participantId_ = 0;
    attempt_ = 0;
    disciplineBarcode_ = 0;
    participantBarcode_ = 0;
    discipline_.reset();
    participants_.clear();
    stored_.reset();
    // The boxes are cleared under filling_ so their index signals neither ask about changes nor
    // reload; setTallyList with an empty text then empties the counts and resets the dirty state.
    filling_ = true;
    AttemptBox->clear();
    ParticipantBox->clear();
    filling_ = false;
    setTallyList({});
    clearView();
    hide();
}

void TTallySheetForm::send(int kind) {
    auto request = std::make_unique<TTallySheetRequest>();
    request->kind = kind;
    request->disciplineId = disciplineId_;
    request->disciplineBarcode = disciplineBarcode_;
    request->participantBarcode = participantBarcode_;
    request->participantId = participantId_;
    request->team = team_;
    request->attempt = attempt_;
    // Only a Store request carries the counts, as their total and their text, and only it asks for
    // a read-write transaction.
    if (kind == TTallySheetRequest::Store) {
        request->total = TallyList::total(counts());
        request->tallyText = TallyList::text(counts());
    }
    // pending_ is raised only when AddRequest returns non-zero, while finished lowers it for every
    // answer.
    if (CommunicationThread1->AddRequest(
            std::move(request), kind == TTallySheetRequest::Store ? tm_readwrite : tm_readonly) !=
        0)
        ++pending_;
}

void TTallySheetForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                               int exceptionId, const QStringList& parameters) {
    --pending_;
    const auto* answer = dynamic_cast<const TTallySheetResponse*>(response.get());
    // An answer of another type gets the generic communication-error caption.
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    // An error with a typed answer is shown under the caption of the failed kind. After a failed
    // Store, changeCheck enables again the button that storeResult disabled, as long as the counts
    // still differ from loadedText_.
    if (!error.isEmpty()) {
        AddException(exceptionId, parameters, error, captionOf(answer->kind), this);
        // The counts stay; storing may be tried again.
        if (answer->kind == TTallySheetRequest::Store)
            changeCheck();
        return;
    }
    if (answer->kind == TTallySheetRequest::Store)
        stored(*answer);
    else
        loaded(*answer);
}

void TTallySheetForm::loaded(const TTallySheetResponse& answer) {
    // A sheet loaded by barcode takes its ids from the answer and drops the barcodes, so later
    // reloads, stores and box changes go by id.
    if (disciplineBarcode_ != 0) {
        disciplineId_ = answer.discipline ? answer.discipline->DisciplinID : 0;
        participantId_ = answer.participantId;
        disciplineBarcode_ = 0;
        participantBarcode_ = 0;
    }
    filling_ = true;
    AttemptBox->clear();
    ParticipantBox->clear();
    filling_ = false;
    participants_.clear();
    discipline_.reset();
    // stored_ is taken before the checks below, so it is set even when the discipline is not
    // shown.
    stored_ = answer.stored;
    if (!answer.discipline)
        return;
    TDisciplineInfo info = TDisciplineInfo::fromDisciplin(*answer.discipline);
    info.resultFormat = uiInfoStringToResultFormat(answer.resultFormat);
    // Only points disciplines whose results are assigned by athlete or team get a sheet. Any other
    // discipline leaves the view cleared and discipline_ empty, and the return also skips printing
    // for LoadAndPrint.
    if (info.resultAssignment != ws::ResultAssignmentType::byAthleteOrTeam ||
        info.resultFormat != ResultFormat::Points)
        return;
    discipline_ = info;
    DisciplineLabel->setText(QStringLiteral("Disziplin: ") + info.fullName);
    team_ = info.team;

    filling_ = true;
    for (int attempt = 1; attempt <= info.resultsPerRow; ++attempt)
        AttemptBox->addItem(QString::number(attempt));
    AttemptBox->setEnabled(info.resultsPerRow >= 1);
    // Attempt 0 becomes the first attempt, and one beyond the discipline's attempts becomes 0,
    // giving index -1 and no selection. Example: with 3 attempts, attempt 5 gives 0 and the grid
    // stays hidden; with 0 attempts, 0 becomes 1 and then 0 again.
    if (attempt_ == 0)
        attempt_ = 1;
    if (attempt_ > info.resultsPerRow)
        attempt_ = 0;
    AttemptBox->setCurrentIndex(attempt_ - 1);

    participants_ = tallyParticipants(answer.participants);
    int current = -1;
    for (qsizetype i = 0; i < participants_.size(); ++i) {
        ParticipantBox->addItem(participants_[i].caption, participants_[i].id);
        if (participants_[i].id == participantId_)
            current = int(i);
    }
    ParticipantBox->setEnabled(!participants_.isEmpty());
    // A participant id not in the list is dropped, which leaves no current item.
    if (current < 0)
        participantId_ = 0;
    ParticipantBox->setCurrentIndex(current);
    // These are the indices that attemptChosen and participantChosen go back to when the user
    // keeps the unsaved counts.
    previousAttemptIndex_ = AttemptBox->currentIndex();
    previousParticipantIndex_ = current;
    filling_ = false;

    setTallyList(answer.tallyText);
    // The grid opens only when both an attempt and a participant are chosen.
    if (attempt_ != 0 && participantId_ != 0) {
        showGrid(true);
        Grid->setFocus();
        // Becoming current opens the count's editor.
        Grid->setCurrentCell(-1, -1);
        // Clearing the current cell first makes row 0 a change even if it was already current, so
        // the editor opens every time.
        Grid->setCurrentCell(0, CountColumn);
    }
    if (answer.kind == TTallySheetRequest::LoadAndPrint)
        printLoadedProtocol();
}

QStringList TTallySheetForm::counts() const {
    QStringList counts;
    for (int row = 0; row < TallyList::kZones; ++row) {
        const QTableWidgetItem* item = Grid->item(row, CountColumn);
        // A missing item reads as an empty count, so there is always one string per zone.
        counts << (item ? item->text() : QString());
    }
    return counts;
}

void TTallySheetForm::setTallyList(const QString& text) {
    // fields.value gives an empty string for zones beyond the parsed text, so a short or empty
    // text clears the remaining counts.
    const QStringList fields = TallyList::counts(text);
    filling_ = true;
    for (int row = 0; row < TallyList::kZones; ++row)
        Grid->item(row, CountColumn)->setText(fields.value(row));
    filling_ = false;
    // loadedText_ is built with TallyList::text, the same form that checkItemChanged compares, so
    // the formatting of the loaded text is never counted as a change.
    loadedText_ = TallyList::text(fields);
    refreshTotalSum();
    changed_ = false;
    changeCheck();
}

int TTallySheetForm::refreshTotalSum() {
    // The error text is set first and replaced only for a valid total; callers read a negative
    // total as the 1-based row of a bad count.
    TotalLabel->setText(kInvalidTotal);
    const int total = TallyList::total(counts());
    if (total >= 0)
        TotalLabel->setText(QStringLiteral("Berechnete Summe: %1").arg(total));
    return total;
}

// The part name is not used. Any count that TallyList::countOf rejects makes the sheet changed
// without comparing texts.
bool TTallySheetForm::checkItemChanged(const QString&) {
    const QStringList typed = counts();
    for (const QString& count : typed) {
        if (TallyList::countOf(count) < 0)
            return true;  // whatever it is, it is not what was loaded
    }
    return TallyList::text(typed) != loadedText_;
}

void TTallySheetForm::changeCheck() {
    changed_ = checkItemChanged(kPart);
    if (changed_)
        setDirtyData(kPart);
    else
        resetDirtyData(kPart);
    // Storing needs changed counts, a chosen participant and a visible grid; the total turns green
    // only when the counts match the loaded ones and a participant is chosen.
    const bool chosen = participantId_ != 0;
    StoreButton->setEnabled(changed_ && chosen && Grid->isVisibleTo(this));
    TotalLabel->setStyleSheet(changed_ || !chosen ? QString() : QStringLiteral("color: green"));
}

// Runs queued after Enter. Example of a bad count: a total of -3 means row 3, so the cursor goes
// to grid row 2 and the message names row 3.
void TTallySheetForm::enterPressed() {
    const int total = refreshTotalSum();
    if (total < 0) {
        const int row = -total;
        Grid->setCurrentCell(row - 1, CountColumn);
        prompter().showMessage(this, kCaption,
                               QStringLiteral("Ungültige Eingabe in Zeile %1. Nur nicht-negative "
                                              "ganzzahlige Werte oder leeres Feld zulässig.")
                                   .arg(row),
                               Prompter::Kind::Error);
        return;
    }
    // Before the last zone, Enter moves to the next count, whose editor then opens; with no
    // current row (-1) it goes to the first. At the last zone it offers to store.
    const int row = Grid->currentRow();
    if (row + 1 < TallyList::kZones) {
        Grid->setCurrentCell(row + 1, CountColumn);
        return;
    }
    if (prompter().askYesNo(this, QStringLiteral("Ergebnis für Teilnehmer übernehmen"),
                            QStringLiteral("Sollen die Ergebnisse für die Strichliste übernommen "
                                           "werden?")))
        storeResult();
}

void TTallySheetForm::storeResult() {
    // Unlike enterPressed, a bad count here only moves the cursor to it, without a message.
    const int total = refreshTotalSum();
    if (total < 0) {
        Grid->setCurrentCell(-total - 1, CountColumn);
        Grid->setFocus();
        return;
    }
    if (disciplineId_ == 0 || participantId_ == 0 || attempt_ == 0) {
        prompter().showMessage(
            this, kStoreCaption,
            QStringLiteral("Daten konnten nicht gespeichert werden, da Disziplin, Teilnehmer oder "
                           "Versuch keinen gültigen Wert besitzt. Aktualisieren Sie ggf. das "
                           "Fenster (F5)."),
            Prompter::Kind::Error);
        return;
    }
    // The button stays disabled until the answer comes, so the same counts are not sent twice;
    // finished or stored enables it again through changeCheck.
    StoreButton->setEnabled(false);
    send(TTallySheetRequest::Store);
}

void TTallySheetForm::stored(const TTallySheetResponse&) {
    // What was sent is now the stored state; counts typed meanwhile stay unsaved.
    loadedText_ = TallyList::text(counts());
    changeCheck();
    WindowRegistry& windows = WindowRegistry::instance();
    // The result windows reload without the unsaved-changes question, so they show the stored
    // value.
    windows.reloadIfVisible(roles::ResultDialog, false);
    windows.reloadIfVisible(roles::ResultCheckForm, false);
}

void TTallySheetForm::attemptChosen(int index) {
    if (filling_)
        return;
    // If the user keeps the counts, the previous attempt is put back under filling_, so the revert
    // does not run this slot again.
    if (changed_ && !askToDropChanges()) {
        filling_ = true;
        AttemptBox->setCurrentIndex(previousAttemptIndex_);
        filling_ = false;
        return;
    }
    previousAttemptIndex_ = index;
    // Index -1, from a cleared box, gives attempt 0.
    attempt_ = index + 1;
    selectionChanged();
}

void TTallySheetForm::participantChosen(int index) {
    if (filling_)
        return;
    if (changed_ && !askToDropChanges()) {
        filling_ = true;
        ParticipantBox->setCurrentIndex(previousParticipantIndex_);
        filling_ = false;
        return;
    }
    previousParticipantIndex_ = index;
    // The item's data is the participant id that loaded stored with the item.
    participantId_ = index >= 0 ? ParticipantBox->itemData(index).toInt() : 0;
    selectionChanged();
}

void TTallySheetForm::selectionChanged() {
    // Without both an attempt and a participant, the grid is hidden and nothing is requested.
    if (attempt_ == 0 || participantId_ == 0) {
        showGrid(false);
        return;
    }
    reloadData();
    WindowRegistry& windows = WindowRegistry::instance();
    // The result dialog follows the new selection only while it is shown, by team or by athlete as
    // the discipline requires.
    if (!windows.isShown(roles::ResultDialog))
        return;
    if (auto* entry = windows.as<IResultEntry>(roles::ResultDialog)) {
        if (team_)
            entry->goToTeam(disciplineId_, participantId_, false, false, std::nullopt, attempt_);
        else
            entry->goToAthlete(disciplineId_, participantId_, false, false, std::nullopt, false,
                               attempt_);
    }
}

// Called from the barcode callback with gFormMutex held, so it only tests the prefix and hands the
// text to barcode_, whose callback is decodeBarcode; returning true claims the barcode.
bool TTallySheetForm::acceptsBarcode(const QString& text) {
    if (!text.startsWith(kTallyBarcodePrefix))
        return false;
    barcode_->post(text);
    return true;
}

void TTallySheetForm::decodeBarcode(const QString& text) {
    const auto b = readTallyBarcode(text);
    // A rejected barcode shows its caption and message, and nothing else changes.
    if (!b) {
        prompter().showMessage(this, b.rejection.caption,
                               replaceLanguageString(b.rejection.message), Prompter::Kind::Error);
        return;
    }
    lastBarcode_ = text;
    // The result dialog is moved to the scanned athlete whether or not it is shown, and then the
    // sheet opens for the same barcodes.
    if (auto* entry = WindowRegistry::instance().as<IResultEntry>(roles::ResultDialog))
        entry->goToBarcodeAthlete(b.value->disciplineBarcode, b.value->participantBarcode, true,
                                  b.value->listVersion, b.value->attempt);
    ShowTallyBarcodeDialog(b.value->disciplineBarcode, b.value->participantBarcode,
                           b.value->listVersion, b.value->attempt);
}

void TTallySheetForm::printProtocol() {
    // Guards direct calls too: printing needs the grid to be shown, and showing the grid is what
    // enables the action.
    if (!ProtocolAction->isEnabled())
        return;
    if (changed_ && !askToDropChanges())
        return;
    // LoadAndPrint reloads the sheet and prints from loaded, so the protocol shows the stored
    // counts rather than typed ones.
    send(TTallySheetRequest::LoadAndPrint);
}

// A linear search by the chosen id; nullptr when no participant is chosen or it is not in the
// loaded list.
const TallyParticipant* TTallySheetForm::currentParticipant() const {
    for (const TallyParticipant& p : participants_) {
        if (p.id == participantId_)
            return &p;
    }
    return nullptr;
}

void TTallySheetForm::printLoadedProtocol() {
    // Each missing piece is reported as an exception under the protocol caption, and nothing is
    // printed.
    if (!discipline_) {
        AddException(0, {}, QStringLiteral("Keine Disziplin geladen"), kProtocolCaption, this);
        return;
    }
    const TallyParticipant* participant = currentParticipant();
    if (participant == nullptr) {
        AddException(0, {}, QStringLiteral("Kein Teilnehmer geladen"), kProtocolCaption, this);
        return;
    }
    if (attempt_ == 0) {
        AddException(0, {}, QStringLiteral("Kein Versuch geladen"), kProtocolCaption, this);
        return;
    }
    // The protocol takes the grid's counts and the stored result, the latter rounded halves to
    // even: 12.5 becomes 12 and 13.5 becomes 14.
    TallySheetPrint::Protocol protocol;
    protocol.discipline = *discipline_;
    protocol.squadText = participant->squadText;
    protocol.heatNo = participant->heatNo;
    protocol.counts = counts();
    // A negative total marks a bad count and is printed as 0.
    protocol.computedTotal = std::max(0, TallyList::total(protocol.counts));
    // Halves to even, as the stored value is shown elsewhere.
    protocol.storedPoints = stored_ ? int(std::nearbyint(stored_->DistanceInMeter)) : 0;
    protocol.participantName = participant->name;
    protocol.teamName = participant->teamName;
    protocol.attempt = attempt_;
    const SheetEvent event = SheetEvent::current();
    runPrint(
        this, TallySheetPrint::protocolJobTitle(*discipline_), false,
        [&](TPrintManager& manager) { TallySheetPrint::printProtocol(manager, protocol, event); });
}

bool TTallySheetForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter reaches the grid also from an open count editor, which leaves it to its parent;
    // the editor's delegate commits the count in a queued call, so the cursor moves after it.
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed here so the grid does not handle it itself; the zero-delay timer
            // queues enterPressed behind the editor's pending commit, so it reads the committed
            // count.
            QTimer::singleShot(0, this, &TTallySheetForm::enterPressed);
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

}  // namespace plj::client
