#pragma once

#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

// "and": all child expressions are true; stops at the first false one.
class TXMLBeAnd final : public TBooleanExpression {
public:
    using TBooleanExpression::TBooleanExpression;
    bool evaluate() const override;
};

}  // namespace plj::client::templates
