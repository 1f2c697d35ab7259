/*
 * Reads one evaluation entry of an age class and publishes it to template paths. The base reads
 * the common entry parts; this constructor then adds the preselection flag, the excluded
 * discipline template names, the intermediate evaluation template names and the special result
 * mappings, each list in document order. readProperty answers its own names from a static table
 * built once for all instances and passes every other name on to the base, so entry paths keep
 * working.
 */
#include "client/templates/model/CTT_ResultEvaluationType.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"

namespace plj::client::templates {

CTT_ResultEvaluationType::CTT_ResultEvaluationType(const IXMLNodePtr& entry,
                                                   const TXMLEvaluator* evaluator) {
    readEntry(entry, evaluator);
    // Only the text "true" selects, in any letter case and with surrounding spaces ignored; "1",
    // "yes" or a missing element leave it false.
    defaultSelect_ = txml::childText(entry, QStringLiteral("DefaultSelect"))
                         .trimmed()
                         .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    const IXMLNodePtr excluded = txml::child(entry, QStringLiteral("excludeInputs"));
    for (const IXMLNodePtr& d : txml::children(excluded, QStringLiteral("Discipline"))) {
        excludeInputs_ << d->attribute(QStringLiteral("templateName"));
    }
    const IXMLNodePtr intermediates =
        txml::child(entry, QStringLiteral("IntermediateResultTemplates"));
    for (const IXMLNodePtr& t :
         txml::children(intermediates, QStringLiteral("IntermediateResultTemplate"))) {
        intermediates_ << t->attribute(QStringLiteral("templateName"));
    }
    const IXMLNodePtr special = txml::child(entry, QStringLiteral("SpecialResultMappings"));
    for (const IXMLNodePtr& m : txml::children(special, QStringLiteral("SpecialResultMapping"))) {
        specialMappings_.push_back(CTT_SpecialResultMapping::read(m));
    }
}

std::optional<TPublishedValue> CTT_ResultEvaluationType::readProperty(const QString& name) const {
    using T = CTT_ResultEvaluationType;
    static const TPropertyTable<T> table{
        {"DefaultSelect", [](const T&) { return TPublishedValue::unsupported(); }},
        {"ExcludedInputCount",
         [](const T& t) { return TPublishedValue::ofInteger(t.excludeInputs_.size()); }},
        {"IntermediateTemplateCount",
         [](const T& t) { return TPublishedValue::ofInteger(t.intermediates_.size()); }},
    };
    // A name not in this table gives an empty optional and falls through to the entry's common
    // properties.
    if (auto v = table.read(*this, name))
        return v;
    return CTT_AbstractTemplateType::readProperty(name);
}

}  // namespace plj::client::templates
