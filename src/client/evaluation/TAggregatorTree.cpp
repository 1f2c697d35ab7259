/*
 * Builds the drawn aggregator tree from the server's nested node list and answers questions about
 * it. The constructor lays out the boxes recursively through addTree, which owns every node in
 * nodes_ and records the roots in topLevel_. Later calls find nodes by id, move the exclusive
 * selection and opened flags, and apply labels and visibility flags from UI info pairs. They walk
 * the graph either through drawn children and parents or through each instance's
 * ConnectedAggregators. Template and parameter lookups are injected functions and answer nothing
 * when absent.
 */
#include "client/evaluation/TAggregatorTree.h"

#include <algorithm>

#include "client/evaluation/AggregatorParams.h"
#include "client/shell/Language.h"

namespace plj::client {

namespace {

// Keys of the UI info pairs read in setLabelsToAggTree; the two prefixes are matched only at the
// start, so any key beginning with one is handled alike.
const QString kLabelKey = QStringLiteral("Label");
const QString kVisAnalysisKey = QStringLiteral("ResAgg_VisAnalysis");
const QString kVisCertificateKey = QStringLiteral("ResAgg_VisCertificate");
const QString kTopLevelPrefix = QStringLiteral("ResultsTopLevelConnection");
const QString kOutputPrefix = QStringLiteral("ResultsOutputConnections");

}  // namespace

TAggregatorTree::TAggregatorTree(std::optional<TDisciplineInfo> discipline,
                                 TemplateLookup templates, QList<int> localIds,
                                 const ws::getResultAggregatorTreeResponse& nodes,
                                 ParameterLookup parameters)
    : discipline_(discipline.value_or(TDisciplineInfo{})),
      templates_(std::move(templates)),
      parameters_(std::move(parameters)),
      localIds_(std::move(localIds)) {
    // Colours are set only once addTree has created every node.
    addTree(kStartX, nodes, 0, &topLevel_);
    setTypeColors();
}

// Lays out nodes left to right and returns the x where the next sibling may start. A node's
// children are placed first, from the current x, and the node is then centred above them at (x +
// childEnd - (kWidth - 10)) / 2, row depth * 65 + 5. For example, two leaf siblings starting at x
// 10 end at 160 and 310.
int TAggregatorTree::addTree(int startX, const std::vector<ws::AggregatorTreeNodeType>& nodes,
                             int depth, std::vector<TUiAggregator*>* created) {
    int x = startX;
    bool placed = false;
    for (const ws::AggregatorTreeNodeType& wire : nodes) {
        // The search only sees nodes created so far, so a node met again in a later branch is
        // reused and keeps its first position.
        if (TUiAggregator* existing = findAggregatorById(wire.ID)) {
            // Listed under a second parent: drawn once, connected twice.
            created->push_back(existing);
            continue;
        }
        std::vector<TUiAggregator*> children;
        const int childEnd = addTree(x, wire.OutputConnections, depth + 1, &children);
        auto node = std::make_unique<TUiAggregator>(*this, wire.ID, wire.AggregatorInfo);
        node->setBox(QRect((x + childEnd - (TUiAggregator::kWidth - 10)) / 2,
                           depth * kRowHeight + 5, TUiAggregator::kWidth, TUiAggregator::kHeight));
        for (TUiAggregator* child : children)
            node->addChild(child);
        created->push_back(node.get());
        nodes_.push_back(std::move(node));
        x = std::max(x, childEnd);
        placed = true;
    }
    // An empty list still reserves kLeafDistance, which is what gives a leaf its width.
    return placed ? x : startX + kLeafDistance;
}

TUiAggregator* TAggregatorTree::getAggregator(int index) const {
    if (index < 0 || index >= int(nodes_.size()))
        return nullptr;
    return nodes_[std::size_t(index)].get();
}

TUiAggregator* TAggregatorTree::findAggregatorById(int id) const {
    for (const auto& node : nodes_) {
        if (node->id() == id)
            return node.get();
    }
    return nullptr;
}

TUiAggregator* TAggregatorTree::getSelected() const {
    for (const auto& node : nodes_) {
        if (node->selected())
            return node.get();
    }
    return nullptr;
}

void TAggregatorTree::setSelected(TUiAggregator* node) {
    // Selection is exclusive: every flag is cleared before one is set, and nullptr just clears.
    ClearSelection();
    if (node != nullptr)
        node->setSelectedFlag(true);
}

void TAggregatorTree::ClearSelection() {
    for (const auto& node : nodes_)
        node->setSelectedFlag(false);
}

TUiAggregator* TAggregatorTree::getOpened() const {
    for (const auto& node : nodes_) {
        if (node->opened())
            return node.get();
    }
    return nullptr;
}

void TAggregatorTree::setOpenedItem(TUiAggregator* node) {
    // Same rule for the opened node: at most one node is flagged.
    resetOpenedItems();
    if (node != nullptr)
        node->setOpenedFlag(true);
}

void TAggregatorTree::resetOpenedItems() {
    for (const auto& node : nodes_)
        node->setOpenedFlag(false);
}

void TAggregatorTree::setTypeColors() {
    for (const auto& node : nodes_)
        node->setTypeColor();
}

std::vector<ws::UiInfoKey> TAggregatorTree::labelKeys() const {
    // The flags are read from the node's stored pairs (the empty key): a flag never stored
    // is then told apart from one stored as empty.
    std::vector<ws::UiInfoKey> keys;
    for (const auto& node : nodes_) {
        keys.push_back(ws::UiInfoKey{kLabelKey, node->id()});
        // Two keys per node, so a tree of n nodes asks for 2n keys.
        keys.push_back(ws::UiInfoKey{QString(), node->id()});
    }
    return keys;
}

TUiAggregator* TAggregatorTree::setLabelsToAggTree(const std::vector<ws::UiInfoKeyValuePair>& pairs,
                                                   int currentId) {
    // Connection labels are cleared because pairs only add to them; visibility flags are not
    // reset, so a known flag stays unless a pair changes it.
    for (const auto& node : nodes_) {
        node->topLevelConnectionLabels.clear();
        node->outputConnectionLabels.clear();
    }
    std::set<TUiAggregator*> analysisStored;
    std::set<TUiAggregator*> certificateStored;
    for (const ws::UiInfoKeyValuePair& pair : pairs) {
        // Pairs without a key, or for an id not in this tree, are skipped.
        if (!pair.Key)
            continue;
        TUiAggregator* node = findAggregatorById(pair.Key->AssotiatedId);
        if (node == nullptr)
            continue;
        const QString& key = pair.Key->Key;
        if (key == kLabelKey) {
            node->setInfos(pair.Value);
        } else if (key == kVisAnalysisKey && node->instance()) {
            analysisStored.insert(node);
            // Only the text "true" sets Yes and an empty value sets No; any other value still
            // counts as stored but leaves the flag as it was.
            if (pair.Value == QLatin1String("true"))
                node->setVisAnalysisFlag(TUiAggregator::Yes);
            else if (pair.Value.isEmpty())
                node->setVisAnalysisFlag(TUiAggregator::No);
        } else if (key == kVisCertificateKey && node->instance()) {
            certificateStored.insert(node);
            if (pair.Value == QLatin1String("true"))
                node->setVisCertificateFlag(TUiAggregator::Yes);
            else if (pair.Value.isEmpty())
                node->setVisCertificateFlag(TUiAggregator::No);
        } else if (key.left(kTopLevelPrefix.size()) == kTopLevelPrefix) {
            // replaceLanguageString is applied before comparing, so the same label stored twice is
            // listed once.
            if (!node->topLevelConnectionLabels.contains(replaceLanguageString(pair.Value)))
                node->topLevelConnectionLabels << replaceLanguageString(pair.Value);
        } else if (key.left(kOutputPrefix.size()) == kOutputPrefix && !pair.Value.isEmpty()) {
            if (!node->outputConnectionLabels.contains(replaceLanguageString(pair.Value)))
                node->outputConnectionLabels << replaceLanguageString(pair.Value);
        }
    }
    // An aggregator whose flags were never stored is shown and used (the default of a new
    // one); the discipline's own node has no flags.
    for (const auto& node : nodes_) {
        if (!node->instance())
            continue;
        if (!analysisStored.count(node.get()) && node->visAnalysis() == TUiAggregator::Unknown)
            node->setVisAnalysisFlag(TUiAggregator::Yes);
        if (!certificateStored.count(node.get()) &&
            node->visCertificate() == TUiAggregator::Unknown) {
            node->setVisCertificateFlag(TUiAggregator::Yes);
        }
    }
    // An id no longer in the tree gives nullptr.
    return findAggregatorById(currentId);
}

// Walks from every top-level node down through children of type 1 only; seen stops a node reached
// by two paths from being visited twice. Names AggregatorParams classifies as plain numbers or
// attempt offsets are skipped, and each remaining name is listed once, in the order first met.
QStringList TAggregatorTree::getLocalUsedParams() const {
    QStringList names;
    std::set<const TUiAggregator*> seen;
    std::function<void(const TUiAggregator*)> visit = [&](const TUiAggregator* node) {
        if (!seen.insert(node).second)
            return;
        if (node->instance()) {
            for (const QString& p : node->instance()->Parameters) {
                if (AggregatorParams::plainNumber(p) || AggregatorParams::attemptOffset(p))
                    continue;
                if (!names.contains(p))
                    names << p;
            }
        }
        for (const TUiAggregator* child : node->children()) {
            if (child->getType() == 1)
                visit(child);
        }
    };
    for (const TUiAggregator* top : topLevel_)
        visit(top);
    return names;
}

// Linear scan: every node carrying the label, in creation order.
std::vector<TUiAggregator*> TAggregatorTree::getResultConnections(const QString& label) const {
    std::vector<TUiAggregator*> out;
    for (const auto& node : nodes_) {
        if (node->topLevelConnectionLabels.contains(label))
            out.push_back(node.get());
    }
    return out;
}

std::vector<TUiAggregator*> TAggregatorTree::getResultOutputConnections(
    const QString& label) const {
    std::vector<TUiAggregator*> out;
    for (const auto& node : nodes_) {
        if (node->outputConnectionLabels.contains(label))
            out.push_back(node.get());
    }
    return out;
}

TAggregatorTree::EvaluationExport TAggregatorTree::evaluationExport(TUiAggregator* node) const {
    EvaluationExport result;
    if (node == nullptr || (node->getType() != 2 && node->getType() != 3))
        return result;
    const int wanted = node->getType() == 3 ? 3 : 2;
    // A node belongs to the evaluation when it has the evaluation's type; a cup evaluation
    // also needs every input of the node in this tree, or its chain is not complete here.
    const auto belongs = [wanted](const TUiAggregator* candidate) {
        if (candidate->getType() != wanted)
            return false;
        if (wanted == 2)
            return true;
        if (!candidate->instance())
            return false;
        // A cup node belongs only when each id in ConnectedAggregators is one of its drawn
        // parents; with inputs {4, 7} and only 4 drawn above it, it does not belong.
        const std::vector<TUiAggregator*> parents = candidate->getParents();
        for (int input : candidate->instance()->ConnectedAggregators) {
            if (std::none_of(parents.begin(), parents.end(),
                             [input](const TUiAggregator* p) { return p->id() == input; }))
                return false;
        }
        return true;
    };
    const auto addOnce = [](std::vector<TUiAggregator*>& to, TUiAggregator* n) {
        if (std::find(to.begin(), to.end(), n) == to.end()) {
            to.push_back(n);
            return true;
        }
        return false;
    };
    // Climbing: every input that belongs is climbed further; a node with an input that does
    // not belong (or with none) is where the evaluation starts. Visited nodes are not climbed
    // twice, so a node reached by two paths is handled once.
    std::vector<TUiAggregator*> visited;
    std::vector<TUiAggregator*> pending{node};
    while (!pending.empty()) {
        TUiAggregator* current = pending.back();
        pending.pop_back();
        if (!addOnce(visited, current))
            continue;
        const std::vector<TUiAggregator*> parents = current->getParents();
        // A node with no parents is a start; a node with one parent that does not belong also
        // becomes a start, while its parents that do belong are still climbed.
        if (parents.empty())
            addOnce(result.starts, current);
        for (TUiAggregator* parent : parents) {
            if (belongs(parent))
                pending.push_back(parent);
            else
                addOnce(result.starts, current);
        }
    }
    // Marking: each start (the discipline's own results excepted) and, further down, every
    // node fed by a marked one that belongs.
    std::vector<TUiAggregator*> down;
    for (TUiAggregator* start : result.starts) {
        // Type 0 is the discipline's own results node: it is still walked down from but never
        // marked.
        if (start->getType() != 0)
            addOnce(result.marked, start);
        down.push_back(start);
    }
    while (!down.empty()) {
        TUiAggregator* current = down.back();
        down.pop_back();
        for (TUiAggregator* child : current->children()) {
            // The result of addOnce doubles as the visited check, so a child is expanded only the
            // first time it is marked.
            if (belongs(child) && addOnce(result.marked, child))
                down.push_back(child);
        }
    }
    return result;
}

// Grows the set to a fixed point: each pass adds every node with exactly one input that is already
// collected, and passes repeat while one added something. Removing A where B's only input is A and
// C's inputs are A and B collects A and B; C stays because it has two inputs.
std::vector<TUiAggregator*> TAggregatorTree::removalSet(TUiAggregator* node) const {
    std::vector<TUiAggregator*> collected;
    if (node == nullptr)
        return collected;
    collected.push_back(node);
    const auto isCollected = [&](int id) {
        return std::any_of(collected.begin(), collected.end(),
                           [id](const TUiAggregator* n) { return n->id() == id; });
    };
    bool grown = true;
    while (grown) {
        grown = false;
        for (const auto& candidate : nodes_) {
            if (!candidate->instance() ||
                std::find(collected.begin(), collected.end(), candidate.get()) != collected.end()) {
                continue;
            }
            const auto& inputs = candidate->instance()->ConnectedAggregators;
            if (inputs.size() == 1 && isCollected(inputs.front())) {
                collected.push_back(candidate.get());
                grown = true;
            }
        }
    }
    return collected;
}

std::set<int> TAggregatorTree::downstreamIds(int id) const {
    // The starting id is always in the result, even when no node has it; a node then joins as soon
    // as any of its inputs is in the set, until a pass adds nothing.
    std::set<int> ids{id};
    bool grown = true;
    // Through the inputs of every node rather than the drawn children: a node reused under
    // a second parent is still found.
    while (grown) {
        grown = false;
        for (const auto& node : nodes_) {
            if (!node->instance() || ids.count(node->id()))
                continue;
            for (int input : node->instance()->ConnectedAggregators) {
                if (ids.count(input)) {
                    ids.insert(node->id());
                    grown = true;
                    break;
                }
            }
        }
    }
    return ids;
}

// right() + 1 and bottom() + 1 turn QRect's inclusive edges into sizes, and kStartX adds on the
// right and bottom the same margin the layout leaves on the left.
QSize TAggregatorTree::extent() const {
    int right = 0;
    int bottom = 0;
    for (const auto& node : nodes_) {
        right = std::max(right, node->box().right() + 1);
        bottom = std::max(bottom, node->box().bottom() + 1);
    }
    return QSize(right + kStartX, bottom + kStartX);
}

// Without an injected function, both lookups answer nothing.
const ws::ResultAggregatorTemplateType* TAggregatorTree::lookupTemplate(int templateId) const {
    return templates_ ? templates_(templateId) : nullptr;
}

std::optional<double> TAggregatorTree::lookupParameter(int cupId, const QString& name) const {
    return parameters_ ? parameters_(cupId, name) : std::nullopt;
}

}  // namespace plj::client
