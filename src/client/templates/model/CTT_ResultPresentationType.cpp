/*
 * Reads a result presentation and ranks the aggregators made for an age class by it. The
 * constructor keeps the name, the fallback order index and the Priority entries in file order.
 * order() picks for each candidate the applying entry with the lowest order index, sorts the
 * placed candidates, and returns their ids and matching order numbers as two parallel lists.
 */
#include "client/templates/model/CTT_ResultPresentationType.h"

#include <algorithm>

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/expressions/UserNumber.h"

namespace plj::client::templates {

CTT_ResultPresentationType::CTT_ResultPresentationType(const IXMLNodePtr& element) {
    name_ = txml::childText(element, QStringLiteral("Name")).trimmed();
    // A missing or unreadable value gives -1, so aggregators no entry applies to are dropped from
    // the ranking.
    defaultPriority_ =
        readFileInteger(txml::childText(element, QStringLiteral("defaultPriority"))).value_or(-1);
    for (const IXMLNodePtr& p : txml::children(element, QStringLiteral("Priority"))) {
        priorities_.push_back(CTT_PresentationPriority::read(p));
    }
}

CTT_ResultPresentationType::Ordered CTT_ResultPresentationType::order(
    const std::vector<Candidate>& candidates) const {
    struct Placed {
        int orderIndex;
        size_t made;
        int aggregatorId;
        int sortIndex;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        const CTT_PresentationPriority* best = nullptr;
        // The strict "<" keeps the earlier entry in the file when two entries share an OrderIndex.
        for (const auto& p : priorities_) {
            if (p.appliesTo(c.disciplineTemplate, c.resultTemplate, c.label) &&
                (best == nullptr || p.orderIndex < best->orderIndex)) {
                best = &p;
            }
        }
        if (best != nullptr) {
            placed.push_back({best->orderIndex, i, c.aggregatorId, best->sortIndex});
        } else if (defaultPriority_ >= 0) {
            placed.push_back({defaultPriority_, i, c.aggregatorId, 0});
        }
    }
    // Example: A matches an entry (OrderIndex 2, SortIndex 5), B matches one (1, 3), and C matches
    // none with defaultPriority 1. They are placed as (2,0), (1,1) and (1,2), sort to B, C, A, and
    // give sortIndices 3, 0, 5.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.orderIndex != b.orderIndex ? a.orderIndex < b.orderIndex : a.made < b.made;
    });
    Ordered out;
    for (const Placed& p : placed) {
        out.aggregatorIds.push_back(p.aggregatorId);
        out.sortIndices.push_back(p.sortIndex);
    }
    return out;
}

std::optional<TPublishedValue> CTT_ResultPresentationType::readProperty(const QString& name) const {
    using T = CTT_ResultPresentationType;
    static const TPropertyTable<T> table{
        {"Name", [](const T& t) { return TPublishedValue::ofString(t.name_); }},
        {"DefaultPriority",
         [](const T& t) { return TPublishedValue::ofInteger(t.defaultPriority_); }},
        {"PriorityCount",
         [](const T& t) { return TPublishedValue::ofInteger(qint64(t.priorities_.size())); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
