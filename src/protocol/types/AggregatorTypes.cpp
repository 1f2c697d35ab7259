#include "protocol/types/AggregatorTypes.h"

#include "protocol/ValueCodec.h"

namespace plj::ws {

// Field tables: element names, base types and array styles of the wire format.
PLJ_WS_TYPE_GROUP(AggregatorTypes)

PLJ_WS_DEFINE(GlobalParametersInfoType, void, "GlobalParametersInfoType", Wrapped,
              PLJ_WS_FIELD(Key), PLJ_WS_FIELD(Value))
PLJ_WS_DEFINE(GlobalParametersType, GlobalParametersInfoType, "GlobalParametersType", Wrapped,
              PLJ_WS_FIELD(IsReadOnly), PLJ_WS_FIELD(Cup))
PLJ_WS_DEFINE(ParameterType, void, "ParameterType", Wrapped, PLJ_WS_FIELD(Type_),
              PLJ_WS_FIELD(Name))
PLJ_WS_DEFINE(ResultAggregatorTemplateType, void, "ResultAggregatorTemplateType", Inline,
              PLJ_WS_FIELD(ID), PLJ_WS_FIELD(Name), PLJ_WS_FIELD(SupportedInputs),
              PLJ_WS_FIELD(ParameterTypes))
PLJ_WS_DEFINE(getResultAggregatorInfoResponse, void, "getResultAggregatorInfoResponse", Wrapped,
              PLJ_WS_FIELD(ResultAggregator))
PLJ_WS_DEFINE(ResultAggregatorInstanceInfoType, void, "ResultAggregatorInstanceInfoType", Inline,
              PLJ_WS_FIELD(TemplateID), PLJ_WS_FIELD(ConnectedAggregators),
              PLJ_WS_FIELD(Parameters))
PLJ_WS_DEFINE(ResultAggregatorInstanceType, ResultAggregatorInstanceInfoType,
              "ResultAggregatorInstanceType", Inline, PLJ_WS_FIELD(ID),
              PLJ_WS_FIELD(ResultTableType), PLJ_WS_FIELD(Cup))
PLJ_WS_DEFINE(AggregatorTreeNodeType, void, "AggregatorTreeNodeType", Inline, PLJ_WS_FIELD(ID),
              PLJ_WS_FIELD(AggregatorInfo), PLJ_WS_FIELD(OutputConnections))
PLJ_WS_DEFINE(MixedDisciplinesType, void, "MixedDisciplinesType", Inline, PLJ_WS_FIELD(AgeClass),
              PLJ_WS_FIELD(Disciplines))
PLJ_WS_DEFINE(MixedAgeClassesWarningType, void, "MixedAgeClassesWarningType", Inline,
              PLJ_WS_FIELD(MixedDisciplines))
PLJ_WS_DEFINE(assignResultAggregatorWarningType, void, "assignResultAggregatorWarningType", Wrapped,
              PLJ_WS_FIELD(MixedAgeClassesWarning))
PLJ_WS_DEFINE(assignResultAggregatorResponse, void, "assignResultAggregatorResponse", Wrapped,
              PLJ_WS_FIELD(CreatedResultAggregator), PLJ_WS_FIELD(Warnings))
PLJ_WS_DEFINE(modifyDisciplinWarningType, void, "modifyDisciplinWarningType", Wrapped,
              PLJ_WS_FIELD(MixedAgeClassesWarning))
PLJ_WS_DEFINE(modifyDisciplinResponse, void, "modifyDisciplinResponse", Wrapped,
              PLJ_WS_FIELD(Warnings))
PLJ_WS_DEFINE(modifyAssignedResultAggregatorWarningType, void,
              "modifyAssignedResultAggregatorWarningType", Wrapped,
              PLJ_WS_FIELD(MixedAgeClassesWarning))
PLJ_WS_DEFINE(modifyAssignedResultAggregatorResponse, void,
              "modifyAssignedResultAggregatorResponse", Wrapped, PLJ_WS_FIELD(Warnings))
PLJ_WS_DEFINE(connectProviderToResultAggregatorWarningType, void,
              "connectProviderToResultAggregatorWarningType", Wrapped,
              PLJ_WS_FIELD(MixedAgeClassesWarning))
PLJ_WS_DEFINE(connectProviderToResultAggregatorResponse, void,
              "connectProviderToResultAggregatorResponse", Wrapped, PLJ_WS_FIELD(Warnings))
PLJ_WS_DEFINE(AggregatorCollectionInfoType, void, "AggregatorCollectionInfoType", Inline,
              PLJ_WS_FIELD(Name), PLJ_WS_FIELD(AggIds), PLJ_WS_FIELD(SpecialOrderIndices))
PLJ_WS_DEFINE(aggregatorCollectionType, AggregatorCollectionInfoType, "aggregatorCollectionType",
              Inline, PLJ_WS_FIELD(Id))
PLJ_WS_DEFINE(storeAggregatorCollectionResponse, void, "storeAggregatorCollectionResponse", Wrapped,
              PLJ_WS_FIELD(newAggregatorCollection))
PLJ_WS_DEFINE(UiInfoKey, void, "UiInfoKey", Wrapped, PLJ_WS_FIELD(Key), PLJ_WS_FIELD(AssotiatedId))
PLJ_WS_DEFINE(UiInfoKeyValuePair, void, "UiInfoKeyValuePair", Wrapped, PLJ_WS_FIELD(Key),
              PLJ_WS_FIELD(Value))
PLJ_WS_DEFINE(IDCollectionItemType, void, "IDCollectionItemType", Inline,
              PLJ_WS_FIELD(IdCollection), PLJ_WS_FIELD(Competition), PLJ_WS_FIELD(Cup),
              PLJ_WS_FIELD(UIInfos))

}  // namespace plj::ws
