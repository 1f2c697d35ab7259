/*
 * Turns a loaded cup result answer into the rows of the list. An aggregator tree is built from the
 * nodes, with the answer's templates as the lookup, and then labelled. Each aggregator becomes one
 * row with its caption and template name. Its event and discipline come from a depth-first walk
 * over its connected aggregators and then the node itself.
 */
#include "client/cups/CupResultRows.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "client/cups/CupResultResponse.h"
#include "client/evaluation/TAggregatorTree.h"

namespace plj::client {

using namespace plj::ws;

std::vector<CupResultRow> CupResultRows::build(const CupResultResponse& answer) {
    // Linear search; returns null when the answer holds no template with that id.
    const auto lookup = [&answer](int templateId) -> const ResultAggregatorTemplateType* {
        for (const ResultAggregatorTemplateType& t : answer.templates) {
            if (t.ID == templateId)
                return &t;
        }
        return nullptr;
    };
    TAggregatorTree tree(std::nullopt, lookup, {}, answer.nodes);
    // A node without a stored label has none (not the "loading" text).
    for (int i = 0; i < tree.getAggregatorCount(); ++i)
        tree.getAggregator(i)->setInfos(QString());
    tree.setLabelsToAggTree(answer.labels, 0);

    std::map<int, CupResultResponse::TopLevelDiscipline> own;
    for (const CupResultResponse::TopLevelDiscipline& entry : answer.topLevel)
        own.emplace(entry.aggregatorId, entry);
    std::map<int, const AggregatorTreeNodeType*> byId;
    for (const AggregatorTreeNodeType& node : answer.nodes)
        byId.emplace(node.ID, &node);

    // The inputs first, then the node's own entry; `path` guards against a loop.
    std::set<int> path;
    std::function<void(int, CupResultRow&)> visit = [&](int id, CupResultRow& row) {
        const auto node = byId.find(id);
        // Ids that are not nodes of the cup are skipped. path holds only the ids on the current
        // walk, so a cycle stops, but an input reached by two branches is visited each time.
        if (node == byId.end() || !path.insert(id).second)
            return;
        if (node->second->AggregatorInfo) {
            for (int input : node->second->AggregatorInfo->ConnectedAggregators)
                visit(input, row);
        }
        // Written after the inputs, so the node's own entry overrides them. If inputs A and B both
        // have one and the node has none, B's is kept.
        if (const auto entry = own.find(id); entry != own.end()) {
            row.eventId = entry->second.eventId;
            row.disciplineId = entry->second.disciplineId;
        }
        // Leaving path on the way back lets a shared input count again through another branch.
        path.erase(id);
    };

    std::vector<CupResultRow> rows;
    for (int i = 0; i < tree.getAggregatorCount(); ++i) {
        const TUiAggregator* node = tree.getAggregator(i);
        CupResultRow row;
        row.aggregatorId = node->id();
        row.caption = node->getName().isEmpty() ? node->getDisplayName() : node->getParsedName();
        row.templateName = node->getTemplateName();
        visit(node->id(), row);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace plj::client
