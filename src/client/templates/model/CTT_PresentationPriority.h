#pragma once

#include <QStringList>

#include "client/templates/expressions/IXMLNode.h"

namespace plj::client::templates {

// A "Priority" entry of a result presentation: which aggregators it applies to and where
// they go. It applies to an aggregator made for a discipline template named by one of its
// "Discipline" children or for an evaluation template named by one of its "ResultTemplate"
// children ("templateName", "*" for any; no such child at all: any source), whose label is
// one of its "ResultProviderName" texts ("*" for any; none: any label).
struct CTT_PresentationPriority {
    int orderIndex = 0;
    int sortIndex = 0;
    QStringList disciplineTemplates;
    QStringList resultTemplates;
    QStringList providerNames;

    static CTT_PresentationPriority read(const IXMLNodePtr& element);

    // disciplineTemplate or resultTemplate is empty: the aggregator belongs to the other kind.
    bool appliesTo(const QString& disciplineTemplate, const QString& resultTemplate,
                   const QString& label) const;
};

}  // namespace plj::client::templates
