/*
 * Runs the places window: a list of places, a discipline filter, and a detail group that edits one
 * place's name, comment and checked disciplines. reloadData sends a load with the filter id and
 * remembers its request id. finished passes each answer through gate_ and stops when gate_ gives
 * back null. Loads go to showLoaded, which refills the filter, the checklist, the list and the
 * detail. Create and save send one request built from the detail, and removal sends a chain of
 * requests; currentPlaceId_ and filterId_ carry the selection and the filter across reloads, and
 * loading_ keeps the edit handler quiet while fields are filled in code.
 */
#include "client/schedule/TDisciplinePlaceForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/schedule/PlaceCommands.h"
#include "client/schedule/PlaceWarnings.h"
#include "client/schedule/TDPRequest.h"
#include "client/schedule/TDPResponse.h"
#include "client/shell/CsvExport.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamsAnswerGate.h"

namespace plj::client {

namespace {

// Registers this form's factory with the window registry while the program's statics are set up;
// the constant only keeps the call's result.
const bool registered = WindowRegistry::registerFactory(
    {roles::DisciplinePlaceForm, 100, [] { return std::make_unique<TDisciplinePlaceForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The part name for the detail group's unsaved state; every dirty-data call in this file passes
// it, so the whole detail counts as one part.
const QString kDetailPart;
// Caption of the warning raised when a place names a discipline that the checklist lacks.
const QString kLoadCaption = QStringLiteral("Wettkampfanlagen laden");

}  // namespace

// The edits, the id label and the discipline checklist are children of DetailGroup, so setBusy
// disables all of them by disabling that group alone.
TDisciplinePlaceForm::TDisciplinePlaceForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new TTeamsTreeWidget(this)),
      ComboBox5(new QComboBox(this)),
      DetailGroup(new QGroupBox(QStringLiteral("Wettkampfanlage"), this)),
      Edit1(new QLineEdit(DetailGroup)),
      Edit2(new QLineEdit(DetailGroup)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), DetailGroup)),
      ListView2(new QTreeWidget(DetailGroup)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), DetailGroup)),
      CreateButton(new QPushButton(QStringLiteral("Als neue Anlage hinzufügen"), DetailGroup)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::DisciplinePlaceForm.name());
    setWindowTitle(QStringLiteral("Wettkampfanlagen"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setDragEnabled(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setHeaderLabels(PlaceRows::captions({}));
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setRootIsDecorated(false);
    ListView2->setHeaderLabels({QStringLiteral("Disziplinname"), QStringLiteral("ID")});
    ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Both buttons stay off until updateButtons judges the first detail.
    CreateButton->setEnabled(false);
    SaveButton->setEnabled(false);

    auto* filter = new QGroupBox(QStringLiteral("Filter"), this);
    auto* filterRow = new QHBoxLayout(filter);
    filterRow->addWidget(new QLabel(QStringLiteral("Disziplin:"), filter));
    filterRow->addWidget(ComboBox5, 1);
    auto* grid = new QGridLayout(DetailGroup);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), DetailGroup), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bemerkung:"), DetailGroup), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(IdLabel, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Disziplinen:"), DetailGroup), 3, 0, Qt::AlignTop);
    grid->addWidget(ListView2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(CreateButton);
    grid->addLayout(buttons, 4, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addWidget(filter);
    layout->addWidget(DetailGroup);
    resize(720, 600);
    initListView(ListView1);

    // A selection change goes to rowChosen, which runs the unsaved-changes check before it
    // switches the detail.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showContextMenu(p); });
    connect(ComboBox5, &QComboBox::activated, this, [this](int index) { filterChosen(index); });
    // Delete in the list and Enter in either edit are handled in eventFilter.
    ListView1->installEventFilter(this);
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    // While loading_ is set, changes come from filling the detail in code and must not mark it
    // dirty or switch the buttons.
    const auto edited = [this] {
        if (loading_)
            return;
        DoItemChangeCheck(kDetailPart);
        updateButtons();
    };
    connect(Edit1, &QLineEdit::textEdited, this, edited);
    connect(Edit2, &QLineEdit::textEdited, this, edited);
    // Ticking a discipline counts as an edit just like typing a name or a comment.
    connect(ListView2, &QTreeWidget::itemChanged, this, edited);
    connect(CreateButton, &QPushButton::clicked, this, &TDisciplinePlaceForm::createPlace);
    connect(SaveButton, &QPushButton::clicked, this, &TDisciplinePlaceForm::saveChanges);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&PlaceCommands::execute);
    // Every finished request, including those that failed, comes back through finished with its
    // request id.
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // The gate gets the form, its thread, the warning table and caption, the load kind, and hooks
    // that clear the busy state, reload the list (one of them also calling RefreshButton) and
    // update the buttons.
    gate_ = std::make_unique<TeamsAnswerGate<TDPRequest, TDPResponse>>(
        TeamsAnswerGate<TDPRequest, TDPResponse>::Window{
            this, CommunicationThread1, &PlaceWarnings::table(), &PlaceWarnings::caption, dpk_Load,
            [this] { setBusy(false); },
            [this](int, int) {
                reloadFormData(false);
                RefreshButton(false);
            },
            [this](int) { reloadFormData(false); }, [this] { updateButtons(); }});
    // With nothing loaded yet, this leaves only "Kein Filter" in the combo and an empty checklist,
    // and loadDetail shows an empty record.
    fillFilter();
    loadDetail();
}

TDisciplinePlaceForm::~TDisciplinePlaceForm() = default;

// The mode is read before the move, because the request is handed over to AddRequest; the request
// id is returned.
quint32 TDisciplinePlaceForm::send(std::unique_ptr<TDPRequest> request) {
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

// loading_ stays set until showLoaded has filled everything. latestLoadId_ is handed to the gate
// in finished together with each answer's id.
void TDisciplinePlaceForm::reloadData() {
    loading_ = true;
    PlaceRequestData data;
    data.kind = dpk_Load;
    data.filterDisciplineId = filterId_;
    latestLoadId_ = send(std::make_unique<TDPRequest>(data));
}

void TDisciplinePlaceForm::formShown() {
    reloadFormData(true);
}

// Returns to the state of a fresh form: no place, no filter, no data, with empty widgets.
void TDisciplinePlaceForm::unload() {
    currentPlaceId_ = 0;
    filterId_ = 0;
    clearAllDirtyData();
    places_.clear();
    disciplines_.clear();
    fillFilter();
    fillList();
    loadDetail();
}

void TDisciplinePlaceForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                    int exceptionId, const QStringList& parameters,
                                    quint32 requestId) {
    // A null result means the gate kept this answer from the form, so nothing further happens.
    TDPResponse* answer =
        gate_->pass(response.get(), error, exceptionId, parameters, requestId, latestLoadId_);
    if (answer == nullptr)
        return;
    switch (answer->request.kind) {
        case dpk_Load:
            showLoaded(*answer);
            return;
        case dpk_Create:
        case dpk_Modify:
            setBusy(false);
            // The detail is now saved, so its dirty state is cleared before the list is reloaded.
            clearAllDirtyData();
            // The created or edited place becomes current, so fillList selects it again after the
            // reload. For example, a create answered with id 42 leaves 42 selected.
            currentPlaceId_ =
                answer->request.kind == dpk_Create ? answer->createdId : answer->request.placeId;
            reloadFormData(false);
            // The schedule window is reloaded only if it is visible, so that it picks up the
            // changed place.
            reloadSchedule();
            return;
        case dpk_Remove:
            // While the gate reports that the removal batch goes on, nothing is reloaded; the list
            // is reloaded only once it returns false.
            if (gate_->continueBatch(*answer))
                return;
            reloadFormData(false);
            RefreshButton(false);
            return;
        default:
            return;
    }
}

void TDisciplinePlaceForm::reloadSchedule() {
    WindowRegistry::instance().reloadIfVisible(roles::ScheduleForm);
}

void TDisciplinePlaceForm::showLoaded(TDPResponse& answer) {
    // The answer's lists are moved rather than copied, so the answer must not be read for them
    // afterwards.
    places_ = std::move(answer.places);
    disciplines_ = std::move(answer.disciplines);
    fillFilter();
    // A filter on a discipline that is gone is dropped, and the places of all are loaded.
    if (filterId_ != 0 && ComboBox5->findData(filterId_) < 0) {
        filterId_ = 0;
        ComboBox5->setCurrentIndex(0);
        // The new load sets loading_ again and brings the unfiltered places; fillList is skipped
        // so the list never shows the stale filtered data. For example, a filter on discipline 12
        // that is no longer offered gives findData -1, so the filter drops to 0 and index 0.
        reloadFormData(false);
        return;
    }
    fillList();
    loadDetail();
    loading_ = false;
}

void TDisciplinePlaceForm::fillFilter() {
    // The blocker keeps the refill from emitting the combo's signals.
    QSignalBlocker block(ComboBox5);
    ComboBox5->clear();
    // Item data 0 stands for no filter and matches filterId_ 0.
    ComboBox5->addItem(QStringLiteral("Kein Filter"), 0);
    for (const plj::ws::DisciplinType& d : disciplines_)
        ComboBox5->addItem(d.FullName, d.DisciplinID);
    const int index = ComboBox5->findData(filterId_);
    // An unknown filter id shows the first item; showLoaded handles that case separately by
    // dropping the filter.
    ComboBox5->setCurrentIndex(index < 0 ? 0 : index);

    // The checklist is rebuilt with every discipline unchecked; loadDetail then ticks the current
    // place's disciplines. The blocker keeps setCheckState from reaching the edit handler.
    QSignalBlocker blockChecks(ListView2);
    ListView2->clear();
    for (const plj::ws::DisciplinType& d : disciplines_) {
        auto* item = new QTreeWidgetItem(ListView2);
        item->setData(0, Qt::UserRole, d.DisciplinID);
        item->setText(0, d.FullName);
        // The ID column shows the absolute id, while UserRole keeps the signed id used for
        // matching; -7 is shown as "7".
        item->setText(1, QString::number(std::abs(d.DisciplinID)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    ListView2->resizeColumnToContents(0);
}

void TDisciplinePlaceForm::fillList() {
    // The scroll position is saved before clear() and restored once the rows are rebuilt.
    const int scroll = ListView1->verticalScrollBar()->value();
    QSignalBlocker block(ListView1);
    ListView1->clear();
    // The columns follow the captions derived from the loaded places, so the column count can
    // change between loads.
    const QStringList captions = PlaceRows::captions(places_);
    ListView1->setColumnCount(int(captions.size()));
    ListView1->setHeaderLabels(captions);
    for (const plj::ws::DisciplinePlaceType& p : places_) {
        auto* item = new QTreeWidgetItem(ListView1, PlaceRows::rowTexts(p, int(captions.size())));
        item->setData(0, Qt::UserRole, p.DisciplinePlaceId);
    }
    SortListView(ListView1, getSortCol(ListView1), false);
    // A current place that the new data lacks is dropped, so the detail does not edit a vanished
    // record.
    if (!current())
        currentPlaceId_ = 0;
    // Signals are still blocked here, so reselecting the current row does not run rowChosen.
    if (QTreeWidgetItem* item = ListView1->itemOf(currentPlaceId_)) {
        ListView1->setCurrentItem(item);
        item->setSelected(true);
    }
    ListView1->verticalScrollBar()->setValue(scroll);
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
}

// A linear search over places_. Id 0 never matches, so "no place" yields nullopt even if a record
// carries id 0. The found record is returned by value.
std::optional<plj::ws::DisciplinePlaceType> TDisciplinePlaceForm::current() const {
    for (const plj::ws::DisciplinePlaceType& p : places_) {
        if (p.DisciplinePlaceId == currentPlaceId_ && currentPlaceId_ != 0)
            return p;
    }
    return std::nullopt;
}

// Handles a change of the list selection: it either only refreshes the buttons, reverts the
// selection, or switches the detail to the chosen place.
void TDisciplinePlaceForm::rowChosen() {
    const int id = ListView1->chosenId();
    // When the list widget reports that the shown place stays, the detail is kept and only the
    // buttons are refreshed.
    if (ListView1->keepsShown(id, currentPlaceId_)) {
        updateButtons();
        return;
    }
    // The detail is checked for edits first; if it is dirty and the message returns true, the
    // previous row is selected again and the detail is kept.
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        ListView1->reselect(currentPlaceId_, false);
        return;
    }
    // Switching discards the old draft, so no dirty state carries over to the next place.
    clearAllDirtyData();
    currentPlaceId_ = id;
    loadDetail();
}

void TDisciplinePlaceForm::loadDetail() {
    // loading_ is saved and restored rather than cleared, so a call from showLoaded leaves it set
    // until showLoaded clears it itself.
    const bool wasLoading = loading_;
    loading_ = true;
    // Without a current place, a default record empties both edits and leaves every discipline
    // unchecked.
    const plj::ws::DisciplinePlaceType place = current().value_or(plj::ws::DisciplinePlaceType{});
    Edit1->setText(place.Name);
    Edit2->setText(place.Comment);
    IdLabel->setText(currentPlaceId_ != 0
                         ? QStringLiteral("ID: ") + QString::number(std::abs(currentPlaceId_))
                         : QStringLiteral("ID: -"));
    {
        QSignalBlocker block(ListView2);
        for (int i = 0; i < ListView2->topLevelItemCount(); ++i)
            ListView2->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        // Each associated discipline is matched by its signed id; one without a checklist row
        // raises the warning below.
        for (const plj::ws::DisciplinType& d : place.AssociatedDisciplines) {
            bool found = false;
            for (int i = 0; i < ListView2->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = ListView2->topLevelItem(i);
                if (item->data(0, Qt::UserRole).toInt() == d.DisciplinID) {
                    item->setCheckState(0, Qt::Checked);
                    found = true;
                }
            }
            if (!found) {
                AddWarning(0, {},
                           QStringLiteral("Interner Fehler: Disziplin \"%1\" der "
                                          "Wettkampfstätte konnte nicht gefunden werden. Bitte "
                                          "Dialog mit F5 neu laden.")
                               .arg(d.FullName),
                           kLoadCaption, this);
            }
        }
    }
    loading_ = wasLoading;
    Edit1->setFocus();
    Edit1->selectAll();
    // Checking right after filling records the loaded record as clean, because checkItemChanged
    // compares the draft with current().
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

// Reads the detail as the user sees it: both texts untrimmed, and the UserRole ids of the checked
// rows.
PlaceDraft TDisciplinePlaceForm::draft() const {
    PlaceDraft d;
    d.name = Edit1->text();
    d.comment = Edit2->text();
    for (int i = 0; i < ListView2->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView2->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            d.disciplineIds.insert(item->data(0, Qt::UserRole).toInt());
    }
    return d;
}

// Without a current place there is nothing to compare against, so a new record typed into the
// empty detail never counts as unsaved.
bool TDisciplinePlaceForm::checkItemChanged(const QString&) {
    const auto place = current();
    return place && PlaceRows::unsaved(place, draft());
}

void TDisciplinePlaceForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TDisciplinePlaceForm::setBusy(bool busy) {
    ListView1->setEnabled(!busy);
    DetailGroup->setEnabled(!busy);
}

// Create depends on the draft alone; Save also needs a current place that canSave accepts and a
// dirty detail.
void TDisciplinePlaceForm::updateButtons() {
    const PlaceDraft d = draft();
    CreateButton->setEnabled(PlaceRows::canAdd(d));
    SaveButton->setEnabled(PlaceRows::canSave(current(), d) && hasDirtyData(kDetailPart));
}

// Only the name is trimmed; the comment goes out as typed. placeId is the current id, which is 0
// when no place is chosen.
PlaceRequestData TDisciplinePlaceForm::detailRequest(int kind) const {
    const PlaceDraft d = draft();
    PlaceRequestData data;
    data.kind = kind;
    data.placeId = currentPlaceId_;
    data.name = d.name.trimmed();
    data.comment = d.comment;
    data.disciplineIds = QList<int>(d.disciplineIds.begin(), d.disciplineIds.end());
    return data;
}

void TDisciplinePlaceForm::createPlace() {
    const PlaceRequestData data = detailRequest(dpk_Create);
    // A name that is blank after trimming sends nothing. For example, "  Halle 2 " is sent and
    // shown back as "Halle 2", while "   " sends nothing.
    if (data.name.isEmpty())
        return;
    Edit1->setText(data.name);
    // The detail group starts over with the empty record; list and group wait for the answer.
    currentPlaceId_ = 0;
    clearAllDirtyData();
    {
        // Blocked, so clearing the selection does not run rowChosen and its dirty check.
        QSignalBlocker block(ListView1);
        ListView1->clearSelection();
    }
    IdLabel->setText(QStringLiteral("ID: -"));
    // List and detail stay disabled until the answer arrives; finished clears the busy state for
    // create and modify.
    setBusy(true);
    send(std::make_unique<TDPRequest>(data));
}

void TDisciplinePlaceForm::saveChanges() {
    // Saving needs both a nonblank name and a current place.
    const PlaceRequestData data = detailRequest(dpk_Modify);
    if (data.name.isEmpty() || currentPlaceId_ == 0)
        return;
    Edit1->setText(data.name);
    // The button is switched off at once so a second click cannot send the same change twice.
    SaveButton->setEnabled(false);
    auto request = std::make_unique<TDPRequest>(data);
    // Like removals, the change is sent with its own batch context.
    request->setContext(std::make_shared<TBatchContext>());
    send(std::move(request));
}

void TDisciplinePlaceForm::removeSelected() {
    const QList<int> ids = ListView1->selectedIds();
    // With nothing selected, no question is asked.
    if (ids.isEmpty())
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Anlage löschen"),
                             PlaceRows::removeQuestion(int(ids.size()))))
        return;
    // Chained from the last selected row to the first, all sharing one batch context.
    auto context = std::make_shared<TBatchContext>();
    std::unique_ptr<TDPRequest> chain;
    // Each new request takes the chain built so far as its next request. For ids [3, 5, 8], the
    // head sent is 8's request, followed by 5 and then 3.
    for (const int id : ids) {
        PlaceRequestData data;
        data.kind = dpk_Remove;
        data.placeId = id;
        auto request = std::make_unique<TDPRequest>(data);
        request->setContext(context);
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    send(std::move(chain));
}

// Choosing the current filter again does nothing. Unsaved edits can revert the combo, and a hidden
// form only stores the new filter for its next reloadData.
void TDisciplinePlaceForm::filterChosen(int index) {
    const int chosen = ComboBox5->itemData(index).toInt();
    if (chosen == filterId_)
        return;
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        QSignalBlocker block(ComboBox5);
        // std::max turns a missing filter id (-1) into the first item.
        ComboBox5->setCurrentIndex(std::max(0, ComboBox5->findData(filterId_)));
        return;
    }
    clearAllDirtyData();
    filterId_ = chosen;
    if (isVisible())
        reloadFormData(false);
}

// Delete in the list removes the selected places. Enter in either edit creates a new place, never
// saves, and the key is consumed even when Create is disabled.
bool TDisciplinePlaceForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == ListView1 && key->key() == Qt::Key_Delete) {
            removeSelected();
            return true;
        }
        if ((watched == Edit1 || watched == Edit2) && enter) {
            if (CreateButton->isEnabled())
                CreateButton->click();
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

void TDisciplinePlaceForm::showContextMenu(const QPoint& position) {
    // The menu is rebuilt on every request, so the enabled state of Remove always reflects the
    // current selection.
    PopupMenu1->clear();
    QAction* remove = PopupMenu1->addAction(QStringLiteral("Entfernen"), this,
                                            &TDisciplinePlaceForm::removeSelected);
    remove->setEnabled(!ListView1->selectedItems().isEmpty());
    PopupMenu1->addSeparator();
    QMenu* exports = PopupMenu1->addMenu(QStringLiteral("Export"));
    exports->addAction(QStringLiteral("Als csv"), this, [this] { exportCsv(false); });
    exports->addAction(QStringLiteral("Als csv und ausführen"), this, [this] { exportCsv(true); });
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(position));
}

// Exports the list as it is shown under the name "Wettkampfanlagen" and passes executeAfterwards
// on to exportCsvFile.
void TDisciplinePlaceForm::exportCsv(bool executeAfterwards) {
    exportCsvFile(QStringLiteral("Wettkampfanlagen"), *ListView1, -1, true, false,
                  executeAfterwards);
}

}  // namespace plj::client
