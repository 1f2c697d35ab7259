#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "client/evaluation/TSourceListItem.h"
#include "client/results/DisciplineInfo.h"

class QMimeData;
class QTreeWidget;
class QWidget;

namespace plj::client {

class TAggregatorTree;
class TCommunicationThread;
class TCommResponse;

// The inputs of one aggregator in a list view ("Name", "Disziplin/Wertungsknoten"): sources
// in the attached tree are named from it, disciplines of the event from the window's list,
// everything else is asked of the server. Boxes dragged from a tree are dropped onto it.
// An input that would make the aggregator depend on itself is refused.
class TAggregatorSourceList : public QObject {
    Q_OBJECT
public:
    // The discipline of the event with the id, or nothing.
    using DisciplineLookup = std::function<std::optional<TDisciplineInfo>(int id)>;

    TAggregatorSourceList(QTreeWidget* view, DisciplineLookup disciplines, QWidget* window);

    void AttachToAggTree(TAggregatorTree* tree);
    void DetachToAggTree();
    // The aggregator whose inputs are listed (0: a new one); its own id and the ids
    // downstream of it are refused.
    void setOwner(int aggregatorId) { owner_ = aggregatorId; }
    int owner() const { return owner_; }

    // False (and a message) when the id would make a cycle; true when it was added or was
    // listed already.
    bool addItem(int id, bool updateNow);
    void RemoveItem(int index);
    void Clear();
    const TSourceListItem* getItem(int index) const;
    int getListCount() const { return int(items_.size()); }
    std::vector<int> ids() const;
    // Names the unresolved items; asks the server for those it cannot name itself.
    void UpdateInfos();
    // What a drop onto the list does: adds the node the data carries when the list is enabled.
    // False when the data carries no node or the list takes none now.
    bool dropNode(const QMimeData& data);
    // The reason an id may not be an input, or an empty text.
    QString refusal(int id) const;

    QTreeWidget* view() const { return view_; }

signals:
    // The items changed through the user (a drop, a removal).
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateInfo(TSourceListItem& item, std::vector<int>& remote);
    void answered(std::unique_ptr<TCommResponse> response, const QString& error, int exceptionId,
                  const QStringList& parameters);
    void render();

    QTreeWidget* view_;
    QWidget* viewport_ = nullptr;
    DisciplineLookup disciplines_;
    QWidget* window_;
    TAggregatorTree* tree_ = nullptr;
    TCommunicationThread* thread_;
    std::vector<TSourceListItem> items_;
    int owner_ = 0;
};

}  // namespace plj::client
