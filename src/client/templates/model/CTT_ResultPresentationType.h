#pragma once

#include <QString>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"
#include "client/templates/model/CTT_PresentationPriority.h"

namespace plj::client::templates {

// A "ResultPresentation": a named, ordered collection of the aggregators made for an age
// class. Ranking: each aggregator takes the applying "Priority" entry with the smallest
// OrderIndex (the first such entry in the file on a tie) and is placed by that OrderIndex,
// then by the order in which the aggregators were made; its order number in the collection
// is that entry's SortIndex. An aggregator no entry applies to is placed with
// "defaultPriority" as OrderIndex (order number 0) when defaultPriority is 0 or more, and
// left out when it is negative or missing.
//
// Readable by template paths: Name, DefaultPriority, PriorityCount.
class CTT_ResultPresentationType final : public TPublishedObject {
public:
    explicit CTT_ResultPresentationType(const IXMLNodePtr& element);

    struct Candidate {
        int aggregatorId = 0;
        QString label;
        QString disciplineTemplate;  // set for aggregators made for a discipline
        QString resultTemplate;      // set for aggregators made for an evaluation
    };
    struct Ordered {
        std::vector<int> aggregatorIds;
        std::vector<int> sortIndices;
    };

    const QString& name() const { return name_; }
    int defaultPriority() const { return defaultPriority_; }
    const std::vector<CTT_PresentationPriority>& priorities() const { return priorities_; }

    // Candidates in the order they were made.
    Ordered order(const std::vector<Candidate>& candidates) const;

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    QString name_;
    int defaultPriority_ = -1;
    std::vector<CTT_PresentationPriority> priorities_;
};

}  // namespace plj::client::templates
