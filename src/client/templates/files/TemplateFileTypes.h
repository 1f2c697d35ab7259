#pragma once

// The values inside discipline templates ("*.pdt") and evaluation templates ("*.prt"). They
// are written and read exactly like service values (members as child elements in
// declaration order, lists as in the service binding), by the same generic codec.

#include <QString>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/WsEnum.h"
#include "protocol/types/AllTypes.h"

namespace plj::ws {
// How results of a discipline are typed and shown.
PLJ_WS_ENUM(TResultFormat, rf_Default, rf_Points, rf_Unknown, rf_Height, rf_TargetPoints,
            rf_TargetPointCollection)
}  // namespace plj::ws

namespace plj::client::templates {

// A global parameter a template's aggregators refer to, with the value it had when the
// template was saved.
struct TExportGlobalParameter {
    QString Name;
    double DefaultValue = 0;
    PLJ_WS_MESSAGE(TExportGlobalParameter)
};

struct TExportParameters {
    std::vector<TExportGlobalParameter> Parameters;
    PLJ_WS_MESSAGE(TExportParameters)
};

// A connection of an aggregator to something outside the template, named by a label.
// When `id` is one of the aggregator's inputs (ConnectedAggregators), the input is every
// given result provider that carries the label (evaluation templates). Otherwise the
// aggregator's output is offered under the label; an `id` naming a provider of the same
// template also connects the aggregator into it.
struct TExternalReference {
    int id = 0;
    QString refLabel;
    PLJ_WS_MESSAGE(TExternalReference)
};

// One aggregator of a template. `ID` is local to the template; `AggregatorInfo` holds the
// aggregator template id, the parameter references ("$(name)") and the local ids of its
// inputs; `OutputConnections` are the aggregators it feeds. An aggregator fed by several
// inputs appears once under each of them, always with the same local id.
// In a discipline template the root node stands for the discipline itself: its `ID` is the
// discipline's local id and it has no `AggregatorInfo`.
struct TExportAggregatorTreeNodeType : ws::AggregatorTreeNodeType {
    QString name;  // label of the aggregator
    bool VisAnalysis = false;
    bool VisCertificate = false;
    std::vector<TExternalReference> externalConnections;
    // Replaces the base type's list: the aggregators fed by this one.
    std::vector<TExportAggregatorTreeNodeType> OutputConnections;
    PLJ_WS_MESSAGE(TExportAggregatorTreeNodeType)
};

struct TExportAggregators {
    std::vector<TExportAggregatorTreeNodeType> Aggregators;
    PLJ_WS_MESSAGE(TExportAggregators)
};

// A discipline template file: root "DisciplinTemplate" in the service namespace.
struct TDisciplineTemplate {
    std::optional<ws::DisciplinInfoType> DisciplinInfo;
    ws::ResultValueType ResultType{};
    ws::TResultFormat ResultFormat{};
    QString HeightList;
    std::optional<TExportParameters> GlobalParameters;
    std::optional<TExportAggregatorTreeNodeType> OutputConnections;
    PLJ_WS_MESSAGE(TDisciplineTemplate)
};

// An evaluation template file: root "ResultsTemplate" in the service namespace.
struct TResultsTemplate {
    std::optional<TExportParameters> GlobalParameters;
    std::optional<TExportAggregators> Inputs;
    PLJ_WS_MESSAGE(TResultsTemplate)
};

}  // namespace plj::client::templates
