#pragma once

#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

// "greater": the number "expression1" is greater than the number "expression2" (user number
// format).
class TXMLBeGreater final : public TBooleanExpression {
public:
    using TBooleanExpression::TBooleanExpression;
    bool evaluate() const override;
};

}  // namespace plj::client::templates
