#pragma once

#include "client/wizard/TWizardMessage.h"

namespace plj::client::wizard {

// An entry of the competition type for this age class whose template file is missing from
// the template folder (or whose content changed), so it cannot be chosen.
class TTemplateNotListedWarning final : public TWizardMessage {
public:
    TTemplateNotListedWarning(const QString& origin, const QString& templateName)
        : TWizardMessage(origin, origin + QStringLiteral("_TemplateNotListed_") + templateName,
                         origin + QStringLiteral(": Vorlage \"") + templateName +
                             QStringLiteral("\" wurde nicht im Vorlagenverzeichnis gefunden"),
                         Hint) {}
};

}  // namespace plj::client::wizard
