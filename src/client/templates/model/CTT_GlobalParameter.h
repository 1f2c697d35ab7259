#pragma once

#include <QString>

#include "client/templates/expressions/IXMLNode.h"
#include "client/templates/expressions/TPublishedObject.h"

namespace plj::ws {
class CompetitionManagementPortType;
}

namespace plj::client::templates {

// A global parameter a competition type sets for the event ("Parameters" element with the
// child values "Name" and "DefaultValue").
//
// Readable by template paths: Name; Value (a floating-point number, not usable in paths).
class CTT_GlobalParameter : public TPublishedObject {
public:
    CTT_GlobalParameter(QString name, double value) : name_(std::move(name)), value_(value) {}
    // Throws ETemplateError when "DefaultValue" is not a number ("." as decimal separator).
    static CTT_GlobalParameter read(const IXMLNodePtr& parametersElement);

    const QString& name() const { return name_; }
    double value() const { return value_; }

    // Creates or overwrites the parameter in the event; the name is checked first.
    void CreateGlobalParameter(ws::CompetitionManagementPortType& cms, int eventId) const;

    std::optional<TPublishedValue> readProperty(const QString& name) const override;

private:
    QString name_;
    double value_;
};

}  // namespace plj::client::templates
