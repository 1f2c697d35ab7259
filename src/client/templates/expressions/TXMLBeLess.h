#pragma once

#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

// "less": the number "expression1" is less than the number "expression2" (user number format).
class TXMLBeLess final : public TBooleanExpression {
public:
    using TBooleanExpression::TBooleanExpression;
    bool evaluate() const override;
};

}  // namespace plj::client::templates
