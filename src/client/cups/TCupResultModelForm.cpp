/*
 * A window that lists the result aggregators of the cup chosen in the selector and links them to
 * their sources. Choosing a cup sends a Load request through the communication thread, and
 * finished routes each answer: a successful Load goes to showLoaded, a successful change goes to
 * afterChange, and failures go to retries or error reports. Dragging aggregator data onto a listed
 * row sends a Connect request for that row, while dragging onto free space sends a Promote request
 * that adds the aggregator to the cup. The context menu removes the topmost selected aggregator
 * (Demote) or shows it in the discipline window. Model rows find their data in rows_ through the
 * aggregator id stored in column 0.
 */
#include "client/cups/TCupResultModelForm.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "client/backend/TCommunicationThread.h"
#include "client/cups/CupResultCommands.h"
#include "client/cups/CupResultResponse.h"
#include "client/evaluation/AggregatorDragData.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IDisciplinForm.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/GermanCollation.h"

namespace plj::client {

namespace {

// Registers the window's factory under its role while statics are initialised; the bool only gives
// the call a place to run.
const bool registered = WindowRegistry::registerFactory(
    {roles::CupResultModelForm, 100, [] { return std::make_unique<TCupResultModelForm>(); },
     WindowRegistry::Stage::AtStart, true, std::nullopt});

// Column 0 holds the row's signed aggregator id under this role, and rowData uses that id to find
// the row in rows_.
constexpr int kAggregatorRole = Qt::UserRole;
// When a Promote fails with this id, the user is asked whether to send it again with
// resolveParameters set.
constexpr int kParametersRefused = 102;
// When a Load fails with this id, the code only refills the cup selector and shows no error.
constexpr int kCupMissing = 80;

// finished picks the error caption by the request kind's value, clamped into these four entries.
const char* const kCaptions[] = {"Cup-Ergebnis-Aggregatoren laden", "Aggregator zu Cup hinzufügen",
                                 "Aggregator von Cup entfernen", "Quelle zuweisen"};
// The same text opens and closes the wait dialog. Only Connect opens it, but every change answer
// and every failure closes it.
const QString kLinking = QStringLiteral("Verknüpfe mit Cup");

// The result can be null, so every caller checks it before use.
IDisciplinForm* disciplineWindows() {
    return WindowRegistry::instance().as<IDisciplinForm>(roles::DisciplinForm);
}

}  // namespace

TCupResultModelForm::TCupResultModelForm(QWidget* parent)
    : TPLJForm(parent),
      ComboBox1(new QComboBox(this)),
      ShowDisciplinesButton(new QPushButton(QStringLiteral("Disziplinen anzeigen"), this)),
      Memo1(new QPlainTextEdit(this)),
      ListView1(new QTreeView(this)),
      model_(new QStandardItemModel(0, 3, this)),
      PopupMenu1(new QMenu(this)),
      showAction_(PopupMenu1->addAction(QStringLiteral("In Disziplinfenster anzeigen"))),
      removeAction_(PopupMenu1->addAction(QStringLiteral("Aggregator aus Cup entfernen"))),
      CommunicationThread1(new TCommunicationThread(this)) {
    setObjectName(roles::CupResultModelForm.name());
    setWindowTitle(QStringLiteral("Cup-Ergebnismodellierung"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "1. Erstellen Sie im Disziplinfenster Aggregatoren für die Cup-Wertung und \n"
        "platzieren Sie diese dann unten (per Drag&Drop), um sie für andere "
        "Veranstaltungen \n"
        "dieses Cups verfügbar zu machen.\n"
        "\n"
        "2. Ordnen Sie aus allen Veranstaltungen die entsprechenden Wertungen\n"
        "aus dem Disziplinfenster dann dem Cup-Aggregator als Quelle per "
        "Drag&Drop zu."));
    Memo1->setMaximumHeight(110);

    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Cup-Ergebnis-Aggregator"), QStringLiteral("Typ"), QStringLiteral("ID")});
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(model_);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->viewport()->setAcceptDrops(true);
    // Drops land on the viewport, so eventFilter handles them instead of the view.
    ListView1->viewport()->installEventFilter(this);
    // The first column takes what the others leave.
    QHeaderView* header = ListView1->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 150);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The list stays disabled until showLoaded has filled it for the chosen cup.
    ListView1->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cup:"), this));
    top->addWidget(ComboBox1, 1);
    top->addWidget(ShowDisciplinesButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Memo1);
    layout->addWidget(ListView1, 1);
    resize(620, 480);

    // setCups blocks this signal while it refills the box, so a refill does not start a reload by
    // itself.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { cupChosen(); });
    connect(ShowDisciplinesButton, &QPushButton::clicked, this, [this] {
        if (IDisciplinForm* windows = disciplineWindows())
            windows->ShowDisciplinForm(this, 0, 0);
    });
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        updateMenu();
        PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p));
    });
    connect(showAction_, &QAction::triggered, this,
            &TCupResultModelForm::showSelectedInDisciplineWindow);
    connect(removeAction_, &QAction::triggered, this, &TCupResultModelForm::removeSelectedFromCup);

    CommunicationThread1->setObjectName(QStringLiteral("CommunicationThread1"));
    // CupResultCommands::execute runs the requests on the thread. Answers come back through
    // finished, and the trailing argument is dropped.
    CommunicationThread1->setCommandCallback(&CupResultCommands::execute);
    CommunicationThread1->setOnFinished(
        [this](std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
               const QStringList& parameters,
               quint32) { finished(std::move(response), error, exceptionId, parameters); });
}

TCupResultModelForm::~TCupResultModelForm() = default;

void TCupResultModelForm::send(CupResultRequest r) {
    // Each request carries the current event's id, so callers do not set it.
    r.eventId = CurrentCompetition::instance().id();
    const TTransactionMode mode = r.transactionMode();
    CommunicationThread1->AddRequest(std::make_unique<CupResultRequest>(r), mode);
}

void TCupResultModelForm::formShown() {
    reloadFormData(true);
}

void TCupResultModelForm::reloadData() {
    // With no cup chosen, the list empties at once. With a cup chosen, the old rows stay until
    // showLoaded replaces them, so its scroll position can be restored. A Load for cup 0 still
    // brings the cup list.
    if (cupId_ == 0) {
        model_->removeRows(0, model_->rowCount());
        rows_.clear();
    }
    ListView1->setEnabled(false);
    CupResultRequest r;
    r.kind = CupResultRequest::Load;
    r.cupId = cupId_;
    send(r);
}

void TCupResultModelForm::unload() {
    model_->removeRows(0, model_->rowCount());
    rows_.clear();
    ListView1->setEnabled(false);
}

void TCupResultModelForm::cupChosen() {
    const QVariant id = ComboBox1->currentData();
    // When no entry is current (index -1), the data are invalid and cup 0 is chosen.
    cupId_ = id.isValid() ? id.toInt() : 0;
    reloadFormData(true);
}

void TCupResultModelForm::setCups(const plj::ws::getCupsResponse& cups) {
    cups_ = cups;
    int chosen = -1;
    {
        // Without the blocker, clear, addItem and setCurrentIndex would each call cupChosen and
        // start another reload.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->clear();
        for (const plj::ws::CupType& cup : cups_) {
            ComboBox1->addItem(cup.Name, cup.CupID);
            // chosen stays -1 when no cup is chosen or the chosen cup is no longer listed, and
            // setCurrentIndex(-1) then leaves the box empty.
            if (cup.CupID == cupId_ && cupId_ != 0)
                chosen = ComboBox1->count() - 1;
        }
        ComboBox1->setCurrentIndex(chosen);
    }
    ComboBox1->setEnabled(true);
    // A cup that is gone: back to none, which reloads.
    if (chosen < 0 && cupId_ != 0)
        cupChosen();
}

void TCupResultModelForm::showLoaded(const CupResultResponse& answer) {
    // The scroll position is read before the rows are rebuilt and restored once they are shown.
    const int scrolled = ListView1->verticalScrollBar()->value();
    setCups(answer.cups);
    // An answer for a cup that is no longer chosen only refreshes the selector. For example, if
    // cup 5 is chosen when the answer for cup 3 arrives, the list is not touched.
    if (cupId_ == 0 || cupId_ != answer.request.cupId)
        return;
    // rows_ is rebuilt here, so pointers taken from rowData or selectedRows must not outlive the
    // next load.
    rows_ = CupResultRows::build(answer);
    // The list is kept in the German order of its names (umlauts beside their base letters).
    std::vector<const CupResultRow*> ordered;
    for (const CupResultRow& row : rows_)
        ordered.push_back(&row);
    // The stable sort keeps the built order among equal captions.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CupResultRow* x, const CupResultRow* y) {
                         return GermanCollation::less(x->caption, y->caption);
                     });
    model_->removeRows(0, model_->rowCount());
    for (const CupResultRow* entry : ordered) {
        const CupResultRow& row = *entry;
        QList<QStandardItem*> cells{new QStandardItem(row.caption),
                                    new QStandardItem(row.templateName),
                                    new QStandardItem(QString::number(std::abs(row.aggregatorId)))};
        cells[0]->setData(row.aggregatorId, kAggregatorRole);
        model_->appendRow(cells);
    }
    ListView1->setEnabled(true);
    ListView1->verticalScrollBar()->setValue(scrolled);
}

const CupResultRow* TCupResultModelForm::rowData(int row) const {
    if (row < 0 || row >= model_->rowCount())
        return nullptr;
    // If two rows share an id, the first one in rows_ is found.
    const int id = model_->index(row, 0).data(kAggregatorRole).toInt();
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [id](const CupResultRow& r) { return r.aggregatorId == id; });
    return it != rows_.end() ? &*it : nullptr;
}

std::vector<const CupResultRow*> TCupResultModelForm::selectedRows() const {
    std::vector<const CupResultRow*> out;
    QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    // Sorting by row makes front() the topmost selected row, which the menu actions use whatever
    // order the user selected in.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) {
        if (const CupResultRow* r = rowData(index.row()))
            out.push_back(r);
    }
    return out;
}

bool TCupResultModelForm::acceptsDrag(const QMimeData& mime) const {
    const std::optional<AggregatorDragData> data = AggregatorDragData::readFrom(mime);
    // A drag is accepted only while a cup is chosen and the data parse with a non-zero id.
    return cupId_ != 0 && data && data->id != 0;
}

void TCupResultModelForm::dropped(const QMimeData& mime, int row) {
    if (!acceptsDrag(mime))
        return;
    // The data are dereferenced only after acceptsDrag has parsed the same data.
    const AggregatorDragData data = *AggregatorDragData::readFrom(mime);
    // A drop on a listed row makes the dragged item that row's source. A drop on a row without
    // data does nothing.
    if (const CupResultRow* target = rowData(row)) {
        assignSourceAgg(target->aggregatorId, data.id);
        return;
    }
    // On free space only an aggregator, not a discipline's own results.
    if (row < 0 && data.type != 0)
        promoteCup(data.id, cupId_, false);
}

bool TCupResultModelForm::eventFilter(QObject* watched, QEvent* event) {
    // Events for other objects go to the base class.
    if (watched != ListView1->viewport())
        return TPLJForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->mimeData() != nullptr && acceptsDrag(*drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Returning true keeps the view's own drag handling out.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop below the last row gives an invalid index, which becomes row -1.
            const QModelIndex at = ListView1->indexAt(drop->position().toPoint());
            if (drop->mimeData() != nullptr) {
                // The drop is accepted before dropped checks the data, so unusable data are
                // accepted but ignored.
                drop->acceptProposedAction();
                dropped(*drop->mimeData(), at.isValid() ? at.row() : -1);
            }
            return true;
        }
        default:
            return TPLJForm::eventFilter(watched, event);
    }
}

void TCupResultModelForm::assignSourceAgg(int aggregatorId, int providerId) {
    CupResultRequest r;
    r.kind = CupResultRequest::Connect;
    r.cupId = cupId_;
    r.aggregatorId = aggregatorId;
    r.providerId = providerId;
    // The wait dialog closes in afterChange on success, or in finished on failure.
    Showwaitdialog(kLinking);
    send(r);
}

// The cup is passed in rather than read from cupId_, so the retry in finished reuses the cup of
// the refused request.
void TCupResultModelForm::promoteCup(int aggregatorId, int cupId, bool resolveParameters) {
    CupResultRequest r;
    r.kind = CupResultRequest::Promote;
    r.cupId = cupId;
    r.aggregatorId = aggregatorId;
    r.resolveParameters = resolveParameters;
    send(r);
}

void TCupResultModelForm::updateMenu() {
    const std::vector<const CupResultRow*> selected = selectedRows();
    const int event = CurrentCompetition::instance().id();
    // The discipline window can only show the topmost selected row, and only when that row belongs
    // to the current event.
    showAction_->setEnabled(!selected.empty() && selected.front()->eventId != 0 &&
                            selected.front()->eventId == event);
    // Any selection enables removal, but removeSelectedFromCup only demotes the topmost selected
    // aggregator.
    removeAction_->setEnabled(!selected.empty());
}

void TCupResultModelForm::showSelectedInDisciplineWindow() {
    const std::vector<const CupResultRow*> selected = selectedRows();
    if (selected.empty() || selected.front()->eventId == 0 ||
        selected.front()->eventId != CurrentCompetition::instance().id())
        return;
    if (IDisciplinForm* windows = disciplineWindows())
        windows->ShowDisciplinForm(this, selected.front()->disciplineId,
                                   selected.front()->aggregatorId);
}

void TCupResultModelForm::removeSelectedFromCup() {
    const std::vector<const CupResultRow*> selected = selectedRows();
    if (selected.empty())
        return;
    CupResultRequest r;
    r.kind = CupResultRequest::Demote;
    r.cupId = cupId_;
    r.aggregatorId = selected.front()->aggregatorId;
    send(r);
}

void TCupResultModelForm::afterChange(const CupResultResponse& answer) {
    CloseWaitdialog(kLinking);
    // Warnings are only read from Connect answers that carry a mixed-age-class warning.
    if (answer.request.kind == CupResultRequest::Connect && answer.connected.Warnings &&
        answer.connected.Warnings->MixedAgeClassesWarning)
        handleMixedAgeClassWarnings(*answer.connected.Warnings->MixedAgeClassesWarning, this);
    // After each change, this list reloads with false, the discipline windows reload, and the
    // analysis and cup certificate windows reload if visible.
    reloadFormData(false);
    if (IDisciplinForm* windows = disciplineWindows())
        windows->reloadDisciplinForms(true);
    WindowRegistry& registry = WindowRegistry::instance();
    registry.reloadIfVisible(roles::AnalyseForm, true);
    registry.reloadIfVisible(roles::CupCertForm, true);
}

void TCupResultModelForm::finished(std::unique_ptr<TCommResponse> response, const QString& error,
                                   int exceptionId, const QStringList& parameters) {
    // A missing or foreign response has no request to route by, so it is only reported.
    auto* answer = dynamic_cast<CupResultResponse*>(response.get());
    if (answer == nullptr) {
        CloseWaitdialog(kLinking);
        AddException(exceptionId, parameters, error, QStringLiteral("Kommunikationsfehler"), this);
        return;
    }
    const CupResultRequest& r = answer->request;
    if (error.isEmpty()) {
        if (r.kind == CupResultRequest::Load)
            showLoaded(*answer);
        else
            afterChange(*answer);
        return;
    }
    CloseWaitdialog(kLinking);
    // The retry runs with resolveParameters set, so if it fails with the same id again, the error
    // is reported instead of asking again.
    if (r.kind == CupResultRequest::Promote && exceptionId == kParametersRefused &&
        !r.resolveParameters) {
        if (prompter().askYesNo(
                this, QStringLiteral("Veranstaltungs-Aggregator erstellen"),
                QStringLiteral("Mindestens ein betroffener Ergebnis-Aggregator enthält Verweise "
                               "auf Cup- oder Veranstaltungsparameter. Diese werden zu "
                               "Zahlenwerten aufgelöst, da sie im neuen Veranstaltungs- oder "
                               "Cup-Kontext nicht mehr gültig nicht. Fortfahren?")))
            promoteCup(r.aggregatorId, r.cupId, true);
        return;
    }
    // Lists read before the fault are still used. If the chosen cup is gone, setCups sets it back
    // to 0 through cupChosen.
    if (r.kind == CupResultRequest::Load && exceptionId == kCupMissing) {
        if (answer->cupsLoaded)
            setCups(answer->cups);
        return;
    }
    AddException(exceptionId, parameters, error,
                 QString::fromUtf8(kCaptions[std::clamp(int(r.kind), 0, 3)]), this);
    // A failed change reloads the list in full so it matches the server, but a failed Load does
    // not, so it cannot repeat itself.
    if (r.kind != CupResultRequest::Load)
        reloadFormData(true);
}

}  // namespace plj::client
