/*
 * Reads a presentation priority rule: an order index, a sort index, and lists of discipline
 * template names, result template names and result provider names. appliesTo checks a source and a
 * label against those lists, with "*" in a list matching any name.
 */
#include "client/templates/model/CTT_PresentationPriority.h"

#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/expressions/UserNumber.h"

namespace plj::client::templates {

namespace {

// A "*" anywhere in the list matches every name, including an empty one.
bool listed(const QStringList& names, const QString& name) {
    return names.contains(QStringLiteral("*")) || names.contains(name);
}

}  // namespace

CTT_PresentationPriority CTT_PresentationPriority::read(const IXMLNodePtr& element) {
    CTT_PresentationPriority p;
    // A missing or unreadable index becomes 0, and so does the sort index.
    p.orderIndex =
        readFileInteger(txml::childText(element, QStringLiteral("OrderIndex"))).value_or(0);
    p.sortIndex =
        readFileInteger(txml::childText(element, QStringLiteral("SortIndex"))).value_or(0);
    for (const IXMLNodePtr& d : txml::children(element, QStringLiteral("Discipline"))) {
        // Template names are taken untrimmed from attributes, while provider names below are
        // trimmed element texts.
        p.disciplineTemplates << d->attribute(QStringLiteral("templateName"));
    }
    for (const IXMLNodePtr& r : txml::children(element, QStringLiteral("ResultTemplate"))) {
        p.resultTemplates << r->attribute(QStringLiteral("templateName"));
    }
    for (const IXMLNodePtr& n : txml::children(element, QStringLiteral("ResultProviderName"))) {
        p.providerNames << n->text().trimmed();
    }
    return p;
}

bool CTT_PresentationPriority::appliesTo(const QString& disciplineTemplate,
                                         const QString& resultTemplate,
                                         const QString& label) const {
    // When both template lists are empty, the rule matches every source, even one with both names
    // empty.
    const bool anySource = disciplineTemplates.isEmpty() && resultTemplates.isEmpty();
    // An empty name never matches its list. For example, with discipline list {"X"} and no result
    // list, discipline "X" matches, but discipline "" with result "R" does not.
    const bool source =
        anySource ||
        (!disciplineTemplate.isEmpty() && listed(disciplineTemplates, disciplineTemplate)) ||
        (!resultTemplate.isEmpty() && listed(resultTemplates, resultTemplate));
    // An empty provider list accepts any label; otherwise the label must be listed, or the list
    // must contain "*".
    return source && (providerNames.isEmpty() || listed(providerNames, label));
}

}  // namespace plj::client::templates
