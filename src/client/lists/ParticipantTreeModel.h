#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <vector>

#include "client/lists/TTreeNodeInformation.h"
#include "protocol/types/DisciplineTypes.h"

namespace plj::client {

// The participant tree of the competition list window: the discipline as root, its heats
// ("Lauf/Gruppe n") in ascending order, their entries in list order, and a team's listed
// athletes below it. Entries drag their ids under a MIME type of their own.
class ParticipantTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ParticipantTreeModel(QObject* parent = nullptr);
    ~ParticipantTreeModel() override;

    static QString mimeType();
    static QString heatLabel(int heatNo);
    static QString squadText(const plj::ws::TeamType& team);

    // Rebuilds the tree from a participant list.
    void load(const QString& rootLabel, const plj::ws::getDisciplinParticipantsResponse& list);
    void clear();

    QModelIndex rootIndex() const;
    const TTreeNodeInformation* info(const QModelIndex& index) const;
    // The heat a drop on the node goes to: the node's heat, 0 for no node or the root.
    int heatNoAt(const QModelIndex& index) const;
    // The position a drop on the node takes: 0 for no node, the root and heats; a member's
    // team's position; else 1 + the number of siblings before the node.
    int posNoAt(const QModelIndex& index) const;
    // The final position of the first of the dropped ids when dropped on the node: the node's
    // position in its heat once the dropped entries of that heat before it have left (0 when
    // the node gives none).
    int dropPosition(const QModelIndex& target, const QList<int>& ids) const;
    // The ids the nodes drag: those with a participant id that are not team members.
    QList<int> dragIds(const QModelIndexList& indexes) const;

    // A heat node with the smallest free number, before the first larger heat; its number.
    int addHeat();
    QModelIndex heatIndex(int heatNo) const;
    int heatCount() const;
    // The heat nodes in tree order.
    QList<int> heatNumbers() const;
    // The child nodes of a heat in tree order.
    QList<const TTreeNodeInformation*> entriesOf(int heatNo) const;
    QModelIndex indexOfParticipant(int participantId) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    struct Node {
        TTreeNodeInformation info;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
        int row() const;
    };
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;

    std::unique_ptr<Node> root_;  // none before the first load
};

}  // namespace plj::client
