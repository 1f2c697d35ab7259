/*
 * A window for editing compilations, which are named, ordered lists of result providers. Loading
 * runs as a chain over CommunicationThread1: reloadData sends the available request, and finished
 * hands its answer to showAvailable. showAvailable then requests the compilations, and
 * showCompilations fills the list and calls loadCompilation. Providers are dragged from
 * AvailableList into EditedList or reordered there, and currentId_ names the stored compilation
 * being edited (0 for a new one). The kDirtyPart mark compares the editor with that stored
 * compilation; saving or removing sends a request whose answer reloads the compilation list.
 */
#include "client/certificates/TCertForm.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "client/backend/TCommunicationThread.h"
#include "client/certificates/CertCommands.h"
#include "client/certificates/CertDropList.h"
#include "client/certificates/IDataView.h"
#include "client/certificates/TCertResponse.h"
#include "client/live/LiveCollectionSwitch.h"
#include "client/platform/Prompter.h"
#include "client/results/ResultCompare.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IResultChecks.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the window's factory during static initialization; the constant exists only so the
// call runs.
const bool registered = WindowRegistry::registerFactory(
    {roles::CertForm, 100, [] { return std::make_unique<TCertForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Item data role holding the provider id in column 0 of tree rows and the compilation id in list
// rows.
constexpr int kIdRole = Qt::UserRole;

const QString kCaption = QStringLiteral("Urkunden / Ergebniszusammenstellungen");

// Title of the error message shown when a request of this kind fails; a value outside the listed
// kinds gives an empty title.
QString requestCaption(TCertRequestKind kind) {
    switch (kind) {
        case crk_Available:
            return QStringLiteral("Verfügbare Ergebnisse laden");
        case crk_CupAvailable:
            return QStringLiteral("Verfügbare Cup-Ergebnisse laden");
        case crk_Compilations:
            return QStringLiteral("Urkundenvorlagen laden");
        case crk_StoreNew:
            return QStringLiteral("Urkundenvorlage anlegen");
        case crk_Save:
            return QStringLiteral("Urkundenvorlage speichern");
        case crk_Remove:
            return QStringLiteral("Urkundenvorlage entfernen");
    }
    return QString();
}

// Returns a new, unowned item; it becomes owned by the tree it is added to.
QTreeWidgetItem* rowOf(const TCertItem& item) {
    auto* row = new QTreeWidgetItem({item.sourceText(), item.resultName});
    row->setData(0, kIdRole, item.providerId);
    return row;
}

// Closes the result check window only when it exists and is shown; called after a compilation was
// saved over or removed.
void closeResultChecks() {
    if (TPLJForm* checks = WindowRegistry::instance().form(roles::ResultCheckForm)) {
        if (checks->isVisible())
            checks->close();
    }
}

}  // namespace

TCertForm::TCertForm(QWidget* parent) : TCertForm(roles::CertForm, parent) {}

// Every widget is created with this window as its parent, so Qt deletes them with it; build() runs
// only after all of them exist.
TCertForm::TCertForm(const WindowRole& role, QWidget* parent)
    : TPLJForm(parent),
      AvailableList(new QTreeWidget(this)),
      EditedList(new CertDropList(this)),
      CompilationList(new QListWidget(this)),
      NameEdit(new QLineEdit(this)),
      NewButton(new QPushButton(QStringLiteral("Neue Vorlage"), this)),
      SaveButton(new QPushButton(QStringLiteral("Vorlage speichern"), this)),
      SaveAsButton(new QPushButton(QStringLiteral("Als neue Vorlage speichern"), this)),
      ShowDataButton(
          new QPushButton(QStringLiteral("Daten für Urkunden/Ergebnisse anzeigen"), this)),
      TestDataButton(new QPushButton(QStringLiteral("Test-Daten anzeigen"), this)),
      CheckButton(new QPushButton(QStringLiteral("Plausibilität der Ergebnisse prüfen"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    build(role);
}

TCertForm::~TCertForm() = default;

QTreeWidget* TCertForm::editedList() const {
    return EditedList;
}

void TCertForm::build(const WindowRole& role) {
    setObjectName(role.name());
    setWindowTitle(kCaption);
    AvailableList->setObjectName(QStringLiteral("AvailableList"));
    EditedList->setObjectName(QStringLiteral("EditedList"));
    CompilationList->setObjectName(QStringLiteral("CompilationList"));
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    // Both trees share headers, multi-selection and the first column's width; EditedList is a
    // CertDropList and is cast to its base for the list.
    for (QTreeWidget* list : {AvailableList, static_cast<QTreeWidget*>(EditedList)}) {
        list->setHeaderLabels({QStringLiteral("Disziplin"), QStringLiteral("Ergebnis")});
        list->setRootIsDecorated(false);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setColumnWidth(0, 220);
    }
    AvailableList->setDragEnabled(true);
    AvailableList->setDragDropMode(QAbstractItemView::DragOnly);
    // Qt's own sorting stays off, so the header click handler below alone decides the order.
    AvailableList->setSortingEnabled(false);
    AvailableList->header()->setSectionsClickable(true);
    connect(AvailableList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The shared list comparison, toggling the direction on the same column.
        availableDescending_ = column == availableSortColumn_ ? !availableDescending_ : false;
        availableSortColumn_ = column;
        const bool descending = availableDescending_;
        // All rows are taken out, stably sorted and put back, so equal texts keep their previous
        // order. Example: clicking column 1 twice sorts it ascending, then descending; clicking
        // column 0 next starts ascending again.
        QList<QTreeWidgetItem*> rows;
        while (AvailableList->topLevelItemCount() > 0)
            rows << AvailableList->takeTopLevelItem(0);
        std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return CompareListItems(a->text(column), b->text(column), descending) < 0;
        });
        AvailableList->addTopLevelItems(rows);
    });
    // A drop passes the selected rows of its source: from EditedList they are reordered, from
    // AvailableList they are added; drops from any other widget are ignored.
    EditedList->onDrop = [this](QTreeWidget* source, int beforeRow) {
        QList<int> ids;
        for (QTreeWidgetItem* row : source->selectedItems())
            ids << row->data(0, kIdRole).toInt();
        if (source == EditedList)
            moveEdited(ids, beforeRow);
        else if (source == AvailableList)
            insertAvailable(ids, beforeRow);
    };
    // Both filters route the Delete key to eventFilter.
    EditedList->installEventFilter(this);
    CompilationList->installEventFilter(this);

    EditedList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EditedList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Entfernen"), this, [this] { removeSelectedEdited(); });
        menu.exec(EditedList->viewport()->mapToGlobal(at));
    });
    CompilationList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CompilationList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Entfernen"), this, [this] { removeCompilation(); });
        menu.exec(CompilationList->viewport()->mapToGlobal(at));
    });
    // filling_ keeps a refill in showCompilations from loading a compilation through this handler.
    connect(CompilationList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            selectCompilation(row);
    });
    // textEdited fires only for typing, not for setText in loadCompilation, which runs the check
    // itself.
    connect(NameEdit, &QLineEdit::textEdited, this, [this] { DoItemChangeCheck(kDirtyPart); });
    connect(NewButton, &QPushButton::clicked, this, [this] { newCompilation(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { saveCompilation(); });
    connect(SaveAsButton, &QPushButton::clicked, this, [this] { saveAsNewCompilation(); });
    connect(ShowDataButton, &QPushButton::clicked, this, [this] { showData(false); });
    connect(TestDataButton, &QPushButton::clicked, this, [this] { showData(true); });
    connect(CheckButton, &QPushButton::clicked, this, [this] { checkResults(); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Urkunden- und Ergebnisvorlagen:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Verfügbare Daten:"), this), 0, 1);
    grid->addWidget(CompilationList, 1, 0, 3, 1);
    grid->addWidget(AvailableList, 1, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Vorlagenname:"), this));
    nameRow->addWidget(NameEdit, 1);
    grid->addLayout(nameRow, 2, 1);
    auto* editedBox = new QVBoxLayout;
    editedBox->addWidget(new QLabel(QStringLiteral("Daten auf dieser Vorlage:"), this));
    editedBox->addWidget(EditedList, 1);
    grid->addLayout(editedBox, 3, 1);
    grid->addWidget(NewButton, 4, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(SaveAsButton);
    buttons->addStretch(1);
    auto* dataButtons = new QHBoxLayout;
    dataButtons->addWidget(CheckButton);
    dataButtons->addWidget(TestDataButton);
    dataButtons->addWidget(ShowDataButton);
    LivePublished = new LiveCollectionSwitch(this);
    dataButtons->addWidget(LivePublished);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    layout->addLayout(dataButtons);
    resize(820, 560);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Requests are executed by CertCommands::execute; every answer, failed or not, reaches
    // finished, and the last callback argument is unused.
    CommunicationThread1->setCommandCallback(&CertCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    // Starts with an empty new compilation, so the editor and buttons are in a defined state
    // before any data arrives.
    loadCompilation(nullptr);
}

// Delete removes the selected edited rows, or asks to remove the current compilation, and the key
// is consumed; every other event goes to the base class.
bool TCertForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == EditedList) {
            removeSelectedEdited();
            return true;
        }
        if (watched == CompilationList) {
            removeCompilation();
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

// ---- loading -------------------------------------------------------------------------------

void TCertForm::formShown() {
    // The result check is offered only for events, not for cups.
    CheckButton->setVisible(cupId_ == 0);
    reloadFormData(true);
}

void TCertForm::reloadData() {
    // The data buttons stay off until updateButtons runs again after loading; the chain starts
    // with the available providers.
    ShowDataButton->setEnabled(false);
    TestDataButton->setEnabled(false);
    CheckButton->setEnabled(false);
    sendAvailable();
}

void TCertForm::unload() {
    available_.clear();
    compilations_.clear();
    currentId_ = 0;
    AvailableList->clear();
    {
        // Blocking signals keeps clear() from reaching selectCompilation through
        // currentRowChanged.
        const QSignalBlocker blocker(CompilationList);
        CompilationList->clear();
    }
    // Resets the editor first, then drops every unsaved mark.
    loadCompilation(nullptr);
    clearAllDirtyData();
}

void TCertForm::sendAvailable() {
    auto request = std::make_unique<TCertRequest>();
    // A cup asks for its own providers; the event id is sent either way.
    request->kind = cupId_ != 0 ? crk_CupAvailable : crk_Available;
    request->eventId = getCompetitionId(false);
    request->cupId = cupId_;
    // pending_ counts requests without an answer; finished lowers it again.
    ++pending_;
    CommunicationThread1->AddRequest(std::move(request), tm_readonly);
}

void TCertForm::sendCompilations() {
    auto request = std::make_unique<TCertRequest>();
    request->kind = crk_Compilations;
    request->eventId = getCompetitionId(false);
    request->cupId = cupId_;
    ++pending_;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TCertForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                         int exceptionId, const QStringList& parameters) {
    // Clamped at zero, so a surplus answer cannot make it negative.
    pending_ = std::max(0, pending_ - 1);
    auto* answer = dynamic_cast<TCertResponse*>(response.get());
    // Anything but a TCertResponse is reported as a communication error and handled no further.
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const TCertRequestKind kind = answer->request.kind;
    // The answer for a cup the window no longer shows.
    if (answer->request.cupId != cupId_)
        return;
    if (!error.isEmpty()) {
        // store() disabled Save as, so it is enabled again on failure; updateButtons restores Save
        // from the unsaved mark.
        SaveAsButton->setEnabled(true);
        updateButtons();
        AddException(exceptionId, parameters, error, requestCaption(kind), this);
        // A failed load of the compilations starts the window over, once.
        if (kind == crk_Compilations && !reloadedAfterFault_) {
            // reloadedAfterFault_ stays set until a compilation load succeeds, so a second failure
            // in a row only reports the error instead of reloading again.
            reloadedAfterFault_ = true;
            reloadData();
        }
        return;
    }
    switch (kind) {
        case crk_Available:
        case crk_CupAvailable:
            showAvailable(*answer);
            break;
        case crk_Compilations:
            reloadedAfterFault_ = false;
            showCompilations(*answer);
            break;
        case crk_StoreNew:
            // Remembering the new id lets showCompilations select the freshly created compilation
            // after the reload.
            currentId_ = answer->createdId;
            [[fallthrough]];
        case crk_Save:
        case crk_Remove:
            SaveAsButton->setEnabled(true);
            // The stored state now matches the editor; only saving over or removing an existing
            // compilation closes the result checks, and every case reloads the list.
            resetDirtyData(kDirtyPart);
            if (kind != crk_StoreNew)
                closeResultChecks();
            sendCompilations();
            break;
    }
}

void TCertForm::showAvailable(TCertResponse& answer) {
    // Takes over the answer's providers; item() searches this list, so it must be filled before
    // the compilations load.
    available_ = std::move(answer.available);
    AvailableList->clear();
    for (const TCertItem& entry : available_)
        AvailableList->addTopLevelItem(rowOf(entry));
    availableLoaded(answer);
    // Compilations are requested only now, so their providers can be resolved against available_.
    sendCompilations();
}

void TCertForm::showCompilations(TCertResponse& answer) {
    compilations_ = std::move(answer.compilations);
    const TCertificate* chosen = nullptr;
    {
        // filling_ and the blocker both keep the rebuild from triggering selectCompilation.
        filling_ = true;
        const QSignalBlocker blocker(CompilationList);
        CompilationList->clear();
        for (const TCertificate& c : compilations_) {
            auto* row = new QListWidgetItem(c.name, CompilationList);
            row->setData(kIdRole, c.id);
            // chosen points into compilations_ and stays valid until the next answer replaces it.
            // When currentId_ is 0 or no longer listed, for example after that compilation was
            // removed, nothing is chosen and the editor resets to a new compilation.
            if (c.id == currentId_ && currentId_ != 0) {
                CompilationList->setCurrentItem(row);
                chosen = &c;
            }
        }
        filling_ = false;
    }
    loadCompilation(chosen);
}

// ---- the editor ----------------------------------------------------------------------------

const TCertItem* TCertForm::item(int providerId) const {
    // Linear search; returns nullptr when the provider is not among the available ones.
    for (const TCertItem& entry : available_) {
        if (entry.providerId == providerId)
            return &entry;
    }
    return nullptr;
}

// Falls back to empty_ for a new compilation, or when currentId_ is no longer in the list, so
// callers always get a reference.
const TCertificate& TCertForm::current() const {
    for (const TCertificate& c : compilations_) {
        if (c.id == currentId_ && currentId_ != 0)
            return c;
    }
    return empty_;
}

void TCertForm::loadCompilation(const TCertificate* compilation) {
    EditedList->clear();
    // currentId_ is set before the unsaved check, so current() already refers to the loaded
    // compilation.
    currentId_ = compilation != nullptr ? compilation->id : 0;
    const TCertificate& shown = compilation != nullptr ? *compilation : empty_;
    NameEdit->setText(shown.name);
    QStringList skipped;
    // Stored providers that are no longer available are left out of the editor. Example: providers
    // {3, 7} with only 3 available show one row and one warning for ID=7.
    for (int id : shown.providers) {
        if (const TCertItem* entry = item(id))
            EditedList->addTopLevelItem(rowOf(*entry));
        else
            skipped << QString::number(id);
    }
    // The warnings come after the list is filled, one message per skipped id.
    for (const QString& id : skipped) {
        prompter().showMessage(
            this, QStringLiteral("Urkundenvorlage laden"),
            QStringLiteral("Eine Datenquelle der Urkunde (ID=%1) steht nicht mehr zur Verfügung "
                           "und wurde übersprungen.")
                .arg(id),
            Prompter::Kind::Warning);
    }
    // Live publication is offered only for event compilations; for cups the switch gets object 0.
    LivePublished->setVisible(cupId_ == 0);
    LivePublished->setObject(cupId_ == 0 ? currentId_ : 0);
    DoItemChangeCheck(kDirtyPart);
    updateButtons();
}

// The ids in the order shown, which is the order store() sends and showData() uses.
std::vector<int> TCertForm::editedProviders() const {
    std::vector<int> ids;
    for (int i = 0; i < EditedList->topLevelItemCount(); ++i)
        ids.push_back(EditedList->topLevelItem(i)->data(0, kIdRole).toInt());
    return ids;
}

void TCertForm::addEditedRow(const TCertItem& entry, int beforeRow) {
    QTreeWidgetItem* row = rowOf(entry);
    // A negative or past-the-end position appends; the new row is selected, so a drop leaves the
    // inserted rows highlighted.
    if (beforeRow < 0 || beforeRow >= EditedList->topLevelItemCount())
        EditedList->addTopLevelItem(row);
    else
        EditedList->insertTopLevelItem(beforeRow, row);
    row->setSelected(true);
}

void TCertForm::insertAvailable(const QList<int>& providerIds, int beforeRow) {
    // Ids already in the editor are not added twice; their existing rows are only selected.
    // Unknown ids are skipped.
    EditedList->clearSelection();
    const std::vector<int> present = editedProviders();
    int at = beforeRow;
    for (int id : providerIds) {
        const auto found = std::find(present.begin(), present.end(), id);
        if (found != present.end()) {
            EditedList->topLevelItem(int(found - present.begin()))->setSelected(true);
            continue;
        }
        const TCertItem* entry = item(id);
        if (entry == nullptr)
            continue;
        addEditedRow(*entry, at);
        // Advancing the position keeps dropped rows in their dragged order: ids 5 and 6 dropped
        // before row 2 land at rows 2 and 3. When appending, at stays negative.
        if (at >= 0)
            ++at;
    }
    DoItemChangeCheck(kDirtyPart);
    updateButtons();
}

void TCertForm::moveEdited(const QList<int>& providerIds, int beforeRow) {
    // The row at the drop point is the anchor; a negative or past-the-end beforeRow gives no
    // anchor and moves the rows to the end.
    QTreeWidgetItem* target = beforeRow >= 0 ? EditedList->topLevelItem(beforeRow) : nullptr;
    QList<QTreeWidgetItem*> moving;
    for (int id : providerIds) {
        for (int i = 0; i < EditedList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = EditedList->topLevelItem(i);
            // The anchor itself never moves, because it marks the insert position.
            if (row->data(0, kIdRole).toInt() == id && row != target)
                moving << row;
        }
    }
    // All moving rows are taken out before the anchor's index is read, so that index already
    // excludes them. Example: rows A, B, C, D with C and D dropped on A give C, D, A, B.
    for (QTreeWidgetItem* row : moving)
        EditedList->takeTopLevelItem(EditedList->indexOfTopLevelItem(row));
    int at = target != nullptr ? EditedList->indexOfTopLevelItem(target)
                               : EditedList->topLevelItemCount();
    EditedList->clearSelection();
    for (QTreeWidgetItem* row : moving) {
        EditedList->insertTopLevelItem(at++, row);
        row->setSelected(true);
    }
    // The row count is unchanged, so the buttons need no update.
    DoItemChangeCheck(kDirtyPart);
}

void TCertForm::removeSelectedEdited() {
    // Taken rows are deleted here because the tree no longer owns them.
    for (QTreeWidgetItem* row : EditedList->selectedItems())
        delete EditedList->takeTopLevelItem(EditedList->indexOfTopLevelItem(row));
    DoItemChangeCheck(kDirtyPart);
    updateButtons();
}

bool TCertForm::checkItemChanged(const QString& part) {
    if (part != kDirtyPart)
        return false;
    // Only kDirtyPart is tracked; the editor's name and provider order are compared with the
    // stored compilation, or with empty_ for a new one.
    return current().differsFrom(NameEdit->text(), editedProviders());
}

// Called before the unsaved mark changes: the new state is the argument.
void TCertForm::dirtyDataChangeCallback(bool dirty, const QString& part) {
    // Save needs a stored compilation with changes; a new compilation can only be saved as new.
    if (part == kDirtyPart)
        SaveButton->setEnabled(currentId_ != 0 && dirty);
}

void TCertForm::updateButtons() {
    const bool hasCurrent = currentId_ != 0;
    SaveButton->setEnabled(hasCurrent && hasDirtyData(kDirtyPart));
    // Test data needs a stored compilation; real data and the result check need at least one
    // provider in the editor.
    TestDataButton->setEnabled(hasCurrent);
    const bool listed = EditedList->topLevelItemCount() > 0;
    ShowDataButton->setEnabled(listed);
    CheckButton->setEnabled(listed);
}

bool TCertForm::selectCompilation(int row) {
    // The row of the compilation loaded now, or -1 when none is.
    const int previous = [this] {
        for (int i = 0; i < CompilationList->count(); ++i) {
            if (CompilationList->item(i)->data(kIdRole).toInt() == currentId_ && currentId_ != 0)
                return i;
        }
        return -1;
    }();
    if (row == previous)
        return true;
    // When checkDirtyDataMessage returns true, the switch is refused and the old row is put back
    // without signals.
    if (checkDirtyDataMessage(kDirtyPart)) {
        const QSignalBlocker blocker(CompilationList);
        CompilationList->setCurrentRow(previous);
        return false;
    }
    {
        const QSignalBlocker blocker(CompilationList);
        CompilationList->setCurrentRow(row);
    }
    const TCertificate* chosen = nullptr;
    // Row -1, or an id missing from compilations_, loads an empty new compilation.
    if (row >= 0 && row < CompilationList->count()) {
        const int id = CompilationList->item(row)->data(kIdRole).toInt();
        for (const TCertificate& c : compilations_) {
            if (c.id == id)
                chosen = &c;
        }
    }
    loadCompilation(chosen);
    return true;
}

void TCertForm::newCompilation() {
    // Refused in the same way as in selectCompilation when there are unsaved changes.
    if (checkDirtyDataMessage(kDirtyPart))
        return;
    {
        const QSignalBlocker blocker(CompilationList);
        CompilationList->setCurrentRow(-1);
        CompilationList->clearSelection();
    }
    loadCompilation(nullptr);
    // Focus and selection let the user type the new name at once.
    NameEdit->selectAll();
    NameEdit->setFocus();
}

// ---- storing -------------------------------------------------------------------------------

void TCertForm::store(bool asNew) {
    // The name is trimmed and written back; an empty name sends nothing.
    const QString name = NameEdit->text().trimmed();
    if (name.isEmpty()) {
        prompter().showMessage(this, QStringLiteral("Urkundenvorlage anlegen"),
                               QStringLiteral("Kein Vorlagename eingegeben"),
                               Prompter::Kind::Warning);
        return;
    }
    NameEdit->setText(name);
    auto request = std::make_unique<TCertRequest>();
    request->kind = asNew ? crk_StoreNew : crk_Save;
    request->eventId = getCompetitionId(false);
    request->cupId = cupId_;
    // For a new compilation the current id is sent as well; the answer's createdId then becomes
    // currentId_.
    request->collectionId = currentId_;
    request->name = name;
    request->providers = editedProviders();
    (asNew ? SaveAsButton : SaveButton)->setEnabled(false);
    ++pending_;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

void TCertForm::saveCompilation() {
    // A new compilation has nothing to save over; only Save as applies to it.
    if (currentId_ != 0)
        store(false);
}

void TCertForm::saveAsNewCompilation() {
    store(true);
}

void TCertForm::removeCompilation() {
    QListWidgetItem* row = CompilationList->currentItem();
    // Acts on the list's current row; without one, or without confirmation, nothing is sent.
    if (row == nullptr)
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Urkunde löschen?"),
                             QStringLiteral("Urkunden-/Ergebnisvorlage wirklich löschen?")))
        return;
    auto request = std::make_unique<TCertRequest>();
    request->kind = crk_Remove;
    request->collectionId = row->data(kIdRole).toInt();
    ++pending_;
    CommunicationThread1->AddRequest(std::move(request), tm_None);
}

// ---- the data of a compilation -------------------------------------------------------------

void TCertForm::showData(bool testData) {
    // Each provider in editor order that is still available becomes one column description.
    std::vector<TAggInfo> providers;
    for (int id : editedProviders()) {
        const TCertItem* entry = item(id);
        if (entry == nullptr)
            continue;
        TAggInfo info;
        info.providerId = id;
        // Example: source "100 m" and result "Zeit" give the caption "100 m#Zeit"; more than one
        // discipline id marks the provider as multi-discipline, which the HTML page groups as
        // Gesamtwertung.
        info.caption = entry->source + QLatin1Char('#') + entry->resultName;
        info.multiDiscipline = entry->disciplineIds.size() > 1;
        info.resultName = entry->resultName;
        info.source = entry->source;
        providers.push_back(std::move(info));
    }
    if (auto* view = WindowRegistry::instance().as<IDataView>(roles::DataViewForm)) {
        // The name comes from the editor and may be unsaved, while the order indices come from the
        // stored compilation; nothing happens when no data view is registered.
        view->ShowData(NameEdit->text(), currentId_, cupId_, cupId_ != 0, testData,
                       current().orderIndices, providers);
    }
}

void TCertForm::checkResults() {
    // Passes the edited provider ids, in editor order, to the result check window if one is
    // registered.
    if (auto* checks = WindowRegistry::instance().as<IResultChecks>(roles::ResultCheckForm)) {
        std::vector<int> ids = editedProviders();
        checks->checkWarnings(QList<int>(ids.begin(), ids.end()), true);
    }
}

}  // namespace plj::client
