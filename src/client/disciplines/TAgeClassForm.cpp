/*
 * Shows the event's age classes in a sortable list with an edit group below it, and sends load,
 * create, modify and remove requests through its communication thread. The thread's finished
 * callback either fills the list or, after a change, reloads it and the visible dependent windows.
 * ageClasses_ holds the last loaded records, and currentId_ holds the one shown in the detail
 * group, where 0 means the empty record. Edits are compared with the shown record through the
 * dirty-data calls, which drive the save button, and switching rows asks first when edits are
 * pending. The window can also be shown modally, and it then reports the shown id when it hides.
 */
#include "client/disciplines/TAgeClassForm.h"

#include "client/disciplines/AgeClassCommands.h"
#include "client/disciplines/TAgeResponse.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/Language.h"
#include "client/shell/ListViewTools.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace plj::client {

namespace {

// The constant only serves to run the registration during static initialization.
const bool registered = WindowRegistry::registerFactory(
    {roles::AgeClassForm, 100, [] { return std::make_unique<TAgeClassForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

const QString kDetailPart;
// Each row keeps its age class id in the name column under this role. Sort values use the role one
// above it.
constexpr int kIdRole = Qt::UserRole;

enum Column { colName, colFee, colMin, colMax, colGender };

QSpinBox* spinBox(QWidget* parent, const char* name, int minimum) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, AgeClassRules::kSpinMaximum);
    return box;
}

QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(60);
    return l;
}

// Numbers as numbers (the cell's sort value), names in German order.
int compareRows(const QTreeView* view, const QModelIndex& a, const QModelIndex& b) {
    const QVariant x = a.data(Qt::UserRole + 1);
    const QVariant y = b.data(Qt::UserRole + 1);
    // When either cell has no sort value, the shared list comparison is used instead.
    if (!x.isValid() || !y.isValid())
        return compareListItems(view, a, b);
    const int order = x.toDouble() < y.toDouble() ? -1 : (y.toDouble() < x.toDouble() ? 1 : 0);
    // Values 3 and 10 give -1 in ascending order, and 1 when the sort direction is not 0.
    return getSortDir(view) != 0 ? -order : order;
}

}  // namespace

TAgeClassForm::TAgeClassForm(QWidget* parent)
    : TPLJForm(parent),
      ListView1(new QTreeWidget(this)),
      Edit1(new QLineEdit(this)),
      Label3(new QLabel(this)),
      MinUpDown(spinBox(this, "MinUpDown", 0)),
      MinLabel(label(this, "MinLabel")),
      MaxUpDown(spinBox(this, "MaxUpDown", -1)),
      MaxLabel(label(this, "MaxLabel")),
      GenderUpDown1(spinBox(this, "GenderUpDown1", 0)),
      GenderMixLabel(label(this, "GenderMixLabel")),
      MaxMUpDown(spinBox(this, "MaxMUpDown", 0)),
      MaxMLabel(label(this, "MaxMLabel")),
      MaxFUpDown(spinBox(this, "MaxFUpDown", 0)),
      MaxFLabel(label(this, "MaxFLabel")),
      Edit2(new QLineEdit(this)),
      FeeLabel(new QLabel(QStringLiteral("Startgeld pro %lcTeam%:"), this)),
      SaveButton(new QPushButton(QStringLiteral("Änderung speichern"), this)),
      CreateButton(new QPushButton(
          QStringLiteral("Als neu%lcAgeClass_akk_adjsuff% %lcAgeClass% hinzufügen"), this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::AgeClassForm.name());
    setWindowTitle(QStringLiteral("%lcAgeClass_pl%"));

    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels(
        {QStringLiteral("Bezeichnung"), QStringLiteral("Startgeld je %lcTeam%"),
         QStringLiteral("Min #Athl."), QStringLiteral("Max #Athl."), QStringLiteral("m/w")});
    // The start fee is not shown while billing is not offered.
    ListView1->setColumnHidden(colFee, true);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->installEventFilter(this);
    initListView(ListView1, [this](const QModelIndex& a, const QModelIndex& b) {
        return compareRows(ListView1, a, b);
    });
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* remove = PopupMenu1->addAction(QStringLiteral("Entfernen"));
    remove->setObjectName(QStringLiteral("Entfernen1"));
    connect(remove, &QAction::triggered, this, &TAgeClassForm::removeSelected);
    // The remove entry is enabled only while a row is current, and this is checked each time the
    // menu opens.
    connect(PopupMenu1, &QMenu::aboutToShow, this,
            [this, remove] { remove->setEnabled(ListView1->currentItem() != nullptr); });
    trackPopupMenu(PopupMenu1, 1);
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The current row is taken up before the menu opens, just as a selection change would be.
        // This may ask about pending edits.
        rowChosen();
        PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at));
    });

    auto* group = new QGroupBox(QStringLiteral("%lcAgeClass%"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung%lcACExample%:"), group), 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 4);
    grid->addWidget(Label3, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("#%lcAth_pl% pro %lcTeam%:"), group), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Min"), group), 1, 1);
    grid->addWidget(MinUpDown, 1, 2);
    grid->addWidget(MinLabel, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Max"), group), 2, 1);
    grid->addWidget(MaxUpDown, 2, 2);
    grid->addWidget(MaxLabel, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Geschlechtermischung:"), group), 3, 0);
    grid->addWidget(GenderUpDown1, 3, 2);
    grid->addWidget(GenderMixLabel, 3, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Max # pro Geschlecht:"), group), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Männlich"), group), 4, 1);
    grid->addWidget(MaxMUpDown, 4, 2);
    grid->addWidget(MaxMLabel, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("Weiblich"), group), 5, 1);
    grid->addWidget(MaxFUpDown, 5, 2);
    grid->addWidget(MaxFLabel, 5, 3);
    grid->addWidget(FeeLabel, 6, 0);
    grid->addWidget(Edit2, 6, 1, 1, 2);
    // Billing is not offered: the fee is kept as loaded and sent back unchanged.
    FeeLabel->hide();
    Edit2->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(CreateButton);
    grid->addLayout(buttons, 7, 0, 1, 6);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addWidget(group);
    resize(560, 520);

    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { rowChosen(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this] { detailEdited(); });
    connect(Edit2, &QLineEdit::textEdited, this, [this] { detailEdited(); });
    // The minimum has its own handler, which can also move the maximum. The other spinners only
    // run the common update.
    connect(MinUpDown, &QSpinBox::valueChanged, this, [this](int v) { minimumChanged(v); });
    for (QSpinBox* box : {MaxUpDown, GenderUpDown1, MaxMUpDown, MaxFUpDown}) {
        connect(box, &QSpinBox::valueChanged, this, [this] { detailEdited(); });
    }
    connect(SaveButton, &QPushButton::clicked, this, &TAgeClassForm::saveChanges);
    connect(CreateButton, &QPushButton::clicked, this, &TAgeClassForm::createAgeClass);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // Each request runs through AgeClassCommands::execute on the thread, and its result comes back
    // to finished().
    CommunicationThread1->setCommandCallback(&AgeClassCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });

    // Starting with the empty record gives the inputs and labels defined values before the first
    // load.
    loadDetail(AgeClassRules::emptyRecord(), 0);
}

// ---- requests ------------------------------------------------------------------------------

void TAgeClassForm::send(std::unique_ptr<TAgeRequest> request) {
    const TTransactionMode mode = tm_None;
    CommunicationThread1->AddRequest(std::move(request), mode);
}

void TAgeClassForm::reloadData() {
    // The list stays disabled until the load answer arrives or an error enables it again.
    ListView1->setEnabled(false);
    send(std::make_unique<TAgeRequest>());
}

void TAgeClassForm::formShown() {
    reloadFormData(true);
}

void TAgeClassForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                             int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<TAgeResponse*>(response.get());
    // A missing response, or one that is not a TAgeResponse, is reported as a communication fault.
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const TAgeRequestKind kind = answer->request.kind;
    if (!error.isEmpty()) {
        updateButtons();
        ListView1->setEnabled(true);
        AddException(exceptionId, parameters, error, TAgeRequest::caption(kind), this);
        // After a failed change the list is reloaded to show the server's state. A failed load is
        // not retried.
        if (kind != agk_Load)
            reloadFormData(false);
        return;
    }
    if (kind == agk_Load) {
        showLoaded(*answer);
    } else {
        refreshAfterChange(*answer);
    }
}

void TAgeClassForm::showLoaded(const TAgeResponse& answer) {
    // The scroll position is kept across clearing and refilling the list.
    const int scroll = ListView1->verticalScrollBar()->value();
    ageClasses_ = answer.ageClasses;
    // While filling_ is set, rowChosen ignores selection signals, so refilling cannot switch the
    // shown record.
    filling_ = true;
    ListView1->clear();
    for (const ws::AgeClassType& a : ageClasses_) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setData(colName, kIdRole, a.AgeClassID);
        item->setText(colName, a.Name);
        item->setText(colFee, AgeClassRules::feeText(a.BillingPricePerTeam));
        item->setData(colFee, Qt::UserRole + 1, a.BillingPricePerTeam);
        item->setText(colMin, AgeClassRules::minimumText(a));
        item->setData(colMin, Qt::UserRole + 1, a.MinTeamMembers);
        item->setText(colMax, AgeClassRules::maximumText(a));
        item->setData(colMax, Qt::UserRole + 1,
                      AgeClassRules::storedMaximum(a.MinTeamMembers, a.MaxTeamMembers));
        item->setText(colGender, AgeClassRules::genderText(a));
        item->setData(colGender, Qt::UserRole + 1, a.MinMembersPerGender);
    }
    SortListView(ListView1, getSortCol(ListView1), false);
    for (int c = 0; c < ListView1->columnCount(); ++c) {
        if (c != colFee)
            ListView1->resizeColumnToContents(c);
    }
    ListView1->verticalScrollBar()->setValue(scroll);
    // When the shown record is gone from the list, the group falls back to the empty record.
    if (current() == nullptr)
        currentId_ = 0;
    selectRow(currentId_);
    const ws::AgeClassType* record = current();
    // Every load rewrites the detail group from the stored record, so any inputs not yet sent are
    // replaced.
    loadDetail(record != nullptr ? ws::AgeClassInfoType(*record) : AgeClassRules::emptyRecord(),
               currentId_);
    filling_ = false;
    ListView1->setEnabled(true);
    updateButtons();
}

void TAgeClassForm::refreshAfterChange(const TAgeResponse& answer) {
    // A created age class becomes the shown record once the reload arrives.
    if (answer.request.kind == agk_Create)
        currentId_ = answer.createdId;
    // Except after a remove, the pending-edit state is cleared before reloading.
    if (answer.request.kind != agk_Remove)
        resetDirtyData(kDetailPart);
    reloadFormData(false);
    WindowRegistry& windows = WindowRegistry::instance();
    for (WindowRole role :
         {roles::AthleteForm, roles::TeamForm, roles::SquadForm, roles::AnalyseForm,
          roles::TeamMemberWarningForm, roles::ScheduleForm, roles::CupAgeClassAssignForm,
          roles::CupTeamAssignForm, roles::CupAthleteAssignForm}) {
        windows.reloadIfVisible(role, true);
    }
    // The discipline windows are reached through their interface and told to reload their forms.
    if (auto* disciplines = windows.as<IDisciplinForm>(roles::DisciplinForm))
        disciplines->reloadDisciplinForms(true);
    windows.reloadIfVisible(roles::LoadDiscTemplateForm, false);
}

// ---- the detail group ----------------------------------------------------------------------

const ws::AgeClassType* TAgeClassForm::current() const {
    for (const ws::AgeClassType& a : ageClasses_) {
        // Id 0 never matches, so the empty record never points into the list.
        if (a.AgeClassID == currentId_ && currentId_ != 0)
            return &a;
    }
    return nullptr;
}

std::optional<ws::AgeClassType> TAgeClassForm::getAgeClass(int ageClassId) const {
    for (const ws::AgeClassType& a : ageClasses_) {
        if (a.AgeClassID == ageClassId)
            return a;
    }
    return std::nullopt;
}

void TAgeClassForm::loadDetail(const ws::AgeClassInfoType& record, int id) {
    const AgeClassSpins s = AgeClassRules::spinsOf(record);
    {
        const QSignalBlocker b1(MinUpDown), b2(MaxUpDown), b3(GenderUpDown1), b4(MaxMUpDown),
            b5(MaxFUpDown);
        MinUpDown->setValue(s.minimum);
        MaxUpDown->setValue(s.maximum);
        GenderUpDown1->setValue(s.genderMinimum);
        MaxMUpDown->setValue(s.maleLessThan);
        MaxFUpDown->setValue(s.femaleLessThan);
    }
    // Kept so that the next minimumChanged knows the value before the change, because valueChanged
    // passes only the new one.
    previousMinimum_ = s.minimum;
    Edit1->setText(record.Name);
    Edit2->setText(QString::number(record.BillingPricePerTeam, 'f', 2));
    Label3->setText(id == 0 ? QStringLiteral("ID: -") : QStringLiteral("ID: %1").arg(id));
    showLabels();
    // The change check runs once, after every input is set.
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

AgeClassSpins TAgeClassForm::spins() const {
    return {MinUpDown->value(), MaxUpDown->value(), GenderUpDown1->value(), MaxMUpDown->value(),
            MaxFUpDown->value()};
}

AgeClassRules::ReadResult TAgeClassForm::readDetail() const {
    return AgeClassRules::read(Edit1->text(), Edit2->text(), spins());
}

void TAgeClassForm::showLabels() {
    MinLabel->setText(AgeClassRules::minimumLabel(MinUpDown->value()));
    MaxLabel->setText(AgeClassRules::maximumLabel(MinUpDown->value(), MaxUpDown->value()));
    GenderMixLabel->setText(AgeClassRules::genderMixLabel(GenderUpDown1->value()));
    MaxMLabel->setText(AgeClassRules::perGenderLabel(MaxMUpDown->value()));
    MaxFLabel->setText(AgeClassRules::perGenderLabel(MaxFUpDown->value()));
}

void TAgeClassForm::minimumChanged(int value) {
    const int maximum =
        AgeClassRules::maximumAfterMinimumChange(previousMinimum_, value, MaxUpDown->value());
    previousMinimum_ = value;
    if (maximum != MaxUpDown->value()) {
        // Blocked so that moving the maximum does not run detailEdited again; it runs once below.
        const QSignalBlocker blocker(MaxUpDown);
        MaxUpDown->setValue(maximum);
    }
    // The hint for a minimum of 0 appears only while the window is visible.
    if (value == 0 && isVisible())
        ShowHint(QStringLiteral("ATHNOLOWUNBOUND"));
    detailEdited();
}

void TAgeClassForm::detailEdited() {
    // A maximum below the minimum is unbounded; it sits at minimum - 1, one click below it.
    if (MaxUpDown->value() < MinUpDown->value() - 1) {
        // For example, minimum 5 with maximum 2 sets the maximum to 4.
        const QSignalBlocker blocker(MaxUpDown);
        MaxUpDown->setValue(MinUpDown->value() - 1);
    }
    showLabels();
    DoItemChangeCheck(kDetailPart);
    updateButtons();
}

bool TAgeClassForm::checkItemChanged(const QString&) {
    const ws::AgeClassType* record = current();
    // The empty record with its blank name is no change, though it cannot be read.
    if (record == nullptr && Edit1->text().trimmed().isEmpty())
        return spins() != AgeClassRules::spinsOf(AgeClassRules::emptyRecord());
    return AgeClassRules::differs(
        record != nullptr ? ws::AgeClassInfoType(*record) : AgeClassRules::emptyRecord(),
        readDetail());
}

void TAgeClassForm::dirtyDataChangeCallback(bool, const QString&) {
    updateButtons();
}

void TAgeClassForm::updateButtons() {
    // Save needs a shown record and pending edits. Create needs only a non-blank name, even when
    // the shown record is unchanged.
    SaveButton->setEnabled(currentId_ != 0 && hasDirtyData(kDetailPart));
    CreateButton->setEnabled(!Edit1->text().trimmed().isEmpty());
}

void TAgeClassForm::sendChange(TAgeRequestKind kind) {
    const AgeClassRules::ReadResult read = readDetail();
    // An unreadable group is reported with the error from read(), and nothing is sent.
    if (!read.info) {
        AddException(0, {}, read.error, TAgeRequest::caption(kind), this);
        return;
    }
    // The name input takes the name as read() returned it.
    Edit1->setText(read.info->Name);
    auto request = std::make_unique<TAgeRequest>();
    request->kind = kind;
    request->info = *read.info;
    request->ageClassId = kind == agk_Modify ? currentId_ : 0;
    // For a create the shown id is cleared at once. refreshAfterChange sets it to the new id when
    // the answer comes.
    if (kind == agk_Create)
        currentId_ = 0;
    // Both buttons stay off until finished() runs updateButtons, either in the error path or
    // through the reload.
    SaveButton->setEnabled(false);
    CreateButton->setEnabled(false);
    send(std::move(request));
}

void TAgeClassForm::saveChanges() {
    if (currentId_ != 0)
        sendChange(agk_Modify);
}

void TAgeClassForm::createAgeClass() {
    sendChange(agk_Create);
}

void TAgeClassForm::removeSelected() {
    const int id = rowId();
    // Without a selected row the removal is reported instead of sent. No question is asked here
    // before removing.
    if (id == 0) {
        AddException(0, {}, getLanguageString(lcAgeClass_no) + QStringLiteral(" ausgewählt."),
                     TAgeRequest::caption(agk_Remove), this);
        return;
    }
    auto request = std::make_unique<TAgeRequest>();
    request->kind = agk_Remove;
    request->ageClassId = id;
    send(std::move(request));
}

// ---- the list ------------------------------------------------------------------------------

int TAgeClassForm::rowId() const {
    const QTreeWidgetItem* item = ListView1->currentItem();
    // A current item that is not selected counts as no row.
    return item != nullptr && item->isSelected() ? item->data(colName, kIdRole).toInt() : 0;
}

void TAgeClassForm::selectRow(int ageClassId) {
    // Signals are blocked so that selecting rows from code does not call rowChosen.
    const QSignalBlocker blocker(ListView1);
    ListView1->clearSelection();
    ListView1->setCurrentItem(nullptr);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        // Id 0 selects nothing and leaves the list without a current item.
        if (ageClassId != 0 && item->data(colName, kIdRole).toInt() == ageClassId) {
            ListView1->setCurrentItem(item);
            item->setSelected(true);
            ListView1->scrollToItem(item);
        }
    }
}

void TAgeClassForm::rowChosen() {
    if (filling_)
        return;
    const int id = rowId();
    // Choosing the shown record again is ignored, so pending edits stay.
    if (id == 0 || id == currentId_)
        return;
    selectAgeClass(id);
}

bool TAgeClassForm::selectAgeClass(int ageClassId) {
    // The check runs again so that hasDirtyData reflects the inputs as they are now.
    DoItemChangeCheck(kDetailPart);
    // When edits are pending and showDirtyDataMessage returns true, the list goes back to the
    // shown row and nothing changes.
    if (hasDirtyData(kDetailPart) && showDirtyDataMessage(QString(), checkMessage)) {
        selectRow(currentId_);
        return false;
    }
    clearAllDirtyData();
    // An id not in the loaded list shows the empty record.
    currentId_ = getAgeClass(ageClassId) ? ageClassId : 0;
    selectRow(currentId_);
    const ws::AgeClassType* record = current();
    loadDetail(record != nullptr ? ws::AgeClassInfoType(*record) : AgeClassRules::emptyRecord(),
               currentId_);
    return true;
}

bool TAgeClassForm::eventFilter(QObject* watched, QEvent* event) {
    // Delete in the list removes the selected row, and the event goes no further.
    if (watched == ListView1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelected();
        return true;
    }
    return TPLJForm::eventFilter(watched, event);
}

// ---- lifecycle -----------------------------------------------------------------------------

void TAgeClassForm::showModalFor(QWidget* caller, std::function<void(int)> chosen) {
    // The callback is kept until the window hides. A window that is already visible is hidden
    // first, so the new modality applies when it is shown.
    modalChosen_ = std::move(chosen);
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    Q_UNUSED(caller);
    show();
}

void TAgeClassForm::hideEvent(QHideEvent* event) {
    TPLJForm::hideEvent(event);
    // Only the hide that ends a modal showing reports. exchange takes the callback out, so it runs
    // once even if the window hides again.
    if (windowModality() != Qt::NonModal && !isVisible()) {
        setWindowModality(Qt::NonModal);
        // It receives the id shown at that moment, or 0 when no record is shown.
        if (auto chosen = std::exchange(modalChosen_, nullptr))
            chosen(currentId_);
    }
}

void TAgeClassForm::unload() {
    // Clears the loaded data and shows the empty record. Only a visible window loads again at
    // once.
    currentId_ = 0;
    ageClasses_.clear();
    ListView1->clear();
    clearAllDirtyData();
    loadDetail(AgeClassRules::emptyRecord(), 0);
    if (isVisible())
        reloadFormData(false);
}

}  // namespace plj::client
