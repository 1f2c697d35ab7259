#pragma once

#include "client/wizard/TWizardMessage.h"

namespace plj::client::wizard {

// A constraint of the competition type as it currently stands: an error when it is not
// fulfilled, a warning when it warns, else a hint.
class TConstraintWarning final : public TWizardMessage {
public:
    TConstraintWarning(const QString& origin, const QString& message, bool fulfilled, bool warns)
        : TWizardMessage(origin, QStringLiteral("CONSTRAINT_") + origin + u'_' + message,
                         origin + QStringLiteral(": ") + message,
                         !fulfilled ? Error
                         : warns    ? Warning
                                    : Hint) {}
};

}  // namespace plj::client::wizard
