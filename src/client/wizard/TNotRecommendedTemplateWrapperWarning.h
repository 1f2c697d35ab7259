#pragma once

#include "client/wizard/TWizardMessage.h"

namespace plj::client::wizard {

// A chosen template whose file matches no entry of the competition type.
class TNotRecommendedTemplateWrapperWarning final : public TWizardMessage {
public:
    TNotRecommendedTemplateWrapperWarning(const QString& origin, const QString& templateName)
        : TWizardMessage(origin,
                         QStringLiteral("TemplateNotRecommended_") + origin + u'_' + templateName,
                         origin + QStringLiteral(" (") + templateName +
                             QStringLiteral("): Vorlage wird nicht vom Veranstaltungstyp "
                                            "empfohlen"),
                         Warning) {}
};

}  // namespace plj::client::wizard
