/*
 * Reads a competition-type entry that refers to a template file and answers questions about it.
 * readEntry takes the hash reference, the template name, the constraints and the parameter mapping
 * from the entry's attributes and children. matches compares that reference with a hashed file.
 * MapGlobalParam translates parameter names through the mapping.
 */
#include "client/templates/model/CTT_AbstractTemplateType.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/files/TSecureHashFile.h"

namespace plj::client::templates {

void CTT_AbstractTemplateType::readEntry(const IXMLNodePtr& entry, const TXMLEvaluator* evaluator) {
    hashValue_ = entry->attribute(QStringLiteral("hashValue"));
    hashAlgorithm_ = entry->attribute(QStringLiteral("hashAlgorithm"));
    templateName_ = entry->attribute(QStringLiteral("templateName"));
    for (const IXMLNodePtr& c : txml::children(entry, QStringLiteral("constraint")))
        constraints_.add(c, evaluator);
    const IXMLNodePtr mapping = txml::child(entry, QStringLiteral("GlobalParameterMapping"));
    // Mappings are appended in file order, and MapGlobalParam searches them in that order.
    for (const IXMLNodePtr& p : txml::children(mapping, QStringLiteral("Parameter"))) {
        mapping_.push_back(
            {p->attribute(QStringLiteral("name")), p->attribute(QStringLiteral("value"))});
    }
}

// The comparison is exact. A hash stored in lower case, or an algorithm named other than "SHA1",
// never matches, because TSecureHashFile holds upper-case hex.
bool CTT_AbstractTemplateType::matches(const TSecureHashFile& file) const {
    return file.matches(hashValue_, hashAlgorithm_);
}

QString CTT_AbstractTemplateType::MapGlobalParam(const QString& name) const {
    for (const auto& m : mapping_) {
        // The first mapping with that name wins, so later duplicates are ignored. Example: with
        // the mapping a → b, MapGlobalParam("a") gives "b" and MapGlobalParam("c") gives "c".
        if (m.name == name)
            return m.value;
    }
    return name;
}

std::optional<TPublishedValue> CTT_AbstractTemplateType::readProperty(const QString& name) const {
    using T = CTT_AbstractTemplateType;
    static const TPropertyTable<T> table{
        {"TemplateName", [](const T& t) { return TPublishedValue::ofString(t.templateName_); }},
        {"HashValue", [](const T& t) { return TPublishedValue::ofString(t.hashValue_); }},
        {"HashAlgorithm", [](const T& t) { return TPublishedValue::ofString(t.hashAlgorithm_); }},
        {"ConstraintCount",
         [](const T& t) { return TPublishedValue::ofInteger(t.constraints_.count()); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
