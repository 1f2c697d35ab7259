/*
 * Keeps the input list of one aggregator and mirrors it into a two-column tree widget. Ids enter
 * through addItem, directly or from a drop caught by the viewport's event filter. Each id is first
 * checked by refusal against the owner and the attached tree's downstream ids. UpdateInfos then
 * names it from the tree, from the discipline lookup, or through a TSourcesRequest run on the
 * list's own communication thread, whose answer answered copies into the items. Every change of
 * items_ ends in render, which rebuilds all rows while keeping the scroll position.
 */
#include "client/evaluation/TAggregatorSourceList.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTreeWidget>

#include "client/backend/TCommunicationThread.h"
#include "client/evaluation/AggregatorDragData.h"
#include "client/evaluation/SourcesCommands.h"
#include "client/evaluation/TAggregatorTree.h"
#include "client/evaluation/TSourcesRequest.h"
#include "client/evaluation/TSourcesResponse.h"
#include "client/platform/Prompter.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/ShellServices.h"

namespace plj::client {

// The list is parented to the view and so is destroyed with it; the communication thread is in
// turn parented to the list.
TAggregatorSourceList::TAggregatorSourceList(QTreeWidget* view, DisciplineLookup disciplines,
                                             QWidget* window)
    : QObject(view),
      view_(view),
      disciplines_(std::move(disciplines)),
      window_(window),
      thread_(new TCommunicationThread(this)) {
    view_->setColumnCount(2);
    view_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Disziplin/Wertungsknoten")});
    view_->setRootIsDecorated(false);
    // Drops land on the viewport rather than on the view, so both accept them and only the
    // viewport's events are filtered here.
    view_->setAcceptDrops(true);
    viewport_ = view_->viewport();
    viewport_->setAcceptDrops(true);
    viewport_->installEventFilter(this);
    thread_->setObjectName(QStringLiteral("SourceListThread"));
    // Requests run through SourcesCommands::execute; the finish callback drops its last argument
    // and hands the rest to answered.
    thread_->setCommandCallback(&SourcesCommands::execute);
    thread_->setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                  int exceptionId, const QStringList& parameters, quint32) {
        answered(std::move(response), error, exceptionId, parameters);
    });
}

void TAggregatorSourceList::AttachToAggTree(TAggregatorTree* tree) {
    tree_ = tree;
}

void TAggregatorSourceList::DetachToAggTree() {
    // Clears first, so no row keeps a name taken from the tree being detached.
    Clear();
    tree_ = nullptr;
}

// Checks in order: a zero id is never valid; without an owner (a new aggregator) nothing can lie
// downstream, so any other id passes; with owner 5, the id 5 and every id downstreamIds(5) returns
// are refused.
QString TAggregatorSourceList::refusal(int id) const {
    if (id == 0)
        return QStringLiteral("Keine gültige Quelle.");
    if (owner_ == 0)
        return QString();
    if (id == owner_)
        return QStringLiteral("Ein Ergebnis-Aggregator kann nicht seine eigene Quelle sein.");
    // Without an attached tree only the owner's own id is refused.
    if (tree_ != nullptr && tree_->downstreamIds(owner_).count(id) > 0) {
        return QStringLiteral(
            "Die Quelle wird selbst aus diesem Ergebnis-Aggregator berechnet und kann deshalb "
            "nicht seine Quelle sein.");
    }
    return QString();
}

bool TAggregatorSourceList::addItem(int id, bool updateNow) {
    const QString reason = refusal(id);
    if (!reason.isEmpty()) {
        prompter().showMessage(window_, QStringLiteral("Quelle hinzufügen"), reason,
                               Prompter::Kind::Warning);
        return false;
    }
    // A duplicate counts as success without adding a second row; callers compare getListCount
    // before and after to tell the cases apart, as dropNode does.
    for (const TSourceListItem& item : items_) {
        if (item.id == id)
            return true;
    }
    TSourceListItem item;
    item.id = id;
    items_.push_back(item);
    // With updateNow the new item is named at once, possibly through the server; otherwise it is
    // only shown until UpdateInfos runs.
    if (updateNow)
        UpdateInfos();
    else
        render();
    return true;
}

void TAggregatorSourceList::RemoveItem(int index) {
    // Out-of-range indices are ignored.
    if (index < 0 || index >= int(items_.size()))
        return;
    items_.erase(items_.begin() + index);
    render();
}

void TAggregatorSourceList::Clear() {
    items_.clear();
    render();
}

const TSourceListItem* TAggregatorSourceList::getItem(int index) const {
    return index >= 0 && index < int(items_.size()) ? &items_[std::size_t(index)] : nullptr;
}

std::vector<int> TAggregatorSourceList::ids() const {
    std::vector<int> out;
    for (const TSourceListItem& item : items_)
        out.push_back(item.id);
    return out;
}

// Names one item from the first place that knows its id: a node of the attached tree, then the
// discipline lookup, otherwise the id is queued in remote for the server. The item is marked
// resolved up front so later UpdateInfos calls skip it, unless it is a tree node whose labels are
// not read yet.
void TAggregatorSourceList::updateInfo(TSourceListItem& item, std::vector<int>& remote) {
    item.resolved = true;
    if (const TUiAggregator* node =
            tree_ != nullptr ? tree_->findAggregatorById(item.id) : nullptr) {
        item.sourceText = QStringLiteral("Intern");
        item.disciplineId = tree_->discipline().disciplineId;
        item.eventId = getCompetitionId(false);
        // A node with a template takes its parsed name; a node without an instance stands for the
        // discipline's own results; any other node gets a fixed fallback text.
        if (node->getTemplate() != nullptr) {
            item.label = node->getParsedName();
            item.templateName = node->getTemplateName();
            // The labels of the tree are still being read.
            if (node->visAnalysis() == TUiAggregator::Unknown)
                item.resolved = false;
        } else if (!node->instance()) {
            item.label = QStringLiteral("Ergebnisse ") + tree_->discipline().fullName;
        } else {
            item.label = QStringLiteral("Unbekannt");
        }
        return;
    }
    // With no lookup function set, the lookup is skipped and the id goes on to the server.
    if (const auto discipline = disciplines_ ? disciplines_(item.id) : std::nullopt) {
        item.sourceText = QStringLiteral("Extern (%1)").arg(discipline->fullName);
        item.label = QStringLiteral("Ergebnisse ") + discipline->fullName;
        item.disciplineId = discipline->disciplineId;
        item.eventId = getCompetitionId(false);
        return;
    }
    // The item is already marked resolved, so it is requested only once; this text stays until the
    // answer replaces it.
    item.sourceText = QStringLiteral("Extern, lade...");
    remote.push_back(item.id);
}

// Renders before any server answer, so local names show at once and remote rows show the loading
// text. All remote ids go out together in one request for the current competition.
void TAggregatorSourceList::UpdateInfos() {
    std::vector<int> remote;
    for (TSourceListItem& item : items_) {
        if (!item.resolved)
            updateInfo(item, remote);
    }
    render();
    if (remote.empty())
        return;
    auto request = std::make_unique<TSourcesRequest>();
    request->ids = std::move(remote);
    request->eventId = getCompetitionId(false);
    thread_->AddRequest(std::move(request), tm_None);
}

void TAggregatorSourceList::answered(std::unique_ptr<TCommResponse> response, const QString& error,
                                     int exceptionId, const QStringList& parameters) {
    // A missing response, one of another type, or an error is reported once and leaves every item
    // as it was.
    auto* answer = dynamic_cast<TSourcesResponse*>(response.get());
    if (answer == nullptr || !error.isEmpty()) {
        AddException(exceptionId, parameters, error, QStringLiteral("Quellen laden"), window_);
        return;
    }
    for (const TSourcesResponse::Source& source : answer->sources) {
        // A source with its own error is reported, and its fields are still copied into the
        // matching items below.
        if (!source.error.isEmpty()) {
            AddException(source.errorId, {}, source.error, QStringLiteral("Quellen laden"),
                         window_);
        }
        for (TSourceListItem& item : items_) {
            if (item.id != source.id)
                continue;
            // An empty label keeps the label the item already had.
            if (!source.label.isEmpty())
                item.label = source.label;
            item.sourceText = source.sourceText;
            item.disciplineId = source.disciplineId;
            item.eventId = source.eventId;
        }
    }
    render();
}

// Rebuilds every row from items_, storing the id as the first column's UserRole data so a row maps
// back to its item. The scroll value is read before clear and set again afterwards, so a rebuild
// does not move the view.
void TAggregatorSourceList::render() {
    const int scroll = view_->verticalScrollBar()->value();
    view_->clear();
    for (const TSourceListItem& item : items_) {
        auto* row = new QTreeWidgetItem(view_);
        row->setText(0, item.caption());
        row->setText(1, item.sourceColumn());
        row->setData(0, Qt::UserRole, item.id);
    }
    view_->verticalScrollBar()->setValue(scroll);
}

// Returns true for any usable drop, even one refused or already listed, so the drop is still
// accepted; edited is emitted only when the count actually grew.
bool TAggregatorSourceList::dropNode(const QMimeData& mime) {
    const auto data = AggregatorDragData::readFrom(mime);
    if (!view_->isEnabled() || !data || data->id == 0)
        return false;
    const int before = getListCount();
    if (addItem(data->id, true) && getListCount() != before)
        emit edited();
    return true;
}

bool TAggregatorSourceList::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the pointer kept at installation: the viewport still sends events while
    // the view is being destroyed, when the view can no longer be asked for it.
    if (watched != viewport_)
        return QObject::eventFilter(watched, event);
    // DragEnter and DragMove use the same test as dropNode, so the cursor offers a drop only where
    // it would be taken; both events are consumed either way.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        const auto data = AggregatorDragData::readFrom(*drag->mimeData());
        if (view_->isEnabled() && data && data->id != 0) {
            drag->acceptProposedAction();
            return true;
        }
        drag->ignore();
        return true;
    }
    // A drop is always consumed; the proposed action is accepted only when dropNode took the data.
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (dropNode(*drop->mimeData()))
            drop->acceptProposedAction();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plj::client
