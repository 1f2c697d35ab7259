/*
 * Implements the window that assigns cup age classes, teams or athletes. Two tree lists show
 * completed and open cup items with their entries as children, and a detail panel edits the chosen
 * item. Every load and change goes through send to a communication thread, and the answer comes
 * back in finished. For loads, showLoaded rebuilds the lists while keeping scroll, expansion and
 * sort; for changes, the window reloads and asks dependent windows to reload. The cup, the filters
 * and the chosen item live in members guarded by the dirty-data checks: a switch with unsaved
 * detail edits is refused and the control is set back.
 */
#include "client/cups/TCupItemsForm.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "client/backend/TCommunicationThread.h"
#include "client/cups/CupCommands.h"
#include "client/cups/CupItemDetail.h"
#include "client/cups/CupItemModel.h"
#include "client/cups/CupItemView.h"
#include "client/cups/CupItemsExport.h"
#include "client/cups/TCupRequest.h"
#include "client/cups/TCupResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

using plj::ws::CupItemType;

namespace {

// Each item kind has its own window role; the Athlete case falls through to the final return.
WindowRole roleOf(CupItemType type) {
    switch (type) {
        case CupItemType::AgeClass:
            return roles::CupAgeClassAssignForm;
        case CupItemType::Team:
            return roles::CupTeamAssignForm;
        case CupItemType::Athlete:
            break;
    }
    return roles::CupAthleteAssignForm;
}

template <CupItemType type>
std::unique_ptr<TPLJForm> make() {
    return std::make_unique<TCupItemsForm>(type);
}

// Runs at static initialisation and registers one factory per item kind. The && chain stops at the
// first registration that fails.
const bool registered =
    WindowRegistry::registerFactory({roles::CupAgeClassAssignForm, 100,
                                     &make<CupItemType::AgeClass>, WindowRegistry::Stage::AtStart,
                                     true, std::nullopt}) &&
    WindowRegistry::registerFactory({roles::CupTeamAssignForm, 100, &make<CupItemType::Team>,
                                     WindowRegistry::Stage::AtStart, true, std::nullopt}) &&
    WindowRegistry::registerFactory({roles::CupAthleteAssignForm, 100, &make<CupItemType::Athlete>,
                                     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kDetailPart;

// Gives the background of a cell from its compare state. States other than 0, 1 and 2 get a
// default-constructed QColor.
QColor stateColour(int state) {
    switch (state) {
        case 0:
            return QColor(176, 255, 176);
        case 1:
            return QColor(255, 255, 176);
        case 2:
            return QColor(255, 176, 176);
        default:
            return {};
    }
}

// The kind indexes the texts directly and is clamped into the array. A kind past the last text
// gets the last caption, and a negative kind gets the first.
QString caption(int kind) {
    static const char* const texts[] = {"Cup-%lcAgeClass_pl% laden",
                                        "Cup-%lcTeam_pl% laden",
                                        "Cup-%lcAth_pl% laden",
                                        "Cup-%lcAgeClass% ändern",
                                        "Cup-%lcTeam% ändern",
                                        "Cup-%lcAth% ändern",
                                        "Eintrag Cup-Eintrag zuweisen",
                                        "Eintrag von Cup-Eintrag entfernen",
                                        "Zuordnungsstatus ändern",
                                        "Alle als zugeordnet markieren",
                                        "Namen tauschen"};
    return replaceLanguageString(QString::fromUtf8(texts[std::clamp(kind, 0, 10)]));
}

// Every cell of a row carries the row's id and whether it is an item or an entry, so a click or
// selection in any column resolves to the same row. Cells with a negative state keep the default
// background.
QList<QStandardItem*> cells(const QList<CupCompare::Cell>& values, int id, bool isItem) {
    QList<QStandardItem*> row;
    for (const CupCompare::Cell& cell : values) {
        auto* item = new QStandardItem(cell.text);
        item->setData(id, CupItemModel::IdRole);
        item->setData(isItem, CupItemModel::IsItemRole);
        if (cell.state >= 0)
            item->setBackground(stateColour(cell.state));
        row << item;
    }
    return row;
}

}  // namespace

TCupItemsForm::TCupItemsForm(CupItemType itemType, QWidget* parent)
    : TPLJForm(parent),
      itemType_(itemType),
      ListView1(new CupItemView(this)),
      ListView2(new CupItemView(this)),
      model1_(new CupItemModel(this)),
      model2_(new CupItemModel(this)),
      ComboBox1(new QComboBox(this)),
      ComboBox2(new QComboBox(this)),
      UpDown1(new QSpinBox(this)),
      AgeFilterCombo(new QComboBox(this)),
      TeamFilterCombo(new QComboBox(this)),
      Label12(new QLabel(this)),
      Label13(new QLabel(this)),
      detail_(new CupItemDetail(itemType, this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    // The object name is the role name of the item kind.
    setObjectName(roleOf(itemType).name());
    setWindowTitle(itemType == CupItemType::AgeClass
                       ? QStringLiteral("Cup-%lcAgeClass_pl% zuordnen")
                   : itemType == CupItemType::Team ? QStringLiteral("Cup-%lcTeam_pl% zuordnen")
                                                   : QStringLiteral("Cup-%lcAth_pl% zuordnen"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView1->setModel(model1_);
    ListView2->setModel(model2_);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->addItems({QStringLiteral("Kein Filter"), QStringLiteral(">="), QStringLiteral("="),
                         QStringLiteral("<=")});
    // ComboBox2's entries are, by index, none, >=, = and <=. applyCountFilter passes that index on
    // as the operator.
    UpDown1->setRange(0, 99);

    auto* menuBar = new QMenuBar(this);
    if (itemType == CupItemType::Athlete) {
        QMenu* import = menuBar->addMenu(QStringLiteral("Import"));
        // Starts disabled; chooseCup and fillCups enable it once a cup is chosen.
        ImportAction = import->addAction(QStringLiteral("Benutzerspalten importieren"), this,
                                         &TCupItemsForm::openImport);
        ImportAction->setEnabled(false);
    }

    QMenu* exports = menuBar->addMenu(QStringLiteral("Export"));
    const auto exportEntry = [this, exports](const QString& text, bool entries, bool execute) {
        QAction* action = exports->addAction(text, this, [this, entries, execute] {
            CupItemsExport::save(this, *ListView1, *ListView2, entries, execute);
        });
        // Each export entry is re-checked whenever the menu opens. It is enabled only when a cup
        // is chosen and the lists have been filled with columns.
        connect(exports, &QMenu::aboutToShow, action,
                [this, action] { action->setEnabled(cupId_ != 0 && model1_->columnCount() > 0); });
    };
    exportEntry(QStringLiteral("Nur Cup-Teilnehmer als csv"), false, false);
    exportEntry(QStringLiteral("Nur Cup-Teilnehmer als csv und ausführen"), false, true);
    exportEntry(QStringLiteral("Mit Veranstaltungseinträgen als csv"), true, false);
    exportEntry(QStringLiteral("Mit Veranstaltungseinträgen als csv und ausführen"), true, true);
    QAction* search = menuBar->addAction(QStringLiteral("Suchen"), this, &TCupItemsForm::search);
    search->setShortcut(QKeySequence::Find);
    search->setShortcutContext(Qt::WindowShortcut);
    // Also added to the window itself, so the Find shortcut works while focus is in the lists.
    addAction(search);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cup:"), this));
    top->addWidget(ComboBox1, 1);
    auto* filter = new QGroupBox(QStringLiteral("Filter"), this);
    auto* filters = new QHBoxLayout(filter);
    filters->addWidget(new QLabel(QStringLiteral("#Teilnahmen"), filter));
    filters->addWidget(ComboBox2);
    filters->addWidget(UpDown1);
    // Age class windows have no age class filter, and only athlete windows have a team filter.
    if (itemType != CupItemType::AgeClass) {
        filters->addWidget(new QLabel(QStringLiteral("%lcAgeClass%: "), filter));
        filters->addWidget(AgeFilterCombo);
    } else {
        AgeFilterCombo->hide();
    }
    if (itemType == CupItemType::Athlete) {
        filters->addWidget(new QLabel(QStringLiteral("%lcTeam%:"), filter));
        filters->addWidget(TeamFilterCombo);
    } else {
        TeamFilterCombo->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(filter);
    layout->addWidget(new QLabel(QStringLiteral("Abgeschlossen:"), this));
    layout->addWidget(ListView1, 1);
    layout->addWidget(Label12);
    layout->addWidget(new QLabel(QStringLiteral("Offen:"), this));
    layout->addWidget(ListView2, 1);
    layout->addWidget(Label13);
    layout->addWidget(detail_);
    resize(900, 700);

    for (CupItemView* view : {ListView1, ListView2}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setSortingEnabled(true);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& p) { showContextMenu(view, p); });
        // Clicks on entry rows are ignored. A click on an item clears the other list's selection,
        // so only one item appears chosen.
        connect(view, &QTreeView::clicked, this, [this, view](const QModelIndex& index) {
            if (!index.data(CupItemModel::IsItemRole).toBool())
                return;
            (view == ListView1 ? ListView2 : ListView1)->clearSelection();
            chooseItem(index.data(CupItemModel::IdRole).toInt());
        });
        // A drop is accepted only for a selection of entries onto an item row with a non-zero id;
        // moveEntries then sends it.
        view->acceptsDrop = [this](CupItemView* source, const QModelIndex& target) {
            return onlyEntriesSelected(source) && target.isValid() &&
                   target.data(CupItemModel::IsItemRole).toBool() &&
                   target.data(CupItemModel::IdRole).toInt() != 0;
        };
        view->dropped = [this](CupItemView* source, const QModelIndex& target) {
            moveEntries(source, target);
        };
    }
    connect(ComboBox1, &QComboBox::activated, this,
            [this](int index) { chooseCup(ComboBox1->itemData(index).toInt()); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { applyCountFilter(); });
    // Changing the number refilters only when an operator other than none is chosen.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] {
        if (ComboBox2->currentIndex() > 0)
            applyCountFilter();
    });
    // Shared by both filter combos. With unsaved detail edits, the combo is set back to the id
    // still in use, or to the first row if that id is gone. Otherwise the new id is stored and the
    // data reloaded.
    const auto filterChosen = [this](QComboBox* box, int& chosenId) {
        const int chosen = box->currentData().toInt();
        if (chosen == chosenId)
            return;
        if (checkDirtyDataMessage(kDetailPart)) {
            box->setCurrentIndex(std::max(0, box->findData(chosenId)));
            return;
        }
        chosenId = chosen;
        reloadFormData(false);
    };
    connect(AgeFilterCombo, &QComboBox::activated, this,
            [this, filterChosen] { filterChosen(AgeFilterCombo, ageFilter_); });
    connect(TeamFilterCombo, &QComboBox::activated, this,
            [this, filterChosen] { filterChosen(TeamFilterCombo, teamFilter_); });
    connect(detail_->saveButton(), &QPushButton::clicked, this, &TCupItemsForm::saveChanges);
    // Each edit in the detail panel re-runs the dirty check, which in turn drives
    // dirtyDataChangeCallback.
    connect(detail_, &CupItemDetail::edited, this, [this] { DoItemChangeCheck(kDetailPart); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&CupCommands::execute);
    // The answer is passed on to finished without the last argument.
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
    // Sets the count labels and an empty detail before the first load.
    updateCounts();
    loadDetail();
}

TCupItemsForm::~TCupItemsForm() = default;

void TCupItemsForm::send(CupRequestData data) {
    // The cup defaults to the window's current cup when the request names none. Kinds up to
    // item_LoadAthletes are loads and run read-only; later kinds change data and run with tm_None.
    // For example, a move sent with cupId 0 while cup 7 is chosen goes out for cup 7.
    data.window = CupWindow::Items;
    data.cupId = data.cupId != 0 ? data.cupId : cupId_;
    data.itemType = itemType_;
    const TTransactionMode mode = data.kind <= item_LoadAthletes ? tm_readonly : tm_None;
    CommunicationThread1->AddRequest(std::make_unique<TCupRequest>(std::move(data), mode), mode);
}

void TCupItemsForm::reload(bool full) {
    // The lists are hidden while loading, so updateCounts shows '-' until showLoaded, or finished
    // after a failed load, shows them again.
    ListView1->hide();
    ListView2->hide();
    updateCounts();
    CupRequestData data;
    data.kind = itemType_ == CupItemType::AgeClass ? item_LoadAgeClasses
                : itemType_ == CupItemType::Team   ? item_LoadTeams
                                                   : item_LoadAthletes;
    // A full load also refills the cup combo and the filter combos.
    data.fullLoad = full;
    data.ageClassFilter = ageFilter_;
    data.teamFilter = teamFilter_;
    send(data);
}

void TCupItemsForm::reloadData() {
    reload(true);
}

void TCupItemsForm::formShown() {
    reloadFormData(true);
}

void TCupItemsForm::unload() {
    // Clears the cup, the chosen item, the filters, both lists and any unsaved edits, then loads
    // again from that cleared state.
    cupId_ = 0;
    currentItemId_ = 0;
    ageFilter_ = 0;
    teamFilter_ = 0;
    ComboBox2->setCurrentIndex(0);
    model1_->clear();
    model2_->clear();
    AgeFilterCombo->clear();
    TeamFilterCombo->clear();
    clearAllDirtyData();
    loadDetail();
    reloadFormData(false);
}

void TCupItemsForm::setFilter(int cupId, int countFilter, int teamId, int ageClassId, int count) {
    // Takes its state from another window. The cup combo follows cupId_ the next time fillCups
    // runs, and the count operator is clamped to ComboBox2's four entries.
    cupId_ = cupId;
    ComboBox2->setCurrentIndex(std::clamp(countFilter, 0, 3));
    teamFilter_ = teamId;
    ageFilter_ = ageClassId;
    UpDown1->setValue(count);
    hide();
    show();
}

void TCupItemsForm::chooseCup(int cupId) {
    if (cupId == cupId_)
        return;
    // With unsaved detail edits the switch is refused and the combo is set back to the current
    // cup.
    if (checkDirtyDataMessage(kDetailPart)) {
        ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findData(cupId_)));
        return;
    }
    cupId_ = cupId;
    // Filters and the chosen item belong to a single cup, so they are reset.
    currentItemId_ = 0;
    ageFilter_ = 0;
    teamFilter_ = 0;
    if (ImportAction != nullptr)
        ImportAction->setEnabled(cupId_ != 0);
    reloadFormData(false);
}

void TCupItemsForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                             int exceptionId, const QStringList& parameters) {
    // An answer that is not a cup response is shown as a communication error, and the lists are
    // left untouched.
    auto* answer = dynamic_cast<TCupResponse*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const CupRequestData& r = answer->request;
    if (!error.isEmpty()) {
        detail_->saveButton()->setEnabled(false);
        AddException(exceptionId, parameters, error, caption(r.kind), this);
        // After a failed change the window reloads in full. After a failed load the lists are
        // shown again, with the cup combo refilled if the answer carried cups.
        if (r.kind > item_LoadAthletes) {
            reloadFormData(true);
        } else if (answer->cupsLoaded) {
            fillCups(answer->cups);
            ListView1->show();
            ListView2->show();
        }
        return;
    }
    if (r.kind <= item_LoadAthletes) {
        showLoaded(*answer);
        return;
    }
    // Only the modify kinds come from the detail panel, so only they clear its unsaved state.
    if (r.kind >= item_ModifyAgeClass && r.kind <= item_ModifyAthlete)
        resetDirtyData(kDetailPart);
    reload(false);
    WindowRegistry& windows = WindowRegistry::instance();
    // Age class changes can alter what the team and athlete windows show, and team changes can
    // alter the athlete window. Those windows are reloaded when they are visible.
    if (itemType_ == CupItemType::AgeClass)
        windows.reloadIfVisible(roles::CupTeamAssignForm);
    if (itemType_ != CupItemType::Athlete)
        windows.reloadIfVisible(roles::CupAthleteAssignForm);
}

void TCupItemsForm::fillCups(const plj::ws::getCupsResponse& cups) {
    cups_ = cups;
    // Blocks the combo's signals while it is rebuilt.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    for (const plj::ws::CupType& cup : cups)
        ComboBox1->addItem(cup.Name, cup.CupID);
    const int at = ComboBox1->findData(cupId_);
    // A cup that is no longer listed is dropped together with its chosen item. With no cup, the
    // combo shows no selection.
    if (at < 0 && cupId_ != 0) {
        cupId_ = 0;
        currentItemId_ = 0;
    }
    ComboBox1->setCurrentIndex(cupId_ != 0 ? at : -1);
    if (ImportAction != nullptr)
        ImportAction->setEnabled(cupId_ != 0);
}

void TCupItemsForm::fillFilters(const TCupResponse& answer) {
    // Rebuilds a filter combo with 'Kein Filter' (id 0) first. The chosen id is kept when it is
    // still offered; otherwise it is reset to 0, which changes ageFilter_ or teamFilter_ through
    // the reference.
    const auto refill = [](QComboBox* box, int& chosen, const QList<QPair<QString, int>>& rows) {
        box->clear();
        box->addItem(QStringLiteral("Kein Filter"), 0);
        for (const auto& [text, id] : rows)
            box->addItem(text, id);
        int at = box->findData(chosen);
        if (at < 0) {
            chosen = 0;
            at = 0;
        }
        box->setCurrentIndex(at);
        box->setToolTip(box->currentText());
    };
    QList<QPair<QString, int>> ageClasses;
    for (const auto* list : {&answer.filterAgeClasses.CompletedCupAgeClasses,
                             &answer.filterAgeClasses.PendingCupAgeClasses}) {
        for (const plj::ws::CupAgeClassType& a : *list)
            ageClasses.append({a.Name, a.AgeClassID});
    }
    QList<QPair<QString, int>> teams;
    for (const auto* list :
         {&answer.filterTeams.CompletedCupTeams, &answer.filterTeams.PendingCupTeams}) {
        // The label shows the team id without its sign, so id -12 appears as 'Name (12)'. The item
        // data keeps the signed id.
        for (const plj::ws::CupTeamType& t : *list)
            teams.append({QStringLiteral("%1 (%2)").arg(t.Name).arg(std::abs(t.TeamID)), t.TeamID});
    }
    if (itemType_ != CupItemType::AgeClass)
        refill(AgeFilterCombo, ageFilter_, ageClasses);
    if (itemType_ == CupItemType::Athlete)
        refill(TeamFilterCombo, teamFilter_, teams);
}

// Only top-level item rows are checked, by id, so their expansion can be restored after the models
// are rebuilt.
std::set<int> TCupItemsForm::expandedIds() const {
    std::set<int> ids;
    for (const auto& [view, model] :
         {std::pair{ListView1, model1_}, std::pair{ListView2, model2_}}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (view->isExpanded(index))
                ids.insert(index.data(CupItemModel::IdRole).toInt());
        }
    }
    return ids;
}

void TCupItemsForm::fill(QStandardItemModel* model, const QList<CupCompare::Item>& items) {
    model->clear();
    QStringList captions;
    for (const CupCompare::Column& c : columns_)
        captions << replaceLanguageString(c.caption);
    model->setHorizontalHeaderLabels(captions);
    for (const CupCompare::Item& item : items) {
        QList<QStandardItem*> row = cells(item.cells, item.id, true);
        // This entry count on the item's first cell is what the count filter tests.
        row.front()->setData(int(item.entries.size()), CupItemModel::CountRole);
        row.front()->setBackground(item.completed ? QColor(176, 255, 176) : QColor(255, 255, 176));
        // Entries become children of the item's first cell, each row carrying the entry's id and
        // IsItemRole false.
        for (const CupCompare::Entry& entry : item.entries)
            row.front()->appendRow(cells(entry.cells, entry.id, false));
        model->appendRow(row);
    }
}

void TCupItemsForm::showLoaded(const TCupResponse& answer) {
    const bool full = answer.request.fullLoad;
    if (full || answer.cupsLoaded)
        fillCups(answer.cups);
    if (cupId_ == 0) {
        model1_->clear();
        model2_->clear();
        currentItemId_ = 0;
        loadDetail();
        updateCounts();
        return;
    }
    // Scroll positions, expanded items and sort order are read before the models are cleared, so
    // they can be restored afterwards.
    const int scroll1 = ListView1->verticalScrollBar()->value();
    const int scroll2 = ListView2->verticalScrollBar()->value();
    const std::set<int> expanded = expandedIds();
    const auto sort = [](CupItemView* v) {
        return std::pair{v->header()->sortIndicatorSection(), v->header()->sortIndicatorOrder()};
    };
    const auto sort1 = sort(ListView1);
    const auto sort2 = sort(ListView2);
    // A model without columns has never been filled; in that case the lists get the initial sort
    // instead of the saved one.
    const bool firstFill = model1_->columnCount() == 0;
    // The filter combos are rebuilt only on a full load.
    if (full)
        fillFilters(answer);

    QList<CupCompare::Item> completed;
    QList<CupCompare::Item> pending;
    // The raw items are kept for loadDetail, which looks up the chosen item by id.
    ageClasses_.clear();
    teams_.clear();
    athletes_.clear();
    switch (itemType_) {
        case CupItemType::AgeClass:
            columns_ = CupCompare::columns(itemType_);
            for (const auto& a : answer.ageClasses.CompletedCupAgeClasses) {
                completed << CupCompare::ageClass(a, true);
                ageClasses_.push_back(a);
            }
            for (const auto& a : answer.ageClasses.PendingCupAgeClasses) {
                pending << CupCompare::ageClass(a, false);
                ageClasses_.push_back(a);
            }
            break;
        case CupItemType::Team:
            columns_ = CupCompare::columns(itemType_);
            for (const auto& t : answer.teams.CompletedCupTeams) {
                completed << CupCompare::team(t, true);
                teams_.push_back(t);
            }
            for (const auto& t : answer.teams.PendingCupTeams) {
                pending << CupCompare::team(t, false);
                teams_.push_back(t);
            }
            break;
        case CupItemType::Athlete:
            // For athletes, the cup's custom columns are added to the fixed ones, and the detail
            // panel receives them too.
            customColumns_ = answer.columns;
            columns_ = CupCompare::columns(itemType_, customColumns_);
            for (const auto& a : answer.athletes.CompletedCupAthletes) {
                completed << CupCompare::athlete(a, true, columns_);
                athletes_.push_back(a);
            }
            for (const auto& a : answer.athletes.PendingCupAthletes) {
                pending << CupCompare::athlete(a, false, columns_);
                athletes_.push_back(a);
            }
            detail_->setColumns(customColumns_);
            break;
    }
    fill(model1_, completed);
    fill(model2_, pending);

    // Athlete lists start sorted by their second column, the others by their first.
    const int initial = itemType_ == CupItemType::Athlete ? 1 : 0;
    ListView1->sortByColumn(firstFill ? initial : sort1.first,
                            firstFill ? Qt::AscendingOrder : sort1.second);
    ListView2->sortByColumn(firstFill ? initial : sort2.first,
                            firstFill ? Qt::AscendingOrder : sort2.second);
    for (const auto& [view, model] :
         {std::pair{ListView1, model1_}, std::pair{ListView2, model2_}}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (expanded.count(index.data(CupItemModel::IdRole).toInt()) != 0)
                view->expand(index);
        }
        for (int c = 0; c < columns_.size(); ++c)
            view->setColumnWidth(c, columns_[c].width);
    }
    // A chosen item that is no longer in either list is forgotten.
    if (!itemIndex(currentItemId_).isValid())
        currentItemId_ = 0;
    ListView1->show();
    ListView2->show();
    // The count filter hides rows and reselects the chosen item before scroll positions are
    // restored, because hidden rows change the scroll range.
    applyCountFilter();
    ListView1->verticalScrollBar()->setValue(scroll1);
    ListView2->verticalScrollBar()->setValue(scroll2);
    loadDetail();
}

void TCupItemsForm::applyCountFilter() {
    // Each top-level row is hidden or shown by CupCompare::passes, using the item's entry count,
    // the ComboBox2 index and the spin value.
    const int op = ComboBox2->currentIndex();
    const int n = UpDown1->value();
    for (const auto& [view, model] :
         {std::pair{ListView1, model1_}, std::pair{ListView2, model2_}}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            const int count = model->index(row, 0).data(CupItemModel::CountRole).toInt();
            view->setRowHidden(row, QModelIndex(), !CupCompare::passes(count, op, n));
        }
    }
    // The chosen item is reselected only when it is still present and the filter leaves its row
    // visible.
    if (currentItemId_ != 0) {
        const QModelIndex index = itemIndex(currentItemId_);
        CupItemView* view = index.model() == model1_ ? ListView1 : ListView2;
        if (index.isValid() && !view->isRowHidden(index.row(), QModelIndex())) {
            view->selectionModel()->select(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->setCurrentIndex(index);
        }
    }
    updateCounts();
}

void TCupItemsForm::updateCounts() {
    // Counts only the top-level rows that the count filter left visible.
    const auto shown = [](CupItemView* view, QStandardItemModel* model) {
        int n = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            n += view->isRowHidden(row, QModelIndex()) ? 0 : 1;
        return n;
    };
    // While the lists are hidden for a load, both counts read '-'.
    const bool visible = ListView1->isVisibleTo(this);
    Label12->setText(QStringLiteral("Abgeschlossene Einträge: ") +
                     (visible ? QString::number(shown(ListView1, model1_)) : QStringLiteral("-")));
    Label13->setText(QStringLiteral("Offene Einträge: ") +
                     (visible ? QString::number(shown(ListView2, model2_)) : QStringLiteral("-")));
}

QModelIndex TCupItemsForm::itemIndex(int itemId) const {
    // Id 0 means no item. Only top-level rows are searched, completed list first.
    if (itemId == 0)
        return {};
    for (QStandardItemModel* model : {model1_, model2_}) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(CupItemModel::IdRole).toInt() == itemId)
                return model->index(row, 0);
        }
    }
    return {};
}

void TCupItemsForm::select(CupItemView* view, const QList<int>& ids) {
    // Selects every item row, and every direct child entry row, whose id is in ids.
    auto* model = static_cast<QStandardItemModel*>(view->model());
    view->clearSelection();
    const auto pick = [&](const QModelIndex& index) {
        if (ids.contains(index.data(CupItemModel::IdRole).toInt()))
            view->selectionModel()->select(index,
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex item = model->index(row, 0);
        pick(item);
        for (int child = 0; child < model->rowCount(item); ++child)
            pick(model->index(child, 0, item));
    }
}

// With items true only item rows count; with false only entry rows count.
QList<int> TCupItemsForm::selectedIds(CupItemView* view, bool items) const {
    QList<int> ids;
    for (const QModelIndex& index : view->selectionModel()->selectedRows(0)) {
        if (index.data(CupItemModel::IsItemRole).toBool() == items)
            ids << index.data(CupItemModel::IdRole).toInt();
    }
    return ids;
}

bool TCupItemsForm::onlyItemsSelected(CupItemView* view) const {
    const auto rows = view->selectionModel()->selectedRows(0);
    // False for an empty selection; true only when every selected row is an item.
    return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](const QModelIndex& i) {
        return i.data(CupItemModel::IsItemRole).toBool();
    });
}

bool TCupItemsForm::onlyEntriesSelected(CupItemView* view) const {
    const auto rows = view->selectionModel()->selectedRows(0);
    // False for an empty selection; true only when no selected row is an item.
    return !rows.isEmpty() && std::none_of(rows.begin(), rows.end(), [](const QModelIndex& i) {
        return i.data(CupItemModel::IsItemRole).toBool();
    });
}

void TCupItemsForm::chooseItem(int itemId) {
    if (itemId == currentItemId_)
        return;
    // With unsaved edits the current item stays chosen. If it has meanwhile left the lists, the
    // detail is cleared instead.
    if (checkDirtyDataMessage(kDetailPart)) {
        const QModelIndex index = itemIndex(currentItemId_);
        if (!index.isValid()) {
            currentItemId_ = 0;
            loadDetail();
        }
        return;
    }
    currentItemId_ = itemId;
    loadDetail();
}

void TCupItemsForm::search() {
    // Unsaved edits are either kept, which cancels the search, or discarded along with the
    // selection and the detail.
    if (hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), checkMessage))
            return;
        clearAllDirtyData();
        ListView1->clearSelection();
        ListView2->clearSelection();
        currentItemId_ = 0;
        loadDetail();
    }
    const QStringList searched =
        itemType_ == CupItemType::Athlete
            ? QStringList{QStringLiteral("Vorname"), QStringLiteral("Nachname"),
                          QStringLiteral("%lcTeam%"), QStringLiteral("%lcAgeClass%")}
            : QStringList{QStringLiteral("Name")};
    QList<int> columns;
    // Columns are matched by their raw caption, before language placeholders are replaced. For
    // example, the athlete column captioned '%lcTeam%' is searched.
    for (int c = 0; c < columns_.size(); ++c) {
        if (searched.contains(columns_[c].caption))
            columns << c;
    }
    openSearchDialog({ListView1, ListView2}, columns);
}

void TCupItemsForm::loadDetail() {
    const int id = currentItemId_;
    // For id 0, or an id that is not found, the detail gets a default-constructed athlete.
    if (itemType_ == CupItemType::Athlete) {
        plj::ws::CupAthleteType athlete;
        for (const auto& a : athletes_) {
            if (a.AthleteID == id && id != 0)
                athlete = a;
        }
        detail_->show(athlete);
    } else {
        // The name is looked up in both kept lists, and the last match wins.
        QString name;
        for (const auto& a : ageClasses_) {
            if (a.AgeClassID == id)
                name = a.Name;
        }
        for (const auto& t : teams_) {
            if (t.TeamID == id)
                name = t.Name;
        }
        detail_->show(id, id != 0 ? name : QString());
    }
    // Re-evaluates the dirty state against the freshly loaded detail.
    DoItemChangeCheck(kDetailPart);
}

bool TCupItemsForm::checkItemChanged(const QString&) {
    return detail_->differs();
}

void TCupItemsForm::dirtyDataChangeCallback(bool dirty, const QString&) {
    // Save is enabled only with unsaved edits, a chosen item and, where the panel has a name
    // field, a non-blank name.
    const bool named =
        detail_->nameEdit() == nullptr || !detail_->nameEdit()->text().trimmed().isEmpty();
    detail_->saveButton()->setEnabled(dirty && currentItemId_ != 0 && named);
}

void TCupItemsForm::saveChanges() {
    if (currentItemId_ == 0)
        return;
    QString error;
    // An error from building the request is shown, and nothing is sent.
    const CupRequestData data = detail_->request(error);
    if (!error.isEmpty()) {
        AddException(0, {}, error, caption(item_ModifyAthlete), this);
        return;
    }
    // A negative kind means there is nothing to send.
    if (data.kind < 0)
        return;
    // Save is disabled while the request runs.
    detail_->saveButton()->setEnabled(false);
    send(data);
}

}  // namespace plj::client
