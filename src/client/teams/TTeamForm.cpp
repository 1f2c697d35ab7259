/*
 * Team window: it lists the event's teams, filtered by age class and by a team discipline, and
 * edits one team's name, age class, billing club, coach and responsible person in a detail group.
 * It also deletes selected teams and assigns athletes dropped onto a team row. Requests go through
 * CommunicationThread1 to TeamCommands::execute, and their answers come back to finished. There a
 * TeamsAnswerGate, given latestLoadId_, passes or rejects each answer before it is dispatched by
 * kind. showLoaded rebuilds the choice boxes, ListView1 and rows_, then loadDetail fills the
 * detail from the row of currentTeamId_. Edits run DoItemChangeCheck against that row so the dirty
 * state drives the buttons, and successful writes reload this and related windows.
 */
#include "client/teams/TTeamForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/participants/AthleteDragData.h"
#include "client/participants/ChoiceBoxes.h"
#include "client/participants/IAthleteForm.h"
#include "client/participants/IClubForm.h"
#include "client/participants/ModalChoice.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/shell/CsvExport.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/SquadPreview.h"
#include "client/teams/TTeamRequest.h"
#include "client/teams/TTeamResponse.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamCommands.h"
#include "client/teams/TeamDragData.h"
#include "client/teams/TeamsAnswerGate.h"

namespace plj::client {

namespace {

// Runs during static initialization so the registry can create this window under roles::TeamForm;
// the bool only holds the call's result.
const bool registered = WindowRegistry::registerFactory(
    {roles::TeamForm, 100, [] { return std::make_unique<TTeamForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The part name used for the detail group's dirty-data tracking; every DoItemChangeCheck and
// hasDirtyData call in this file passes it.
const QString kDetailPart;

// Column order of ListView1; it must match the header labels set in the constructor.
enum Column { ColName, ColClub, ColAgeClass, ColSquad, ColAthletes, ColId };

// Squad column text is shown only when the team has a nonzero SquadID and its squad info is
// present; otherwise the cell is blank.
QString squadCell(const plj::ws::TeamType& t) {
    return t.SquadID != 0 && t.SquadInfo ? SquadPreview::squadText(*t.SquadInfo) : QString();
}

}  // namespace

// Creates all widgets as children of this form, lays them out and wires drag and drop, edits and
// buttons. It ends with loadDetail, which clears the detail because no team is current yet; the
// list itself is loaded later through formShown.
TTeamForm::TTeamForm(QWidget* parent)
    : TPLJForm(parent),
      AgeClassFilter(new QComboBox(this)),
      DisciplineFilter(new QComboBox(this)),
      ListView1(new TTeamsTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      RemoveButton(new QPushButton(QStringLiteral("Entfernen"), this)),
      NameEdit(new QLineEdit(this)),
      AgeClassBox(new QComboBox(this)),
      ClubBox(new QComboBox(this)),
      ClubsButton(new QPushButton(QStringLiteral("%lcClub_pl_s%..."), this)),
      ResponsibleEdit(new QLineEdit(this)),
      CoachEdit(new QLineEdit(this)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), this)),
      CreateButton(new QPushButton(
          QStringLiteral("Als neu%lcTeam_akk_adjsuff% %lcTeam_akk% hinzufügen"), this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::TeamForm.name());
    setWindowTitle(QStringLiteral("%lcTeam_pl%"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("%lcTeam_joinedSubPrefix%name"),
                                QStringLiteral("%lcClub_bill%"), QStringLiteral("%lcAgeClass%"),
                                QStringLiteral("Riege"), QStringLiteral("#%lcAth_pl%"),
                                QStringLiteral("ID")});
    // The responsible person is only displayed here, but its text still goes into detailRequest
    // and counts in checkItemChanged.
    ResponsibleEdit->setReadOnly(true);
    // Both buttons stay off until updateButtons finds a non-blank name and a chosen age class.
    CreateButton->setEnabled(false);
    SaveButton->setEnabled(false);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), this));
    filters->addWidget(AgeClassFilter, 1);
    filters->addWidget(new QLabel(QStringLiteral("Nicht eingeteilt:"), this));
    filters->addWidget(DisciplineFilter, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(StatusLabel, 1);
    status->addWidget(RemoveButton);

    auto* group = new QGroupBox(QStringLiteral("%lcTeam%"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), group), 0, 0);
    grid->addWidget(NameEdit, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%lcAgeClass%:"), group), 1, 0);
    grid->addWidget(AgeClassBox, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("%lcClub_us%:"), group), 2, 0);
    grid->addWidget(ClubBox, 2, 1);
    grid->addWidget(ClubsButton, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Verantwortliche Lehrkraft:"), group), 3, 0);
    grid->addWidget(ResponsibleEdit, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Betreuer*in::"), group), 4, 0);
    grid->addWidget(CoachEdit, 4, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IdLabel);
    buttons->addStretch();
    buttons->addWidget(CreateButton);
    buttons->addWidget(SaveButton);
    grid->addLayout(buttons, 5, 0, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(ListView1, 1);
    layout->addLayout(status);
    layout->addWidget(group);
    resize(720, 560);
    // The minimum size keeps the whole detail group visible with some margin around it.
    setMinimumSize(group->sizeHint().width() + 48, group->sizeHint().height() + 70);
    initListView(ListView1);

    // Drags from the list carry the selected team ids, encoded in TeamDragData's mime type.
    ListView1->dragData = [](const QList<QTreeWidgetItem*>& items) {
        QList<int> ids;
        for (const QTreeWidgetItem* item : items)
            ids.append(TTeamsTreeWidget::idOf(item));
        auto* data = new QMimeData;
        data->setData(TeamDragData::mimeType(), TeamDragData::encode(ids));
        return data;
    };
    // A drop is accepted only onto an existing row, and only when the data decodes to at least one
    // athlete id.
    ListView1->acceptsDrop = [](const QMimeData* data, QTreeWidgetItem* target,
                                Qt::KeyboardModifiers) {
        return target != nullptr && !AthleteDragData::decode(data).isEmpty();
    };
    // Hands the athlete ids and the target row's team id to assignAthletes, which asks for
    // confirmation before sending.
    ListView1->dropped = [this](const QMimeData* data, QTreeWidgetItem* target,
                                Qt::KeyboardModifiers) {
        assignAthletes(AthleteDragData::decode(data), TTeamsTreeWidget::idOf(target));
    };

    // Selection changes go through rowChosen, which can refuse the switch while edits are unsaved.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showContextMenu(p); });
    // The filters give the list Delete and Ctrl+F and give the name field Enter; see eventFilter.
    ListView1->installEventFilter(this);
    NameEdit->installEventFilter(this);
    connect(AgeClassFilter, &QComboBox::activated, this, [this] { filterChosen(); });
    connect(DisciplineFilter, &QComboBox::activated, this, [this] { filterChosen(); });
    // Each keystroke compares the detail with the loaded row again, then refreshes the buttons.
    for (QLineEdit* edit : {NameEdit, CoachEdit}) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            DoItemChangeCheck(kDetailPart);
            updateButtons();
        });
    }
    for (QComboBox* box : {AgeClassBox, ClubBox}) {
        // ageClassChoice_ is refreshed from either box so that showLoaded can restore the chosen
        // age class after a reload.
        connect(box, &QComboBox::activated, this, [this] {
            ageClassChoice_ = ChoiceBoxes::chosenId(AgeClassBox);
            DoItemChangeCheck(kDetailPart);
            updateButtons();
        });
    }
    connect(CreateButton, &QPushButton::clicked, this, &TTeamForm::createTeam);
    connect(SaveButton, &QPushButton::clicked, this, &TTeamForm::saveChanges);
    connect(RemoveButton, &QPushButton::clicked, this, &TTeamForm::removeSelected);
    connect(ClubsButton, &QPushButton::clicked, this, &TTeamForm::chooseClub);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // TeamCommands::execute carries out each request; the answer arrives through the lambda below,
    // which forwards it to finished.
    CommunicationThread1->setCommandCallback(&TeamCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // The gate gets this form, the thread, the team warning texts and tk_Load as the load kind.
    // Its callbacks clear the busy state, call RefreshButton(false) for any exception id except
    // 67, reload this form, and update the buttons.
    gate_ = std::make_unique<TeamsAnswerGate<TTeamRequest, TTeamResponse>>(
        TeamsAnswerGate<TTeamRequest, TTeamResponse>::Window{
            this, CommunicationThread1, &TeamsWarnings::team(), &TeamsWarnings::teamCaption,
            tk_Load, [this] { setBusy(false); },
            [this](int, int exceptionId) {
                if (exceptionId != 67)
                    RefreshButton(false);
            },
            [this](int) { reloadFormData(false); }, [this] { updateButtons(); }});
    // With no current team, this blanks the fields and leaves Create, Save and Remove disabled.
    loadDetail();
}

TTeamForm::~TTeamForm() = default;

// ---- requests ------------------------------------------------------------------------------

quint32 TTeamForm::send(std::unique_ptr<TTeamRequest> request) {
    // The mode is read before the move because the request itself is handed over to the thread.
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

// Only the list and the detail group are locked while waiting; the lookup relies on the object
// name GroupBox1 set in the constructor.
void TTeamForm::setBusy(bool busy) {
    ListView1->setEnabled(!busy);
    findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->setEnabled(!busy);
}

// Loads with the current filters. The returned request id becomes latestLoadId_, which finished
// hands to the gate with every answer.
void TTeamForm::reloadData() {
    setBusy(true);
    TeamRequestData data;
    data.kind = tk_Load;
    data.ageClassId = ageClassFilter_;
    data.disciplineFilter = disciplineFilter_;
    latestLoadId_ = send(std::make_unique<TTeamRequest>(data));
}

// Every time the form is shown it reloads its data through reloadFormData.
void TTeamForm::formShown() {
    reloadFormData(true);
}

// Resets the current team, the age class choice and both filters, drops the dirty state, blanks
// the detail, then reloads.
void TTeamForm::unload() {
    currentTeamId_ = 0;
    ageClassChoice_ = 0;
    ageClassFilter_ = 0;
    disciplineFilter_ = 0;
    clearAllDirtyData();
    loadDetail();
    reloadFormData(false);
}

void TTeamForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                         int exceptionId, const QStringList& parameters, quint32 requestId) {
    // Answers that the gate rejects come back as nullptr and are ignored.
    TTeamResponse* answer =
        gate_->pass(response.get(), error, exceptionId, parameters, requestId, latestLoadId_);
    if (answer == nullptr)
        return;
    const int kind = answer->request.kind;
    switch (kind) {
        case tk_Load:
            showLoaded(*answer);
            return;
        case tk_Create:
        case tk_Modify:
            // After a create or modify, the answered team id becomes current, so showLoaded
            // reselects that team after the reload.
            clearAllDirtyData();
            currentTeamId_ = answer->teamId;
            refreshAfterChange(kind);
            return;
        case tk_Remove:
            // Remove answers are handed to continueBatch, and RefreshButton(false) is called when
            // it returns false.
            if (!gate_->continueBatch(*answer))
                RefreshButton(false);
            return;
        case tk_AssignAthletes:
            refreshAfterChange(kind);
            return;
        default:
            return;
    }
}

// Reloads this form, then other windows through reloadIfVisible. The squad, cup assignment and
// athlete windows are always included. The discipline list is added unless the change was a
// create. The analysis, team member warning and result check windows are added only after an
// athlete assignment.
void TTeamForm::refreshAfterChange(int kind) {
    WindowRegistry& windows = WindowRegistry::instance();
    reloadFormData(kind == tk_AssignAthletes);
    QList<WindowRole> others{roles::SquadForm, roles::CupTeamAssignForm,
                             roles::CupAthleteAssignForm, roles::AthleteForm};
    if (kind != tk_Create)
        others << roles::DisciplinListForm;
    if (kind == tk_AssignAthletes) {
        others << roles::AnalyseForm << roles::TeamMemberWarningForm << roles::ResultCheckForm;
    }
    for (WindowRole role : others)
        windows.reloadIfVisible(role);
    // The result dialog is reloaded directly whenever the bib order window is shown and the dialog
    // exists; otherwise it goes through reloadIfVisible like the others.
    if (windows.isShown(roles::AquireBibOrderForm) && windows.form(roles::ResultDialog))
        windows.form(roles::ResultDialog)->reloadFormData(true);
    else
        windows.reloadIfVisible(roles::ResultDialog);
}

void TTeamForm::showLoaded(TTeamResponse& answer) {
    // loading_ makes rowChosen ignore the selection changes caused by clearing and refilling the
    // list.
    loading_ = true;
    // The scroll position is saved here and restored after the rebuild, so the view does not jump
    // to the top.
    const int scroll = ListView1->verticalScrollBar()->value();

    // The detail's age class has no "none" entry: a vanished choice leaves it empty.
    {
        QSignalBlocker block(AgeClassBox);
        AgeClassBox->clear();
        for (const plj::ws::AgeClassType& a : answer.ageClasses)
            AgeClassBox->addItem(a.Name, a.AgeClassID);
        // If the chosen age class is no longer offered, findData gives -1. The box then shows
        // nothing and ageClassChoice_ becomes 0, which keeps Create and Save disabled.
        const int at = AgeClassBox->findData(ageClassChoice_);
        AgeClassBox->setCurrentIndex(at);
        if (at < 0)
            ageClassChoice_ = 0;
    }
    ChoiceItems ageFilter{{0, QStringLiteral("Kein Filter")}};
    for (const plj::ws::AgeClassType& a : answer.ageClasses)
        ageFilter.append({a.AgeClassID, a.Name});
    // The filters store the id that fill reports as chosen, so the stored value always matches
    // what the box displays.
    ageClassFilter_ = ChoiceBoxes::fill(AgeClassFilter, ageFilter, ageClassFilter_);
    ChoiceItems clubs{{0, QStringLiteral("Ohne %lcClub_us%")}};
    for (const plj::ws::ClubType& c : answer.clubs)
        clubs.append({c.ClubId, c.Name});
    // The club box keeps its current choice across reloads.
    ChoiceBoxes::fill(ClubBox, clubs, ChoiceBoxes::chosenId(ClubBox));
    ChoiceItems disciplines{{0, QStringLiteral("Kein Filter")}};
    // Only disciplines whose result table type is a team table are offered as a filter; entry 0
    // means no filter.
    for (const plj::ws::DisciplinType& d : answer.disciplines) {
        if (d.ResultTableType && d.ResultTableType->Team)
            disciplines.append({d.DisciplinID, d.Name});
    }
    disciplineFilter_ = ChoiceBoxes::fill(DisciplineFilter, disciplines, disciplineFilter_);

    rows_.clear();
    ListView1->clear();
    // Each team gets a row. Its responsible person and coach come from the UI info pairs whose key
    // points at this team: a pair with AssotiatedId 12 and key kCoachKey sets the coach of team
    // 12.
    for (const plj::ws::TeamType& t : answer.teams) {
        Row row{t, {}, {}};
        for (const plj::ws::UiInfoKeyValuePair& info : answer.uiInfos) {
            if (!info.Key || info.Key->AssotiatedId != t.TeamID)
                continue;
            if (info.Key->Key == TeamCommands::kResponsiblePersonKey)
                row.responsiblePerson = info.Value;
            else if (info.Key->Key == TeamCommands::kCoachKey)
                row.coach = info.Value;
        }
        auto* item = new QTreeWidgetItem(ListView1);
        // Row identity is stored in column 0's UserRole; selection lookups read it from there.
        item->setData(0, Qt::UserRole, t.TeamID);
        item->setText(ColName, t.Name);
        item->setText(ColClub, t.BillingClub ? t.BillingClub->Name : QStringLiteral("-"));
        item->setText(ColAgeClass, t.AgeClass ? t.AgeClass->Name : QString());
        item->setText(ColSquad, squadCell(t));
        item->setText(ColAthletes, QString::number(t.NoOfAthletes));
        // The ID column shows the absolute value, so team -5 is listed as 5, while rows_ and the
        // item data keep the signed id.
        item->setText(ColId, QString::number(std::abs(t.TeamID)));
        rows_[t.TeamID] = std::move(row);
    }
    // Re-sorts the rebuilt list by the stored sort column.
    SortListView(ListView1, getSortCol(ListView1), false);
    loading_ = false;

    setBusy(false);
    StatusLabel->setText(replaceLanguageString(QStringLiteral("%lcTeam_pl% in dieser Ansicht: ")) +
                         QString::number(ListView1->topLevelItemCount()));
    ListView1->verticalScrollBar()->setValue(scroll);
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
    // A current team that the new load no longer contains is dropped, so the detail is blanked
    // instead of showing a vanished team.
    if (rows_.count(currentTeamId_) == 0)
        currentTeamId_ = 0;
    {
        // The selection is restored with signals blocked so that rowChosen does not treat it as a
        // user change and rerun the dirty check.
        QSignalBlocker block(ListView1);
        ListView1->clearSelection();
        if (QTreeWidgetItem* item = ListView1->itemOf(currentTeamId_)) {
            ListView1->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    loadDetail();
}

// ---- filters, list, detail ------------------------------------------------------------------

void TTeamForm::filterChosen() {
    // Pending edits are checked first. When showDirtyDataMessage returns true, both boxes are set
    // back to the stored filters with signals blocked, and nothing is reloaded.
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), reloadMessage)) {
        QSignalBlocker blockAge(AgeClassFilter);
        QSignalBlocker blockDiscipline(DisciplineFilter);
        // max(0, …) falls back to the first entry when the stored id is no longer listed.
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

// Lists the teams of one discipline and age class from outside. A discipline id of 0 does nothing,
// and unsaved edits can cancel this exactly as they cancel a filter change.
void TTeamForm::showDisc(int disciplineId, int ageClassId) {
    if (disciplineId == 0)
        return;
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), reloadMessage))
        return;
    clearAllDirtyData();
    ageClassFilter_ = ageClassId;
    disciplineFilter_ = disciplineId;
    show();
    reloadFormData(false);
}

// Reloads only while visible, and only when the changed discipline is the one currently filtered
// on.
void TTeamForm::discParticipantsUpdated(int disciplineId) {
    if (isVisible() && disciplineId == disciplineFilter_)
        reloadFormData(true);
}

// Returns null when no team is current or when its id is not among the loaded rows.
const TTeamForm::Row* TTeamForm::currentRow() const {
    auto it = rows_.find(currentTeamId_);
    return it != rows_.end() ? &it->second : nullptr;
}

void TTeamForm::rowChosen() {
    if (loading_)
        return;
    // When keepsShown reports that the current team stays shown, the detail is left untouched and
    // no dirty check runs.
    const int id = ListView1->chosenId();
    if (ListView1->keepsShown(id, currentTeamId_))
        return;
    DoItemChangeCheck(kDetailPart);
    // If unsaved edits stop the switch, the previous team is selected again.
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        ListView1->reselect(currentTeamId_, true);
        return;
    }
    clearAllDirtyData();
    currentTeamId_ = id;
    loadDetail();
}

// Fills the detail from the current row, or blanks it when there is none. Without a row,
// ageClassChoice_ is kept, so a team being typed in keeps its chosen age class.
void TTeamForm::loadDetail() {
    const Row* row = currentRow();
    NameEdit->setText(row != nullptr ? row->team.Name : QString());
    ResponsibleEdit->setText(row != nullptr ? row->responsiblePerson : QString());
    CoachEdit->setText(row != nullptr ? row->coach : QString());
    IdLabel->setText(row != nullptr
                         ? QStringLiteral("ID: ") + QString::number(std::abs(currentTeamId_))
                         : QStringLiteral("ID: -"));
    if (row != nullptr)
        ageClassChoice_ = row->team.AgeClass ? row->team.AgeClass->AgeClassID : 0;
    {
        QSignalBlocker block(AgeClassBox);
        // A missing age class leaves index -1, an empty box, because this box has no "none" entry;
        // compare the club box below.
        AgeClassBox->setCurrentIndex(AgeClassBox->findData(ageClassChoice_));
    }
    const int club = row != nullptr && row->team.BillingClub ? row->team.BillingClub->ClubId : 0;
    {
        QSignalBlocker block(ClubBox);
        // max(0, …) falls back to the first entry when the team's club is not listed.
        ClubBox->setCurrentIndex(std::max(0, ClubBox->findData(club)));
    }
    // Rerunning the check after filling marks the freshly loaded detail as unchanged.
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

// Compares each detail field with the loaded row, using the trimmed name because that is what gets
// sent. Without a current row nothing counts as changed, so typing in a new team never marks the
// form dirty.
bool TTeamForm::checkItemChanged(const QString&) {
    const Row* row = currentRow();
    if (row == nullptr)
        return false;
    const int ageClass = row->team.AgeClass ? row->team.AgeClass->AgeClassID : 0;
    const int club = row->team.BillingClub ? row->team.BillingClub->ClubId : 0;
    return NameEdit->text().trimmed() != row->team.Name || CoachEdit->text() != row->coach ||
           ResponsibleEdit->text() != row->responsiblePerson ||
           ChoiceBoxes::chosenId(AgeClassBox) != ageClass || ChoiceBoxes::chosenId(ClubBox) != club;
}

void TTeamForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

// Create needs a non-blank name and a nonzero age class. Save also needs a current team and
// unsaved detail changes. Remove needs at least one selected row.
void TTeamForm::updateButtons() {
    const bool complete =
        !NameEdit->text().trimmed().isEmpty() && ChoiceBoxes::chosenId(AgeClassBox) != 0;
    CreateButton->setEnabled(complete);
    SaveButton->setEnabled(complete && currentTeamId_ != 0 && hasDirtyData(kDetailPart));
    RemoveButton->setEnabled(!ListView1->selectedItems().isEmpty());
}

// Collects the detail fields into a request of the given kind, with the name trimmed and teamId
// set to the current team.
TeamRequestData TTeamForm::detailRequest(int kind) const {
    TeamRequestData data;
    data.kind = kind;
    data.name = NameEdit->text().trimmed();
    data.ageClassId = ChoiceBoxes::chosenId(AgeClassBox);
    data.billingClubId = ChoiceBoxes::chosenId(ClubBox);
    data.teamId = currentTeamId_;
    data.coach = CoachEdit->text();
    data.responsiblePerson = ResponsibleEdit->text();
    return data;
}

// Both buttons are turned off before the check, so after an early return they stay off until the
// next edit calls updateButtons.
void TTeamForm::createTeam() {
    CreateButton->setEnabled(false);
    SaveButton->setEnabled(false);
    TeamRequestData data = detailRequest(tk_Create);
    if (data.name.isEmpty() || data.ageClassId == 0)
        return;
    // The new team gets no id and the detail is detached from any selected team; finished then
    // makes the answered id current.
    data.teamId = 0;
    NameEdit->setText(data.name);
    currentTeamId_ = 0;
    IdLabel->setText(QStringLiteral("ID: -"));
    setBusy(true);
    send(std::make_unique<TTeamRequest>(data));
}

void TTeamForm::saveChanges() {
    TeamRequestData data = detailRequest(tk_Modify);
    if (data.name.isEmpty() || currentTeamId_ == 0 || data.ageClassId == 0)
        return;
    NameEdit->setText(data.name);
    SaveButton->setEnabled(false);
    auto request = std::make_unique<TTeamRequest>(data);
    // The modify request gets its own fresh batch context.
    request->setContext(std::make_shared<TBatchContext>());
    setBusy(true);
    send(std::move(request));
}

// Asks once, then builds one remove request per selected id, linked through setNextRequest, all
// sharing one TBatchContext, and sends only the head of the chain.
void TTeamForm::removeSelected() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    const QString question =
        ids.size() == 1
            ? QStringLiteral(
                  "Soll %lcTeam_dart_lower% markierte %lcTeam% wirklich gelöscht werden?")
            : QStringLiteral("Sollen die markierten %lcTeam_pl% wirklich gelöscht werden?");
    if (!prompter().askYesNo(this, QStringLiteral("Einträge löschen"),
                             replaceLanguageString(question)))
        return;
    auto context = std::make_shared<TBatchContext>();
    std::unique_ptr<TTeamRequest> chain;
    // The loop runs backwards so the chain starts with the first id: for ids [3, 7, 9] it builds
    // 9, then 7→9, then 3→7→9.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        TeamRequestData data;
        data.kind = tk_Remove;
        data.teamId = ids[i];
        auto request = std::make_unique<TTeamRequest>(data);
        request->setContext(context);
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    send(std::move(chain));
}

// Asks once, then sends every dropped athlete id in a single request for the target team; finished
// reloads the related windows after it succeeds.
void TTeamForm::assignAthletes(const QList<int>& athleteIds, int teamId) {
    if (athleteIds.isEmpty())
        return;
    const QString question = QStringLiteral(
        "Sollen alle markierten %lcAth_pl% %lcTeam_dat_dart_lower% %lcTeam_dat% zugewiesen werden "
        "(dabei werden sie ggf. von ihre%lcTeam_dat_adjsuff% alten %lcTeam_dat% entfernt)?");
    if (!prompter().askYesNo(
            this, replaceLanguageString(QStringLiteral("%lcAth_pl% %lcTeam_dat% zuweisen")),
            replaceLanguageString(question)))
        return;
    TeamRequestData data;
    data.kind = tk_AssignAthletes;
    data.teamId = teamId;
    data.ids = athleteIds;
    auto request = std::make_unique<TTeamRequest>(data);
    request->setContext(std::make_shared<TBatchContext>());
    send(std::move(request));
}

// Opens the club window modally. When it returns, its selected club is taken only if it is nonzero
// and listed in ClubBox; otherwise the box stays as it was.
void TTeamForm::chooseClub() {
    ModalChoice::show(roles::ClubForm, this, [this] {
        auto* chosen = WindowRegistry::instance().as<IClubForm>(roles::ClubForm);
        if (chosen == nullptr)
            return;
        // A school created there is offered already: its window reloads this one.
        const int at = ClubBox->findData(chosen->getSelected());
        if (chosen->getSelected() == 0 || at < 0)
            return;
        ClubBox->setCurrentIndex(at);
        DoItemChangeCheck(kDetailPart);
        updateButtons();
    });
}

// In the list, Delete removes the selected teams and Ctrl+F opens the search. In the name field,
// Enter saves when Save is enabled, otherwise creates, and is consumed either way. All other
// events go to TPLJForm.
bool TTeamForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ListView1 && key->key() == Qt::Key_Delete) {
            removeSelected();
            return true;
        }
        if (watched == ListView1 && key->key() == Qt::Key_F &&
            (key->modifiers() & Qt::ControlModifier) != 0) {
            search();
            return true;
        }
        if (watched == NameEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (SaveButton->isEnabled())
                SaveButton->click();
            else if (CreateButton->isEnabled())
                CreateButton->click();
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

// The menu is rebuilt on each open so its entries match the current selection: removing needs at
// least one row, showing members needs exactly one.
void TTeamForm::showContextMenu(const QPoint& position) {
    PopupMenu1->clear();
    const int selected = int(ListView1->selectedItems().size());
    QAction* remove =
        PopupMenu1->addAction(QStringLiteral("Entfernen"), this, &TTeamForm::removeSelected);
    remove->setEnabled(selected >= 1);
    QAction* members = PopupMenu1->addAction(
        replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%mitglieder anzeigen")), this,
        [this] {
            const QList<int> ids = getSelectedIds();
            auto* athletes = WindowRegistry::instance().as<IAthleteForm>(roles::AthleteForm);
            if (ids.size() == 1 && athletes != nullptr)
                athletes->showTeamMembers(ids.front());
        });
    members->setEnabled(selected == 1);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Suchen"), this, &TTeamForm::search);
    PopupMenu1->addAction(QStringLiteral("Als csv"), this, [this] { exportCsv(false); });
    PopupMenu1->addAction(QStringLiteral("Als csv und ausführen"), this,
                          [this] { exportCsv(true); });
    PopupMenu1->addAction(
        replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%-/Riegenübersicht")), this,
        &TTeamForm::printOverview);
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(position));
}

// ---- ITeamForm ------------------------------------------------------------------------------

int TTeamForm::getSelected() const {
    // Returns the first selected id, or 0 when nothing is selected.
    const QList<int> ids = getSelectedIds();
    return ids.isEmpty() ? 0 : ids.front();
}

QList<int> TTeamForm::getSelectedIds() const {
    return ListView1->selectedIds();
}

// Selected ids missing from rows_ are skipped, so the result can be shorter than the selection.
std::vector<plj::ws::TeamType> TTeamForm::getSelectedTeams() const {
    std::vector<plj::ws::TeamType> teams;
    for (int id : getSelectedIds()) {
        if (auto it = rows_.find(id); it != rows_.end())
            teams.push_back(it->second.team);
    }
    return teams;
}

// If there are unsaved edits and showDirtyDataMessage returns true, no search is opened; otherwise
// the dirty state is cleared before the dialog opens on ListView1.
void TTeamForm::search() {
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), checkMessage))
            return;
        clearAllDirtyData();
    }
    openSearchDialog({ListView1}, {0});
}

// Writes ListView1 to a CSV file named after the teams caption; executeAfterwards is passed
// through from the menu entry.
void TTeamForm::exportCsv(bool executeAfterwards) {
    exportCsvFile(replaceLanguageString(QStringLiteral("%lcTeam_pl%")), *ListView1, -1, true, false,
                  executeAfterwards);
}

}  // namespace plj::client
