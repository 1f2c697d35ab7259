#pragma once

#include "client/wizard/TWizardMessage.h"

namespace plj::client::wizard {

// A ticked age class that the competition type does not list while its list is exclusive.
class TAgeClassNotInCompTypeWarning final : public TWizardMessage {
public:
    TAgeClassNotInCompTypeWarning(const QString& origin, const QString& ageClassName)
        : TWizardMessage(origin, QStringLiteral("AGECLASS_NOT_IN_COMP_TYPE_") + ageClassName,
                         QStringLiteral("%lcAgeClass_nom_uart% gewählt%lcAgeClass_nom_adjsuff% "
                                        "%lcAgeClass% erfüllt nicht die Vorgaben des "
                                        "Veranstaltungstyps.") +
                             QStringLiteral(" (") + ageClassName + u')',
                         Warning) {}
};

}  // namespace plj::client::wizard
