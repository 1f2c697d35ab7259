#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "protocol/types/AggregatorTypes.h"
#include "server/evaluation/ProviderShape.h"

namespace plj::server {

// One aggregator template of the fixed catalogue.
struct AggregatorTemplate {
    int id = 0;
    const char* name = "";
    QStringList parameters;
    bool severalInputs = false;           // else exactly one input table
    unsigned acceptedKinds = 0;           // bit per ValueKind; Unknown always fits
    bool singleAthleteInput = false;      // team tables do not fit
    std::optional<ValueKind> outputKind;  // none: the kind of the (one) input
    bool teamOutput = false;              // a team table whatever the input
    bool sameKindInputs = false;          // all inputs of one kind (Unknown fits any)
};

// The aggregator templates the server offers. Their ids are frozen: template files refer
// to them.
class AggregatorCatalog {
public:
    // Points are Distance results written with this pattern.
    static constexpr const char* kPointsPattern = "$(.0) $P";
    // "Cup-Summe": one input per event of the cup.
    static constexpr int kCupSum = 12;

    static const std::vector<AggregatorTemplate>& all();
    static const AggregatorTemplate* find(int id);

    // Whether the template takes these input tables (a non-empty list).
    static bool accepts(const AggregatorTemplate& t, const std::vector<ProviderShape>& inputs);
    // The shape of the output table for accepted inputs.
    static ProviderShape output(const AggregatorTemplate& t,
                                const std::vector<ProviderShape>& inputs);

    static plj::ws::ResultAggregatorTemplateType toWire(const AggregatorTemplate& t);
};

}  // namespace plj::server
