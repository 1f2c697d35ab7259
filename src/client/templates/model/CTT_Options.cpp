/*
 * Reads three option flags from an optional "Options" element. Each flag is set by comparing a
 * trimmed child text with an expected word, ignoring case. The flags are public fields; template
 * paths know their names but get no value for any of them.
 */
#include "client/templates/model/CTT_Options.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"

namespace plj::client::templates {

namespace {
// For example, " Enabled " matches "enabled"; any other text, including an empty one, gives false.
bool is(const IXMLNodePtr& e, const char* child, const char* value) {
    return txml::childText(e, QLatin1String(child))
               .trimmed()
               .compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
}
}  // namespace

CTT_Options::CTT_Options(const IXMLNodePtr& element) {
    // A null element leaves all flags false, the same as the default constructor.
    if (element == nullptr)
        return;
    enableCopyDiscFeature = is(element, "EnableCopyDiscFeature", "true");
    // This flag and the next expect "enabled", not "true", so the value "true" leaves them false.
    copyDiscFeatureDefault = is(element, "CopyDiscFeatureDefault", "enabled");
    createDocumentationOption = is(element, "CreateDocumentationOption", "enabled");
}

std::optional<TPublishedValue> CTT_Options::readProperty(const QString& name) const {
    // All three names are known, but each yields an unsupported value.
    static const TPropertyTable<CTT_Options> table{
        {"EnableCopyDiscFeature",
         [](const CTT_Options&) { return TPublishedValue::unsupported(); }},
        {"CopyDiscFeatureDefault",
         [](const CTT_Options&) { return TPublishedValue::unsupported(); }},
        {"CreateDocumentationOption",
         [](const CTT_Options&) { return TPublishedValue::unsupported(); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
