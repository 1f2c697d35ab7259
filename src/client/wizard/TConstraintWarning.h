#pragma once

#include <optional>

#include "client/templates/expressions/TConstraintExpression.h"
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

    // The panel message for one evaluation, none when the constraint holds. A constraint that
    // cannot be evaluated counts as not warning (the error is told elsewhere); an "incompliant"
    // one cannot be shown to hold, so it is an error and what it guards is not offered.
    static std::optional<TConstraintWarning> fromOutcome(
        const QString& origin, const templates::TConstraintExpression::Outcome& outcome,
        bool incompliant) {
        using S = templates::TConstraintExpression::Outcome::Status;
        switch (outcome.status) {
            case S::Fulfilled:
                return std::nullopt;
            case S::Warning:
                return TConstraintWarning(origin, outcome.message, true, true);
            case S::Error:
                if (!incompliant)
                    return std::nullopt;
                break;
            case S::Failed:
                break;
        }
        return TConstraintWarning(origin, outcome.message, false, false);
    }
};

}  // namespace plj::client::wizard
