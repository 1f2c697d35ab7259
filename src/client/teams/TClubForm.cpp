/*
 * Runs the club window: loading the list with each club's start fees, editing one club in a detail
 * group, creating, changing and removing clubs, and assigning dragged athletes or teams to a club.
 * Every change goes as a request to the communication thread; finished passes each answer through
 * the gate and, by request kind, redisplays the list, reloads the form or reloads other visible
 * windows. Dirty state is checked against the record in rows_, and loading_ keeps programmatic
 * field updates from counting as edits.
 */
#include "client/teams/TClubForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "client/backend/TCommunicationThread.h"
#include "client/participants/AthleteDragData.h"
#include "client/participants/TBatchContext.h"
#include "client/platform/Prompter.h"
#include "client/shell/CsvExport.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/ClubCommands.h"
#include "client/teams/ClubReceipts.h"
#include "client/teams/TClubRequest.h"
#include "client/teams/TClubResponse.h"
#include "client/teams/TTeamsTreeWidget.h"
#include "client/teams/TeamDragData.h"
#include "client/teams/TeamsAnswerGate.h"

namespace plj::client {

namespace {

// Registers the window factory at program start under the club role; the constant exists only to
// run the registration during static initialisation.
const bool registered = WindowRegistry::registerFactory(
    {roles::ClubForm, 100, [] { return std::make_unique<TClubForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// The single part name used for every dirty-state call of the detail group.
const QString kDetailPart;

// Replaces CRLF before lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb"; this lets the address
// compare equal whatever line endings the record or the editor used.
QString normalisedLines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

QString TClubForm::feeText(double amount) {
    if (amount <= 0)
        return QStringLiteral("-");
    return QLocale(QLocale::German).toString(amount, 'f', 2) + QStringLiteral(" €");
}

TClubForm::TClubForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new TTeamsTreeWidget(this)),
      StatusLabel(new QLabel(this)),
      RemoveButton(new QPushButton(QStringLiteral("Entfernen"), this)),
      NameEdit(new QLineEdit(this)),
      CommentEdit(new QLineEdit(this)),
      AddressEdit(new QPlainTextEdit(this)),
      IdLabel(new QLabel(QStringLiteral("ID: -"), this)),
      CreateButton(
          new QPushButton(QStringLiteral("Als neu%lcClub_akk_adjsuff% %lcClub% anlegen"), this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)),
      receipts_(new ClubReceipts(this)) {
    setObjectName(roles::ClubForm.name());
    setWindowTitle(QStringLiteral("%lcClub_pl%"));
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // The list takes drops but starts no drags of its own.
    ListView1->setDragEnabled(false);
    ListView1->setHeaderLabels({QStringLiteral("%lcClub%"), QStringLiteral("Bemerkung"),
                                QStringLiteral("ID"), QStringLiteral("Startgeld")});
    AddressEdit->setTabChangesFocus(true);
    CreateButton->setEnabled(false);
    SaveButton->setEnabled(false);

    auto* status = new QHBoxLayout;
    status->addWidget(StatusLabel, 1);
    status->addWidget(RemoveButton);
    auto* group = new QGroupBox(QStringLiteral("%lcClub%"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), group), 0, 0);
    grid->addWidget(NameEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bemerkung:"), group), 1, 0);
    grid->addWidget(CommentEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("%lcBillingAddress%:"), group), 2, 0);
    grid->addWidget(AddressEdit, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(IdLabel);
    buttons->addStretch();
    buttons->addWidget(CreateButton);
    buttons->addWidget(SaveButton);
    grid->addLayout(buttons, 3, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(status);
    layout->addWidget(group);
    resize(640, 520);
    initListView(ListView1);

    // A drop is accepted only on a row and only when it carries athletes or teams.
    ListView1->acceptsDrop = [](const QMimeData* data, QTreeWidgetItem* target,
                                Qt::KeyboardModifiers) {
        return target != nullptr &&
               (!AthleteDragData::decode(data).isEmpty() || !TeamDragData::decode(data).isEmpty());
    };
    // A team payload takes precedence; only when it is empty are the athletes decoded and assigned
    // to the club of the row.
    ListView1->dropped = [this](const QMimeData* data, QTreeWidgetItem* target,
                                Qt::KeyboardModifiers) {
        const int club = TTeamsTreeWidget::idOf(target);
        const QList<int> teams = TeamDragData::decode(data);
        if (!teams.isEmpty())
            assignTeams(teams, club);
        else
            assignAthletes(AthleteDragData::decode(data), club);
    };
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showContextMenu(p); });
    // The filter handles Delete and Ctrl+F on the list and Enter in the two line edits.
    ListView1->installEventFilter(this);
    NameEdit->installEventFilter(this);
    CommentEdit->installEventFilter(this);
    // The line edits use textEdited, which fires only on user input, so setText in loadDetail does
    // not reach this.
    const auto edited = [this] {
        DoItemChangeCheck(kDetailPart);
        updateButtons();
    };
    connect(NameEdit, &QLineEdit::textEdited, this, edited);
    connect(CommentEdit, &QLineEdit::textEdited, this, edited);
    // textChanged also fires on setPlainText, so edits are reported only when loading_ is false.
    // Text over kMaxAddressLength is cut with signals blocked to avoid re-entering this handler;
    // pasting 520 characters keeps the first 500 and puts the cursor at the end.
    connect(AddressEdit, &QPlainTextEdit::textChanged, this, [this, edited] {
        if (AddressEdit->toPlainText().size() > kMaxAddressLength) {
            QSignalBlocker block(AddressEdit);
            AddressEdit->setPlainText(AddressEdit->toPlainText().left(kMaxAddressLength));
            AddressEdit->moveCursor(QTextCursor::End);
        }
        if (!loading_)
            edited();
    });
    connect(CreateButton, &QPushButton::clicked, this, &TClubForm::createClub);
    connect(SaveButton, &QPushButton::clicked, this, &TClubForm::saveChanges);
    connect(RemoveButton, &QPushButton::clicked, this, &TClubForm::removeSelected);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&ClubCommands::execute);
    CommunicationThread1->setOnFinished([this](std::unique_ptr<TCommResponse> response,
                                               const QString& error, int exceptionId,
                                               const QStringList& parameters, quint32 requestId) {
        finished(std::move(response), error, exceptionId, parameters, requestId);
    });
    // The gate is given the load kind and callbacks that clear loading_, call
    // RefreshButton(false), reload the form and refresh the buttons.
    gate_ = std::make_unique<TeamsAnswerGate<TClubRequest, TClubResponse>>(
        TeamsAnswerGate<TClubRequest, TClubResponse>::Window{
            this, CommunicationThread1, &TeamsWarnings::club(), &TeamsWarnings::clubCaption,
            ck_Load, [this] { loading_ = false; }, [this](int, int) { RefreshButton(false); },
            [this](int) { reloadFormData(true); }, [this] { updateButtons(); }});
    // Starts with the empty detail state, since currentClubId_ is 0 and rows_ is empty.
    loadDetail();
}

TClubForm::~TClubForm() = default;

quint32 TClubForm::send(std::unique_ptr<TClubRequest> request) {
    // The mode is read first because the request is moved into AddRequest and the order in which
    // arguments are evaluated is unspecified.
    const TTransactionMode mode = request->transactionMode;
    return CommunicationThread1->AddRequest(std::move(request), mode);
}

void TClubForm::reloadData() {
    // loading_ stays set until the load answer is shown, and the returned id is kept as
    // latestLoadId_ for the gate.
    loading_ = true;
    ClubRequestData data;
    data.kind = ck_Load;
    latestLoadId_ = send(std::make_unique<TClubRequest>(data));
    receipts_->reload();
}

void TClubForm::formShown() {
    reloadFormData(true);
}

// Forgets the shown club and any edits before reloading, so the next list keeps the detail group
// empty.
void TClubForm::unload() {
    currentClubId_ = 0;
    clearAllDirtyData();
    loadDetail();
    reloadFormData(false);
}

void TClubForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                         int exceptionId, const QStringList& parameters, quint32 requestId) {
    // The gate receives latestLoadId_ with each answer; when it returns null the form does nothing
    // further.
    TClubResponse* answer =
        gate_->pass(response.get(), error, exceptionId, parameters, requestId, latestLoadId_);
    if (answer == nullptr)
        return;
    const int kind = answer->request.kind;
    switch (kind) {
        case ck_Load:
            showLoaded(*answer);
            return;
        // After a create or change the edits are discarded and the list reloaded, and the team and
        // athlete windows are reloaded as well.
        case ck_Create:
        case ck_Modify:
            clearAllDirtyData();
            reloadFormData(false);
            reloadOthers({roles::TeamForm, roles::AthleteForm});
            return;
        case ck_Remove: {
            // When continueBatch returns true, the reloads are skipped for this answer.
            if (gate_->continueBatch(*answer))
                return;
            reloadFormData(false);
            reloadOthers({roles::TeamForm, roles::AthleteForm});
            return;
        }
        // Assignments reload this form with true and the athlete or team, cup assignment and squad
        // windows.
        case ck_AssignAthletes:
            reloadFormData(true);
            reloadOthers({roles::AthleteForm, roles::CupAthleteAssignForm, roles::SquadForm});
            return;
        case ck_AssignTeams:
            reloadFormData(true);
            reloadOthers({roles::TeamForm, roles::CupTeamAssignForm, roles::SquadForm});
            return;
        default:
            return;
    }
}

// Only windows that are currently visible reload.
void TClubForm::reloadOthers(const QList<WindowRole>& roles) {
    for (WindowRole role : roles)
        WindowRegistry::instance().reloadIfVisible(role);
}

void TClubForm::showLoaded(TClubResponse& answer) {
    // The scroll position is saved here and restored after the rebuild, since clearing the list
    // resets it.
    const int scroll = ListView1->verticalScrollBar()->value();
    std::map<int, double> fees;
    // Billing entries without a club are skipped; clubs without an entry get 0 from fees[] and so
    // show "-".
    for (const plj::ws::ClubBillingInfoType& bill : answer.billing) {
        if (bill.Club)
            fees[bill.Club->ClubId] = bill.TotalAmount;
    }
    rows_.clear();
    {
        // Signals are blocked so clearing and reselecting does not call rowChosen and its
        // dirty-data prompt.
        QSignalBlocker block(ListView1);
        ListView1->clear();
        for (const plj::ws::ClubType& c : answer.clubs) {
            auto* item = new QTreeWidgetItem(ListView1);
            item->setData(0, Qt::UserRole, c.ClubId);
            item->setText(0, c.Name);
            item->setText(1, c.Comment);
            // The list and the ID label show the id's absolute value, so -12 appears as 12.
            item->setText(2, QString::number(std::abs(c.ClubId)));
            item->setText(3, feeText(fees[c.ClubId]));
            rows_[c.ClubId] = c;
        }
        SortListView(ListView1, getSortCol(ListView1), false);
        // A shown club that is no longer in the answer is dropped, leaving the detail group empty.
        if (rows_.count(currentClubId_) == 0)
            currentClubId_ = 0;
        if (QTreeWidgetItem* item = ListView1->itemOf(currentClubId_)) {
            ListView1->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    StatusLabel->setText(replaceLanguageString(QStringLiteral("%lcClub_pl% in dieser Ansicht: ")) +
                         QString::number(ListView1->topLevelItemCount()));
    ListView1->verticalScrollBar()->setValue(scroll);
    for (int column = 0; column < ListView1->columnCount(); ++column)
        ListView1->resizeColumnToContents(column);
    loadDetail();
    loading_ = false;
}

void TClubForm::rowChosen() {
    const int id = ListView1->chosenId();
    // When keepsShown(id, currentClubId_) holds, only the buttons are updated and the edits stay.
    if (ListView1->keepsShown(id, currentClubId_)) {
        updateButtons();
        return;
    }
    DoItemChangeCheck(kDetailPart);
    // Pending edits ask the user; when showDirtyDataMessage returns true the previous club is
    // reselected and the edits kept, otherwise they are discarded and the new club shown.
    if (hasOverallDirtyData() && showDirtyDataMessage(QString(), checkMessage)) {
        ListView1->reselect(currentClubId_, false);
        return;
    }
    clearAllDirtyData();
    currentClubId_ = id;
    loadDetail();
}

void TClubForm::loadDetail() {
    // loading_ is set for the refill and then restored to its old value, so a pending load stays
    // marked while the address handler ignores setPlainText. An unknown id, including 0, shows an
    // empty record.
    const bool wasLoading = loading_;
    loading_ = true;
    auto it = rows_.find(currentClubId_);
    const plj::ws::ClubType club = it != rows_.end() ? it->second : plj::ws::ClubType{};
    NameEdit->setText(club.Name);
    CommentEdit->setText(club.Comment);
    AddressEdit->setPlainText(club.BillingAddress);
    IdLabel->setText(currentClubId_ != 0
                         ? QStringLiteral("ID: ") + QString::number(std::abs(currentClubId_))
                         : QStringLiteral("ID: -"));
    loading_ = wasLoading;
    // The check runs after the fields match the record, so the dirty state is recomputed from
    // them.
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

bool TClubForm::checkItemChanged(const QString&) {
    auto it = rows_.find(currentClubId_);
    // Without a current club nothing counts as changed, so typing a new club never marks dirty
    // data.
    if (it == rows_.end())
        return false;
    const plj::ws::ClubType& club = it->second;
    // The name is compared trimmed, as it is sent; the comment is compared as typed, and the
    // address after unifying line endings.
    return NameEdit->text().trimmed() != club.Name || CommentEdit->text() != club.Comment ||
           normalisedLines(AddressEdit->toPlainText()) != normalisedLines(club.BillingAddress);
}

void TClubForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TClubForm::updateButtons() {
    // Create needs a non-blank name; Save also needs a shown club with dirty edits; Remove needs
    // any selected row.
    const bool named = !NameEdit->text().trimmed().isEmpty();
    CreateButton->setEnabled(named);
    SaveButton->setEnabled(named && currentClubId_ != 0 && hasDirtyData(kDetailPart));
    RemoveButton->setEnabled(!ListView1->selectedItems().isEmpty());
}

ClubRequestData TClubForm::detailRequest(int kind) const {
    ClubRequestData data;
    data.kind = kind;
    data.name = NameEdit->text().trimmed();
    data.comment = CommentEdit->text();
    data.billingAddress = AddressEdit->toPlainText().left(kMaxAddressLength);
    data.clubId = currentClubId_;
    return data;
}

void TClubForm::createClub() {
    const ClubRequestData data = detailRequest(ck_Create);
    if (data.name.isEmpty())
        return;
    // The detail group starts over with the empty record at once.
    currentClubId_ = 0;
    clearAllDirtyData();
    {
        // The selection is cleared with signals blocked so rowChosen does not run and prompt about
        // the edits just taken into data.
        QSignalBlocker block(ListView1);
        ListView1->clearSelection();
    }
    loadDetail();
    // The request carries the values read before the reset; the new club appears once the answer
    // reloads the list.
    send(std::make_unique<TClubRequest>(data));
}

void TClubForm::saveChanges() {
    const ClubRequestData data = detailRequest(ck_Modify);
    if (data.name.isEmpty() || currentClubId_ == 0)
        return;
    // The trimmed name is written back to the field, and Save stays off until a later edit or the
    // reload re-enables it.
    NameEdit->setText(data.name);
    SaveButton->setEnabled(false);
    send(std::make_unique<TClubRequest>(data));
}

void TClubForm::removeSelected() {
    const QList<int> ids = ListView1->selectedIds();
    if (ids.isEmpty())
        return;
    const QString question =
        ids.size() == 1
            ? QStringLiteral(
                  "Soll %lcClub_nom_dart_lower% markierte %lcClub% wirklich gelöscht "
                  "werden?")
            : QStringLiteral("Sollen die markierten %lcClub_pl% wirklich gelöscht werden?");
    if (!prompter().askYesNo(this, replaceLanguageString(QStringLiteral("%lcClub_pl% löschen")),
                             replaceLanguageString(question)))
        return;
    // All removals share one batch context and are chained: building from the last id backwards
    // makes the first selected id the head, so ids [3, 7, 9] become 3 → 7 → 9, sent as a single
    // request.
    auto context = std::make_shared<TBatchContext>();
    std::unique_ptr<TClubRequest> chain;
    for (qsizetype i = ids.size() - 1; i >= 0; --i) {
        ClubRequestData data;
        data.kind = ck_Remove;
        data.clubId = ids[i];
        auto request = std::make_unique<TClubRequest>(data);
        request->setContext(context);
        request->setNextRequest(std::move(chain));
        chain = std::move(request);
    }
    send(std::move(chain));
}

void TClubForm::assignAthletes(const QList<int>& athleteIds, int clubId) {
    // Nothing is sent for an empty list or when the user answers No.
    if (athleteIds.isEmpty() ||
        !prompter().askYesNo(this,
                             replaceLanguageString(QStringLiteral("%lcAth_pl% %lcClub% zuweisen")),
                             replaceLanguageString(QStringLiteral(
                                 "Sollen alle ausgewählten %lcAth_pl% %lcClub_dat_wdart% "
                                 "zugewiesen werden?"))))
        return;
    ClubRequestData data;
    data.kind = ck_AssignAthletes;
    data.clubId = clubId;
    data.ids = athleteIds;
    send(std::make_unique<TClubRequest>(data));
}

void TClubForm::assignTeams(const QList<int>& teamIds, int clubId) {
    if (teamIds.isEmpty() ||
        !prompter().askYesNo(this,
                             replaceLanguageString(QStringLiteral("%lcTeam_pl% %lcClub% zuweisen")),
                             replaceLanguageString(QStringLiteral(
                                 "Sollen alle ausgewählten %lcTeam_pl% %lcClub_dat_wdart% "
                                 "zugewiesen werden?"))))
        return;
    ClubRequestData data;
    data.kind = ck_AssignTeams;
    data.clubId = clubId;
    data.ids = teamIds;
    send(std::make_unique<TClubRequest>(data));
}

bool TClubForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete and Ctrl+F act on the list; Enter moves from name to comment to address, where
        // Tab leaves the field because of setTabChangesFocus. Handled keys are consumed;
        // everything else goes to the base filter.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == ListView1 && key->key() == Qt::Key_Delete) {
            removeSelected();
            return true;
        }
        if (watched == ListView1 && key->key() == Qt::Key_F &&
            (key->modifiers() & Qt::ControlModifier) != 0) {
            search();
            return true;
        }
        if (watched == NameEdit && enter) {
            CommentEdit->setFocus();
            return true;
        }
        if (watched == CommentEdit && enter) {
            AddressEdit->setFocus();
            return true;
        }
    }
    return TPLJForm::eventFilter(watched, event);
}

void TClubForm::showContextMenu(const QPoint& position) {
    // The menu is rebuilt on each request so the Remove entry reflects the current selection; the
    // receipt entries come last.
    PopupMenu1->clear();
    QAction* remove =
        PopupMenu1->addAction(QStringLiteral("Entfernen"), this, &TClubForm::removeSelected);
    remove->setEnabled(!ListView1->selectedItems().isEmpty());
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("Suchen"), this, &TClubForm::search);
    PopupMenu1->addAction(QStringLiteral("Als csv"), this, [this] { exportCsv(false); });
    PopupMenu1->addAction(QStringLiteral("Als csv und ausführen"), this,
                          [this] { exportCsv(true); });
    PopupMenu1->addAction(
        replaceLanguageString(QStringLiteral("%lcClub_joinedSubPrefix%übersicht")), this,
        &TClubForm::printOverview);
    PopupMenu1->addSeparator();
    receipts_->addEntries(PopupMenu1);
    PopupMenu1->popup(ListView1->viewport()->mapToGlobal(position));
}

void TClubForm::search() {
    // Pending edits ask first; if showDirtyDataMessage returns true the search is not opened,
    // otherwise the edits are discarded. The search covers columns 0 and 1, name and comment.
    DoItemChangeCheck(kDetailPart);
    if (hasOverallDirtyData()) {
        if (showDirtyDataMessage(QString(), checkMessage))
            return;
        clearAllDirtyData();
    }
    openSearchDialog({ListView1}, {0, 1});
}

void TClubForm::exportCsv(bool executeAfterwards) {
    // Writes the list's contents under the overview title; executeAfterwards is passed through.
    exportCsvFile(replaceLanguageString(QStringLiteral("%lcClub_joinedSubPrefix_s%übersicht")),
                  *ListView1, -1, true, false, executeAfterwards);
}

}  // namespace plj::client
