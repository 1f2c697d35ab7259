/*
 * Edits a cup's custom columns in a list whose rows keep each column's id and order index in item
 * data roles, with id 0 for a row not yet stored. A rename, a drag onto another row or a removal
 * each becomes one request through send, which adds the window, cup and item type. After any
 * write, successful or failed, finished reloads the list, so the rows show the server's state
 * rather than local edits. filling_ is raised while rows are built by code so the itemChanged
 * handler does not turn that into writes.
 */
#include "client/cups/TCustomCupColForm.h"

#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "client/backend/TCommunicationThread.h"
#include "client/cups/CupColumnList.h"
#include "client/cups/CupCommands.h"
#include "client/cups/TCupRequest.h"
#include "client/cups/TCupResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/Language.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

namespace {

// Registers the form's factory with the window registry during static initialisation; the bool
// exists only so the call runs.
const bool registered = WindowRegistry::registerFactory(
    {roles::CustomCupColForm, 100, [] { return std::make_unique<TCustomCupColForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

constexpr int kIdRole = Qt::UserRole;
constexpr int kOrderRole = Qt::UserRole + 1;
// Error captions; finished clamps the request kind into 0..3 to pick one.
const char* const kCaptions[] = {"Spalten laden", "Spalte anlegen", "Spalte ändern",
                                 "Spalte löschen"};

}  // namespace

TCustomCupColForm::TCustomCupColForm(QWidget* parent)
    : TPLJForm(parent),
      ListView2(new CupColumnList(this)),
      PopupMenu1(new QMenu(this)),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::CustomCupColForm.name());
    setWindowTitle(QStringLiteral("Benutzerdefinierte Spalten"));
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list stays disabled until a load answer fills it; reloadData disables it again on every
    // reload.
    ListView2->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView2);
    resize(300, 400);

    PopupMenu1->addAction(QStringLiteral("Neue Spalte"), this, [this] { addColumn(); });
    QAction* remove =
        PopupMenu1->addAction(QStringLiteral("Spalte löschen"), this, [this] { removeSelected(); });
    // "Spalte löschen" is enabled only when a row is current; the menu opens at the click point
    // mapped from viewport to screen coordinates.
    connect(ListView2, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint& p) {
        remove->setEnabled(ListView2->currentItem() != nullptr);
        PopupMenu1->popup(ListView2->viewport()->mapToGlobal(p));
    });
    // Edits made while filling_ is set come from code, not the user, and must not be written back.
    connect(ListView2, &QListWidget::itemChanged, this, [this](QListWidgetItem* row) {
        if (!filling_)
            captionEdited(row);
    });
    // CupColumnList reports a drop of one row onto another through this callback.
    ListView2->droppedOn = [this](QListWidgetItem* dragged, QListWidgetItem* target) {
        moveColumn(dragged, target);
    };

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    CommunicationThread1->setCommandCallback(&CupCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

TCustomCupColForm::~TCustomCupColForm() = default;

// A cup id of 0 is ignored and the form is not shown. The title changes only for athlete columns,
// otherwise the current title stays.
void TCustomCupColForm::showCustomCupColForm(int cupId, plj::ws::CupItemType itemType) {
    if (cupId == 0)
        return;
    cupId_ = cupId;
    itemType_ = itemType;
    if (itemType == plj::ws::CupItemType::Athlete)
        setWindowTitle(replaceLanguageString(
            QStringLiteral("Benutzerdefinierte Spalten für Cup-%lcAth_pl% anlegen")));
    show();
    reloadData();
}

void TCustomCupColForm::formShown() {
    reloadFormData(false);
}

// Loads run read-only, every write with tm_None.
void TCustomCupColForm::send(CupRequestData data) {
    data.window = CupWindow::Columns;
    data.cupId = cupId_;
    data.itemType = itemType_;
    const TTransactionMode mode = data.kind == col_Load ? tm_readonly : tm_None;
    CommunicationThread1->AddRequest(std::make_unique<TCupRequest>(std::move(data), mode), mode);
}

void TCustomCupColForm::reloadData() {
    ListView2->setEnabled(false);
    // Without a cup the list is just emptied, with its signals blocked, and no request is sent.
    if (cupId_ == 0) {
        const QSignalBlocker block(ListView2);
        ListView2->clear();
        return;
    }
    CupRequestData data;
    data.kind = col_Load;
    send(data);
}

// Missing data reads as 0 through toInt, i.e. as a column not yet stored.
plj::ws::CustomColumnType TCustomCupColForm::columnOf(const QListWidgetItem* row) {
    plj::ws::CustomColumnType column;
    column.Name = row->text();
    column.ID = row->data(kIdRole).toInt();
    column.OrderIndex = row->data(kOrderRole).toInt();
    return column;
}

QListWidgetItem* TCustomCupColForm::addColumn() {
    if (cupId_ == 0)
        return nullptr;
    // filling_ covers creating the row so its setData calls are not written; the write happens
    // when the user's edit ends and itemChanged fires with filling_ false.
    filling_ = true;
    auto* row = new QListWidgetItem(QStringLiteral("Neue Spalte"), ListView2);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    row->setData(kIdRole, 0);
    row->setData(kOrderRole, 0);
    filling_ = false;
    ListView2->setCurrentItem(row);
    ListView2->editItem(row);
    return row;
}

void TCustomCupColForm::captionEdited(QListWidgetItem* row) {
    // An empty caption sends nothing; the row stays local until the next reload. A rename sends
    // order index 0 instead of the row's stored index.
    if (row == nullptr || row->text().isEmpty())
        return;
    plj::ws::CustomColumnType column = columnOf(row);
    column.Name = column.Name.trimmed();
    column.OrderIndex = 0;
    write(column);
}

// Dropping a row onto itself or onto nothing does nothing. Example: dragging column 7 onto the row
// with order index 3 sends column 7 with order index 3; the other rows' new positions come from
// the reload.
void TCustomCupColForm::moveColumn(QListWidgetItem* dragged, QListWidgetItem* target) {
    if (dragged == nullptr || target == nullptr || dragged == target)
        return;
    plj::ws::CustomColumnType column = columnOf(dragged);
    column.OrderIndex = target->data(kOrderRole).toInt();
    write(column);
}

void TCustomCupColForm::write(const plj::ws::CustomColumnType& column) {
    CupRequestData data;
    // Id 0 turns the write into a create, any other id into a modify of that column.
    data.kind = column.ID == 0 ? col_Create : col_Modify;
    data.columnId = column.ID;
    data.name = column.Name;
    data.orderIndex = column.OrderIndex;
    send(data);
}

void TCustomCupColForm::removeSelected() {
    QListWidgetItem* row = ListView2->currentItem();
    if (row == nullptr)
        return;
    const int id = row->data(kIdRole).toInt();
    // A row with id 0 exists only locally, so it is discarded by reloading instead of sending a
    // removal.
    if (id == 0) {
        reloadData();
        return;
    }
    CupRequestData data;
    data.kind = col_Remove;
    data.columnId = id;
    send(data);
}

void TCustomCupColForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                 int exceptionId, const QStringList& parameters) {
    auto* answer = dynamic_cast<TCupResponse*>(response.get());
    if (answer == nullptr) {
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const CupRequestData& r = answer->request;
    if (!error.isEmpty()) {
        // A removal refused with exception 100 and not yet forced asks the user; yes resends the
        // same request with force set, no leaves everything as it is. A forced request that fails
        // again falls through to the generic error below.
        if (r.kind == col_Remove && exceptionId == 100 && !r.force) {
            if (prompter().askYesNo(
                    this, QStringLiteral("Spalte löschen?"),
                    QStringLiteral("In dieser Spalte sind schon Werte eingetragen. "
                                   "Diese werden ebenfalls gelöscht. Fortfahren?"))) {
                CupRequestData again = r;
                again.force = true;
                send(again);
            }
            return;
        }
        AddException(exceptionId, parameters, error,
                     QString::fromUtf8(kCaptions[std::clamp(r.kind, 0, 3)]), this);
        // After a failed write the list is reloaded so local edits such as a renamed caption are
        // undone.
        if (r.kind != col_Load)
            reloadData();
        return;
    }
    // After a successful write the list is reloaded and the athlete-assignment window refreshed if
    // visible.
    if (r.kind != col_Load) {
        reloadData();
        WindowRegistry::instance().reloadIfVisible(roles::CupAthleteAssignForm);
        return;
    }
    // A load answer rebuilds all rows under filling_ and restores the previous scroll position.
    const int scroll = ListView2->verticalScrollBar()->value();
    filling_ = true;
    ListView2->clear();
    for (const plj::ws::CustomColumnType& column : answer->columns) {
        auto* row = new QListWidgetItem(column.Name, ListView2);
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        row->setData(kIdRole, column.ID);
        row->setData(kOrderRole, column.OrderIndex);
    }
    filling_ = false;
    ListView2->setEnabled(true);
    ListView2->verticalScrollBar()->setValue(scroll);
}

}  // namespace plj::client
