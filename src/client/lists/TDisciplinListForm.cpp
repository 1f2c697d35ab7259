/*
 * Runs the competition list window for one discipline at a time. A combo box picks the discipline,
 * and a load request fills the participant tree, the squad list and the print and timing menus.
 * Drops, context menus and the Delete key turn into DiscListRequestData requests, each sent
 * through send to CommunicationThread1, which runs it via DiscListCommands::execute and hands the
 * response to finished. finished ignores answers of superseded loads by latestLoadId_, routes
 * faults through DiscListWarnings and TeamsFaults, and after any change reloads the window and
 * notifies other windows. disciplineId_, ageClassId_, locked_, manualPermitted_ and listVersion_
 * carry the state between these steps.
 */
#include "client/lists/TDisciplinListForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <climits>

#include "client/backend/TCommunicationThread.h"
#include "client/lists/DiscListCommands.h"
#include "client/lists/DiscListWarnings.h"
#include "client/lists/ParticipantTreeModel.h"
#include "client/lists/TDiscListRequest.h"
#include "client/lists/TDiscListResponse.h"
#include "client/lists/TParticipantTreeView.h"
#include "client/lists/TimingListExport.h"
#include "client/participants/AthleteDragData.h"
#include "client/participants/ChoiceBoxes.h"
#include "client/participants/DragIds.h"
#include "client/participants/IAthleteForm.h"
#include "client/participants/ITeamForm.h"
#include "client/participants/ITeamMemberWarning.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/IResultEntry.h"
#include "client/shell/ITimingConnector.h"
#include "client/shell/Language.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/ISquadForm.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamDragData.h"
#include "client/teams/TeamsFaults.h"

namespace plj::client {

namespace {

using namespace plj::ws;

// The registration runs during static initialisation; keeping the result in a variable makes the
// call happen.
const bool registered = WindowRegistry::registerFactory(
    {roles::DisciplinListForm, 100, [] { return std::make_unique<TDisciplinListForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Rows the squad window's list drags carry.
const QString kSquadMime = QStringLiteral("application/x-pellora-squad-ids");
// The same key serves the help menu entry and the delayed hint in formShown.
const QString kHint = QStringLiteral("DISCLISTWND");
// The wait dialog is shown with this text in dropOnTree and closed with the same text in finished.
const QString kAddWait = QStringLiteral("Füge %lcAth_pl% hinzu.");

}  // namespace

// Every widget gets the form as its parent, so Qt deletes them with it.
TDisciplinListForm::TDisciplinListForm(QWidget* parent)
    : TPLJForm(parent),
      ComboBox1(new QComboBox(this)),
      Label2(new QLabel(this)),
      CheckBox1(new QCheckBox(
          QStringLiteral("%lcTeam_joinedSubPrefix%größen/Geschlechtermischung prüfen"), this)),
      Button1(new QPushButton(this)),
      Button2(new QPushButton(QStringLiteral("Zur Leistungserfassung"), this)),
      Button3(new QPushButton(QStringLiteral("Verfügbare Riegen anzeigen..."), this)),
      Button5(new QPushButton(QStringLiteral("Disziplin bearbeiten"), this)),
      TreeView1(new TParticipantTreeView(this)),
      ListView2(new TTeamsTreeWidget(this)),
      Label3(new QLabel(this)),
      StatusBar1(new QStatusBar(this)),
      PrintMenu(new QMenu(QStringLiteral("Drucken"), this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::DisciplinListForm.name());
    setWindowTitle(QStringLiteral("Wettkampflisten erstellen"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    ListView2->setObjectName(QStringLiteral("ListView2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAutoFillBackground(true);
    // Checked by default, so loads ask for the constraint check unless the user unticks it.
    CheckBox1->setChecked(true);
    ListView2->setHeaderLabels({QStringLiteral("Riege"), QStringLiteral("Eigenname"),
                                QStringLiteral("%lcAgeClass%"), QStringLiteral("ID")});
    ListView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView2->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* menuBar = new QMenuBar(this);
    QMenu* autoMenu = menuBar->addMenu(QStringLiteral("Auto-Einteilung"));
    // setUiLockStatus enables or disables these two actions according to the lock state.
    LockAction = autoMenu->addAction(QStringLiteral("Sperren"), this, [this] { setLock(true); });
    UnlockAction =
        autoMenu->addAction(QStringLiteral("Freigeben"), this, [this] { setLock(false); });
    menuBar->addMenu(PrintMenu);
    // Menu bar prints pass heat 0; the tree menu's heat submenu passes the selected node's heat
    // instead.
    PrintListAction = PrintMenu->addAction(QStringLiteral("Wettkampfliste (Strg+P)"), this,
                                           [this] { printCompetitionList(0); });
    PrintHeightsAction = PrintMenu->addAction(QStringLiteral("Hochsprungliste%lcMenuDots%"), this,
                                              [this] { printStepList(0, 3); });
    PrintTargetsAction = PrintMenu->addAction(QStringLiteral("Weitenliste%lcMenuDots%"), this,
                                              [this] { printStepList(0, 4); });
    PrintCollectionAction = PrintMenu->addAction(QStringLiteral("Weitensammlungsliste%lcMenuDots%"),
                                                 this, [this] { printStepList(0, 5); });
    PrintLapCountAction = PrintMenu->addAction(QStringLiteral("Rundenzählblätter%lcMenuDots%"),
                                               this, [this] { printLapCounts(0); });
    QMenu* tally = PrintMenu->addMenu(QStringLiteral("Zonenstrichlisten"));
    // The submenu's own action is kept, so enabling it switches the whole tally submenu.
    PrintTallyAction = tally->menuAction();
    addTallyEntries(tally, 0);
    PrintMenu->addSeparator();
    // Only its checked state is kept; it triggers nothing here.
    PlaceSortAction =
        PrintMenu->addAction(QStringLiteral("Nach Wettkampfanlagen sortiert drucken"));
    PlaceSortAction->setCheckable(true);
    // updatePrintMenu runs each time the print menu opens.
    connect(PrintMenu, &QMenu::aboutToShow, this, [this] { updatePrintMenu(); });
    QMenu* timing = menuBar->addMenu(QStringLiteral("Zeitmessung"));
    SendTimingAction = timing->addAction(QStringLiteral("Wettkampfliste senden"), this,
                                         [this] { sendTimingList(); });
    menuBar->addMenu(QStringLiteral("Hilfe"))->addAction(QStringLiteral("Hilfe"), this, [] {
        ShowHint(kHint, true);
    });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Disziplin:"), this));
    top->addWidget(ComboBox1, 1);
    top->addWidget(Button5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(Label2);
    left->addWidget(CheckBox1);
    left->addWidget(TreeView1, 1);
    left->addLayout(buttons);
    auto* group = new QGroupBox(QStringLiteral("Automatische Einteilung über Riegen"), this);
    auto* right = new QVBoxLayout(group);
    right->addWidget(Label3);
    right->addWidget(ListView2, 1);
    right->addWidget(Button3);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(group, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);
    resize(900, 600);

    // Ids from the tree's own MIME type are accepted whatever the discipline. Foreign drags need a
    // loaded discipline and must decode as teams or athletes according to its type.
    TreeView1->acceptsDrop = [this](const QMimeData* data) {
        if (data->hasFormat(ParticipantTreeModel::mimeType()))
            return !DragIds::decode(data, ParticipantTreeModel::mimeType()).isEmpty();
        const TDisciplineInfo* d = currentInfo();
        if (d == nullptr)
            return false;
        return d->team ? !TeamDragData::decode(data).isEmpty()
                       : !AthleteDragData::decode(data).isEmpty();
    };
    TreeView1->dropped = [this](const QMimeData* data, const QModelIndex& target) {
        dropOnTree(data, target);
    };
    // The squad list takes only drags from the squad window's list.
    ListView2->acceptsDrop = [](const QMimeData* data, QTreeWidgetItem*, Qt::KeyboardModifiers) {
        return !DragIds::decode(data, kSquadMime).isEmpty();
    };
    ListView2->dropped = [this](const QMimeData* data, QTreeWidgetItem*, Qt::KeyboardModifiers) {
        dropSquads(data);
    };
    // activated fires only on user choice, not on setCurrentIndex, so refilling the box in
    // showLoaded doesn't start another load.
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { chooseDiscipline(ChoiceBoxes::chosenId(ComboBox1)); });
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showTreeMenu(p); });
    connect(ListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showSquadMenu(p); });
    // The filters catch the Delete key in both views (eventFilter).
    TreeView1->installEventFilter(this);
    ListView2->installEventFilter(this);
    // Opens the team or athlete window according to the current discipline's type, filtered to its
    // discipline and age class.
    connect(Button1, &QPushButton::clicked, this, [this] {
        const TDisciplineInfo* d = currentInfo();
        if (d == nullptr)
            return;
        WindowRegistry& windows = WindowRegistry::instance();
        if (d->team) {
            if (auto* teams = windows.as<ITeamForm>(roles::TeamForm))
                teams->showDisc(disciplineId_, ageClassId_);
        } else if (auto* athletes = windows.as<IAthleteForm>(roles::AthleteForm)) {
            athletes->showDisc(disciplineId_, ageClassId_);
        }
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        if (auto* squads = WindowRegistry::instance().as<ISquadForm>(roles::SquadForm))
            squads->showDisc(disciplineId_, ageClassId_);
    });
    // Uses the heat of the first selected node, or 0 with no selection; the row is always 0.
    connect(Button2, &QPushButton::clicked, this, [this] {
        const QModelIndexList nodes = TreeView1->selectedNodes();
        const TTreeNodeInformation* node =
            nodes.isEmpty() ? nullptr : TreeView1->treeModel()->info(nodes.first());
        openResultEntry(node != nullptr ? node->heatNo : 0, 0);
    });
    connect(Button5, &QPushButton::clicked, this, [this] {
        if (auto* form = WindowRegistry::instance().as<IDisciplinForm>(roles::DisciplinForm))
            form->ShowDisciplinForm(this, disciplineId_, 0);
    });
    // Returning true consumes the key; without a discipline it is passed on.
    SubscribeForKeyCommand(this, [this](int key) {
        // The main window hands on Ctrl+P as the bare key.
        if (key != Qt::Key_P || disciplineId_ == 0)
            return false;
        printCompetitionList(0);
        return true;
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Each request runs through DiscListCommands::execute, and its response reaches finished.
    CommunicationThread1->setCommandCallback(&DiscListCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // Until the first load, the helper buttons stay hidden and both views stay disabled.
    Button1->hide();
    Button3->hide();
    TreeView1->setEnabled(false);
    ListView2->setEnabled(false);
    setUiLockStatus(LockState::NotLoaded);
}

TDisciplinListForm::~TDisciplinListForm() = default;

// A linear lookup in disciplines_. The pointer is into the vector, so it becomes invalid when
// showLoaded clears disciplines_.
const TDisciplineInfo* TDisciplinListForm::currentInfo() const {
    for (const TDisciplineInfo& d : disciplines_) {
        if (d.disciplineId == disciplineId_)
            return &d;
    }
    return nullptr;
}

// ---- requests ------------------------------------------------------------------------------

quint32 TDisciplinListForm::send(const DiscListRequestData& data, bool newContext) {
    // Only requests whose kinds have rows in DiscListWarnings::table (remove, assign squads,
    // remove squads) ask for a fresh TBatchContext.
    auto request = std::make_unique<TDiscListRequest>(data);
    if (newContext)
        request->setContext(std::make_shared<TBatchContext>());
    // The mode is read before the request is moved into AddRequest, since argument evaluation
    // order is unspecified.
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

// Puts the window into its waiting state before the load answer arrives.
void TDisciplinListForm::reloadData() {
    TreeView1->setEnabled(false);
    ListView2->setEnabled(false);
    ListView2->clear();
    Button1->hide();
    Button3->hide();
    Label2->setText(
        replaceLanguageString(QStringLiteral("Disziplin%lcAgeClass_joinedSubSuffix%: -")));
    PrintLapCountAction->setVisible(false);
    PrintTallyAction->setEnabled(false);
    PrintMenu->setEnabled(false);
    setUiLockStatus(disciplineId_ != 0 ? LockState::Pending : LockState::NotLoaded);
    // The list version is unknown until the load answer sets it.
    listVersion_ = -1;
    DiscListRequestData data;
    data.kind = dl_Load;
    data.disciplineId = disciplineId_;
    // The constraint check is only requested when there is a discipline to check.
    data.checkConstraints = CheckBox1->isChecked() && disciplineId_ != 0;
    // Only the answer to this id is shown; earlier load answers still in flight are ignored in
    // finished.
    latestLoadId_ = send(data, false);
}

void TDisciplinListForm::formShown() {
    // The permission to change a locked list ends whenever the window is shown again or closed.
    manualPermitted_ = false;
    reloadFormData(true);
    ShowHintDelayed(kHint, 800);
}

void TDisciplinListForm::closeEvent(QCloseEvent* event) {
    manualPermitted_ = false;
    TPLJForm::closeEvent(event);
}

void TDisciplinListForm::unload() {
    // Clears the selection, so the reload runs without a discipline.
    disciplineId_ = 0;
    ageClassId_ = 0;
    reloadFormData(false);
}

void TDisciplinListForm::showAndLoadDisciplin(int disciplineId) {
    // With a nonzero id, the window is hidden before show(), so an already visible window goes
    // through showing again with the new discipline. Id 0 keeps the current discipline.
    if (disciplineId != 0) {
        disciplineId_ = disciplineId;
        hide();
    }
    show();
}

void TDisciplinListForm::chooseDiscipline(int disciplineId) {
    disciplineId_ = disciplineId;
    reloadFormData(true);
}

void TDisciplinListForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters,
                                  quint32 requestId) {
    // A response of another type, or none, is reported as a communication error. The wait dialog
    // is closed in case a drop was waiting.
    auto* answer = dynamic_cast<TDiscListResponse*>(response.get());
    if (answer == nullptr) {
        CloseWaitdialog(kAddWait);
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const int kind = answer->request.kind;
    // A load answer that isn't the latest is dropped, because a newer load is on its way.
    if (kind == dl_Load && requestId != latestLoadId_)
        return;
    // Only dl_Assign opens the wait dialog (dropOnTree).
    if (kind == dl_Assign)
        CloseWaitdialog(kAddWait);
    // Clears the message set by sendTimingList.
    if (kind == dl_TimingId)
        StatusBar1->clearMessage();
    if (!error.isEmpty()) {
        if (kind == dl_Load) {
            setUiLockStatus(LockState::NotLoaded);
            // Fault 13 on a load clears the tree and the discipline without reporting an error.
            if (exceptionId == 13) {
                TreeView1->treeModel()->clear();
                ListView2->clear();
                disciplineId_ = 0;
                ageClassId_ = 0;
                return;
            }
            AddException(exceptionId, parameters, error,
                         replaceLanguageString(DiscListWarnings::caption(kind)), this);
            return;
        }
        // Faults of change requests go through the warnings table. Faults not in the table are
        // reported, and the window reloads to show the server's state.
        switch (TeamsFaults::handle<TDiscListRequest>(*answer, DiscListWarnings::table(),
                                                      exceptionId, CommunicationThread1, this)) {
            case TeamsFaults::Outcome::Answered:
                break;
            case TeamsFaults::Outcome::ChainStopped:
                RefreshButton(false);
                break;
            case TeamsFaults::Outcome::NotInTable:
                AddException(exceptionId, parameters, error,
                             replaceLanguageString(DiscListWarnings::caption(kind)), this);
                reloadFormData(true);
                break;
        }
        return;
    }
    switch (kind) {
        case dl_Load:
            showLoaded(*answer);
            return;
        case dl_TimingId:
            // The timing id is used only if the user hasn't switched discipline in the meantime.
            if (answer->request.disciplineId == disciplineId_)
                exportTimingLists(answer->timingId);
            return;
        default:
            refreshAfterChange(*answer);
            return;
    }
}

void TDisciplinListForm::refreshAfterChange(const TDiscListResponse& answer) {
    const int kind = answer.request.kind;
    // The window reloads for every change kind, lock included, and that load answer sets the new
    // lock state.
    reloadFormData(true);
    WindowRegistry& windows = WindowRegistry::instance();
    const int discipline = answer.request.disciplineId;
    const bool squadsChanged =
        kind == dl_AssignSquads || kind == dl_RemoveSquads || kind == dl_AssignFittingSquads;
    if (kind == dl_Lock)
        return;
    // Athlete and team windows hear of the change when participants moved or squads changed.
    if (answer.participantsChanged || squadsChanged) {
        if (auto* athletes = windows.as<IAthleteForm>(roles::AthleteForm))
            athletes->discParticipantsUpdated(discipline);
        if (auto* teams = windows.as<ITeamForm>(roles::TeamForm))
            teams->discParticipantsUpdated(discipline);
    }
    if (squadsChanged)
        windows.reloadIfVisible(roles::SquadForm);
    // While the bib order window is shown, the result dialog reloads even when hidden; otherwise
    // it reloads only when visible.
    if (windows.isShown(roles::AquireBibOrderForm) && windows.form(roles::ResultDialog))
        windows.form(roles::ResultDialog)->reloadFormData(true);
    else
        windows.reloadIfVisible(roles::ResultDialog);
    windows.reloadIfVisible(roles::TeamMemberWarningForm);
    windows.reloadIfVisible(roles::ResultCheckForm);
    if (squadsChanged)
        windows.reloadIfVisible(roles::ScheduleForm);
}

void TDisciplinListForm::showLoaded(TDiscListResponse& answer) {
    // The scroll position is restored after the rebuild (1248).
    const int scroll = TreeView1->verticalScrollBar()->value();
    disciplines_.clear();
    for (std::size_t i = 0; i < answer.disciplines.size(); ++i) {
        TDisciplineInfo d = TDisciplineInfo::fromDisciplin(answer.disciplines[i]);
        // uiInfos holds three values per discipline, at 3i, 3i+1 and 3i+2; discipline 2 uses 6, 7
        // and 8.
        auto text = [&](std::size_t k) {
            const std::size_t at = 3 * i + k;
            return at < answer.uiInfos.size() ? answer.uiInfos[at].Value : QString();
        };
        // The first two values must be there; a missing third reads as empty. Example: 8 values
        // and i = 2 gives 7 < 8, with text(2) empty. Without both of the first two, the discipline
        // falls back to ResultValueType::Info.
        if (3 * i + 1 < answer.uiInfos.size())
            d.applyUiInfos(text(0), text(1), text(2));
        else
            d.resultValueType = ResultValueType::Info;
        disciplines_.push_back(std::move(d));
    }
    ChoiceItems items;
    for (const TDisciplineInfo& d : disciplines_)
        items.append({d.disciplineId, d.fullName});
    // Checked before the box is refilled. If the discipline is no longer listed, a nonzero id
    // triggers a load without discipline; with id 0 only the tree is cleared.
    const bool known = currentInfo() != nullptr;
    ChoiceBoxes::fill(ComboBox1, items, disciplineId_);
    if (!known) {
        if (disciplineId_ != 0) {
            ComboBox1->setCurrentIndex(-1);
            // chooseDiscipline sends a new load, so the rest of this answer is not applied.
            chooseDiscipline(0);
            return;
        }
        ComboBox1->setCurrentIndex(-1);
        TreeView1->treeModel()->clear();
        updateTimingAction();
        return;
    }
    const TDisciplineInfo& d = *currentInfo();
    ageClassId_ = d.ageClassId;
    schedule_ = ListPrintSelection::scheduleMap(answer.schedule);

    // Collapsed heats and the selected node survive the reload, by their labels.
    ParticipantTreeModel* model = TreeView1->treeModel();
    // Collapsed heats and the selection carry over only when the root label (the discipline's full
    // name) is unchanged.
    const QString oldRoot =
        model->rootIndex().isValid() ? model->info(model->rootIndex())->label : QString();
    QStringList collapsed;
    for (int heat : model->heatNumbers()) {
        if (!TreeView1->isExpanded(model->heatIndex(heat)))
            collapsed.append(ParticipantTreeModel::heatLabel(heat));
    }
    QString selected;
    if (const TTreeNodeInformation* node = model->info(TreeView1->currentIndex()))
        selected = node->label;

    participants_ = answer.participants;
    // Without a participant list, the tree holds only the root.
    model->load(d.fullName,
                answer.participants ? *answer.participants : getDisciplinParticipantsResponse{});
    TreeView1->expand(model->rootIndex());
    for (int heat : model->heatNumbers()) {
        const QModelIndex index = model->heatIndex(heat);
        const bool keepCollapsed =
            oldRoot == d.fullName && collapsed.contains(ParticipantTreeModel::heatLabel(heat));
        TreeView1->setExpanded(index, !keepCollapsed);
    }
    if (oldRoot == d.fullName && !selected.isEmpty()) {
        // Matches by exact display text, so with duplicate labels the first match in tree order is
        // selected.
        const QModelIndexList found = model->match(model->rootIndex(), Qt::DisplayRole, selected, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            TreeView1->setCurrentIndex(found.first());
    }
    Button1->setText(
        replaceLanguageString(d.team ? QStringLiteral("Verfügbare %lcTeam_pl% anzeigen...")
                                     : QStringLiteral("Verfügbare %lcAth_pl% anzeigen...")));
    Button1->show();
    Button3->show();
    // Without a participant list, the version is 0 and the list counts as unlocked.
    listVersion_ = answer.participants ? answer.participants->ListVersion : 0;
    const bool locked =
        answer.participants && answer.participants->ParticipantsListLocked == LockType::LOCKED;
    locked_ = locked;
    setUiLockStatus(locked ? LockState::Locked : LockState::Unlocked);
    TreeView1->setEnabled(true);
    PrintMenu->setEnabled(true);
    TreeView1->verticalScrollBar()->setValue(scroll);
    TreeView1->setFocus();
    QString ageClassName = QStringLiteral("-");
    // The age class name stays "-" for age class 0 or an unknown id.
    for (const AgeClassType& a : answer.ageClasses) {
        if (a.AgeClassID == ageClassId_ && ageClassId_ != 0)
            ageClassName = a.Name;
    }
    squads_ = answer.squads;
    Label2->setText(
        replaceLanguageString(QStringLiteral("Disziplin%lcAgeClass_joinedSubSuffix%: ")) +
        ageClassName);
    const bool points = d.resultFormat == ResultFormat::Points;
    // The tally lists need a points discipline for teams with byAthleteOrTeam assignment; lap
    // count sheets need points, teams and a single attempt.
    PrintTallyAction->setEnabled(points && d.team &&
                                 d.resultAssignment == ResultAssignmentType::byAthleteOrTeam);
    PrintLapCountAction->setVisible(points && d.team && d.maxAttempts == 1);
    updateTimingAction();

    ListView2->clear();
    for (const SquadType& s : squads_) {
        auto* row = new QTreeWidgetItem(ListView2);
        row->setText(0, QString::number(s.OrderIndex));
        row->setText(1, s.CustomName);
        row->setText(2, s.AgeClass ? s.AgeClass->Name : QStringLiteral("-"));
        // The ID column shows the absolute value, while Qt::UserRole keeps the signed id.
        row->setText(3, QString::number(std::abs(s.SquadID)));
        row->setData(0, Qt::UserRole, s.SquadID);
    }
    for (int c = 0; c < ListView2->columnCount(); ++c)
        ListView2->resizeColumnToContents(c);
    // Constraint warnings appear only when this load asked for them.
    if (answer.request.checkConstraints) {
        if (auto* check =
                WindowRegistry::instance().as<ITeamMemberWarning>(roles::TeamMemberWarningForm))
            check->showParticipantWarning(answer.invalidParticipants, {disciplineId_}, 0);
    }
    ListView2->setEnabled(true);
}

// ---- lock status ---------------------------------------------------------------------------

void TDisciplinListForm::setUiLockStatus(LockState state) {
    // The button colour is the default; Pending and NotLoaded leave both lock actions disabled.
    QString text;
    QColor colour = palette().color(QPalette::Button);
    bool canLock = false;
    bool canUnlock = false;
    switch (state) {
        case LockState::Pending:
            text = QStringLiteral("Status: ...");
            colour = QColor(255, 255, 0);
            break;
        case LockState::NotLoaded:
            text = QStringLiteral("Status: -");
            break;
        case LockState::Unlocked:
            text = QStringLiteral("Status: Freigegeben für automatische Einteilung");
            colour = QColor(112, 240, 112);
            canLock = true;
            break;
        case LockState::Locked:
            // A locked list opened for manual changes shows its own text and colour, and can still
            // be unlocked.
            if (manualPermitted_) {
                text = QStringLiteral(
                    "Status: Für manuelle Änderungen bis zum Schließen des Fensters frei");
                colour = QColor(240, 224, 112);
            } else {
                text = QStringLiteral("Status: Gesperrt für automatische Einteilung");
                colour = QColor(240, 112, 112);
            }
            canUnlock = true;
            break;
    }
    Label3->setText(text);
    QPalette p = Label3->palette();
    p.setColor(QPalette::Window, colour);
    Label3->setPalette(p);
    LockAction->setEnabled(canLock);
    UnlockAction->setEnabled(canUnlock);
}

void TDisciplinListForm::setLock(bool locked) {
    if (disciplineId_ == 0)
        return;
    // The manual permission is dropped and the status stays Pending until the reload after the
    // lock answer sets Locked or Unlocked.
    manualPermitted_ = false;
    setUiLockStatus(LockState::Pending);
    DiscListRequestData data;
    data.kind = dl_Lock;
    data.disciplineId = disciplineId_;
    data.lock = locked ? LockType::LOCKED : LockType::UNLOCKED;
    send(data, false);
}

bool TDisciplinListForm::permitManualChange() {
    // Asks at most once while the window is open; the answer holds until the window is shown again
    // or closed.
    if (!locked_ || manualPermitted_)
        return true;
    if (!prompter().askYesNo(this, QStringLiteral("Gesperrte Disziplin ändern"),
                             QStringLiteral("Disziplin ist schon für die automatische Einteilung "
                                            "gesperrt. Trotzdem manuelle Änderungen vornehmen?")))
        return false;
    manualPermitted_ = true;
    // Redraws the status with the manual-change text.
    setUiLockStatus(LockState::Locked);
    return true;
}

// ---- participants --------------------------------------------------------------------------

void TDisciplinListForm::dropOnTree(const QMimeData* data, const QModelIndex& target) {
    // The drop check runs again here. For foreign data it only passes with a current discipline,
    // so currentInfo() is not null in that branch.
    if (disciplineId_ == 0 || !TreeView1->acceptsDrop(data))
        return;
    const bool own = data->hasFormat(ParticipantTreeModel::mimeType());
    const QList<int> ids = own ? DragIds::decode(data, ParticipantTreeModel::mimeType())
                           : currentInfo()->team ? TeamDragData::decode(data)
                                                 : AthleteDragData::decode(data);
    if (ids.isEmpty() || !permitManualChange())
        return;
    const ParticipantTreeModel* model = TreeView1->treeModel();
    DiscListRequestData request;
    request.kind = dl_Assign;
    request.disciplineId = disciplineId_;
    request.participantIds.assign(ids.begin(), ids.end());
    // A drop on the root or the empty area (heat 0) goes to heat 1.
    request.heatNo = std::max(model->heatNoAt(target), 1);
    // Position 0, for the root, a heat or empty space, appends to the heat.
    request.position = model->dropPosition(target, ids);
    request.fromOwnList = own;
    Showwaitdialog(kAddWait);
    send(request, false);
}

QList<int> TDisciplinListForm::selectedParticipantIds() const {
    // Only entries with an id are taken, in list order (dragIds).
    return TreeView1->treeModel()->dragIds(TreeView1->selectedNodes());
}

void TDisciplinListForm::removeSelected() {
    const QModelIndexList nodes = TreeView1->selectedNodes();
    const QList<int> ids = selectedParticipantIds();
    if (disciplineId_ == 0 || ids.isEmpty())
        return;
    // The plural text is chosen by the number of selected nodes, not of ids.
    const QString question =
        nodes.size() > 1
            ? QStringLiteral("Sollen die markierten %lcAth_pl% von der Disziplin entfernt werden?")
            : QStringLiteral(
                  "Sollen %lcAth_dart_lower% markierte %lcAth% von der Disziplin entfernt werden?");
    if (!prompter().askYesNo(this, replaceLanguageString(QStringLiteral("%lcAth_pl% entfernen")),
                             replaceLanguageString(question)))
        return;
    removeAbstractAthlete(ids, disciplineId_);
}

void TDisciplinListForm::removeAbstractAthlete(const QList<int>& ids, int disciplineId) {
    if (ids.isEmpty() || disciplineId == 0)
        return;
    DiscListRequestData data;
    data.kind = dl_Remove;
    data.disciplineId = disciplineId;
    data.participantIds.assign(ids.begin(), ids.end());
    // A fresh context goes with each remove request.
    send(data, true);
}

void TDisciplinListForm::addHeat() {
    // Adds the heat node only in the model; no request is sent, and the next load rebuilds the
    // tree from the server's list.
    ParticipantTreeModel* model = TreeView1->treeModel();
    if (!model->rootIndex().isValid())
        return;
    model->addHeat();
    TreeView1->expand(model->rootIndex());
}

// ---- squads --------------------------------------------------------------------------------

void TDisciplinListForm::dropSquads(const QMimeData* data) {
    const QList<int> ids = DragIds::decode(data, kSquadMime);
    if (disciplineId_ == 0 || ids.isEmpty())
        return;
    DiscListRequestData request;
    request.kind = dl_AssignSquads;
    request.disciplineId = disciplineId_;
    request.squadIds.assign(ids.begin(), ids.end());
    send(request, true);
}

void TDisciplinListForm::removeSelectedSquads() {
    const QList<QTreeWidgetItem*> rows = ListView2->selectedItems();
    if (disciplineId_ == 0 || rows.isEmpty())
        return;
    const QString question =
        rows.size() == 1
            ? QStringLiteral("Soll die Zuordnung der markierten Riege wirklich enfernt werden?")
            : QStringLiteral("Soll die Zuordnung der markierten Riegen wirklich enfernt werden?");
    if (!prompter().askYesNo(this, QStringLiteral("Riegezuordnung entfernen"), question))
        return;
    DiscListRequestData request;
    request.kind = dl_RemoveSquads;
    request.disciplineId = disciplineId_;
    // Walks the list bottom-up, so the ids go in reverse list order.
    for (int i = ListView2->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = ListView2->topLevelItem(i);
        if (row->isSelected())
            request.squadIds.push_back(TTeamsTreeWidget::idOf(row));
    }
    send(request, true);
}

void TDisciplinListForm::assignFittingSquads() {
    if (disciplineId_ == 0)
        return;
    // The status shows Pending until the reload after the answer.
    setUiLockStatus(LockState::Pending);
    DiscListRequestData request;
    request.kind = dl_AssignFittingSquads;
    request.disciplineId = disciplineId_;
    send(request, false);
}

// ---- menus and keys ------------------------------------------------------------------------

void TDisciplinListForm::openResultEntry(int heat, int row) {
    // Without an IResultEntry behind the role, the result dialog is just shown.
    if (auto* entry = WindowRegistry::instance().as<IResultEntry>(roles::ResultDialog))
        entry->showAndLoadDisciplin(disciplineId_, heat, row, std::nullopt);
    else
        WindowRegistry::instance().show(roles::ResultDialog);
}

void TDisciplinListForm::showTreeMenu(const QPoint& position) {
    const QModelIndexList nodes = TreeView1->selectedNodes();
    const ParticipantTreeModel* model = TreeView1->treeModel();
    // Heat and row entries need exactly one selected node.
    const TTreeNodeInformation* one = nodes.size() == 1 ? model->info(nodes.first()) : nullptr;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Neuer Lauf/Gruppe"), this, [this] { addHeat(); })
        ->setEnabled(model->rootIndex().isValid());
    menu.addAction(QStringLiteral("Leistungen erfassen"), this,
                   [this, heat = one != nullptr ? one->heatNo : 0,
                    row = one != nullptr ? one->position : 0] { openResultEntry(heat, row); })
        ->setEnabled(one != nullptr);
    QMenu* heatPrint = menu.addMenu(QStringLiteral("Lauf/Gruppe drucken"));
    // The heat submenu needs one selected node with a heat, so the root (heat 0) disables it.
    heatPrint->setEnabled(one != nullptr && one->heatNo > 0);
    const int heat = one != nullptr ? one->heatNo : 0;
    heatPrint->addAction(QStringLiteral("Wettkampfliste"), this,
                         [this, heat] { printCompetitionList(heat); });
    heatPrint->addAction(QStringLiteral("Hochsprungliste..."), this,
                         [this, heat] { printStepList(heat, 3); });
    heatPrint->addAction(QStringLiteral("Weitenliste..."), this,
                         [this, heat] { printStepList(heat, 4); });
    heatPrint->addAction(QStringLiteral("Weitensammlungsliste..."), this,
                         [this, heat] { printStepList(heat, 5); });
    heatPrint->addAction(QStringLiteral("Rundenzählblätter..."), this,
                         [this, heat] { printLapCounts(heat); });
    addTallyEntries(heatPrint, heat);
    const bool withId = one != nullptr && one->participantId != 0;
    const bool team = one != nullptr && one->team;
    const int id = one != nullptr ? one->participantId : 0;
    const int teamId = one != nullptr ? one->teamId : 0;
    // A team shows its members; an athlete shows with its team id.
    QAction* showAction = menu.addAction(
        replaceLanguageString(team ? QStringLiteral("%lcTeam% anzeigen")
                                   : QStringLiteral("%lcAth% anzeigen")),
        this, [team, id, teamId] {
            auto* athletes = WindowRegistry::instance().as<IAthleteForm>(roles::AthleteForm);
            if (athletes == nullptr)
                return;
            if (team)
                athletes->showTeamMembers(id);
            else
                athletes->showAthlete(id, teamId);
        });
    showAction->setEnabled(withId);
    menu.addAction(QStringLiteral("Entfernen"), this, [this] { removeSelected(); })
        ->setEnabled(disciplineId_ != 0 && !selectedParticipantIds().isEmpty());
    menu.exec(TreeView1->viewport()->mapToGlobal(position));
}

void TDisciplinListForm::showSquadMenu(const QPoint& position) {
    // The selection count drives the enabled states; the squad id is only set for exactly one row.
    const int selected = int(ListView2->selectedItems().size());
    QMenu menu(this);
    const QList<QTreeWidgetItem*> rows = ListView2->selectedItems();
    const int squadId = rows.size() == 1 ? TTeamsTreeWidget::idOf(rows.first()) : 0;
    menu.addAction(
            QStringLiteral("Riege anzeigen"), this,
            [squadId] {
                if (auto* squads = WindowRegistry::instance().as<ISquadForm>(roles::SquadForm))
                    squads->showSquad(squadId);
            })
        ->setEnabled(selected == 1);
    menu.addAction(QStringLiteral("Riege entfernen"), this, [this] { removeSelectedSquads(); })
        ->setEnabled(selected > 0);
    menu.addAction(replaceLanguageString(
                       QStringLiteral("Riegen passender %lcAgeClass_pl% automatisch einfügen")),
                   this, [this] { assignFittingSquads(); })
        ->setEnabled(disciplineId_ != 0);
    menu.exec(ListView2->viewport()->mapToGlobal(position));
}

bool TDisciplinListForm::eventFilter(QObject* watched, QEvent* event) {
    // Delete removes participants in the tree and squad assignments in the squad list; other
    // events go to the base class.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == TreeView1) {
            removeSelected();
            return true;
        }
        if (watched == ListView2) {
            removeSelectedSquads();
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

// ---- timing --------------------------------------------------------------------------------

void TDisciplinListForm::updateTimingAction() {
    const TDisciplineInfo* d = currentInfo();
    const ParticipantTreeModel* model = TreeView1->treeModel();
    // Timing lists can be sent only for time disciplines with at least one heat.
    SendTimingAction->setEnabled(d != nullptr && d->resultValueType == ResultValueType::Time &&
                                 model->heatCount() > 0);
}

void TDisciplinListForm::sendTimingList() {
    if (disciplineId_ == 0)
        return;
    StatusBar1->showMessage(QStringLiteral("Exportiere Daten an Zeitmessung..."));
    DiscListRequestData request;
    request.kind = dl_TimingId;
    request.disciplineId = disciplineId_;
    send(request, false);
}

void TDisciplinListForm::exportTimingLists(int timingId) {
    auto* timing = WindowRegistry::instance().as<ITimingConnector>(roles::TimingSettingsForm);
    const ParticipantTreeModel& model = *TreeView1->treeModel();
    // This text is shown when no timing connector exists; exportTimingList gets its address.
    QString error = QStringLiteral("Die Zeitmessungsanbindung ist nicht verfügbar.");
    // currentInfo() is dereferenced unchecked; finished calls this only when the answer's
    // discipline is still the current one.
    const QList<TTimingExportHeat> heats = timingHeats(model, currentInfo()->fullName);
    if (timing == nullptr ||
        !timing->exportTimingList(timingId, highestHeat(model), heats, &error)) {
        StatusBar1->clearMessage();
        prompter().showMessage(this, windowTitle(), error, Prompter::Kind::Error);
        return;
    }
    // The success message names the timing id returned by the request.
    StatusBar1->showMessage(QStringLiteral("Zeitmessungsdaten erfolgreich exportiert. ID=") +
                            QString::number(timingId));
}

}  // namespace plj::client
