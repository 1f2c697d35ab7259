#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "client/evaluation/TUiAggregator.h"
#include "client/results/DisciplineInfo.h"
#include "protocol/types/AggregatorTypes.h"

namespace plj::client {

// The aggregators fed by one discipline as a tree of nodes: the providers above, the
// aggregators that consume them below. It places the boxes, colours them by type and keeps
// selection and the opened node; a drawing surface (TAggregatorTreeView) paints it, and
// windows without one use it as a model only.
class TAggregatorTree {
public:
    using TemplateLookup = std::function<const ws::ResultAggregatorTemplateType*(int templateId)>;
    // A global parameter's value by cup (0: the event's) and name, or nothing.
    using ParameterLookup = std::function<std::optional<double>(int cupId, const QString& name)>;

    static constexpr int kStartX = 10;
    static constexpr int kLeafDistance = 150;
    static constexpr int kRowHeight = 65;

    TAggregatorTree(std::optional<TDisciplineInfo> discipline, TemplateLookup templates,
                    QList<int> localIds, const ws::getResultAggregatorTreeResponse& nodes,
                    ParameterLookup parameters = {});
    TAggregatorTree(const TAggregatorTree&) = delete;
    TAggregatorTree& operator=(const TAggregatorTree&) = delete;

    int getAggregatorCount() const { return int(nodes_.size()); }
    // Nodes in creation order (children before the parent that feeds them).
    TUiAggregator* getAggregator(int index) const;
    TUiAggregator* findAggregatorById(int id) const;
    const std::vector<TUiAggregator*>& topLevel() const { return topLevel_; }
    const TDisciplineInfo& discipline() const { return discipline_; }
    const QList<int>& localIds() const { return localIds_; }

    TUiAggregator* getSelected() const;
    void setSelected(TUiAggregator* node);
    void ClearSelection();
    TUiAggregator* getOpened() const;
    void setOpenedItem(TUiAggregator* node);
    void resetOpenedItems();
    void setTypeColors();

    // The label keys of every node (kind 7 of the discipline window).
    std::vector<ws::UiInfoKey> labelKeys() const;
    // Applies labels and flags; returns the node with currentId, or nullptr.
    TUiAggregator* setLabelsToAggTree(const std::vector<ws::UiInfoKeyValuePair>& pairs,
                                      int currentId);
    // The global parameter names used by local nodes.
    QStringList getLocalUsedParams() const;
    std::vector<TUiAggregator*> getResultConnections(const QString& label) const;
    std::vector<TUiAggregator*> getResultOutputConnections(const QString& label) const;

    // What a removal of node takes along: the node, then repeatedly every node whose only
    // input is already collected, in the order found.
    std::vector<TUiAggregator*> removalSet(TUiAggregator* node) const;
    // The ids of the node and of every node it feeds, directly or further down: none of them
    // may become one of its inputs.
    std::set<int> downstreamIds(int id) const;

    // What an evaluation template export takes from a node of type 2 (external) or 3 (cup):
    // the nodes where the evaluation starts, found by climbing from node through the inputs
    // that belong to the same evaluation, and everything of that evaluation those nodes feed
    // (the nodes shown marked). Both are empty for a node of another type.
    struct EvaluationExport {
        std::vector<TUiAggregator*> starts;
        std::vector<TUiAggregator*> marked;
    };
    EvaluationExport evaluationExport(TUiAggregator* node) const;

    // The area the boxes cover, with the margin of the layout.
    QSize extent() const;

    const ws::ResultAggregatorTemplateType* lookupTemplate(int templateId) const;
    std::optional<double> lookupParameter(int cupId, const QString& name) const;

    // select(node); selecting(node) → false vetoes; open(node).
    std::function<void(TUiAggregator*)> onSelect;
    std::function<bool(TUiAggregator*)> onSelecting;
    std::function<void(TUiAggregator*)> onOpen;

private:
    int addTree(int startX, const std::vector<ws::AggregatorTreeNodeType>& nodes, int depth,
                std::vector<TUiAggregator*>* created);

    TDisciplineInfo discipline_;
    TemplateLookup templates_;
    ParameterLookup parameters_;
    QList<int> localIds_;
    std::vector<std::unique_ptr<TUiAggregator>> nodes_;
    std::vector<TUiAggregator*> topLevel_;
};

}  // namespace plj::client
