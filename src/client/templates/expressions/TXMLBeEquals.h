#pragma once

#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

// "equals": "expression1" and "expression2" are the same text (letter case counts).
class TXMLBeEquals final : public TBooleanExpression {
public:
    using TBooleanExpression::TBooleanExpression;
    bool evaluate() const override;
};

}  // namespace plj::client::templates
