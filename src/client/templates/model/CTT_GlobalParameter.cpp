/*
 * Reads one global parameter from its element, sends it to an event through the competition
 * management interface, and lets template paths read only its name.
 */
#include "client/templates/model/CTT_GlobalParameter.h"

#include "client/templates/expressions/TPropertyTable.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "client/templates/expressions/TemplateXml.h"
#include "client/templates/model/TParameterName.h"
#include "protocol/CompetitionManagementPortType.h"

namespace plj::client::templates {

CTT_GlobalParameter CTT_GlobalParameter::read(const IXMLNodePtr& parametersElement) {
    const QString name = txml::childText(parametersElement, QStringLiteral("Name")).trimmed();
    bool ok = false;
    const double value =
        txml::childText(parametersElement, QStringLiteral("DefaultValue")).trimmed().toDouble(&ok);
    if (!ok)
        throw ETemplateError(
            QStringLiteral("Paramter value for %1is not a valid number").arg(name));
    return CTT_GlobalParameter(name, value);
}

void CTT_GlobalParameter::CreateGlobalParameter(ws::CompetitionManagementPortType& cms,
                                                int eventId) const {
    // The name check runs before the service call. The parameter is then sent as a one-element
    // list with the stored value.
    TParameterName::check(name_);
    cms.setGlobalParameter(eventId, {ws::GlobalParametersInfoType{name_, value_}});
}

std::optional<TPublishedValue> CTT_GlobalParameter::readProperty(const QString& name) const {
    // "Value" is a known name, but it yields an unsupported value rather than the number.
    static const TPropertyTable<CTT_GlobalParameter> table{
        {"Name", [](const CTT_GlobalParameter& p) { return TPublishedValue::ofString(p.name_); }},
        {"Value", [](const CTT_GlobalParameter&) { return TPublishedValue::unsupported(); }},
    };
    return table.read(*this, name);
}

}  // namespace plj::client::templates
