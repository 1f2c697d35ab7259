/*
 * Runs the athletes window: filter bar, athlete list, status row and detail group. Requests go to
 * CommunicationThread1. finished takes each answer, drops those of outdated loads, and passes
 * faults to handleFault and results by request kind to handleSuccess. currentAthleteId_ ties the
 * list selection to the detail group, 0 meaning the new entry. Every change of athlete, filter or
 * view first asks about unsaved detail changes. Other windows are reached through the registry by
 * role, and a missing window is logged or skipped.
 */
#include "client/participants/TAthleteForm.h"

#include "client/participants/AthleteCommands.h"
#include "client/participants/AthleteFaults.h"
#include "client/participants/AthleteFormMenus.h"
#include "client/participants/AthleteWarnings.h"
#include "client/participants/ChoiceBoxes.h"
#include "client/participants/IAthleteResultFinder.h"
#include "client/participants/IBibAssignment.h"
#include "client/participants/IClubForm.h"
#include "client/participants/IParticipantListPrint.h"
#include "client/participants/ITeamForm.h"
#include "client/participants/ITeamMemberWarning.h"
#include "client/participants/ModalChoice.h"
#include "client/participants/TAthleteDetailGroup.h"
#include "client/participants/TAthleteFilterBar.h"
#include "client/participants/TAthleteListItem.h"
#include "client/participants/TAthleteListView.h"
#include "client/participants/TAthleteResponse.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/shell/CsvExport.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/TLogger.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace plj::client {

namespace {

// Registers the window's factory with the registry at static initialization, for the AtStart
// stage.
const bool registered = WindowRegistry::registerFactory(
    {roles::AthleteForm, 100, [] { return std::make_unique<TAthleteForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kDetailPart;  // the detail group is the window's only part with changes

WindowRegistry& windows() {
    return WindowRegistry::instance();
}

template <class Interface>
Interface* windowAs(WindowRole role) {
    // Callers check the result for null before using the window.
    return windows().as<Interface>(role);
}

void logMissing(WindowRole role) {
    PLJ_LOGGER().log(ll_warning, QStringLiteral("Window not available: ") + role.name());
}

}  // namespace

TAthleteForm::TAthleteForm(QWidget* parent)
    : TPLJForm(parent),
      MenuBar1(new QMenuBar(this)),
      FilterBar(new TAthleteFilterBar(this)),
      ListView1(new TAthleteListView(this)),
      StatusLabel(new QLabel(this)),
      GroupBox1(new TAthleteDetailGroup(this)),
      BibInfoLabel(new QLabel(this)),
      RemoveButton(new QPushButton(QStringLiteral("Entfernen"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    // The object name is the role's name.
    setObjectName(roles::AthleteForm.name());
    setWindowTitle(QStringLiteral("%lcAth_pl%"));

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    BibInfoLabel->setObjectName(QStringLiteral("BibInfoLabel"));
    BibInfoLabel->setText(
        QStringLiteral("<a href=\"#\" style=\"color:blue\">Infos zur Startnummernvergabe</a>"));
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    auto* status = new QHBoxLayout;
    status->addWidget(StatusLabel, 1);
    status->addWidget(BibInfoLabel);
    status->addWidget(RemoveButton);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MenuBar1);
    layout->addWidget(FilterBar);
    layout->addWidget(ListView1, 1);
    layout->addLayout(status);
    layout->addWidget(GroupBox1);
    resize(820, 600);
    const QSize group = GroupBox1->sizeHint();
    // The minimum size is the detail group's size hint plus room for the rest; a 700 by 200 hint
    // gives 720 by 300.
    setMinimumSize(group.width() + 20, group.height() + 100);

    // AthleteFormMenus builds the menu bar and the popup around this window.
    menus_ = std::make_unique<AthleteFormMenus>(*this, MenuBar1, PopupMenu1);
    trackPopupMenu(PopupMenu1, 1);
    initListView(ListView1);

    connect(GroupBox1, &TAthleteDetailGroup::edited, this, [this] { detailEdited(); });
    connect(FilterBar, &TAthleteFilterBar::chosen, this,
            [this](QComboBox* box) { filterChosen(box); });
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { rowChosen(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    // The list's key presses pass through eventFilter, where Delete removes the selection.
    ListView1->installEventFilter(this);
    connect(GroupBox1->createButton(), &QPushButton::clicked, this, &TAthleteForm::createAthlete);
    // The team or club window shown for a choice; the one chosen there is taken over.
    connect(GroupBox1->teamsButton(), &QPushButton::clicked, this, [this] {
        // Once the team window hides, its selected team is taken into the team box; 0 leaves the
        // box as it is. The selection runs the box's change handler, so the choice is kept and the
        // detail counts as edited.
        ModalChoice::show(roles::TeamForm, this, [this] {
            if (auto* teams = windowAs<ITeamForm>(roles::TeamForm); teams && teams->getSelected())
                ChoiceBoxes::selectById(teamBox(), teams->getSelected());
        });
    });
    connect(GroupBox1->clubsButton(), &QPushButton::clicked, this, [this] {
        // Same for the club window and the club box.
        ModalChoice::show(roles::ClubForm, this, [this] {
            if (auto* clubs = windowAs<IClubForm>(roles::ClubForm); clubs && clubs->getSelected())
                ChoiceBoxes::selectById(clubBox(), clubs->getSelected());
        });
    });
    connect(GroupBox1->saveButton(), &QPushButton::clicked, this, &TAthleteForm::saveChanges);
    connect(RemoveButton, &QPushButton::clicked, this, &TAthleteForm::removeSelected);
    connect(BibInfoLabel, &QLabel::linkActivated, this, [this] {
        prompter().showMessage(
            this, QStringLiteral("Infos zur Startnummernvergabe"),
            replaceLanguageString(QStringLiteral(
                "Startnummern können automatisiert vergegeben werden, indem man Teilnehmende in "
                "der Liste oben auswählt.\r\n  (Strg+A für alle, mit Strg/Shift+Mausklick für "
                "einzelne bzw. Bereiche von Teilnehmenden)\r\nEin Rechtsklick auf die Markierung "
                "öffnet dann das Kontextmenu für die Startnummernvergabe aller markierten "
                "Teilnehmenden mit weiteren Einstellmöglichkeiten.")));
    });

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // The worker runs AthleteCommands::execute for each request.
    CommunicationThread1->setCommandCallback(&AthleteCommands::execute);
    // Every answer, failed or not, comes back through finished with the request id AddRequest
    // returned.
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });

    SubscribeForKeyCommand(this, [this](int key) {
        // Only F starts the search; other keys return false and go on.
        if (key != Qt::Key_F)
            return false;
        search();
        return true;
    });
    // F11 is watched application-wide.
    qApp->installEventFilter(this);

    // Starts with the empty new entry in the detail group.
    loadDetail(nullptr);
}

TAthleteForm::~TAthleteForm() {
    // At shutdown the application object may already be gone.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

QMenu* TAthleteForm::contextMenu() {
    // The menu depends on how many rows are selected.
    return menus_->contextMenu(ListView1->selectedRows().size());
}

void TAthleteForm::showContextMenu(const QPoint& position) {
    contextMenu()->popup(ListView1->viewport()->mapToGlobal(position));
}

// ---- requests ------------------------------------------------------------------------------

quint32 TAthleteForm::send(std::unique_ptr<TAthleteRequest> request) {
    // The mode is read before the request is moved into the thread.
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

void TAthleteForm::reloadData() {
    // Boxes without choices are disabled before the load goes out; an empty team box disables the
    // team filter.
    FilterBar->disableForLoad(teamBox()->count() == 0);
    GroupBox1->disableEmptyBoxes();
    AthleteRequestData data;
    data.kind = ark_Load;
    data.ageClassFilter = FilterBar->ageClass();
    data.teamFilter = FilterBar->team();
    data.disciplineFilter = FilterBar->discipline();
    // Only the newest load counts: with loads 5 and 6 in flight, the answer to 5 is dropped in
    // finished.
    latestLoadId_ = send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::formShown() {
    reloadFormData(true);
}

void TAthleteForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                            int exceptionId, const QStringList& parameters, quint32 requestId) {
    auto* answer = dynamic_cast<TAthleteResponse*>(response.get());
    // An answer of another type is reported as a communication fault.
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        updateButtons();
        return;
    }
    // A newer load was sent meanwhile: its answer decides what the window shows.
    if (answer->request.kind == ark_Load && requestId != latestLoadId_)
        return;
    // A fault answer is handled before anything is shown.
    if (!error.isEmpty()) {
        handleFault(*answer, error, exceptionId, parameters);
        updateButtons();
        return;
    }
    handleSuccess(*answer);
}

void TAthleteForm::handleFault(TAthleteResponse& answer, const QString& error, int exceptionId,
                               const QStringList& parameters) {
    // Answered means the fault was dealt with there; ChainStopped ends a removal chain with
    // RefreshButton(false); NotInTable falls through to the general report.
    switch (AthleteFaults::handle(answer, exceptionId, CommunicationThread1, this)) {
        case AthleteFaults::Outcome::Answered:
            return;
        case AthleteFaults::Outcome::ChainStopped:
            RefreshButton(false);
            return;
        case AthleteFaults::Outcome::NotInTable:
            break;
    }
    const int kind = answer.request.kind;
    // The caption names the kind of request that failed.
    AddException(exceptionId, parameters, error,
                 replaceLanguageString(AthleteWarnings::kindCaption(kind)), this);
    // After a failed change the window reloads to show the stored state; a failed load is only
    // reported.
    if (kind != ark_Load)
        reloadFormData(true);
}

void TAthleteForm::handleSuccess(TAthleteResponse& answer) {
    switch (answer.request.kind) {
        case ark_Load:
            showLoaded(answer);
            return;
        case ark_Create:
            // Quick entry: the next new athlete gets the following bib, and only once this
            // create went through.
            nextBibText_ = AthleteDetailRules::nextBibText(answer.request.bibs);
            // A blank barcode serves one created athlete only.
            newEntryBarcode_ = 0;
            // The detail now matches what was stored, so no changes remain.
            clearAllDirtyData();
            refreshAfterChange();
            return;
        case ark_Modify:
            clearAllDirtyData();
            refreshAfterChange();
            return;
        case ark_SwapNames:
        case ark_RemoveBibs:
            refreshAfterChange();
            return;
        case ark_Remove: {
            // The finder learns of each removed athlete, one per answer in the chain.
            if (auto* finder = windowAs<IAthleteResultFinder>(roles::AthleteResultFinderForm))
                finder->AthleteRemoved(answer.removedAthleteId);
            // The chain from removeSelected carries one athlete per request; the remaining
            // requests go out with their own mode, and the last answer calls RefreshButton(false).
            TBatchResponse::Continuation rest = answer.CleanForContinue();
            if (rest.next) {
                const TTransactionMode mode = rest.next->transactionMode;
                CommunicationThread1->AddRequest(std::move(rest.next), mode);
            } else {
                RefreshButton(false);
            }
            return;
        }
        case ark_CheckConstraints:
            if (auto* check = windowAs<ITeamMemberWarning>(roles::TeamMemberWarningForm)) {
                // Empty provider ids stand for the whole event.
                check->showParticipantWarning(answer.invalidParticipants, {}, answer.competitionId);
            } else {
                logMissing(roles::TeamMemberWarningForm);
            }
            // The all-clear message appears only when asked for and no team breaks the rules.
            if (answer.request.reportSuccess && answer.invalidParticipants.empty()) {
                prompter().showMessage(
                    this, replaceLanguageString(AthleteWarnings::kindCaption(ark_CheckConstraints)),
                    replaceLanguageString(QStringLiteral(
                        "Alle %lcTeam_pl% der Veranstaltung entsprechen den Vorgaben "
                        "%lcAgeClass_gen_dart% jeweiligen %lcAgeClass_gen%.")));
            }
            return;
        default:
            return;
    }
}

// Reloads this window without the shown flag, then each other open window that shows athletes.
void TAthleteForm::refreshAfterChange() {
    reloadFormData(false);
    WindowRegistry& registry = windows();
    registry.reloadIfVisible(roles::DisciplinListForm);
    // While the bib order window is shown, the result dialog reloads even when hidden, and with
    // the shown flag; otherwise only when visible.
    if (registry.isShown(roles::AquireBibOrderForm) &&
        registry.form(roles::ResultDialog) != nullptr)
        registry.form(roles::ResultDialog)->reloadFormData(true);
    else
        registry.reloadIfVisible(roles::ResultDialog);
    for (WindowRole role :
         {roles::AnalyseForm, roles::SquadForm, roles::TeamForm, roles::CupAthleteAssignForm,
          roles::TeamMemberWarningForm, roles::ResultCheckForm}) {
        registry.reloadIfVisible(role);
    }
}

void TAthleteForm::showLoaded(TAthleteResponse& answer) {
    // loading_ keeps rowChosen out while the model is reset.
    loading_ = true;
    // The scroll position is restored after the reset, so reloads do not jump.
    const int scroll = ListView1->verticalScrollBar()->value();

    const AthleteChoices choices = AthleteListTexts::choices(answer.teams, answer.clubs,
                                                             answer.ageClasses, answer.disciplines);
    // Boxes are refilled before the filter texts are taken, since those read the boxes' texts.
    GroupBox1->fillTeams(choices.detailTeams);
    GroupBox1->fillClubs(choices.clubs);
    FilterBar->fill(choices);
    filterTexts_ = FilterBar->texts(answer.athletes);

    // The rows were built on the worker; the model takes them over in one reset.
    ListView1->replaceRows(std::move(answer.rows));
    loading_ = false;

    const TAthleteListItem* current =
        currentAthleteId_ == 0 ? nullptr : ListView1->rowOf(currentAthleteId_);
    if (current == nullptr)
        currentAthleteId_ = 0;
    loadDetail(current != nullptr ? &current->athlete() : nullptr);
    // selectRow guards itself, so showing the row does not run rowChosen.
    selectRow(currentAthleteId_);

    StatusLabel->setText(replaceLanguageString(QStringLiteral("%lcAth_pl% in dieser Ansicht: ")) +
                         QString::number(ListView1->rowCount()));
    ListView1->verticalScrollBar()->setValue(scroll);
    for (int column = 0; column < ListView1->header()->count(); ++column)
        ListView1->resizeColumnToContents(column);
    // The finder is reloaded so it works on the new list.
    if (auto* finder = windowAs<IAthleteResultFinder>(roles::AthleteResultFinderForm))
        finder->reload();
}

// ---- choice boxes and filters ---------------------------------------------------------------

bool TAthleteForm::dirtyQuestionDeclined() {
    // Returns true when the user keeps unsaved changes; false when there are none or they were
    // discarded.
    DoItemChangeCheck(kDetailPart);
    if (!hasOverallDirtyData())
        return false;
    if (showDirtyDataMessage(QString(), reloadMessage))
        return true;
    clearAllDirtyData();
    return false;
}

void TAthleteForm::filterChosen(QComboBox* box) {
    // A declined question puts the box back; otherwise the new filter is taken and the list
    // reloads.
    if (dirtyQuestionDeclined()) {
        FilterBar->revert(box);
        return;
    }
    FilterBar->accept(box);
    reloadFormData(false);
}

// ---- the list -------------------------------------------------------------------------------

void TAthleteForm::selectRow(int athleteId) {
    // selecting_ keeps rowChosen from treating this selection as a user choice.
    selecting_ = true;
    ListView1->clearSelection();
    // Id 0 or an athlete not listed leaves nothing selected.
    const QModelIndex row = athleteId == 0 ? QModelIndex() : ListView1->indexOf(athleteId);
    if (row.isValid()) {
        ListView1->selectionModel()->setCurrentIndex(
            row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListView1->scrollTo(row);
    }
    selecting_ = false;
}

void TAthleteForm::rowChosen() {
    // Changes made by selectRow or during a load are not user choices.
    if (selecting_ || loading_)
        return;
    const TAthleteListItem* row = nullptr;
    const QItemSelectionModel* selection = ListView1->selectionModel();
    if (selection->hasSelection()) {
        const QModelIndex current = ListView1->currentIndex();
        if (!current.isValid() || !selection->isRowSelected(current.row(), current.parent()))
            return;  // a row left a multiple selection: the current athlete stays
        row = ListView1->rowAt(current);
    }
    // No selection gives id 0, the new entry.
    const int id = row != nullptr ? row->athleteId() : 0;
    // Choosing the row already shown does nothing, so no question is asked.
    if (id == currentAthleteId_)
        return;
    DoItemChangeCheck(kDetailPart);
    // Keeping the changes selects the edited athlete again.
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        selectRow(currentAthleteId_);
        return;
    }
    // From here the changes are discarded and the chosen row is loaded.
    clearAllDirtyData();
    currentAthleteId_ = id;
    loadDetail(row != nullptr ? &row->athlete() : nullptr);
}

QList<int> TAthleteForm::getSelectedIds() const {
    return ListView1->selectedIds();
}

std::unique_ptr<plj::ws::AthleteType> TAthleteForm::getCachedAthleteByID(int athleteId) const {
    // A copy of the row's athlete, so callers cannot change the list.
    if (const TAthleteListItem* row = ListView1->rowOf(athleteId))
        return std::make_unique<plj::ws::AthleteType>(row->athlete());
    return nullptr;
}

std::unique_ptr<plj::ws::AthleteType> TAthleteForm::getCachedAthlete(int barcode) const {
    // Looked up by the athlete's own barcode number, not by id.
    if (const TAthleteListItem* row = ListView1->rowOfBarcode(barcode))
        return std::make_unique<plj::ws::AthleteType>(row->athlete());
    return nullptr;
}

// ---- the detail group -----------------------------------------------------------------------

int TAthleteForm::ageClassFilter() const {
    return FilterBar->ageClass();
}
int TAthleteForm::teamFilter() const {
    return FilterBar->team();
}
int TAthleteForm::disciplineFilter() const {
    return FilterBar->discipline();
}
QComboBox* TAthleteForm::ageClassFilterBox() const {
    return FilterBar->ageClassBox();
}
QLabel* TAthleteForm::ageClassFixedLabel() const {
    return FilterBar->fixedLabel();
}
QComboBox* TAthleteForm::teamFilterBox() const {
    return FilterBar->teamBox();
}
QComboBox* TAthleteForm::disciplineFilterBox() const {
    return FilterBar->disciplineBox();
}
QLineEdit* TAthleteForm::givenNameEdit() const {
    return GroupBox1->givenNameEdit();
}
QLineEdit* TAthleteForm::surNameEdit() const {
    return GroupBox1->surNameEdit();
}
QLineEdit* TAthleteForm::bibEdit() const {
    return GroupBox1->bibEdit();
}
QLineEdit* TAthleteForm::yearEdit() const {
    return GroupBox1->yearEdit();
}
QLineEdit* TAthleteForm::barcodeEdit() const {
    return GroupBox1->barcodeEdit();
}
QComboBox* TAthleteForm::genderBox() const {
    return GroupBox1->genderBox();
}
QComboBox* TAthleteForm::teamBox() const {
    return GroupBox1->teamBox();
}
QComboBox* TAthleteForm::clubBox() const {
    return GroupBox1->clubBox();
}
QLabel* TAthleteForm::idLabel() const {
    return GroupBox1->idLabel();
}
QPushButton* TAthleteForm::createButton() const {
    return GroupBox1->createButton();
}
QPushButton* TAthleteForm::saveButton() const {
    return GroupBox1->saveButton();
}

// The base the detail is compared with: the listed athlete, else a blank record with no gender and
// the new entry's barcode.
plj::ws::AthleteType TAthleteForm::currentRecord() const {
    if (currentAthleteId_ != 0) {
        if (const TAthleteListItem* row = ListView1->rowOf(currentAthleteId_))
            return row->athlete();
    }
    plj::ws::AthleteType empty;
    empty.Gender = plj::ws::GenderType::NotSpecified;
    empty.CustomBarcode = newEntryBarcode_;
    return empty;
}

void TAthleteForm::loadDetail(const plj::ws::AthleteType* stored) {
    // Loading a stored athlete ends a new entry started with a blank barcode.
    const plj::ws::AthleteType record = stored != nullptr ? *stored : currentRecord();
    if (stored != nullptr)
        newEntryBarcode_ = 0;
    // The next bib text is shown only for the new entry.
    GroupBox1->showDetail(AthleteDetailRules::ofAthlete(record), stored != nullptr,
                          record.AthleteID, nextBibText_);
    // The change check runs on the freshly loaded fields, so the load itself leaves no changes.
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

void TAthleteForm::detailEdited() {
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

bool TAthleteForm::checkItemChanged(const QString&) {
    // Compares the fields with currentRecord; the last argument tells whether that is a stored
    // athlete.
    return AthleteDetailRules::changed(GroupBox1->inputs(), currentRecord(),
                                       currentAthleteId_ != 0);
}

void TAthleteForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TAthleteForm::updateButtons() {
    // Save needs a stored athlete with detail changes.
    GroupBox1->updateButtons(currentAthleteId_ != 0 && hasDirtyData(kDetailPart));
}

std::optional<AthleteRequestData> TAthleteForm::validatedRequest() {
    const AthleteDetailRead read = AthleteDetailRules::read(GroupBox1->inputs(), true);
    // Invalid input is reported and no request is sent.
    if (read.error) {
        AddException(0, {}, replaceLanguageString(read.error->message),
                     replaceLanguageString(read.error->caption), this);
        return std::nullopt;
    }
    return read.data;
}

void TAthleteForm::saveChanges() {
    // Save applies only to a stored athlete.
    if (currentAthleteId_ == 0)
        return;
    std::optional<AthleteRequestData> data = validatedRequest();
    if (!data)
        return;
    // The fields show the names as the request carries them.
    GroupBox1->setNames(data->givenName, data->surName);
    data->kind = ark_Modify;
    data->athleteId = currentAthleteId_;
    // The button stays off until the answer; a success reloads and clears the changes.
    saveButton()->setEnabled(false);
    send(std::make_unique<TAthleteRequest>(*data));
    givenNameEdit()->setFocus();
}

void TAthleteForm::createAthlete() {
    std::optional<AthleteRequestData> data = validatedRequest();
    if (!data)
        return;
    data->kind = ark_Create;
    GroupBox1->setNames(data->givenName, data->surName);
    // The detail turns into the new entry; the created athlete appears once the reload after the
    // answer arrives.
    GroupBox1->showNewEntryId();
    currentAthleteId_ = 0;
    createButton()->setEnabled(false);
    send(std::make_unique<TAthleteRequest>(*data));
    givenNameEdit()->setFocus();
}

// ---- operations on the selection ------------------------------------------------------------

void TAthleteForm::removeSelected() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    const QString question =
        ids.size() == 1
            ? QStringLiteral("Soll %lcAth_dart_lower% markierte %lcAth% wirklich gelöscht werden?")
            : QStringLiteral("Sollen die markierten %lcAth_pl% wirklich gelöscht werden?");
    if (!prompter().askYesNo(this, QStringLiteral("Einträge löschen"),
                             replaceLanguageString(question)))
        return;
    // One chain, first selected row first; its requests share what the user answers.
    auto context = std::make_shared<TBatchContext>();
    std::unique_ptr<TAthleteRequest> chain;
    // Built from the last id back, so the chain starts with the first selected: ids 4, 9, 2 give
    // 4, then 9, then 2.
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        AthleteRequestData data;
        data.kind = ark_Remove;
        data.athleteId = ids[i];
        auto request = std::make_unique<TAthleteRequest>(data);
        // The shared context carries the user's answers across the chain's requests.
        request->setContext(context);
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    send(std::move(chain));
}

void TAthleteForm::swapNames() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Namen tauschen"),
                             replaceLanguageString(QStringLiteral(
                                 "Wollen Sie die Vor- und Nachnamen aller markierten %lcAth_pl% "
                                 "tauschen?"))))
        return;
    AthleteRequestData data;
    data.kind = ark_SwapNames;
    // One request covers all selected ids.
    data.ids = ids;
    send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::removeBibs() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    if (!prompter().askYesNo(this, QStringLiteral("Startnummern entfernen"),
                             replaceLanguageString(QStringLiteral(
                                 "Wollen Sie die Startnummern aller markierten %lcAth_pl% "
                                 "entfernen?"))))
        return;
    AthleteRequestData data;
    data.kind = ark_RemoveBibs;
    data.ids = ids;
    send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::assignBibs() {
    const QList<int> ids = getSelectedIds();
    if (ids.isEmpty())
        return;
    if (auto* bibs = windowAs<IBibAssignment>(roles::AssignBibForm))
        bibs->ShowBibAssignDialog(1, ids);
    else
        logMissing(roles::AssignBibForm);
}

void TAthleteForm::assignResults() {
    const QList<const TAthleteListItem*> rows = ListView1->selectedRows();
    // Results are found for exactly one selected athlete.
    if (rows.size() != 1)
        return;
    const plj::ws::AthleteType& athlete = rows.front()->athlete();
    // The age class comes from the athlete's team, 0 without team or age class.
    const int ageClass =
        athlete.Team && athlete.Team->AgeClass ? athlete.Team->AgeClass->AgeClassID : 0;
    if (auto* finder = windowAs<IAthleteResultFinder>(roles::AthleteResultFinderForm))
        finder->LoadAthlete(athlete, ageClass);
    else
        logMissing(roles::AthleteResultFinderForm);
}

void TAthleteForm::checkParticipantContraints(bool reportSuccess) {
    AthleteRequestData data;
    data.kind = ark_CheckConstraints;
    data.reportSuccess = reportSuccess;
    send(std::make_unique<TAthleteRequest>(data));
}

void TAthleteForm::search() {
    DoItemChangeCheck(kDetailPart);
    // With changes kept, no search opens; with changes discarded, the new entry is shown.
    if (hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), checkMessage))
            return;
        clearAllDirtyData();
        selectRow(0);
        currentAthleteId_ = 0;
        loadDetail(nullptr);
    }
    // The search covers given name, surname and club.
    openSearchDialog({ListView1}, {AthleteListTexts::colGivenName, AthleteListTexts::colSurName,
                                   AthleteListTexts::colClub});
}

void TAthleteForm::exportCsv(bool executeAfterwards) {
    exportCsvFile(QStringLiteral("Teilnehmende"), *ListView1, -1, true, false, executeAfterwards);
}

void TAthleteForm::printOverview() {
    auto* print = windowAs<IParticipantListPrint>(roles::ParticipantListPrint);
    if (print == nullptr) {
        logMissing(roles::ParticipantListPrint);
        return;
    }
    // The filter texts are those of the last load, with empty ones left out.
    print->printAthleteOverview(ListView1->athletes(), filterTexts_.nonEmpty());
}

void TAthleteForm::printPerTeam() {
    auto* print = windowAs<IParticipantListPrint>(roles::ParticipantListPrint);
    if (print == nullptr) {
        logMissing(roles::ParticipantListPrint);
        return;
    }
    print->printAthletesPerTeam(ListView1->athletes());
}

// ---- operations other windows call ----------------------------------------------------------

void TAthleteForm::showAthlete(int athleteId, int teamId) {
    // A declined question leaves the window as it is.
    if (dirtyQuestionDeclined())
        return;
    currentAthleteId_ = athleteId;
    // Only the team filter remains; team 0 lists every athlete.
    FilterBar->setFilters(0, teamId, 0);
    // Hidden and shown again, so that the list reloads.
    hide();
    show();
}

void TAthleteForm::showTeamMembers(int teamId) {
    // Team 0 or a declined question only shows the window.
    if (teamId != 0 && !dirtyQuestionDeclined()) {
        // The discipline filter is cleared quietly, keeping the others.
        FilterBar->setFilters(FilterBar->ageClass(), FilterBar->team(), 0);
        // Choosing another team the box offers runs filterChosen, which reloads; the same team or
        // one not offered is stored and the window hidden so show reloads it.
        if (teamId != FilterBar->team() && ChoiceBoxes::selectById(FilterBar->teamBox(), teamId)) {
            // The selection reloaded the list.
            FilterBar->disciplineBox()->setCurrentIndex(0);
        } else {
            FilterBar->setFilters(0, teamId, 0);
            hide();
        }
    }
    show();
}

void TAthleteForm::showDisc(int disciplineId, int ageClassId) {
    // Discipline 0 or a declined question leaves the window as it is.
    if (disciplineId == 0 || dirtyQuestionDeclined())
        return;
    // Hidden so that show reloads the list with the new filters.
    hide();
    // An age class is listed as such: a team filter would hide part of it.
    if (ageClassId != 0 && FilterBar->team() != 0)
        FilterBar->setFilters(FilterBar->ageClass(), 0, FilterBar->discipline());
    // Each selection runs the box's change handler; a box not filled yet takes the id as
    // the stored choice, which the load then checks.
    if (!ChoiceBoxes::selectById(FilterBar->ageClassBox(), ageClassId))
        FilterBar->setFilters(ageClassId, FilterBar->team(), FilterBar->discipline());
    if (!ChoiceBoxes::selectById(FilterBar->disciplineBox(), disciplineId))
        FilterBar->setFilters(FilterBar->ageClass(), FilterBar->team(), disciplineId);
    show();
}

void TAthleteForm::selectAthlete(int athleteId) {
    const QModelIndex row = ListView1->indexOf(athleteId);
    // An athlete not listed is reported with a hint to reload.
    if (!row.isValid()) {
        AddException(0, {},
                     replaceLanguageString(
                         QStringLiteral("%lcAth% nicht gefunden. Evtl. mit F5 Fenster neu laden")),
                     replaceLanguageString(QStringLiteral("%lcAth% anzeigen")), this);
        return;
    }
    ListView1->clearSelection();
    // Selects the row and loads it (rowChosen).
    ListView1->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->scrollTo(row);
    ListView1->setFocus();
    show();
}

void TAthleteForm::createNewAthleteWithBarcode(int blankBarcodeId) {
    // Unsaved changes are dropped without asking.
    clearAllDirtyData();
    selectRow(0);
    currentAthleteId_ = 0;
    // The barcode goes into the blank record, so the new entry shows it.
    newEntryBarcode_ = blankBarcodeId;
    loadDetail(nullptr);
    show();
    givenNameEdit()->setFocus();
}

void TAthleteForm::discParticipantsUpdated(int disciplineId) {
    // Reloads only when visible and the changed discipline is the one filtered on.
    if (isVisible() && disciplineId == FilterBar->discipline())
        reloadFormData(true);
}

void TAthleteForm::unload() {
    // Resets choices, filters, the current athlete, bib text, barcode and rows.
    GroupBox1->clearChoices();
    FilterBar->setFilters(0, 0, 0);
    currentAthleteId_ = 0;
    nextBibText_.clear();
    newEntryBarcode_ = 0;
    ListView1->clearRows();
    clearAllDirtyData();
    loadDetail(nullptr);
    // A hidden window loads when it is shown.
    if (isVisible())
        reloadFormData(false);
}

// ---- keys -----------------------------------------------------------------------------------

bool TAthleteForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return TPLJForm::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // F11 anywhere in the application: with the result dialog active it shows the finder when
    // already shown and passes the key on; otherwise one selected athlete opens the finder for it.
    if (key->key() == Qt::Key_F11) {
        WindowRegistry& registry = windows();
        TPLJForm* results = registry.form(roles::ResultDialog);
        if (results != nullptr && results == QApplication::activeWindow()) {
            if (registry.isShown(roles::AthleteResultFinderForm))
                registry.show(roles::AthleteResultFinderForm);
            return false;
        }
        if (ListView1->selectedRows().size() != 1)
            return false;
        assignResults();
        return true;
    }
    // Delete acts only on the list.
    if (watched == ListView1 && key->key() == Qt::Key_Delete) {
        removeSelected();
        return true;
    }
    return TPLJForm::eventFilter(watched, event);
}

}  // namespace plj::client
