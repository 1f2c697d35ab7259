/*
 * Runs the squad window: a filterable list of squads plus an editor for the current squad's order
 * index, name, age class and team list. Loads, creates, saves, removals, renumbering and
 * discipline assignment all go out as TSquadRequest objects through the communication thread.
 * finished hands each answer to gate_, which yields a response or nothing, and then either shows
 * loaded data or refreshes after a change. rows_ maps squad ids to the last loaded squads, and
 * currentSquadId_ picks the one in the editor. loading_ suppresses change handling while widgets
 * are being filled.
 */
#include "client/teams/TSquadForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/participants/ChoiceBoxes.h"
#include "client/participants/IAthleteForm.h"
#include "client/participants/ITeamForm.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/AgeMismatchAsker.h"
#include "client/teams/SquadCommands.h"
#include "client/teams/SquadRenumber.h"
#include "client/teams/TSquadRequest.h"
#include "client/teams/TSquadResponse.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamDragData.h"
#include "client/teams/TeamDrop.h"
#include "client/teams/TeamsAnswerGate.h"

namespace plj::client {

namespace {

using namespace plj::ws;

// Registers the factory during static initialization, with no linked role.
const bool registered = WindowRegistry::registerFactory(
    {roles::SquadForm, 100, [] { return std::make_unique<TSquadForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The single part key under which every editor change is tracked and checked.
const QString kDetailPart;
// MIME type for squad rows dragged inside the squad list; team drags use TeamDragData's type
// instead.
const QString kSquadMime = QStringLiteral("application/x-pellora-squad-ids");

// A team without an age class counts as 0.
int ageClassOf(const TeamType& t) {
    return t.AgeClass ? t.AgeClass->AgeClassID : 0;
}

// Sums the athlete counts of the given teams, for the squad list's athlete column.
int athletesOf(const std::vector<TeamType>& teams) {
    int sum = 0;
    for (const TeamType& t : teams)
        sum += t.NoOfAthletes;
    return sum;
}

}  // namespace

TSquadForm::TSquadForm(QWidget* parent)
    : TPLJForm(parent),
      AgeClassFilter(new QComboBox(this)),
      DisciplineFilter(new QComboBox(this)),
      ListView1(new TTeamsTreeWidget(this)),
      AssignAllButton(
          new QPushButton(QStringLiteral("Alle Riegen in Wettkampflisten einteilen"), this)),
      AutoCreateButton(
          new QPushButton(QStringLiteral("Riegen aus %lcTeam_pl% automatisch erstellen"), this)),
      RemoveButton(new QPushButton(QStringLiteral("Entfernen"), this)),
      OrderIndex(new QSpinBox(this)),
      NameEdit(new QLineEdit(this)),
      AgeClassBox(new QComboBox(this)),
      TeamList(new TTeamsTreeWidget(this)),
      ShowTeamsButton(new QPushButton(QStringLiteral("Verfügbare %lcTeam_pl% anzeigen..."), this)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), this)),
      CreateButton(new QPushButton(QStringLiteral("Als neue Riege hinzufügen"), this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::SquadForm.name());
    setWindowTitle(QStringLiteral("Riegeneinteilung"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Riege"), QStringLiteral("Eigenname"),
                                QStringLiteral("%lcAgeClass%"), QStringLiteral("#%lcTeam_pl%"),
                                QStringLiteral("#%lcAth_pl%"), QStringLiteral("ID")});
    TeamList->setObjectName(QStringLiteral("TeamList"));
    TeamList->setHeaderLabels({QStringLiteral("%lcTeam_joinedSubPrefix%name"),
                               QStringLiteral("%lcAgeClass%"), QStringLiteral("#%lcAth_pl%"),
                               QStringLiteral("ID")});
    // Order index 0 shows the special text. showLoaded later raises the maximum to one above the
    // highest loaded index.
    OrderIndex->setSpecialValueText(QStringLiteral("anfügen"));
    OrderIndex->setRange(0, 1);
    // Only updateButtons enables saving, once the current squad has editor changes.
    SaveButton->setEnabled(false);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), this));
    filters->addWidget(AgeClassFilter, 1);
    filters->addWidget(new QLabel(QStringLiteral("Nicht eingeteilt:"), this));
    filters->addWidget(DisciplineFilter, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(AutoCreateButton);
    listButtons->addWidget(AssignAllButton);
    listButtons->addStretch();
    listButtons->addWidget(RemoveButton);

    auto* group = new QGroupBox(QStringLiteral("Riege"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Ordnungszahl:"), group), 0, 0);
    grid->addWidget(OrderIndex, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Eigenname:"), group), 1, 0);
    grid->addWidget(NameEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), group), 2, 0);
    grid->addWidget(AgeClassBox, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("%lcTeam_pl% dieser Riege:"), group), 3, 0);
    grid->addWidget(ShowTeamsButton, 3, 1);
    grid->addWidget(TeamList, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IdLabel);
    buttons->addStretch();
    buttons->addWidget(CreateButton);
    buttons->addWidget(SaveButton);
    grid->addLayout(buttons, 5, 0, 1, 2);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(ListView1, 1);
    left->addLayout(listButtons);
    layout->addLayout(left, 3);
    layout->addWidget(group, 2);
    resize(980, 560);
    initListView(ListView1);

    // The squad list: Ctrl+drag of its own rows renumbers, teams dropped on a row join it.
    ListView1->dragData = [](const QList<QTreeWidgetItem*>& items) {
        // Each dragged squad row contributes its id.
        QList<int> ids;
        for (const QTreeWidgetItem* item : items)
            ids.append(TTeamsTreeWidget::idOf(item));
        auto* data = new QMimeData;
        data->setData(kSquadMime, TeamDragData::encode(ids));
        return data;
    };
    // A drop needs a target row. Squad ids are accepted only with Ctrl held, and team ids only
    // without it; for example, teams dragged with Ctrl held are refused.
    ListView1->acceptsDrop = [](const QMimeData* data, QTreeWidgetItem* target,
                                Qt::KeyboardModifiers modifiers) {
        if (target == nullptr)
            return false;
        if (data->hasFormat(kSquadMime))
            return (modifiers & Qt::ControlModifier) != 0;
        return !TeamDragData::decode(data).isEmpty() && (modifiers & Qt::ControlModifier) == 0;
    };
    ListView1->dropped = [this](const QMimeData* data, QTreeWidgetItem* target,
                                Qt::KeyboardModifiers) {
        // A squad drag renumbers relative to the row it lands on. renumberOnto reads the list's
        // selection, not the dragged ids.
        if (data->hasFormat(kSquadMime)) {
            renumberOnto(TTeamsTreeWidget::idOf(target));
            return;
        }
        // Ids are resolved through teamsOfDrop. An id found neither in the editor's teams nor in
        // the team window's selection is left out of the modification.
        std::vector<int> ids;
        for (const TeamType& t : teamsOfDrop(data))
            ids.push_back(t.TeamID);
        dropTeamsOnSquad(ids, TTeamsTreeWidget::idOf(target));
    };
    // Team rows are dragged with TeamDragData's type, which both lists accept.
    TeamList->dragData = [](const QList<QTreeWidgetItem*>& items) {
        QList<int> ids;
        for (const QTreeWidgetItem* item : items)
            ids.append(TTeamsTreeWidget::idOf(item));
        auto* data = new QMimeData;
        data->setData(TeamDragData::mimeType(), TeamDragData::encode(ids));
        return data;
    };
    // Any drag carrying team ids is accepted, including over empty space.
    TeamList->acceptsDrop = [](const QMimeData* data, QTreeWidgetItem*, Qt::KeyboardModifiers) {
        return !TeamDragData::decode(data).isEmpty();
    };
    TeamList->dropped = [this](const QMimeData* data, QTreeWidgetItem* target,
                               Qt::KeyboardModifiers) {
        // A drop on empty space passes -1 as the position.
        dropTeams(teamsOfDrop(data),
                  target != nullptr ? TeamList->indexOfTopLevelItem(target) : -1);
    };

    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    connect(TeamList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showTeamMenu(p); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showContextMenu(p); });
    // These filters let eventFilter handle Delete in both lists and Enter in the name field.
    ListView1->installEventFilter(this);
    TeamList->installEventFilter(this);
    NameEdit->installEventFilter(this);
    connect(AgeClassFilter, &QComboBox::activated, this, [this] { filterChosen(); });
    connect(DisciplineFilter, &QComboBox::activated, this, [this] { filterChosen(); });
    connect(AgeClassBox, &QComboBox::activated, this, [this] { chooseAgeClass(); });
    connect(NameEdit, &QLineEdit::textEdited, this, [this] { DoItemChangeCheck(kDetailPart); });
    // Values set while loading come from the stored row, so they are not checked as edits.
    connect(OrderIndex, &QSpinBox::valueChanged, this, [this] {
        if (!loading_)
            DoItemChangeCheck(kDetailPart);
    });
    connect(CreateButton, &QPushButton::clicked, this, &TSquadForm::createSquad);
    connect(SaveButton, &QPushButton::clicked, this, &TSquadForm::saveChanges);
    connect(RemoveButton, &QPushButton::clicked, this, &TSquadForm::removeSelected);
    // Assigns every squad in rows_, which holds exactly the rows of the last load.
    connect(AssignAllButton, &QPushButton::clicked, this, [this] {
        std::vector<int> ids;
        for (const auto& [id, squad] : rows_)
            ids.push_back(id);
        assignToDisciplines(ids);
    });
    connect(AutoCreateButton, &QPushButton::clicked, this,
            [] { WindowRegistry::instance().show(roles::SquadCreateForm); });
    connect(ShowTeamsButton, &QPushButton::clicked, this,
            [] { WindowRegistry::instance().show(roles::TeamForm); });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&SquadCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // The gate receives sk_Load as the load kind, plus callbacks that clear the busy state, call
    // RefreshButton, reload the form and update the buttons; TeamsAnswerGate decides when each one
    // runs.
    gate_ = std::make_unique<TeamsAnswerGate<TSquadRequest, TSquadResponse>>(
        TeamsAnswerGate<TSquadRequest, TSquadResponse>::Window{
            this, CommunicationThread1, &TeamsWarnings::squad(), &TeamsWarnings::squadCaption,
            sk_Load, [this] { setBusy(false); }, [this](int, int) { RefreshButton(false); },
            [this](int) { reloadFormData(true); }, [this] { updateButtons(); }});
    // No squad is current yet, so this shows an empty editor.
    loadDetail();
}

TSquadForm::~TSquadForm() = default;

// ---- requests ------------------------------------------------------------------------------

quint32 TSquadForm::send(std::unique_ptr<TSquadRequest> request) {
    // Each request carries its own transaction mode. The returned id lets finished match answers
    // against the latest load.
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

void TSquadForm::setBusy(bool busy) {
    ListView1->setEnabled(!busy);
    // This finds the editor group by the object name set in the constructor.
    findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->setEnabled(!busy);
    // The assign-all button also stays disabled while no squads are loaded.
    AssignAllButton->setEnabled(!busy && !rows_.empty());
}

void TSquadForm::reloadData() {
    setBusy(true);
    SquadRequestData data;
    data.kind = sk_Load;
    data.ageClassId = ageClassFilter_;
    data.disciplineFilter = disciplineFilter_;
    // Only the id of the newest load is kept, and finished passes it to the gate.
    latestLoadId_ = send(std::make_unique<TSquadRequest>(data));
    // The creation window's preview is built from the existing squads, so it is reloaded too when
    // visible.
    WindowRegistry::instance().reloadIfVisible(roles::SquadCreateForm, false);
}

void TSquadForm::formShown() {
    reloadFormData(true);
}

// Clears the selection, the filters, the conflict flag and every unsaved change, then empties the
// editor and reloads.
void TSquadForm::unload() {
    currentSquadId_ = 0;
    ageClassChoice_ = 0;
    ageClassFilter_ = 0;
    disciplineFilter_ = 0;
    conflict_ = false;
    clearAllDirtyData();
    loadDetail();
    reloadFormData(false);
}

// Id 0 is ignored. The filters are cleared so that the requested squad can be part of the load;
// otherwise showLoaded would drop it as current.
void TSquadForm::showSquad(int squadId) {
    if (squadId == 0)
        return;
    currentSquadId_ = squadId;
    ageClassFilter_ = 0;
    disciplineFilter_ = 0;
    show();
    reloadFormData(false);
}

// Filters the list to one discipline and age class, then shows and reloads the window.
void TSquadForm::showDisc(int disciplineId, int ageClassId) {
    disciplineFilter_ = disciplineId;
    ageClassFilter_ = ageClassId;
    show();
    reloadFormData(false);
}

void TSquadForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                          int exceptionId, const QStringList& parameters, quint32 requestId) {
    TSquadResponse* answer =
        gate_->pass(response.get(), error, exceptionId, parameters, requestId, latestLoadId_);
    if (answer == nullptr)
        return;
    const int kind = answer->request.kind;
    switch (kind) {
        case sk_Load:
            showLoaded(*answer);
            return;
        case sk_Remove:
            // Removals arrive as a chain sharing one context. RefreshButton(false) runs only when
            // continueBatch returns false.
            if (!gate_->continueBatch(*answer))
                RefreshButton(false);
            return;
        case sk_Create:
            clearAllDirtyData();
            conflict_ = false;
            // The created squad becomes the current one, so the reload selects it.
            currentSquadId_ = answer->createdSquadId;
            refreshAfterChange(kind);
            return;
        // A modify discards the dirty state. Renumbering and discipline assignment keep it, so
        // unsaved editor changes survive those answers.
        default:
            if (kind == sk_Modify) {
                clearAllDirtyData();
                conflict_ = false;
            }
            refreshAfterChange(kind);
            return;
    }
}

void TSquadForm::refreshAfterChange(int kind) {
    WindowRegistry& windows = WindowRegistry::instance();
    // Without a current squad, for example right after a create request cleared it, the editor is
    // emptied before the reload.
    if (currentSquadId_ == 0)
        loadDetail();
    reloadFormData(true);
    QList<WindowRole> others{roles::DisciplinListForm, roles::ScheduleForm, roles::ResultCheckForm};
    // A discipline assignment reloads only the first three windows; every other kind also reloads
    // the team and analysis windows.
    if (kind != sk_AssignToDisciplines)
        others << roles::TeamForm << roles::AnalyseForm;
    for (WindowRole role : others)
        windows.reloadIfVisible(role);
    // While the bib order window is shown, the result dialog is reloaded even if it is hidden;
    // otherwise reloadIfVisible decides.
    if (windows.isShown(roles::AquireBibOrderForm) && windows.form(roles::ResultDialog))
        windows.form(roles::ResultDialog)->reloadFormData(true);
    else
        windows.reloadIfVisible(roles::ResultDialog);
}

void TSquadForm::showLoaded(TSquadResponse& answer) {
    // Set for the whole refill, so selection and order-index signals do not count as user edits.
    loading_ = true;
    // The scroll position is restored after the list is rebuilt.
    const int scroll = ListView1->verticalScrollBar()->value();
    ChoiceItems disciplines{{0, QStringLiteral("Kein Filter")}};
    for (const DisciplinType& d : answer.disciplines)
        disciplines.append({d.DisciplinID, d.Name});
    // Each filter id is taken back from what fill selected.
    disciplineFilter_ = ChoiceBoxes::fill(DisciplineFilter, disciplines, disciplineFilter_);
    ChoiceItems ageClasses{{0, QStringLiteral("%lcAgeClass_no%")}};
    ChoiceItems ageFilter{{0, QStringLiteral("Kein Filter")}};
    for (const AgeClassType& a : answer.ageClasses) {
        ageClasses.append({a.AgeClassID, a.Name});
        ageFilter.append({a.AgeClassID, a.Name});
    }
    ageClassChoice_ = ChoiceBoxes::fill(AgeClassBox, ageClasses, ageClassChoice_);
    ageClassFilter_ = ChoiceBoxes::fill(AgeClassFilter, ageFilter, ageClassFilter_);

    // Duplicate-name warnings appear only while the window is visible, so a background reload
    // stays silent.
    if (isVisible()) {
        for (const DuplicateSquadCustomNamesType& pair : answer.squads.DuplicateSquadCustomNames) {
            // A pair missing either squad is skipped.
            if (!pair.Squad1 || !pair.Squad2)
                continue;
            AddException(0, {},
                         QStringLiteral("Warnung: Riege %1 und Riege %2 haben den gleichen "
                                        "Eigennamen \"%3\". Dies kann zu Verwechslungen der "
                                        "Riegen führen.")
                             .arg(pair.Squad1->OrderIndex)
                             .arg(pair.Squad2->OrderIndex)
                             .arg(pair.Squad1->CustomName),
                         QStringLiteral("Riegen laden"), this);
        }
    }

    rows_.clear();
    int highest = 0;
    {
        // Blocks selection signals while the list is cleared and refilled, so rowChosen does not
        // run for each row.
        QSignalBlocker block(ListView1);
        ListView1->clear();
        for (const SquadType& s : answer.squads.Squads) {
            auto* item = new QTreeWidgetItem(ListView1);
            item->setData(0, Qt::UserRole, s.SquadID);
            item->setText(0, QString::number(s.OrderIndex));
            item->setText(1, s.CustomName);
            item->setText(2, s.AgeClass ? s.AgeClass->Name : QStringLiteral("-"));
            item->setText(3, QString::number(s.AssignedTeams.size()));
            item->setText(4, QString::number(athletesOf(s.AssignedTeams)));
            // The ID column shows the absolute value, while rows_ and the item data keep the
            // signed id.
            item->setText(5, QString::number(std::abs(s.SquadID)));
            rows_[s.SquadID] = s;
            highest = std::max(highest, s.OrderIndex);
        }
        SortListView(ListView1, getSortCol(ListView1), false);
        // A current squad missing from the new load, for example removed or filtered out, stops
        // being current.
        if (rows_.count(currentSquadId_) == 0)
            currentSquadId_ = 0;
        if (QTreeWidgetItem* item = ListView1->itemOf(currentSquadId_)) {
            ListView1->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    // Allows one place past the highest index; for example, a highest index of 7 gives a maximum
    // of 8.
    OrderIndex->setMaximum(highest + 1);
    ListView1->verticalScrollBar()->setValue(scroll);
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
    loading_ = false;
    setBusy(false);
    // Refills the editor from the row that is now current, or empties it.
    loadDetail();
}

// ---- list and detail ------------------------------------------------------------------------

void TSquadForm::filterChosen() {
    // The editor is checked first. When showDirtyDataMessage returns true, both boxes go back to
    // the previous filters without emitting signals, and nothing reloads.
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), reloadMessage)) {
        QSignalBlocker blockAge(AgeClassFilter);
        QSignalBlocker blockDiscipline(DisciplineFilter);
        // An id that is no longer present (findData returns -1) falls back to index 0.
        AgeClassFilter->setCurrentIndex(std::max(0, AgeClassFilter->findData(ageClassFilter_)));
        DisciplineFilter->setCurrentIndex(
            std::max(0, DisciplineFilter->findData(disciplineFilter_)));
        return;
    }
    clearAllDirtyData();
    ageClassFilter_ = ChoiceBoxes::chosenId(AgeClassFilter);
    disciplineFilter_ = ChoiceBoxes::chosenId(DisciplineFilter);
    reloadFormData(false);
}

// The pointer points into rows_ and stays valid only until rows_ changes.
const SquadType* TSquadForm::currentRow() const {
    auto it = rows_.find(currentSquadId_);
    return it != rows_.end() ? &it->second : nullptr;
}

void TSquadForm::rowChosen() {
    if (loading_)
        return;
    const int id = ListView1->chosenId();
    // When keepsShown holds for the new and current ids, the editor is left alone and only the
    // buttons update.
    if (ListView1->keepsShown(id, currentSquadId_)) {
        updateButtons();
        return;
    }
    DoItemChangeCheck(kDetailPart);
    // With unsaved changes kept, the selection goes back to the current squad and the editor stays
    // as it is.
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        ListView1->reselect(currentSquadId_, false);
        return;
    }
    clearAllDirtyData();
    currentSquadId_ = id;
    conflict_ = false;
    loadDetail();
}

void TSquadForm::loadDetail() {
    // Restores the earlier loading_ value afterwards, so a call from showLoaded leaves the flag
    // set.
    const bool wasLoading = loading_;
    loading_ = true;
    const SquadType* row = currentRow();
    OrderIndex->setValue(row != nullptr ? row->OrderIndex : 0);
    NameEdit->setText(row != nullptr ? row->CustomName : QString());
    // With no current row, the age-class choice stays as it was, so a new squad starts with the
    // last chosen class.
    if (row != nullptr)
        ageClassChoice_ = row->AgeClass ? row->AgeClass->AgeClassID : 0;
    {
        QSignalBlocker block(AgeClassBox);
        AgeClassBox->setCurrentIndex(std::max(0, AgeClassBox->findData(ageClassChoice_)));
    }
    IdLabel->setText(row != nullptr
                         ? QStringLiteral("ID: ") + QString::number(std::abs(row->SquadID))
                         : QStringLiteral("ID: -"));
    showTeams(row != nullptr ? row->AssignedTeams : std::vector<TeamType>{});
    loading_ = wasLoading;
    // Re-checks against the freshly shown values, so a just-loaded squad does not count as
    // changed.
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

void TSquadForm::showTeams(const std::vector<TeamType>& teams) {
    // teams_ is the editor's working list; the stored teams stay in rows_ until a save and reload.
    teams_ = teams;
    TeamList->clear();
    for (const TeamType& t : teams_) {
        auto* item = new QTreeWidgetItem(TeamList);
        item->setData(0, Qt::UserRole, t.TeamID);
        item->setText(0, t.Name);
        item->setText(1, t.AgeClass ? t.AgeClass->Name : QStringLiteral("-"));
        item->setText(2, QString::number(t.NoOfAthletes));
        item->setText(3, QString::number(std::abs(t.TeamID)));
    }
}

std::vector<int> TSquadForm::teamIds() const {
    std::vector<int> ids;
    for (const TeamType& t : teams_)
        ids.push_back(t.TeamID);
    return ids;
}

// With no current squad there is nothing to compare, so a new squad never counts as changed. Team
// order matters: the same teams in another order count as a change.
bool TSquadForm::checkItemChanged(const QString&) {
    const SquadType* row = currentRow();
    if (row == nullptr)
        return false;
    std::vector<int> stored;
    for (const TeamType& t : row->AssignedTeams)
        stored.push_back(t.TeamID);
    const int ageClass = row->AgeClass ? row->AgeClass->AgeClassID : 0;
    return OrderIndex->value() != row->OrderIndex ||
           NameEdit->text().trimmed() != row->CustomName ||
           ChoiceBoxes::chosenId(AgeClassBox) != ageClass || teamIds() != stored;
}

void TSquadForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TSquadForm::updateButtons() {
    // Saving needs a current squad with editor changes; removing needs any selected row.
    SaveButton->setEnabled(currentSquadId_ != 0 && hasDirtyData(kDetailPart));
    RemoveButton->setEnabled(!ListView1->selectedItems().isEmpty());
}

void TSquadForm::chooseAgeClass() {
    const int chosen = ChoiceBoxes::chosenId(AgeClassBox);
    // The teams' one shared age class (teams without one do not count; differing ones mean
    // none is shared).
    int shared = 0;
    bool mixed = false;
    // For example, teams with classes 0, 5, 5 give shared 5, not mixed; classes 5 and 6 set mixed.
    for (const TeamType& t : teams_) {
        const int a = ageClassOf(t);
        if (a == 0)
            continue;
        if (shared != 0 && a != shared)
            mixed = true;
        shared = a;
    }
    // The user is asked only when a single shared class differs from the choice. Taking it sets
    // conflict_ for the save request; otherwise the box returns to the last choice and nothing
    // else changes.
    if (!mixed && shared != 0 && shared != chosen) {
        if (askAgeMismatch(this, false) == AgeMismatchChoice::Take) {
            conflict_ = true;
        } else {
            conflict_ = false;
            QSignalBlocker block(AgeClassBox);
            AgeClassBox->setCurrentIndex(std::max(0, AgeClassBox->findData(ageClassChoice_)));
            return;
        }
    }
    ageClassChoice_ = chosen;
    DoItemChangeCheck(kDetailPart);
}

std::vector<TeamType> TSquadForm::teamsOfDrop(const QMimeData* data) const {
    // From this list itself, else the team window's selection.
    std::vector<TeamType> known = teams_;
    if (auto* teamWindow = WindowRegistry::instance().as<ITeamForm>(roles::TeamForm)) {
        const std::vector<TeamType> selected = teamWindow->getSelectedTeams();
        known.insert(known.end(), selected.begin(), selected.end());
    }
    std::vector<TeamType> teams;
    for (int id : TeamDragData::decode(data)) {
        // An id that is not found is skipped. For an id present in both sources, the first match
        // wins, and the editor's own teams come first.
        for (const TeamType& t : known) {
            if (t.TeamID == id) {
                teams.push_back(t);
                break;
            }
        }
    }
    return teams;
}

void TSquadForm::dropTeams(const std::vector<TeamType>& teams, int position) {
    // TeamDrop::into inserts the dropped teams at the position, asking about age mismatches
    // against the chosen class; conflict_ is replaced by its result.
    const TeamDrop::Result result = TeamDrop::into(
        teams_, position, teams, ChoiceBoxes::chosenId(AgeClassBox),
        [this](const TeamType&, bool allowAll) { return askAgeMismatch(this, allowAll); });
    conflict_ = result.conflictAccepted;
    showTeams(result.teams);
    DoItemChangeCheck(kDetailPart);
}

void TSquadForm::dropTeamsOnSquad(const std::vector<int>& teamIds, int squadId) {
    auto it = rows_.find(squadId);
    // A squad that is not loaded, or an empty id list, sends nothing.
    if (it == rows_.end() || teamIds.empty())
        return;
    const SquadType& squad = it->second;
    SquadRequestData data;
    data.kind = sk_Modify;
    data.squadId = squad.SquadID;
    data.orderIndex = squad.OrderIndex;
    data.customName = squad.CustomName;
    data.ageClassId = squad.AgeClass ? squad.AgeClass->AgeClassID : 0;
    std::vector<int> own;
    for (const TeamType& t : squad.AssignedTeams)
        own.push_back(t.TeamID);
    // The request is built from the squad's stored fields and merged team ids, so unsaved editor
    // edits are not sent with it.
    data.teamIds = TeamDrop::ontoSquad(own, teamIds);
    auto request = std::make_unique<TSquadRequest>(data);
    request->setContext(std::make_shared<TBatchContext>());
    send(std::move(request));
}

void TSquadForm::renumberOnto(int targetSquadId) {
    std::vector<SquadRenumber::Row> rows;
    std::size_t target = 0;
    // Rows are collected in display order, each with its stored order index and whether it is
    // selected.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        const int id = TTeamsTreeWidget::idOf(item);
        if (id == targetSquadId)
            target = std::size_t(i);
        rows.push_back({id, rows_[id].OrderIndex, item->isSelected()});
    }
    const std::vector<SquadRenumber::Change> changes = SquadRenumber::plan(rows, target);
    if (changes.empty())
        return;
    std::unique_ptr<TSquadRequest> chain;
    // The chain is built back to front. The first request built, which holds the last planned
    // change, carries sff_ForceOrderIndex, and the others carry none. For example, changes A, B, C
    // give the chain A, B, C with only C forced.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        const SquadType& squad = rows_[change->squadId];
        SquadRequestData data;
        data.kind = sk_Renumber;
        data.squadId = squad.SquadID;
        data.orderIndex = change->orderIndex;
        data.customName = squad.CustomName;
        data.ageClassId = squad.AgeClass ? squad.AgeClass->AgeClassID : 0;
        for (const TeamType& t : squad.AssignedTeams)
            data.teamIds.push_back(t.TeamID);
        // chain is still empty only on the first pass, which builds the last change.
        data.forceFlags = chain ? 0U : unsigned(sff_ForceOrderIndex);
        auto request = std::make_unique<TSquadRequest>(data);
        request->setContext(std::make_shared<TBatchContext>());
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    setBusy(true);
    send(std::move(chain));
}

// Builds a request from the editor's current values, with force flags taken from the age-class
// conflict flag.
SquadRequestData TSquadForm::detailRequest(int kind) const {
    SquadRequestData data;
    data.kind = kind;
    data.customName = NameEdit->text().trimmed();
    data.ageClassId = ChoiceBoxes::chosenId(AgeClassBox);
    data.orderIndex = OrderIndex->value();
    data.squadId = currentSquadId_;
    data.teamIds = teamIds();
    data.forceFlags = SquadRequestData::detailFlags(conflict_);
    return data;
}

void TSquadForm::createSquad() {
    SquadRequestData data = detailRequest(sk_Create);
    // A create never forces and never carries an id, whatever the current squad or conflict state.
    data.forceFlags = 0;
    data.squadId = 0;
    // The trimmed name is written back, so the field matches what was sent.
    NameEdit->setText(data.customName);
    setBusy(true);
    auto request = std::make_unique<TSquadRequest>(data);
    request->setContext(std::make_shared<TBatchContext>());
    send(std::move(request));
    // The editor is detached from the old squad at once; finished sets the created id when the
    // answer arrives.
    currentSquadId_ = 0;
    IdLabel->setText(QStringLiteral("ID: -"));
}

void TSquadForm::saveChanges() {
    // Without a current squad there is nothing to save.
    if (currentSquadId_ == 0)
        return;
    const SquadRequestData data = detailRequest(sk_Modify);
    NameEdit->setText(data.customName);
    setBusy(true);
    auto request = std::make_unique<TSquadRequest>(data);
    request->setContext(std::make_shared<TBatchContext>());
    send(std::move(request));
}

void TSquadForm::newSquad() {
    {
        // Clearing with signals blocked keeps rowChosen and its dirty check from running; unsaved
        // changes are simply discarded.
        QSignalBlocker block(ListView1);
        ListView1->clearSelection();
    }
    clearAllDirtyData();
    currentSquadId_ = 0;
    conflict_ = false;
    loadDetail();
}

void TSquadForm::removeSelected() {
    const QList<int> ids = ListView1->selectedIds();
    if (ids.isEmpty())
        return;
    const QString question =
        ids.size() == 1 ? QStringLiteral("Soll die markierte Riege wirklich gelöscht werden?")
                        : QStringLiteral("Sollen die markierten Riegen wirklich gelöscht werden?");
    if (!prompter().askYesNo(this, QStringLiteral("Riege löschen"), question))
        return;
    auto context = std::make_shared<TBatchContext>();
    std::unique_ptr<TSquadRequest> chain;
    // Built back to front, so the chain starts with the first selected id; all requests share one
    // context.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        SquadRequestData data;
        data.kind = sk_Remove;
        data.squadId = ids[i];
        auto request = std::make_unique<TSquadRequest>(data);
        request->setContext(context);
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    // The editor is emptied before sending, since the current squad may be among those removed.
    newSquad();
    send(std::move(chain));
}

void TSquadForm::assignToDisciplines(const std::vector<int>& squadIds) {
    // An empty list sends nothing and leaves the window enabled.
    if (squadIds.empty())
        return;
    SquadRequestData data;
    data.kind = sk_AssignToDisciplines;
    data.squadIds = squadIds;
    setBusy(true);
    send(std::make_unique<TSquadRequest>(data));
}

bool TSquadForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter on the keypad are treated alike.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == ListView1 && key->key() == Qt::Key_Delete) {
            removeSelected();
            return true;
        }
        if (watched == TeamList && key->key() == Qt::Key_Delete) {
            removeSelectedTeams();
            return true;
        }
        // Enter saves when saving is enabled; otherwise it creates a new squad from the editor.
        if (watched == NameEdit && enter) {
            if (SaveButton->isEnabled())
                SaveButton->click();
            else
                CreateButton->click();
            return true;
        }
    }
    // All other events go to the base form's filter.
    return TPLJForm::eventFilter(watched, event);
}

// Changes only the editor's team list; the stored squad changes when it is saved.
void TSquadForm::removeSelectedTeams() {
    std::vector<TeamType> kept;
    const QList<int> selected = TeamList->selectedIds();
    for (const TeamType& t : teams_) {
        if (!selected.contains(t.TeamID))
            kept.push_back(t);
    }
    showTeams(kept);
    DoItemChangeCheck(kDetailPart);
}

void TSquadForm::showTeamMenu(const QPoint& position) {
    PopupMenu1->clear();
    const QList<int> selected = TeamList->selectedIds();
    PopupMenu1->addAction(QStringLiteral("Entfernen"), this, &TSquadForm::removeSelectedTeams)
        ->setEnabled(!selected.isEmpty());
    PopupMenu1
        ->addAction(
            replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%mitglieder anzeigen")),
            this,
            [selected] {
                // Member display needs exactly one selected team and a registered athlete window.
                auto* athletes = WindowRegistry::instance().as<IAthleteForm>(roles::AthleteForm);
                if (athletes != nullptr && selected.size() == 1)
                    athletes->showTeamMembers(selected.front());
            })
        ->setEnabled(selected.size() == 1);
    PopupMenu1->popup(TeamList->viewport()->mapToGlobal(position));
}

void TSquadForm::showContextMenu(const QPoint& position) {
    PopupMenu1->clear();
    const QList<int> selected = ListView1->selectedIds();
    QAction* assign = PopupMenu1->addAction(
        replaceLanguageString(
            QStringLiteral("Markierten Riegen Disziplinen nach %lcAgeClass_dat% zuordnen")),
        this, [this, selected] {
            // Assigns only the squads that were selected when the menu opened.
            assignToDisciplines({selected.begin(), selected.end()});
        });
    assign->setEnabled(!selected.isEmpty());
    QAction* remove =
        PopupMenu1->addAction(QStringLiteral("Entfernen"), this, &TSquadForm::removeSelected);
    remove->setEnabled(!selected.isEmpty());
    // Clears the editor so the next save creates a new squad.
    PopupMenu1->addAction(QStringLiteral("Neue Riege"), this, &TSquadForm::newSquad);
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(position));
}

}  // namespace plj::client
