#pragma once

#include "client/templates/expressions/TEvalFunction.h"

namespace plj::client::templates {

class TPublishedObject;

// "current(AgeClass)": the template age class an evaluator belongs to; the path after the
// call is resolved on it ("$(#current(AgeClass)/Name)").
class TXFcurrent final : public TEvalFunction {
public:
    explicit TXFcurrent(const TPublishedObject* ageClass);

    QString evaluate(const QStringList& parameters, const QString& path) const override;

private:
    const TPublishedObject* ageClass_;
};

}  // namespace plj::client::templates
