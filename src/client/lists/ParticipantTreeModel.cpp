/*
 * Holds the competition list as a Qt item model built from Node objects. Each Node owns its
 * children through unique_ptr and points back to its parent, and every QModelIndex carries its
 * Node in internalPointer. load and clear replace the whole tree inside a model reset; addHeat is
 * the only change made in place. The window reads heats, entries, drop targets and drag ids
 * through the query methods, while views use the index/parent/rowCount/data overrides, with the
 * root as the single top-level row. Pointers and indexes taken from the tree become invalid at the
 * next load or clear.
 */
#include "client/lists/ParticipantTreeModel.h"

#include <QMimeData>
#include <algorithm>

#include "client/participants/DragIds.h"

namespace plj::client {

using namespace plj::ws;
using Kind = TTreeNodeInformation::Kind;

namespace {

// Gives "surname, given name", or an empty string when the athlete carries no name.
QString nameOf(const AthleteType& a) {
    return a.Name ? a.Name->surName + QStringLiteral(", ") + a.Name->givenName : QString();
}

}  // namespace

// Found by a linear scan of the parent's children, so each call costs up to the number of
// siblings. The root, and a node missing from its parent's list, give 0.
int ParticipantTreeModel::Node::row() const {
    if (parent == nullptr)
        return 0;
    for (std::size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this)
            return int(i);
    }
    return 0;
}

ParticipantTreeModel::ParticipantTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

ParticipantTreeModel::~ParticipantTreeModel() = default;

// Both the tree's drags and the window's drop check use this type, which keeps ids from this list
// apart from other windows' drags.
QString ParticipantTreeModel::mimeType() {
    return QStringLiteral("application/x-pellora-competition-list-ids");
}

QString ParticipantTreeModel::heatLabel(int heatNo) {
    return QStringLiteral("Lauf/Gruppe ") + QString::number(heatNo);
}

// Empty when there is no squad or no squad info. With no custom name it is the order number alone,
// else the name with the number in brackets, e.g. "A (2)" for name A and order 2.
QString ParticipantTreeModel::squadText(const TeamType& team) {
    if (team.SquadID == 0 || !team.SquadInfo)
        return {};
    const QString number = QString::number(team.SquadInfo->OrderIndex);
    if (team.SquadInfo->CustomName.isEmpty())
        return number;
    return team.SquadInfo->CustomName + QStringLiteral(" (") + number + QLatin1Char(')');
}

void ParticipantTreeModel::load(const QString& rootLabel,
                                const getDisciplinParticipantsResponse& list) {
    // beginResetModel comes before the old root is dropped, so views let go of their indexes
    // before the Nodes those indexes point to are freed.
    beginResetModel();
    root_ = std::make_unique<Node>();
    root_->info.label = rootLabel;
    std::vector<const HeatParticipantsType*> heats;
    for (const HeatParticipantsType& h : list.HeatList)
        heats.push_back(&h);
    // stable_sort keeps heats that share a number in their list order.
    std::stable_sort(heats.begin(), heats.end(),
                     [](const auto* a, const auto* b) { return a->HeatNo < b->HeatNo; });
    for (const HeatParticipantsType* h : heats) {
        auto heat = std::make_unique<Node>();
        heat->parent = root_.get();
        heat->info.kind = Kind::Heat;
        heat->info.heatNo = h->HeatNo;
        heat->info.label = heatLabel(h->HeatNo);
        int position = 0;
        for (const VersionedParticipantsType& p : h->VersionedParticipants) {
            // position counts every listed slot, skipped ones included, so it matches the slot's
            // place in the server list. With slots A, empty, B, the entry for B gets position 3.
            ++position;
            auto entry = std::make_unique<Node>();
            entry->parent = heat.get();
            TTreeNodeInformation& i = entry->info;
            i.kind = Kind::Entry;
            i.heatNo = h->HeatNo;
            i.position = position;
            if (p.Athlete) {
                const AthleteType& a = *p.Athlete;
                i.participantId = a.AthleteID;
                i.barcode = a.Barcode;
                if (a.Name) {
                    i.givenName = a.Name->givenName;
                    i.surName = a.Name->surName;
                }
                i.bibs = QList<int>(a.Bib.begin(), a.Bib.end());
                // An athlete id of 0 marks a free slot, shown as FREI without team details. flags
                // and dragIds keep such a slot from being dragged.
                if (a.AthleteID == 0) {
                    i.label = QStringLiteral("FREI");
                } else {
                    i.label = nameOf(a);
                    if (a.Team) {
                        i.teamName = a.Team->Name;
                        i.teamId = a.Team->TeamID;
                        i.squadText = squadText(*a.Team);
                        i.squadId = a.Team->SquadID;
                        i.label += QStringLiteral(" (") + a.Team->Name + QLatin1Char(')');
                    }
                }
            } else if (p.Team && p.Team->Team) {
                const TeamType& t = *p.Team->Team;
                // A team entry gathers the bibs of all its listed athletes. Each athlete also
                // becomes a Member child carrying the team's position and ids.
                i.team = true;
                i.participantId = t.TeamID;
                i.barcode = t.Barcode;
                i.label = t.Name;
                i.teamName = t.Name;
                i.squadText = squadText(t);
                i.squadId = t.SquadID;
                for (const AthleteType& a : p.Team->Athletes) {
                    i.bibs.append(QList<int>(a.Bib.begin(), a.Bib.end()));
                    auto member = std::make_unique<Node>();
                    member->parent = entry.get();
                    TTreeNodeInformation& m = member->info;
                    m.kind = Kind::Member;
                    m.member = true;
                    m.heatNo = h->HeatNo;
                    m.position = position;
                    m.participantId = a.AthleteID;
                    m.barcode = a.Barcode;
                    if (a.Name) {
                        m.givenName = a.Name->givenName;
                        m.surName = a.Name->surName;
                    }
                    m.label = nameOf(a);
                    m.teamName = t.Name;
                    m.teamId = t.TeamID;
                    m.bibs = QList<int>(a.Bib.begin(), a.Bib.end());
                    entry->children.push_back(std::move(member));
                }
            } else {
                // A slot with neither athlete nor team leaves no node; it only moves the position
                // count on.
                continue;  // counts for the positions, shows nothing
            }
            heat->children.push_back(std::move(entry));
        }
        root_->children.push_back(std::move(heat));
    }
    endResetModel();
}

void ParticipantTreeModel::clear() {
    beginResetModel();
    root_.reset();
    endResetModel();
}

ParticipantTreeModel::Node* ParticipantTreeModel::nodeOf(const QModelIndex& index) const {
    // Any valid index of this model holds a Node pointer; an invalid index maps to nullptr.
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex ParticipantTreeModel::indexOf(const Node* node) const {
    if (node == nullptr)
        return {};
    // createIndex takes a non-const pointer, hence the cast. The row comes from Node::row.
    return createIndex(node->row(), 0, const_cast<Node*>(node));
}

QModelIndex ParticipantTreeModel::rootIndex() const {
    return indexOf(root_.get());
}

const TTreeNodeInformation* ParticipantTreeModel::info(const QModelIndex& index) const {
    const Node* node = nodeOf(index);
    return node ? &node->info : nullptr;
}

int ParticipantTreeModel::heatNoAt(const QModelIndex& index) const {
    const Node* node = nodeOf(index);
    return node ? node->info.heatNo : 0;
}

int ParticipantTreeModel::posNoAt(const QModelIndex& index) const {
    const Node* node = nodeOf(index);
    // A member reports its team's position. The result counts tree rows, not the position stored
    // in the node's info.
    if (node == nullptr || node->info.kind == Kind::Root || node->info.kind == Kind::Heat)
        return 0;
    if (node->info.kind == Kind::Member)
        node = node->parent;
    return node->row() + 1;
}

// Example: heat entries A, B, C, D, with A and C dragged onto D. The position is 4 minus the 2
// dragged siblings before D, which gives 2: D's place in the heat without A and C. So A takes 2
// and C takes 3, giving B, A, C, D.
int ParticipantTreeModel::dropPosition(const QModelIndex& target, const QList<int>& ids) const {
    const int position = posNoAt(target);
    if (position == 0)
        return 0;
    const Node* node = nodeOf(target);
    if (node->info.kind == Kind::Member)
        node = node->parent;
    int leaving = 0;
    for (int row = 0; row < node->row(); ++row) {
        const TTreeNodeInformation& sibling = node->parent->children[std::size_t(row)]->info;
        // Free slots (id 0) are never counted, since they can't be among the dragged ids.
        if (sibling.participantId != 0 && ids.contains(sibling.participantId))
            ++leaving;
    }
    return position - leaving;
}

QList<int> ParticipantTreeModel::dragIds(const QModelIndexList& indexes) const {
    // In list order, whatever order the nodes were selected in.
    QModelIndexList ordered = indexes;
    // Indexes sort by their parent's row, then by their own. For entries this means heat order,
    // then list order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QModelIndex& a, const QModelIndex& b) {
                         return std::make_pair(a.parent().row(), a.row()) <
                                std::make_pair(b.parent().row(), b.row());
                     });
    QList<int> ids;
    for (const QModelIndex& index : ordered) {
        const Node* node = nodeOf(index);
        // Only column-0 entries with a nonzero id pass, and each id only once. Heats, the root and
        // members are left out.
        if (node == nullptr || index.column() != 0 || node->info.kind != Kind::Entry ||
            node->info.participantId == 0 || ids.contains(node->info.participantId))
            continue;
        ids.append(node->info.participantId);
    }
    return ids;
}

// Returns 0 when nothing is loaded.
int ParticipantTreeModel::addHeat() {
    if (!root_)
        return 0;
    // Takes the smallest unused number. With heats 1, 2 and 4, it picks 3 and inserts it at row 2,
    // before heat 4.
    int number = 1;
    while (heatIndex(number).isValid())
        ++number;
    std::size_t row = 0;
    while (row < root_->children.size() && root_->children[row]->info.heatNo < number)
        ++row;
    // The rows are announced before the vector changes, as Qt requires for views to stay in step.
    beginInsertRows(rootIndex(), int(row), int(row));
    auto heat = std::make_unique<Node>();
    heat->parent = root_.get();
    heat->info.kind = Kind::Heat;
    heat->info.heatNo = number;
    heat->info.label = heatLabel(number);
    root_->children.insert(root_->children.begin() + std::ptrdiff_t(row), std::move(heat));
    endInsertRows();
    return number;
}

QModelIndex ParticipantTreeModel::heatIndex(int heatNo) const {
    if (!root_)
        return {};
    for (const auto& heat : root_->children) {
        // Linear search. With duplicate numbers, the first heat in tree order is returned.
        if (heat->info.heatNo == heatNo)
            return indexOf(heat.get());
    }
    return {};
}

int ParticipantTreeModel::heatCount() const {
    return root_ ? int(root_->children.size()) : 0;
}

QList<int> ParticipantTreeModel::heatNumbers() const {
    QList<int> out;
    if (root_) {
        for (const auto& heat : root_->children)
            out.append(heat->info.heatNo);
    }
    return out;
}

QList<const TTreeNodeInformation*> ParticipantTreeModel::entriesOf(int heatNo) const {
    QList<const TTreeNodeInformation*> out;
    // The returned pointers point into the tree and stay valid only until the next load or clear.
    if (const Node* heat = nodeOf(heatIndex(heatNo))) {
        for (const auto& entry : heat->children)
            out.append(&entry->info);
    }
    return out;
}

QModelIndex ParticipantTreeModel::indexOfParticipant(int participantId) const {
    if (!root_)
        return {};
    for (const auto& heat : root_->children) {
        for (const auto& entry : heat->children) {
            // Only entries are searched, not team members, and the first match wins.
            if (entry->info.participantId == participantId)
                return indexOf(entry.get());
        }
    }
    return {};
}

QModelIndex ParticipantTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Only column 0 exists. Without a parent, only row 0 (the root) is valid.
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        return root_ && row == 0 ? createIndex(0, 0, root_.get()) : QModelIndex();
    }
    const Node* node = nodeOf(parent);
    // A row past the end gives an invalid index instead of reading out of range.
    if (std::size_t(row) >= node->children.size())
        return {};
    return createIndex(row, 0, node->children[std::size_t(row)].get());
}

QModelIndex ParticipantTreeModel::parent(const QModelIndex& child) const {
    const Node* node = nodeOf(child);
    // The root's parent is nullptr, which indexOf turns into the invalid top-level index.
    return node ? indexOf(node->parent) : QModelIndex();
}

int ParticipantTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return root_ ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int ParticipantTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ParticipantTreeModel::data(const QModelIndex& index, int role) const {
    const Node* node = nodeOf(index);
    if (node == nullptr)
        return {};
    if (role == Qt::DisplayRole)
        return node->info.label;
    // Qt::UserRole gives the participant id, which is 0 for the root, heats and free slots.
    if (role == Qt::UserRole)
        return node->info.participantId;
    return {};
}

Qt::ItemFlags ParticipantTreeModel::flags(const QModelIndex& index) const {
    // Drops are allowed even on the invalid index, that is, on the empty area of the view.
    Qt::ItemFlags f = Qt::ItemIsDropEnabled;
    const Node* node = nodeOf(index);
    if (node == nullptr)
        return f;
    f |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only entries with a participant id can be dragged; members move with their team.
    if (node->info.kind == Kind::Entry && node->info.participantId != 0)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList ParticipantTreeModel::mimeTypes() const {
    return {mimeType()};
}

// Returns no MIME data when the selection holds no draggable id, so no drag starts. A created
// QMimeData passes to Qt's drag handling.
QMimeData* ParticipantTreeModel::mimeData(const QModelIndexList& indexes) const {
    const QList<int> ids = dragIds(indexes);
    if (ids.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(mimeType(), DragIds::encode(ids));
    return data;
}

Qt::DropActions ParticipantTreeModel::supportedDragActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions ParticipantTreeModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

}  // namespace plj::client
