/*
 * Cup management window: a tree of cups with their assigned events, a list of available events,
 * and a panel editing the current cup's name and two minimum participation counts. Every action is
 * packed into CupRequestData and queued through send on the communication thread; answers arrive
 * asynchronously in finished, which dispatches on the request kind, mostly by reloading this form
 * and the dependent cup windows. currentCupId_ is the shared state: chooseNode sets it, loadItem
 * fills the panel from cups_ through currentCup, and showLoaded resets it to 0 when the cup is
 * gone. Dirty tracking of the detail part keeps unsaved panel edits from being lost silently when
 * another node is chosen.
 */
#include "client/cups/TCupsForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "client/backend/TCommunicationThread.h"
#include "client/cups/CupCommands.h"
#include "client/cups/CupTreeWidget.h"
#include "client/cups/ICupWindows.h"
#include "client/cups/TCupRequest.h"
#include "client/cups/TCupResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/ICupCertForm.h"
#include "client/shell/IGlobalParameterForm.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers a factory for this form under its role at static initialization; the bool exists only
// so the call can run at namespace scope.
const bool registered = WindowRegistry::registerFactory(
    {roles::CupsForm, 100, [] { return std::make_unique<TCupsForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The single dirty-data part name; every check, reset and query of the detail panel uses it, so
// they all address the same part.
const QString kDetailPart;
// Tree items carry the cup ID under kCupRole and, on event nodes, the event ID under kEventRole.
// The root item carries neither, so it reads as cup 0.
constexpr int kCupRole = Qt::UserRole;
constexpr int kEventRole = Qt::UserRole + 1;

// Error captions, indexed by request kind in finished, which clamps the kind to 0..5 so it stays
// inside these six entries.
const char* const kCaptions[] = {"Cup-Listen laden",       "Cup anlegen",
                                 "Cup-Daten ändern",       "Cup löschen",
                                 "Veranstaltung zuordnen", "Veranstaltung von Cup entfernen"};
// Each text serves both as the wait dialog's message and as the key that closes that same dialog
// in finished.
const QString kAddingEvents = QStringLiteral("Veranstaltungen hinzufügen...");
const QString kRemovingCup = QStringLiteral("Entferne Cup...");
const QString kRemovingEvent = QStringLiteral("Entferne Veranstaltung von Cup...");

}  // namespace

TCupsForm::TCupsForm(QWidget* parent)
    : TPLJForm(parent),
      TreeView1(new CupTreeWidget(this)),
      ListBox1(new QListWidget(this)),
      Edit1(new QLineEdit(this)),
      Label4(new QLabel(QStringLiteral("ID: -"), this)),
      UpDown1(new QSpinBox(this)),
      UpDown2(new QSpinBox(this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)),
      AddButton(new QPushButton(QStringLiteral("Als neuen Cup hinzufügen"), this)),
      CertButton(new QPushButton(QStringLiteral("Ergebnisse/Urkunden..."), this)),
      ColumnsButton(new QPushButton(QStringLiteral("Benutzerdefinierte Spalten anlegen"), this)),
      ParamsButton(new QPushButton(QStringLiteral("Cup-Parameter"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::CupsForm.name());
    setWindowTitle(QStringLiteral("Cup-Wertungen"));
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The event list is only a drag source; the tree's drop callbacks read the list's selection
    // rather than the dragged data.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setDragEnabled(true);
    ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    for (QSpinBox* box : {UpDown1, UpDown2})
        box->setRange(0, 100);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown2->setObjectName(QStringLiteral("UpDown2"));

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Cup-Wertungen:"), this));
    left->addWidget(TreeView1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Verfügbare Veranstaltungen:"), this));
    right->addWidget(ListBox1, 1);
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);
    auto* group = new QGroupBox(QStringLiteral("Gesamt-Cup"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), group), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label4, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Mindestteilnahmen %lcTeam%:"), group), 1, 0);
    grid->addWidget(UpDown1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mindestteilnahmen %lcAth%:"), group), 2, 0);
    grid->addWidget(UpDown2, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SaveButton, AddButton, CertButton, ColumnsButton, ParamsButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(group);
    resize(720, 560);

    QAction* remove = PopupMenu1->addAction(QStringLiteral("Entfernen"));
    connect(remove, &QAction::triggered, this, &TCupsForm::removeSelected);
    // Right-click first tries to choose the node under the cursor, which unsaved edits can refuse.
    // "Entfernen" is then enabled only when the current item carries a cup, so the root can never
    // be removed.
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint& p) {
        QTreeWidgetItem* node = TreeView1->itemAt(p);
        chooseNode(node);
        remove->setEnabled(cupOf(TreeView1->currentItem()) != 0);
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(p));
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { chooseNode(node); });
    // A drop is accepted only on a cup node or one of its event nodes, and only while events are
    // selected in the list.
    TreeView1->acceptsDrop = [this](const QMimeData*, QTreeWidgetItem* target) {
        return cupOf(target) != 0 && !ListBox1->selectedItems().isEmpty();
    };
    TreeView1->dropped = [this](const QMimeData*, QTreeWidgetItem* target) {
        assignSelectedEvents(target);
    };
    // textEdited fires only on user input, and loadItem blocks the spin boxes' signals, so
    // refilling the panel from code never runs this handler.
    const auto edited = [this] {
        DoItemChangeCheck(kDetailPart);
        enableButtons();
    };
    connect(Edit1, &QLineEdit::textEdited, this, edited);
    connect(UpDown1, &QSpinBox::valueChanged, this, edited);
    connect(UpDown2, &QSpinBox::valueChanged, this, edited);
    connect(AddButton, &QPushButton::clicked, this, &TCupsForm::createCup);
    connect(SaveButton, &QPushButton::clicked, this, &TCupsForm::saveChanges);
    connect(ColumnsButton, &QPushButton::clicked, this, &TCupsForm::showCustomColumns);
    // Both windows receive currentCupId_; enableButtons keeps these buttons disabled while no cup
    // is current.
    connect(CertButton, &QPushButton::clicked, this, [this] {
        if (auto* certificates = WindowRegistry::instance().as<ICupCertForm>(roles::CupCertForm))
            certificates->ShowCertForm(currentCupId_);
    });
    connect(ParamsButton, &QPushButton::clicked, this, [this] {
        if (auto* parameters =
                WindowRegistry::instance().as<IGlobalParameterForm>(roles::GlobalParameterForm))
            parameters->showParameters(currentCupId_);
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // The callback drops the thread's trailing quint32 argument before forwarding to finished.
    CommunicationThread1->setCommandCallback(&CupCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    // Fills the panel with the blank-cup defaults before any data has been loaded.
    loadItem();
}

TCupsForm::~TCupsForm() = default;

// Every request is tagged as coming from the Cups window. Only loads run in read-only transaction
// mode, and the same mode goes both to the request and to the queue.
void TCupsForm::send(CupRequestData data) {
    data.window = CupWindow::Cups;
    const TTransactionMode mode = data.kind == cup_Load ? tm_readonly : tm_None;
    CommunicationThread1->AddRequest(std::make_unique<TCupRequest>(std::move(data), mode), mode);
}

// Both lists stay disabled until the answer arrives; showLoaded or the load error path in finished
// enables them again.
void TCupsForm::reloadData() {
    TreeView1->setEnabled(false);
    ListBox1->setEnabled(false);
    enableButtons();
    CupRequestData data;
    data.kind = cup_Load;
    send(data);
}

void TCupsForm::formShown() {
    reloadFormData(true);
}

// Forgets the current cup and all dirty state and resets the panel to defaults, so nothing from
// the last session remains when the form comes back.
void TCupsForm::unload() {
    currentCupId_ = 0;
    clearAllDirtyData();
    loadItem();
    reloadFormData(false);
}

// A null node and the root both yield 0, so 0 means "no cup" throughout the form.
int TCupsForm::cupOf(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kCupRole).toInt() : 0;
}

int TCupsForm::eventOf(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kEventRole).toInt() : 0;
}

// Searches only the direct children of the single top-level root and returns null when the tree is
// empty or no cup matches.
QTreeWidgetItem* TCupsForm::cupNode(int cupId) const {
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    for (int i = 0; root != nullptr && i < root->childCount(); ++i) {
        if (cupOf(root->child(i)) == cupId)
            return root->child(i);
    }
    return nullptr;
}

QTreeWidgetItem* TCupsForm::eventNode(int cupId, int eventId) const {
    QTreeWidgetItem* cup = cupNode(cupId);
    for (int i = 0; cup != nullptr && i < cup->childCount(); ++i) {
        if (eventOf(cup->child(i)) == eventId)
            return cup->child(i);
    }
    return nullptr;
}

// Returns a copy of the matching cup from the last load. Otherwise it returns a blank cup with
// both minimums at 3, which become the defaults for a new cup. The currentCupId_ check keeps a cup
// with ID 0 from ever matching.
plj::ws::CupType TCupsForm::currentCup() const {
    for (const plj::ws::CupType& cup : cups_) {
        if (cup.CupID == currentCupId_ && currentCupId_ != 0)
            return cup;
    }
    plj::ws::CupType empty;
    empty.MinTeamParticipations = 3;
    empty.MinAthleteParticipations = 3;
    return empty;
}

void TCupsForm::loadItem() {
    const plj::ws::CupType cup = currentCup();
    Edit1->setText(cup.Name);
    // A negative ID is shown without its sign.
    Label4->setText(cup.CupID == 0 ? QStringLiteral("ID: -")
                                   : QStringLiteral("ID: %1").arg(std::abs(cup.CupID)));
    {
        // Blocking signals stops valueChanged from running the edit handler while values are set;
        // resetDirtyData then marks the loaded values as clean.
        const QSignalBlocker b1(UpDown1);
        const QSignalBlocker b2(UpDown2);
        UpDown1->setValue(cup.MinTeamParticipations);
        UpDown2->setValue(cup.MinAthleteParticipations);
    }
    resetDirtyData(kDetailPart);
    enableButtons();
}

// Compares the trimmed name and both minimums with the current cup, or with the defaults when none
// is current; the part argument is ignored because the form has one part.
bool TCupsForm::checkItemChanged(const QString&) {
    const plj::ws::CupType cup = currentCup();
    return Edit1->text().trimmed() != cup.Name || UpDown1->value() != cup.MinTeamParticipations ||
           UpDown2->value() != cup.MinAthleteParticipations;
}

void TCupsForm::dirtyDataChangeCallback(bool, const QString&) {
    enableButtons();
}

// Add needs only a non-empty trimmed name. Save also needs a current cup and unsaved changes, and
// the other three buttons need a current cup. A name of "  " therefore disables every button.
void TCupsForm::enableButtons() {
    const bool named = !Edit1->text().trimmed().isEmpty();
    const bool current = named && currentCupId_ != 0;
    AddButton->setEnabled(named);
    SaveButton->setEnabled(current && hasDirtyData(kDetailPart));
    for (QPushButton* b : {CertButton, ColumnsButton, ParamsButton})
        b->setEnabled(current);
}

// Clicking the root (cup 0, no parent) clears the current cup so the panel shows new-cup defaults.
// An event node selects its cup, since it carries that cup's ID. Choosing the current cup again
// does nothing.
void TCupsForm::chooseNode(QTreeWidgetItem* node) {
    if (node == nullptr)
        return;
    const int cup = cupOf(node);
    if ((cup == 0 && node->parent() != nullptr) || (cup != 0 && cup == currentCupId_))
        return;
    // When the dirty check returns true, the choice is undone: the tree goes back to the current
    // cup's node, or to none, and the panel keeps its edits.
    if (checkDirtyDataMessage(kDetailPart)) {
        TreeView1->setCurrentItem(currentCupId_ != 0 ? cupNode(currentCupId_) : nullptr);
        return;
    }
    currentCupId_ = cup;
    loadItem();
}

void TCupsForm::createCup() {
    // The button is disabled before sending so another click cannot queue the same cup twice;
    // enableButtons turns it back on after the next edit or reload.
    AddButton->setEnabled(false);
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty())
        return;
    Edit1->setText(name);
    CupRequestData data;
    data.kind = cup_Create;
    data.name = name;
    data.minTeamParticipations = UpDown1->value();
    data.minAthleteParticipations = UpDown2->value();
    send(data);
    // The panel returns to new-cup defaults at once; the created cup only appears after the reload
    // that finished starts on success.
    currentCupId_ = 0;
    loadItem();
}

// The panel stays dirty until the success path in finished clears the detail part; a failure
// leaves it dirty and reloads the form.
void TCupsForm::saveChanges() {
    SaveButton->setEnabled(false);
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty() || currentCupId_ == 0)
        return;
    Edit1->setText(name);
    CupRequestData data;
    data.kind = cup_Modify;
    data.cupId = currentCupId_;
    data.name = name;
    data.minTeamParticipations = UpDown1->value();
    data.minAthleteParticipations = UpDown2->value();
    send(data);
}

// Collects the IDs of the selected list rows in list order and sends nothing when none are
// selected. The wait dialog is closed in finished on both success and error.
void TCupsForm::assignSelectedEvents(QTreeWidgetItem* target) {
    const int cup = cupOf(target);
    if (cup == 0)
        return;
    CupRequestData data;
    data.kind = cup_AssignEvents;
    data.cupId = cup;
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->isSelected())
            data.ids << ListBox1->item(row)->data(Qt::UserRole).toInt();
    }
    if (data.ids.isEmpty())
        return;
    Showwaitdialog(kAddingEvents);
    send(data);
}

void TCupsForm::removeSelected() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    const int cup = cupOf(node);
    if (cup == 0)
        return;
    CupRequestData data;
    data.cupId = cup;
    // An event node removes only that event from its cup, without confirmation; the server may
    // refuse, which finished handles by asking again.
    if (const int event = eventOf(node); event != 0) {
        data.kind = cup_RemoveEvents;
        data.ids = {event};
        Showwaitdialog(kRemovingEvent);
        send(data);
        return;
    }
    if (!prompter().askYesNo(this, QStringLiteral("Cup-Wertung löschen?"),
                             QStringLiteral("Soll die gewählte Cup-Wertung und alle damit "
                                            "verbundenen Cup-Auswertungen wirklich gelöscht "
                                            "werden?")))
        return;
    // The parameters of a cup about to go are not left on screen.
    WindowRegistry& windows = WindowRegistry::instance();
    // If the parameter window currently shows this cup, it is hidden before the removal is sent.
    if (auto* parameters = windows.as<IGlobalParameterForm>(roles::GlobalParameterForm)) {
        if (parameters->shownCup() == cup)
            windows.form(roles::GlobalParameterForm)->hide();
    }
    data.kind = cup_Remove;
    Showwaitdialog(kRemovingCup);
    send(data);
}

void TCupsForm::showCustomColumns() {
    if (currentCupId_ == 0)
        return;
    if (auto* columns = WindowRegistry::instance().as<ICustomCupColForm>(roles::CustomCupColForm))
        columns->showCustomCupColForm(currentCupId_, plj::ws::CupItemType::Athlete);
}

// Windows built on cup evaluations reload if they are visible. The discipline windows reload too
// only when withDisciplines is set, which finished does after removing a cup or events.
void TCupsForm::reloadDependents(bool withDisciplines) {
    WindowRegistry& windows = WindowRegistry::instance();
    for (const WindowRole& role :
         {roles::CupResultModelForm, roles::CupCertForm, roles::CupAgeClassAssignForm,
          roles::CupTeamAssignForm, roles::CupAthleteAssignForm})
        windows.reloadIfVisible(role);
    if (withDisciplines) {
        windows.reloadIfVisible(roles::DisciplinForm);
        windows.reloadIfVisible(roles::DisciplinForm2);
    }
}

void TCupsForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                         int exceptionId, const QStringList& parameters) {
    // The remove dialogs close for every answer. The adding dialog closes only on the paths whose
    // request could have opened it.
    CloseWaitdialog(kRemovingCup);
    CloseWaitdialog(kRemovingEvent);
    auto* answer = dynamic_cast<TCupResponse*>(response.get());
    // Without a TCupResponse there is no request to inspect, so the answer is reported as a plain
    // communication error.
    if (answer == nullptr) {
        CloseWaitdialog(kAddingEvents);
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        enableButtons();
        return;
    }
    const CupRequestData& r = answer->request;
    if (!error.isEmpty()) {
        if (r.kind == cup_AssignEvents)
            CloseWaitdialog(kAddingEvents);
        // For exception 110 on an event removal not yet forced, the user is asked once more; on
        // yes, the same request is resent with force set, and a second refusal then takes the
        // general error path.
        if (r.kind == cup_RemoveEvents && exceptionId == 110 && !r.force) {
            if (prompter().askYesNo(
                    this, QStringLiteral("Veranstaltung entfernen?"),
                    QStringLiteral("Es sind noch Cup-Ergebnis-Aggregatoren mit dieser "
                                   "Veranstaltung verbunden. Beim Fortfahren wird die Zuordnung "
                                   "aufgehoben und die Cup-Ergebnis-Aggregatoren, die zu keiner "
                                   "Veranstaltung mehr gehören gelöscht. Fortfahren?"))) {
                CupRequestData again = r;
                again.force = true;
                Showwaitdialog(kRemovingEvent);
                send(again);
            }
            enableButtons();
            return;
        }
        // Other errors are shown with the caption for their kind. A failed change reloads the
        // whole form, while a failed load only enables the lists again.
        AddException(exceptionId, parameters, error,
                     QString::fromUtf8(kCaptions[std::clamp(r.kind, 0, 5)]), this);
        if (r.kind != cup_Load)
            reloadFormData(true);
        else {
            TreeView1->setEnabled(true);
            ListBox1->setEnabled(true);
        }
        enableButtons();
        return;
    }
    switch (r.kind) {
        case cup_Load:
            showLoaded(*answer);
            break;
        case cup_Create:
        case cup_Modify:
            // Create and modify clear the detail part's dirty state, then reload this form and the
            // dependent windows, without the discipline windows.
            resetDirtyData(kDetailPart);
            reloadFormData(false);
            reloadDependents(false);
            break;
        case cup_Remove:
        case cup_RemoveEvents:
            reloadFormData(false);
            reloadDependents(true);
            break;
        case cup_AssignEvents:
            CloseWaitdialog(kAddingEvents);
            reloadFormData(false);
            reloadDependents(false);
            break;
        default:
            break;
    }
}

// Rebuilds the event list and the cup tree from the answer, keeping the collapse state and the
// selection by label. It then drops the current cup if it no longer exists and refills the panel.
void TCupsForm::showLoaded(const TCupResponse& answer) {
    ListBox1->clear();
    for (const plj::ws::CompetitionType& event : answer.events) {
        auto* row = new QListWidgetItem(event.Name, ListBox1);
        row->setData(Qt::UserRole, event.ID);
    }
    ListBox1->setEnabled(true);

    // Collapsed cups and the selected node, by label path.
    QStringList collapsed;
    QStringList selected;
    for (QTreeWidgetItem* node = TreeView1->currentItem(); node != nullptr; node = node->parent())
        selected.prepend(node->text(0));
    if (QTreeWidgetItem* root = TreeView1->topLevelItem(0)) {
        for (int i = 0; i < root->childCount(); ++i) {
            if (!root->child(i)->isExpanded())
                collapsed << root->child(i)->text(0);
        }
    }
    // On the first load every cup starts expanded; later only the cups not recorded as collapsed
    // are expanded. Cups with the same name share their state.
    const bool hadTree = TreeView1->topLevelItemCount() > 0;
    TreeView1->clear();
    cups_ = answer.cups;
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("Cup-Wertungen")});
    QTreeWidgetItem* reselect = nullptr;
    bool currentFound = false;
    for (const plj::ws::CupType& cup : cups_) {
        auto* node = new QTreeWidgetItem(root, {cup.Name});
        node->setData(0, kCupRole, cup.CupID);
        currentFound = currentFound || cup.CupID == currentCupId_;
        for (const plj::ws::CompetitionType& event : cup.AssignedCompetitions) {
            auto* child = new QTreeWidgetItem(node, {event.Name});
            child->setData(0, kCupRole, cup.CupID);
            child->setData(0, kEventRole, event.ID);
            // Matching works by labels alone, so with duplicate names the last matching node is
            // selected.
            if (selected == QStringList{root->text(0), cup.Name, event.Name})
                reselect = child;
        }
        node->setExpanded(!hadTree || !collapsed.contains(cup.Name));
        if (selected == QStringList{root->text(0), cup.Name})
            reselect = node;
    }
    root->setExpanded(true);
    if (reselect != nullptr)
        TreeView1->setCurrentItem(reselect);
    TreeView1->setEnabled(true);
    // A current cup missing from the new list falls back to 0. loadItem then refills the panel
    // from the fresh data and resets its dirty state, dropping edits that were pending at reload
    // time.
    if (!currentFound)
        currentCupId_ = 0;
    loadItem();
}

}  // namespace plj::client
