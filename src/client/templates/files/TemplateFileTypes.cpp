/*
 * Registers the template value types with the generic codec. Each PLJ_WS_DEFINE names the type,
 * its base type (void for none), its XML type name, its layout mode and the members the codec
 * reads and writes.
 */
#include "client/templates/files/TemplateFileTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::client::templates {

// TExportAggregatorTreeNodeType is the only Inline type here, and it extends
// ws::AggregatorTreeNodeType. The type names "DisciplinTemplate" and "ResultsTemplate" match the
// root names that TTemplateFile writes and checks.
PLJ_WS_DEFINE(TExportGlobalParameter, void, "TExportGlobalParameter", Wrapped, PLJ_WS_FIELD(Name),
              PLJ_WS_FIELD(DefaultValue))
PLJ_WS_DEFINE(TExportParameters, void, "TExportParameters", Wrapped, PLJ_WS_FIELD(Parameters))
PLJ_WS_DEFINE(TExternalReference, void, "TExternalReference", Wrapped, PLJ_WS_FIELD(id),
              PLJ_WS_FIELD(refLabel))
PLJ_WS_DEFINE(TExportAggregatorTreeNodeType, ws::AggregatorTreeNodeType,
              "TExportAggregatorTreeNodeType", Inline, PLJ_WS_FIELD(name),
              PLJ_WS_FIELD(VisAnalysis), PLJ_WS_FIELD(VisCertificate),
              PLJ_WS_FIELD(externalConnections), PLJ_WS_FIELD(OutputConnections))
PLJ_WS_DEFINE(TExportAggregators, void, "TExportAggregators", Wrapped, PLJ_WS_FIELD(Aggregators))
PLJ_WS_DEFINE(TDisciplineTemplate, void, "DisciplinTemplate", Wrapped, PLJ_WS_FIELD(DisciplinInfo),
              PLJ_WS_FIELD(ResultType), PLJ_WS_FIELD(ResultFormat), PLJ_WS_FIELD(HeightList),
              PLJ_WS_FIELD(GlobalParameters), PLJ_WS_FIELD(OutputConnections))
PLJ_WS_DEFINE(TResultsTemplate, void, "ResultsTemplate", Wrapped, PLJ_WS_FIELD(GlobalParameters),
              PLJ_WS_FIELD(Inputs))

}  // namespace plj::client::templates
