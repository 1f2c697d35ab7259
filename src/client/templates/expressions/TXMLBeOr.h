#pragma once

#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

// "or": any child expression is true; stops at the first true one.
class TXMLBeOr final : public TBooleanExpression {
public:
    using TBooleanExpression::TBooleanExpression;
    bool evaluate() const override;
};

}  // namespace plj::client::templates
