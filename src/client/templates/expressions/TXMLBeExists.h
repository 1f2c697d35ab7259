#pragma once

#include "client/templates/expressions/TBooleanExpression.h"

namespace plj::client::templates {

// "exists": some item n = 0, 1, ... of the list "in", read with the path "item", equals "value".
// An "in" that is no list whose end the index reaches is an error, not an endless search.
class TXMLBeExists final : public TBooleanExpression {
public:
    using TBooleanExpression::TBooleanExpression;
    bool evaluate() const override;
};

}  // namespace plj::client::templates
