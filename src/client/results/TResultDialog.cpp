/*
 * Runs the result entry window of one discipline. It loads participants and results through a
 * communication thread, keeps them in a TResultCache that a ResultGridModel shows, and sends each
 * committed cell as a store request. Loads start from the goTo methods, the showAndLoad methods,
 * barcodes, and the discipline and heat boxes. All of them go through sendLoad, and their answers
 * reach finished, which sends store answers to stored and other answers to loaded. Stores wait in
 * stores_, so one is out at a time, and each answer or failure sends the next. pending_ counts
 * requests in flight.
 */
#include "client/results/TResultDialog.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <mutex>
#include <utility>

#include "client/backend/TCommunicationThread.h"
#include "client/platform/Prompter.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeTexts.h"
#include "client/results/ComparisonVersionBox.h"
#include "client/results/DeferredBarcode.h"
#include "client/results/ResultEntryCommands.h"
#include "client/results/ResultGridDelegate.h"
#include "client/results/ResultGridModel.h"
#include "client/results/ResultProtocolPrint.h"
#include "client/results/ResultText.h"
#include "client/shell/IBibOrderCapture.h"
#include "client/shell/IChooseBib.h"
#include "client/shell/IDisciplinListForm.h"
#include "client/shell/ITallySheet.h"
#include "client/shell/Language.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// The window is registered with the window registry to be created at start under the result dialog
// role.
const bool registered = WindowRegistry::registerFactory(
    {roles::ResultDialog, 100, [] { return std::make_unique<TResultDialog>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kStoreCaption = QStringLiteral("Leistung erfassen");
const QString kNoFormat = QStringLiteral("Kein gültiges Ergebnisformat");

// Gives the caption for messages about a request of the given kind; plain loads and unknown kinds
// fall to the default.
QString captionOf(int kind) {
    switch (kind) {
        case TResultRequest::LoadAndPrint:
            return QStringLiteral("Eingabeprotokoll drucken");
        case TResultRequest::GoToAthlete:
            return replaceLanguageString(QStringLiteral("%lcAth_pl% suchen"));
        case TResultRequest::GoToTeam:
            return replaceLanguageString(QStringLiteral("%lcTeam% suchen"));
        case TResultRequest::Store:
            return kStoreCaption;
        case TResultRequest::AddAthlete:
            return replaceLanguageString(QStringLiteral("%lcAth% hinzufügen"));
        default:
            return QStringLiteral("Ergebniseingabeliste laden");
    }
}

// The window of the program that takes scanned list barcodes. The scanner chain lives as long
// as the program and calls from the scanner's thread, so it reaches the window only through
// this guarded pointer.
QMutex gDialogMutex;
// gDialog is set at the end of the constructor and cleared in the destructor, both under
// gDialogMutex, so the scanner callback sees either a live window or null.
TResultDialog* gDialog = nullptr;

void registerListBarcodes() {
    static std::once_flag once;
    // The callback is added once per program, however many windows are built. Its result tells the
    // scanner chain whether the window took the barcode.
    std::call_once(once, [] {
        barcodeCallbacks().AddBarcodeCallback([](const QString& text) {
            QMutexLocker lock(&gDialogMutex);
            return gDialog != nullptr && gDialog->acceptsBarcode(text);
        });
    });
}

}  // namespace

TResultDialog::TResultDialog(QWidget* parent)
    : TPLJForm(parent),
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      grid_(new QTableView(this)),
      Label3(new QLabel(this)),
      Label4(new QLabel(this)),
      Label5(new QLabel(this)),
      Label6(new QLabel(this)),
      Label7(new QLabel(this)),
      comparison_(new ComparisonVersionBox(this)),
      RankButton(new QPushButton(QStringLiteral("Rangfolge erfassen"), this)),
      TallyButton(new QPushButton(QStringLiteral("Zonenstrichliste (F7)"), this)),
      PrintButton(
          new QPushButton(QStringLiteral("Protokoll für Lauf/Gruppe drucken (Strg+P)"), this)),
      tallyAction_(new QAction(QStringLiteral("Zonenstrichliste (F7)"), this)),
      PopupMenu1(new QMenu(this)),
      removeAction_(PopupMenu1->addAction(replaceLanguageString(
          QStringLiteral("%lcAth_akk%/%lcTeam_akk% von Disziplin abmelden")))),
      statusAction_(PopupMenu1->addAction(QStringLiteral("Warnmeldung anzeigen"))),
      CommunicationThread1(new TCommunicationThread(this)),
      model_(new ResultGridModel(&replaceLanguageString, this)),
      delegate_(new ResultGridDelegate(this)),
      listBarcode_(
          new DeferredBarcode([this](const QString& text) { decodeBarcode(text); }, this)) {
    setObjectName(roles::ResultDialog.name());
    setWindowTitle(QStringLiteral("Leistungen erfassen"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label7->setObjectName(QStringLiteral("Label7"));
    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));

    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->verticalHeader()->hide();
    Label6->setText(QStringLiteral("Leertaste oder \"+\" für nächste Spalte drücken."));
    const QString unsaved = QStringLiteral(
        "Es sind noch ungespeicherte Änderungen oder Warnungen in der Leistungserfassung dieser "
        "Disziplin.\r\nBitte ggf. auch andere Läufe/Gruppen der Disziplin prüfen. ");
    // The three prompts share the warning text and differ only in the closing question.
    closeMessage = unsaved + QStringLiteral("Fenster schließen?");
    reloadMessage = unsaved + QStringLiteral("Daten neu laden?");
    checkMessage = unsaved + QStringLiteral("Fortfahren?");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Disziplin:"), this), 0, 0);
    layout->addWidget(ComboBox1, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Lauf/Gruppe:"), this), 0, 2);
    layout->addWidget(ComboBox2, 0, 3);
    layout->addWidget(Label7, 0, 4);
    layout->addWidget(Label5, 1, 0, 1, 5);
    layout->addWidget(grid_, 2, 0, 1, 5);
    layout->addWidget(Label4, 3, 0, 1, 2);
    layout->addWidget(Label3, 3, 2, 1, 3);
    layout->addWidget(Label6, 4, 0, 1, 5);
    layout->addWidget(comparison_, 5, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RankButton);
    buttons->addWidget(TallyButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    addOtherWindowButtons(buttons);
    layout->addLayout(buttons, 6, 0, 1, 5);
    layout->setColumnStretch(1, 1);
    // Changing the comparison version in the box repaints through the model, without a reload.
    connect(comparison_, &ComparisonVersionBox::changed, model_,
            &ResultGridModel::setComparisonVersion);
    connect(RankButton, &QPushButton::clicked, this, &TResultDialog::captureRanking);
    connect(PrintButton, &QPushButton::clicked, this, &TResultDialog::printProtocol);
    // The main window's F7 triggers this action of a visible result entry.
    addAction(tallyAction_);
    connect(tallyAction_, &QAction::triggered, this, &TResultDialog::openTally);
    // The button only triggers the action, so F7 and the button share one path and one check in
    // openTally.
    connect(TallyButton, &QPushButton::clicked, tallyAction_, &QAction::trigger);
    // Taking a participant out of the discipline is the competition list window's work.
    connect(removeAction_, &QAction::triggered, this, &TResultDialog::removeCurrentParticipant);
    connect(statusAction_, &QAction::triggered, this, &TResultDialog::showCellStatus);
    addHistoryActions();
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The clicked cell becomes current before updatePopup, so the menu's enabled states refer to
    // that cell.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex at = grid_->indexAt(pos);
        if (!at.isValid())
            return;
        grid_->setCurrentIndex(at);
        updatePopup();
        PopupMenu1->popup(grid_->viewport()->mapToGlobal(pos));
    });
    // Only P is handled, and returning true marks the key as consumed.
    SubscribeForKeyCommand(this, [this](int key) {
        if (key != Qt::Key_P)
            return false;
        printProtocol();
        return true;
    });
    updateActions();
    resize(760, 520);

    connect(ComboBox1, &QComboBox::activated, this, &TResultDialog::disciplineChosen);
    // Picking a heat by hand resets the target row, so the cursor starts on that heat's first row.
    connect(ComboBox2, &QComboBox::activated, this, [this](int index) {
        targetRow_ = 0;
        chooseHeat(ComboBox2->itemData(index).toInt());
    });
    connect(delegate_, &ResultGridDelegate::commitRequested, this, &TResultDialog::commitCell);

    CommunicationThread1->setCommandCallback(&ResultEntryCommands::execute);
    // The communication thread reports every request here. Most answers go on to finished.
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        // A store that failed before it had an answer still frees the queue.
        if (requestId == storeRequest_ && !dynamic_cast<TResultResponse*>(response.get())) {
            storeRequest_ = 0;
            // A failed store is matched by its request id, since it has no store answer to carry
            // its kind.
            --pending_;
            AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"),
                         this);
            ResultStore next;
            if (stores_.finished(next))
                sendStore(next);
            return;
        }
        finished(std::move(response), error, exceptionId, parameters);
    });

    {
        QMutexLocker lock(&gDialogMutex);
        gDialog = this;
    }
    // The barcode callback is registered only after gDialog points to this window.
    registerListBarcodes();
    showGridState();
}

TResultDialog::~TResultDialog() {
    QMutexLocker lock(&gDialogMutex);
    if (gDialog == this)
        gDialog = nullptr;
    // The grid (a child, destroyed after the members) still paints its header while it is
    // hidden: it must not read the cache, which goes with the members.
    model_->setCache(nullptr, nullptr);
}

// Only texts starting with L or T are taken. The barcode is handed to listBarcode_, whose callback
// runs decodeBarcode, instead of being decoded here under the scanner's lock.
bool TResultDialog::acceptsBarcode(const QString& text) {
    if (!text.startsWith(QLatin1Char('L')) && !text.startsWith(QLatin1Char('T')))
        return false;
    listBarcode_->post(text);
    return true;
}

void TResultDialog::decodeBarcode(const QString& text) {
    // A tally sheet barcode goes to that participant and attempt. Any other barcode is read as a
    // list barcode naming a discipline, heat, row and list version.
    if (text.startsWith(kTallyBarcodePrefix)) {
        // A tally sheet names one participant's attempt.
        if (const auto b = readTallyBarcode(text)) {
            goToBarcodeAthlete(b.value->disciplineBarcode, b.value->participantBarcode, true,
                               b.value->listVersion, b.value->attempt);
        } else {
            prompter().showMessage(this, b.rejection.caption,
                                   replaceLanguageString(b.rejection.message),
                                   Prompter::Kind::Error);
        }
        return;
    }
    if (const auto b = readListBarcode(text)) {
        showAndLoadBarcodeDisciplin(b.value->disciplineBarcode, b.value->heatNo,
                                    b.value->rowToFocus(), b.value->listVersion);
    } else {
        prompter().showMessage(this, b.rejection.caption,
                               replaceLanguageString(b.rejection.message), Prompter::Kind::Error);
    }
}

// Besides reloading this window, the bib order and tally sheet windows reload too if they are
// visible.
void TResultDialog::reloadData() {
    sendLoad(TResultRequest::Load);
    WindowRegistry& windows = WindowRegistry::instance();
    windows.reloadIfVisible(roles::AquireBibOrderForm, false);
    windows.reloadIfVisible(roles::TallySheetForm, false);
}

void TResultDialog::reloadFromBibRanking() {
    grid_->clearSelection();
    sendLoad(TResultRequest::Load);
}

// An athlete id of 0 with a non-zero discipline barcode is the barcode form of the same request.
void TResultDialog::goToAthlete(int disciplineId, int athleteId, bool openRankCapture, bool show,
                                std::optional<int> version, bool offerToAdd, int attempt) {
    goTo(TResultRequest::GoToAthlete, disciplineId, 0, ResultEntryTarget{athleteId, 0, 0},
         openRankCapture, show, version, offerToAdd, attempt);
}

void TResultDialog::goToBarcodeAthlete(int disciplineBarcode, int athleteBarcode, bool show,
                                       std::optional<int> version, int attempt) {
    // A discipline id of 0 makes sendLoad send the barcode instead.
    goTo(TResultRequest::GoToAthlete, 0, disciplineBarcode, ResultEntryTarget{0, athleteBarcode, 0},
         false, show, version, false, attempt);
}

void TResultDialog::goToTeam(int disciplineId, int teamId, bool openRankCapture, bool show,
                             std::optional<int> version, int attempt) {
    goTo(TResultRequest::GoToTeam, disciplineId, 0, ResultEntryTarget{0, 0, teamId},
         openRankCapture, show, version, false, attempt);
}

void TResultDialog::goTo(int kind, int disciplineId, int disciplineBarcode,
                         const ResultEntryTarget& target, bool openRankCapture, bool show,
                         std::optional<int> version, bool offerToAdd, int attempt) {
    // A barcode always counts as a possibly different discipline. The dirty-data question is asked
    // only for a visible window with unsaved cells.
    const bool other = disciplineBarcode != 0 || disciplineId != disciplineId_;
    if (isVisible() && other && checkItemChanged({}) &&
        showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    disciplineId_ = disciplineId;
    disciplineBarcode_ = disciplineBarcode;
    target_ = target;
    // An attempt below 1 becomes 1. chooseHeat clamps it later to the discipline's attempt count.
    targetAttempt_ = attempt >= 1 ? attempt : 1;
    targetRow_ = 0;
    offerToAdd_ = offerToAdd;
    openRankCapture_ = openRankCapture;
    comparison_->setVersion(version);
    if (show)
        this->show();
    sendLoad(kind);
}

// The text argument is not used; only the cache's unsaved cells decide.
bool TResultDialog::checkItemChanged(const QString&) {
    return cache_ && cache_->hasUncommitedChanges();
}

// Drops the discipline, its cache and the queued stores that were not yet sent. It then reloads
// with discipline 0, which refills the discipline list without showing a grid.
void TResultDialog::unload() {
    disciplineId_ = 0;
    disciplineBarcode_ = 0;
    heat_ = 0;
    cache_.reset();
    info_.reset();
    model_->setCache(nullptr, nullptr);
    stores_.dropWaiting();
    reloadData();
}

// With a discipline id of 0 the window is only shown, with no load and no question.
void TResultDialog::showAndLoadDisciplin(int disciplineId, int heat, int row,
                                         std::optional<int> version) {
    if (disciplineId != 0 && isVisible() && disciplineId != disciplineId_ && checkItemChanged({}) &&
        showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    if (disciplineId != 0) {
        disciplineId_ = disciplineId;
        disciplineBarcode_ = 0;
        heat_ = heat;
        targetRow_ = row;
        comparison_->setVersion(version);
        Label5->setText(QStringLiteral("Lade Teilnehmerliste..."));
    }
    show();
    if (disciplineId != 0)
        sendLoad(TResultRequest::Load);
}

void TResultDialog::showAndLoadBarcodeDisciplin(int barcode, int heat, int row,
                                                std::optional<int> version) {
    // Unlike the id form, any non-zero barcode asks about unsaved cells, because the barcode's
    // discipline is not known before loading.
    if (barcode != 0 && isVisible() && checkItemChanged({}) &&
        showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    if (barcode != 0) {
        disciplineBarcode_ = barcode;
        heat_ = heat;
        targetRow_ = row;
        comparison_->setVersion(version);
        Label5->setText(QStringLiteral("Lade Teilnehmerliste..."));
    }
    show();
    if (barcode != 0)
        sendLoad(TResultRequest::Load);
}

void TResultDialog::sendLoad(int kind, int athleteId) {
    auto request = std::make_unique<TResultRequest>();
    request->kind = kind;
    // A barcode takes precedence: the id is sent as 0 whenever a barcode is set.
    request->disciplineId = disciplineBarcode_ != 0 ? 0 : disciplineId_;
    request->disciplineBarcode = disciplineBarcode_;
    request->athleteId = athleteId;
    // Adding an athlete is sent with tm_None, and other loads with tm_readonly. pending_ grows
    // only when the thread accepted the request, that is, when it returned a non-zero id.
    if (CommunicationThread1->AddRequest(
            std::move(request), kind == TResultRequest::AddAthlete ? tm_None : tm_readonly) != 0)
        ++pending_;
}

void TResultDialog::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                             int exceptionId, const QStringList& parameters) {
    --pending_;
    auto* answer = dynamic_cast<TResultResponse*>(response.get());
    // Store answers go to stored before any error check here, because stored reports their errors
    // on the cell.
    if (answer && answer->kind == TResultRequest::Store) {
        stored(answer, error, exceptionId);
        return;
    }
    if (!error.isEmpty() || answer == nullptr) {
        if (answer && exceptionId == 13) {
            // The discipline is gone: nothing of it stays on screen.
            cache_.reset();
            info_.reset();
            disciplineId_ = 0;
            disciplineBarcode_ = 0;
            heat_ = 0;
            model_->setCache(nullptr, nullptr);
            ComboBox2->clear();
            ComboBox2->setEnabled(false);
            showGridState();
        }
        // A failure without an answer gets the generic communication caption; otherwise the
        // caption names the request.
        AddException(exceptionId, parameters, error,
                     answer ? captionOf(answer->kind) : QStringLiteral("Kommunikationsfehler"),
                     this);
        return;
    }
    loaded(*answer);
    updateActions();
    if (answer->kind == TResultRequest::LoadAndPrint)
        printLoaded(*answer);
}

void TResultDialog::loaded(TResultResponse& answer) {
    // The discipline box is filled even when the answer carries no discipline; the grid state then
    // reports that none is chosen.
    fillDisciplineBox(answer);
    if (!answer.discipline) {
        showGridState();
        return;
    }
    const TDisciplineInfo& d = *answer.discipline;
    disciplineId_ = d.disciplineId;
    disciplineBarcode_ = 0;
    // The cache is kept when the discipline's defining settings are unchanged, so its pending
    // changes and error marks survive the reload. Otherwise, waiting stores are dropped and the
    // model is detached before the old cache goes.
    if (!cache_ || !cache_->isForDisciplin(d.disciplineId, d.resultValueType, d.resultFormat,
                                           d.resultAssignment, d.resultsPerRow, d.team)) {
        std::optional<QList<int>> heights;
        // A blank height list means no list of possible results, so checkHeights accepts
        // everything.
        if (!d.heightList.trimmed().isEmpty())
            heights = d.heightValues();
        stores_.dropWaiting();
        model_->setCache(nullptr, nullptr);
        cache_ = std::make_unique<TResultCache>(
            d.disciplineId, heights, answer.participants.ListVersion, d.resultFormat,
            [this](int row, int attempt) { cacheChanged(row, attempt); }, d.resultsPerRow,
            answer.unitPattern, d.resultValueType, d.resultAssignment, d.team);
    }
    info_ = d;
    // filling_ stops the per-row repaints during fill; the model gets the whole cache afterwards.
    filling_ = true;
    cache_->fill(answer.participants, answer.results);
    filling_ = false;
    model_->setCache(cache_.get(), cache_.get());
    model_->setComparisonVersion(comparison_->version());

    int heat = heat_;
    placeTarget(answer, heat);
    fillHeatBox(d);
    if (heat < 1)
        heat = 1;
    // placeTarget may move heat to the target's heat. A heat beyond the cache's count gives 0:
    // with 3 heats, heat 5 shows "Kein Lauf ausgewählt".
    chooseHeat(heat > cache_->getNoOfHeats() ? 0 : heat);
    Label7->setText(QStringLiteral("Aktuelle Listenversion: %1").arg(cache_->listVersion()));
    Label4->setText(QStringLiteral("Einheit: ") + GetResultUnit(d.resultValueType, d.resultFormat));
    Label3->setText(
        d.resultValueType == ws::ResultValueType::Time
            ? QStringLiteral("- : (noch) kein Ergebnis; aufg: aufgegeben; ab: abgemeldet; na: "
                             "nicht angetreten; disq: disqualifiziert.")
            : QStringLiteral("- : (noch) kein Ergebnis; x: ungültig; ab: abgemeldet; na: nicht "
                             "angetreten; disq: disqualifiziert."));
    comparison_->setListVersion(cache_->listVersion());
    // The target is cleared once a load has landed on it. Rank capture opens at most once per
    // request, and only when the discipline allows it.
    if (target_.isSet() || answer.kind == TResultRequest::AddAthlete) {
        target_ = {};
        grid_->setFocus();
        if (std::exchange(openRankCapture_, false) && RankButton->isEnabled())
            captureRanking();
    }
}

// The heat and row of the participant a load was asked to go to. A participant that is not
// entered is offered for adding (when the caller allowed it) or reported.
void TResultDialog::placeTarget(const TResultResponse& answer, int& heat) {
    ResultEntryTarget target = target_;
    // An AddAthlete answer targets the athlete just added, so the cursor lands on their new row.
    if (answer.kind == TResultRequest::AddAthlete)
        target = ResultEntryTarget{answer.athleteId, 0, 0};
    if (!target.isSet())
        return;
    // The position from locate is 1-based, as chooseHeat expects of targetRow_.
    if (const auto place = target.locate(answer.participants)) {
        heat = place->heat;
        targetRow_ = place->position;
        return;
    }
    if (answer.kind == TResultRequest::GoToTeam) {
        prompter().showMessage(
            this, captionOf(answer.kind),
            replaceLanguageString(QStringLiteral("%lcTeam% nicht für Disziplin gemeldet")));
    } else if (std::exchange(offerToAdd_, false) && target.athleteId != 0) {
        if (prompter().askYesNo(this, replaceLanguageString(QStringLiteral("%lcAth% hinzufügen")),
                                replaceLanguageString(QStringLiteral(
                                    "%lcAth% ist nicht für diese Disziplin gemeldet. Automatisch "
                                    "in ersten Lauf/Gruppe melden?"))))
            sendLoad(TResultRequest::AddAthlete, target.athleteId);
    } else {
        prompter().showMessage(
            this, captionOf(answer.kind),
            replaceLanguageString(QStringLiteral("%lcAth% nicht für diese Disziplin gemeldet")));
    }
}

void TResultDialog::fillDisciplineBox(const TResultResponse& answer) {
    ComboBox1->clear();
    for (const TDisciplineInfo& d : answer.disciplines) {
        ComboBox1->addItem(d.fullName, d.disciplineId);
        // A discipline with no heats missing results is shown with a light green background.
        if (d.heatsWithMissingResults.empty())
            ComboBox1->setItemData(ComboBox1->count() - 1, QColor(200, 255, 200),
                                   Qt::BackgroundRole);
    }
    const int id = answer.discipline ? answer.discipline->disciplineId : disciplineId_;
    // If the id is not in the list, findData gives -1 and the box shows no selection.
    ComboBox1->setCurrentIndex(ComboBox1->findData(id));
}

void TResultDialog::fillHeatBox(const TDisciplineInfo& info) {
    ComboBox2->clear();
    for (int heat = 1; heat <= cache_->getNoOfHeats(); ++heat) {
        ComboBox2->addItem(QString::number(heat), heat);
        // Heats are numbered from 1, and those with no missing results are shown green.
        if (!info.heatsWithMissingResults.contains(heat))
            ComboBox2->setItemData(ComboBox2->count() - 1, QColor(200, 255, 200),
                                   Qt::BackgroundRole);
    }
    ComboBox2->setEnabled(ComboBox2->count() > 0);
}

void TResultDialog::chooseHeat(int heat) {
    heat_ = heat;
    ComboBox2->setCurrentIndex(ComboBox2->findData(heat));
    model_->setHeat(heat);
    showGridState();
    if (model_->rowCount() > 0 && cache_) {
        // targetRow_ is 1-based and falls back to the first row when out of range. With 3
        // attempts, targetAttempt_ 5 is clamped to attempt 3.
        const int row = targetRow_ >= 1 && targetRow_ <= model_->rowCount() ? targetRow_ - 1 : 0;
        const int attempt = std::clamp(targetAttempt_, 1, std::max(1, cache_->getAttempts()));
        const QModelIndex cell = model_->index(row, model_->columnOf(attempt));
        grid_->setCurrentIndex(cell);
        grid_->scrollTo(cell);
    }
}

void TResultDialog::disciplineChosen(int index) {
    const int id = ComboBox1->itemData(index).toInt();
    // Re-choosing the current discipline does nothing. If the user refuses to leave unsaved cells,
    // the box is set back to the current discipline.
    if (id == disciplineId_)
        return;
    if (checkItemChanged({}) && showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage)) {
        ComboBox1->setCurrentIndex(ComboBox1->findData(disciplineId_));
        return;
    }
    disciplineId_ = id;
    disciplineBarcode_ = 0;
    targetRow_ = 0;
    targetAttempt_ = 1;
    sendLoad(TResultRequest::Load);
}

void TResultDialog::showGridState() {
    QString state;
    // The first condition that holds decides the message. The grid shows only when there is no
    // message.
    if (!cache_ || disciplineId_ == 0) {
        state = QStringLiteral("Keine Disziplin gewählt");
    } else if (cache_->getAttempts() == 0) {
        state = QStringLiteral("Disziplin hat keine Versuche. Disziplineinstellungen überprüfen");
    } else if (heat_ == 0) {
        state = QStringLiteral("Kein Lauf ausgewählt");
    } else if (model_->rowCount() == 0) {
        state = replaceLanguageString(QStringLiteral("Keine %lcAth_pl% für Lauf/Gruppe gemeldet"));
    }
    Label5->setText(state);
    Label5->setVisible(!state.isEmpty());
    grid_->setVisible(state.isEmpty());
}

void TResultDialog::cacheChanged(int row, int attemptIndex) {
    // Repaints are skipped while loaded fills the cache; the model is given the whole cache
    // afterwards.
    if (!filling_)
        model_->cacheChanged(row, attemptIndex);
}

void TResultDialog::commitCell(int row, int column, const QString& text, int key) {
    if (!cache_ || !info_)
        return;
    const int attempt = model_->attemptOf(column);
    // Grid rows are 0-based, while cache positions are 1-based.
    const int position = row + 1;
    const TResultRow* target = cache_->row(heat_, position);
    if (attempt == 0 || !target || !target->cell(attempt - 1))
        return;

    ResultStore store;
    store.disciplineId = cache_->getDisciplinId();
    store.attempt = attempt;
    // cacheId is the participant id under the discipline's assignment rule, the same id addChange,
    // changeCommitted and setError use to find the row.
    switch (cache_->getAssignmentType()) {
        case ws::ResultAssignmentType::byAthleteOrTeam:
            store.athleteId = cache_->isTeamDisc() ? 0 : target->athleteId();
            store.teamId = cache_->isTeamDisc() ? target->teamId() : 0;
            store.cacheId = cache_->isTeamDisc() ? store.teamId : store.athleteId;
            break;
        case ws::ResultAssignmentType::byBib:
            // Several bibs: the first is sent; the server attributes it to its holder.
            // No bib: the bib choice reports it (unless a removal was typed) and nothing goes
            // out.
            if (target->bibs.empty()) {
                if (auto* choose = WindowRegistry::instance().as<IChooseBib>(roles::ChooseBibForm))
                    choose->ChooseBib({}, text.trimmed() != QLatin1String("-"));
                return;
            }
            store.bib = target->bibs.front();
            store.cacheId = store.bib;
            break;
        case ws::ResultAssignmentType::byLane:
            store.laneHeat = ws::LaneHeatType{heat_, position};
            // This is the id findRow decodes: heat 2, position 4 gives 2 * 65536 + 4.
            store.cacheId = heat_ * TResultCache::kLaneFactor + position;
            break;
    }
    // A lone "-" is a removal: the store goes out with no result.
    if (text.trimmed() != QLatin1String("-")) {
        ws::ResultType value;
        if (!StringToResult(text.trimmed(), info_->resultValueType, value,
                            info_->resultFormat == ResultFormat::Heights)) {
            // Nothing is sent and the cursor does not move; the mark shows the typed text with its
            // message.
            cache_->markParseError(heat_, position, attempt, text, kNoFormat);
            return;  // the cursor stays on the cell
        }
        store.result = value;
    }
    // The cell first shows the change as Sent. The store goes out at once only when enqueue says
    // so; otherwise it waits in stores_ until an earlier store's answer or failure hands it to
    // sendStore.
    if (!cache_->addChange(store.cacheId, attempt, store.result))
        return;
    if (stores_.enqueue(store))
        sendStore(store);
    // The cursor moves only after the change was accepted.
    moveCursor(row, column, key);
}

void TResultDialog::sendStore(const ResultStore& store) {
    auto request = std::make_unique<TResultRequest>();
    request->kind = TResultRequest::Store;
    request->disciplineId = store.disciplineId;
    request->store = store;
    // storeRequest_ lets the finished callback recognise a failed store that has no store answer.
    storeRequest_ = CommunicationThread1->AddRequest(std::move(request), tm_None);
    if (storeRequest_ != 0) {
        ++pending_;
    } else {
        // The loop empties the queue without sending, so no further store is tried.
        ResultStore next;  // shutting down: nothing more goes out
        while (stores_.finished(next)) {
        }
    }
}

void TResultDialog::stored(const TResultResponse* answer, const QString& error, int exceptionId) {
    const ResultStore& store = answer->store;
    // An answer for a discipline that is no longer loaded changes no cell, but it still advances
    // the queue.
    const bool current = cache_ && cache_->getDisciplinId() == store.disciplineId;
    if (!error.isEmpty()) {
        QString message = error;
        // For exception id 122 on a bib store, a pointer to the ranking window is appended to the
        // server's message.
        if (exceptionId == 122 && store.bib != 0)
            message += QStringLiteral(
                " Sie können zu Analyse des Problems das Fenster \"Rangfolge erfassen\" im Menu "
                "\"Erfassungshilfen\" verwenden.");
        if (current)
            cache_->setError(store.cacheId, store.attempt, message);
    } else if (current) {
        // Under byAthleteOrTeam the returned id is used, which addresses the row the way findRow
        // expects for that assignment.
        const int id = cache_->getAssignmentType() == ws::ResultAssignmentType::byAthleteOrTeam
                           ? answer->stored.AthleteTeamIDret
                           : store.cacheId;
        cache_->changeCommitted(id, store.attempt, store.result);
        WindowRegistry::instance().reloadIfVisible(roles::AquireBibOrderForm, false);
        // The offer to add the athlete is made only when the server warned and the store allowed
        // it.
        if (answer->stored.NotAParticipantWarning && store.offerToAdd &&
            prompter().askYesNo(
                this, replaceLanguageString(QStringLiteral("%lcAth% hinzufügen")),
                replaceLanguageString(QStringLiteral("%lcAth% ist nicht für diese Disziplin "
                                                     "gemeldet. Automatisch in ersten "
                                                     "Lauf/Gruppe melden?"))))
            sendLoad(TResultRequest::AddAthlete, answer->stored.AthleteTeamIDret);
    }
    // Every store answer, failed or not, frees the queue for the next waiting store.
    ResultStore next;
    if (stores_.finished(next))
        sendStore(next);
}

// Return moves down, and from the last row to the first row of the next column; other keys move
// right, and from the last column to the first attempt column of the next row. With 3 rows, Return
// on row 2 in column 4 (last column 5) goes to row 0, column 5. At the last cell the cursor stays.
void TResultDialog::moveCursor(int row, int column, int key) {
    const int rows = model_->rowCount();
    const int first = model_->fixedColumns();
    const int last = model_->columnCount() - 1;
    if (key == Qt::Key_Return) {
        if (row + 1 < rows) {
            ++row;
        } else if (column < last) {
            row = 0;
            ++column;
        }
    } else if (column < last) {
        ++column;
    } else if (row + 1 < rows) {
        ++row;
        column = first;
    }
    grid_->setCurrentIndex(model_->index(row, column));
}

int TResultDialog::currentAttempt() const {
    const QModelIndex at = grid_->currentIndex();
    // The attempt is 0 when no cell is current or when the column is not an attempt column.
    return at.isValid() ? model_->attemptOf(at.column()) : 0;
}

// Finish orders by bib for rank disciplines; the zone tally for points of team disciplines
// entered per team.
void TResultDialog::updateActions() {
    const bool loaded = cache_ && info_;
    RankButton->setEnabled(loaded && info_->resultValueType == ws::ResultValueType::Rank &&
                           info_->resultAssignment == ws::ResultAssignmentType::byBib);
    const bool tally = loaded && info_->resultFormat == ResultFormat::Points &&
                       info_->resultAssignment == ws::ResultAssignmentType::byAthleteOrTeam &&
                       info_->team &&
                       WindowRegistry::instance().as<ITallySheet>(roles::TallySheetForm);
    tallyAction_->setEnabled(tally);
    TallyButton->setEnabled(tally);
    PrintButton->setEnabled(loaded && heat_ != 0);
    // The buttons for other windows need only a chosen discipline.
    for (QPushButton* button : otherWindowButtons_)
        button->setEnabled(disciplineId_ != 0);
}

void TResultDialog::captureRanking() {
    if (!cache_ || !info_ || !RankButton->isEnabled())
        return;
    int attempt = 1;
    // The attempt is asked for only when the discipline has two or more attempts, and only 1 up to
    // the attempt count is accepted.
    if (cache_->getAttempts() >= 2) {
        const std::optional<QString> typed = prompter().inputText(
            this, QStringLiteral("Laufnummer wählen"),
            QStringLiteral("Die Disziplin ist für mehrere Versuche konfiguriert. Für welchen soll "
                           "die Rangfolge erfasst werden?"),
            QStringLiteral("1"));
        if (!typed)
            return;
        bool ok = false;
        attempt = typed->trimmed().toInt(&ok);
        if (!ok || attempt < 1 || attempt > cache_->getAttempts()) {
            prompter().showMessage(this, QStringLiteral("Rangfolge erfassen"),
                                   QStringLiteral("Ungültige Versuchsnummer"),
                                   Prompter::Kind::Error);
            return;
        }
    }
    if (auto* capture = WindowRegistry::instance().as<IBibOrderCapture>(roles::AquireBibOrderForm))
        capture->showDialog(cache_->getDisciplinId(), attempt);
}

void TResultDialog::openTally() {
    if (!cache_ || !tallyAction_->isEnabled())
        return;
    auto* tally = WindowRegistry::instance().as<ITallySheet>(roles::TallySheetForm);
    if (!tally)
        return;
    const QModelIndex at = grid_->currentIndex();
    // The tally opens on the current row's team (0 when no cell is current), and any open editor
    // is closed first.
    const int team = at.isValid() ? cache_->getTeamIdOfRow(heat_, at.row() + 1) : 0;
    grid_->closePersistentEditor(at);
    tally->ShowTallyDialog(cache_->getDisciplinId(), team, currentAttempt());
}

void TResultDialog::updatePopup() {
    const QModelIndex at = grid_->currentIndex();
    const int attempt = currentAttempt();
    // Removing needs a row with an athlete or team id and an open competition list window to do
    // the work.
    removeAction_->setEnabled(
        cache_ && at.isValid() &&
        (cache_->getAthleteIdOfRow(heat_, at.row() + 1) != 0 ||
         cache_->getTeamIdOfRow(heat_, at.row() + 1) != 0) &&
        WindowRegistry::instance().as<IDisciplinListForm>(roles::DisciplinListForm) != nullptr);
    // The status item is offered only for an attempt cell that has a message.
    statusAction_->setEnabled(cache_ && at.isValid() && attempt != 0 &&
                              !cache_->getErrMsg(heat_, at.row() + 1, attempt).isEmpty());
}

void TResultDialog::showCellStatus() {
    const QModelIndex at = grid_->currentIndex();
    const int attempt = currentAttempt();
    if (!cache_ || !at.isValid() || attempt == 0)
        return;
    const int position = at.row() + 1;
    const QString message = cache_->getErrMsg(heat_, position, attempt);
    if (message.isEmpty())
        return;
    // The text names the participant, the attempt word for the result type, the attempt number and
    // the status text for the cell's status.
    const QString text =
        QStringLiteral("Status der Zelle(%1, %2 %3): ")
            .arg(cache_->getNameOf(heat_, position), getAttemptString(cache_->getDiscResultType()))
            .arg(attempt) +
        TResultCache::statusText(cache_->getStatusOf(heat_, position, attempt), message);
    prompter().showMessage(this, QStringLiteral("Warnmeldung anzeigen"), text);
}

void TResultDialog::printProtocol() {
    // Printing needs a visible grid, and unsaved cells are asked about first. The print itself
    // runs in printLoaded after a fresh load, so it prints current data.
    if (!grid_->isVisible() || !cache_)
        return;
    if (checkItemChanged({}) && showDirtyDataMessage(QStringLiteral("Fortfahren?"), checkMessage))
        return;
    sendLoad(TResultRequest::LoadAndPrint);
}

// After the reload of a print request: an incomplete heat is printed only when the user
// wants it; otherwise the cursor goes to the first missing result.
void TResultDialog::printLoaded(const TResultResponse& answer) {
    if (!cache_ || !info_ || heat_ == 0 || model_->rowCount() == 0)
        return;
    if (info_->heatsWithMissingResults.contains(heat_) &&
        !prompter().askYesNo(this, QStringLiteral("Erfassung unvollständig"),
                             QStringLiteral("Es scheinen noch nicht alle Leistungen vollständig "
                                            "erfasst zu sein. Trotzdem Erfassungsprotokoll "
                                            "drucken?"))) {
        // The search runs attempt by attempt and, within an attempt, row by row, so the cursor
        // lands on the earliest attempt that still has an empty cell.
        for (int attempt = 1; attempt <= cache_->getAttempts(); ++attempt) {
            for (int row = 0; row < model_->rowCount(); ++row) {
                if (cache_->getStatusOf(heat_, row + 1, attempt) == CellStatus::Empty) {
                    grid_->setCurrentIndex(model_->index(row, model_->columnOf(attempt)));
                    return;
                }
            }
        }
        return;
    }
    // Cells are printed as the model shows them, together with the heat's squads from the fresh
    // participant list and the list version.
    ResultProtocolPrint::run(this, *info_, heat_, ResultProtocolPrint::gridTexts(*model_),
                             ResultProtocolPrint::squadsOf(answer.participants, heat_),
                             cache_->listVersion());
}

}  // namespace plj::client
