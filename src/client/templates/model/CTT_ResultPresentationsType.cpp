/*
 * Reads every ResultPresentation child of the section, in document order, into owned presentation
 * objects and publishes them as a list and a count.
 */
#include "client/templates/model/CTT_ResultPresentationsType.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"

namespace plj::client::templates {

CTT_ResultPresentationsType::CTT_ResultPresentationsType(const IXMLNodePtr& section) {
    for (const IXMLNodePtr& p : txml::children(section, QStringLiteral("ResultPresentation"))) {
        presentations_.push_back(std::make_unique<CTT_ResultPresentationType>(p));
    }
}

std::optional<TPublishedValue> CTT_ResultPresentationsType::readProperty(
    const QString& name) const {
    using T = CTT_ResultPresentationsType;
    static const TPropertyTable<T> table{
        {"Presentations",
         [](const T& t) {
             // The list holds raw pointers into presentations_. They stay valid while this object
             // lives because each presentation sits behind its own unique_ptr.
             std::vector<const TPublishedObject*> l;
             for (const auto& p : t.presentations_)
                 l.push_back(p.get());
             return TPublishedValue::ofList(l);
         }},
        {"PresentationCount",
         [](const T& t) { return TPublishedValue::ofInteger(qint64(t.presentations_.size())); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
