/*
 * Builds one "Discipline" entry as an age class sees it. The shared entry part is read with that
 * age class's evaluator, the group, kind and relay tags are taken as trimmed child texts, and the
 * optional documentation is taken from one child's attributes. Template paths reach the three tags
 * through a static table; any other name goes to the entry's base properties.
 */
#include "client/templates/model/CTT_DisciplineType.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"

namespace plj::client::templates {

CTT_DisciplineType::CTT_DisciplineType(const IXMLNodePtr& entry, const TXMLEvaluator* evaluator) {
    readEntry(entry, evaluator);
    disciplineGroup_ = txml::childText(entry, QStringLiteral("DisciplineGroup")).trimmed();
    kindTag_ = txml::childText(entry, QStringLiteral("KindTag")).trimmed();
    relayTag_ = txml::childText(entry, QStringLiteral("RelayTag")).trimmed();
    // Without a "Documentation" child, documentation() stays an empty optional. Its two attributes
    // are taken untrimmed.
    if (const IXMLNodePtr doc = txml::child(entry, QStringLiteral("Documentation"))) {
        documentation_ =
            CTT_DisciplineDocumentation{doc->attribute(QStringLiteral("hashValue")),
                                        doc->attribute(QStringLiteral("hashAlgorithm"))};
    }
}

std::optional<TPublishedValue> CTT_DisciplineType::readProperty(const QString& name) const {
    using T = CTT_DisciplineType;
    // Documentation is not in this table, so paths cannot read it.
    static const TPropertyTable<T> table{
        {"DisciplineGroup",
         [](const T& t) { return TPublishedValue::ofString(t.disciplineGroup_); }},
        {"KindTag", [](const T& t) { return TPublishedValue::ofString(t.kindTag_); }},
        {"RelayTag", [](const T& t) { return TPublishedValue::ofString(t.relayTag_); }},
    };
    if (auto v = table.read(*this, name))
        return v;
    return CTT_AbstractTemplateType::readProperty(name);
}

}  // namespace plj::client::templates
