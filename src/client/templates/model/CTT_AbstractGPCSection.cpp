/*
 * Reads and publishes the global parameters and constraints shared by competition-type sections. A
 * derived section calls readSectionPart with its section node, which appends every parameter and
 * constraint it finds, so calling it again would add them a second time. readProperty then exposes
 * these entries to template paths through a static table.
 */
#include "client/templates/model/CTT_AbstractGPCSection.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateXml.h"

namespace plj::client::templates {

void CTT_AbstractGPCSection::readSectionPart(const IXMLNodePtr& section,
                                             const TXMLEvaluator* evaluator) {
    const IXMLNodePtr parameters = txml::child(section, QStringLiteral("GlobalParameters"));
    for (const IXMLNodePtr& p : txml::children(parameters, QStringLiteral("Parameters"))) {
        // Parameters keep the order of the file, and that order is what the GlobalParameters list
        // publishes.
        globalParameters_.push_back(CTT_GlobalParameter::read(p));
    }
    const IXMLNodePtr constraints = txml::child(section, QStringLiteral("Constraints"));
    for (const IXMLNodePtr& c : txml::children(constraints, QStringLiteral("constraint"))) {
        // Each constraint is added together with the evaluator, so constraints can be evaluated
        // through the section's conditional view.
        constraints_.add(c, evaluator);
    }
}

std::optional<TPublishedValue> CTT_AbstractGPCSection::readProperty(const QString& name) const {
    using S = CTT_AbstractGPCSection;
    static const TPropertyTable<S> table{
        {"GlobalParameters",
         [](const S& s) {
             // The list holds pointers into globalParameters_. They stay valid only while this
             // section is alive and the vector is unchanged.
             std::vector<const TPublishedObject*> l;
             for (const auto& p : s.globalParameters_)
                 l.push_back(&p);
             return TPublishedValue::ofList(l);
         }},
        {"GlobalParameterCount",
         [](const S& s) { return TPublishedValue::ofInteger(qint64(s.globalParameters_.size())); }},
        {"ConstraintCount",
         [](const S& s) { return TPublishedValue::ofInteger(s.constraints_.count()); }},
    };
    // Names that are not in the table are answered by TPropertyTable::read.
    return table.read(*this, name);
}

}  // namespace plj::client::templates
