#pragma once

#include <QString>
#include <vector>

#include "client/templates/creation/TReplacedParameter.h"

namespace plj::client::parameters {

// The line the import windows show for parameters made on the fly while importing.
inline QString replacedParametersText(const std::vector<templates::TReplacedParameter>& list) {
    QString text = QStringLiteral(
        "Folgende Veranstaltungsparameter wurden neu angelegt und "
        "sollten geprüft werden:");
    for (const templates::TReplacedParameter& p : list) {
        text += QStringLiteral("\n%1: %2 = %3")
                    .arg(p.templateName, p.parameterName, QString::asprintf("%.0f", p.value));
    }
    return text;
}

}  // namespace plj::client::parameters
