/*
 * Plain aggregate structs mirror the aggregator messages: global parameters, aggregator templates
 * and instances, the tree of connected instances, the warnings of assign, modify and connect
 * calls, aggregator collections and UI key/value data. Types layer by public inheritance, with an
 * Info type holding the editable data and a derived type adding the ID and context, so a full type
 * also serves where its Info part is expected. Response lists are vector aliases, not structs.
 */
#pragma once

// Message types of global parameters, result aggregators and their warnings, user-interface
// information and aggregator collections.
// Members in wire order, base type first; nullable objects are std::optional.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "protocol/TypeInfo.h"
#include "protocol/types/CupTypes.h"
#include "protocol/types/EnumTypes.h"

namespace plj::ws {

struct GlobalParametersInfoType {
    QString Key;
    double Value = 0;
    PLJ_WS_MESSAGE(GlobalParametersInfoType)
};
using GlobalParametersInfoTypes = std::vector<GlobalParametersInfoType>;

// Inherits Key and Value, so those come before IsReadOnly and Cup; an absent Cup is std::nullopt,
// not a default-built CupType.
struct GlobalParametersType : GlobalParametersInfoType {
    bool IsReadOnly = false;
    std::optional<CupType> Cup;
    PLJ_WS_MESSAGE(GlobalParametersType)
};
using getGlobalParametersResponse = std::vector<GlobalParametersType>;

struct ParameterType {
    TypeEnumType Type_{};
    QString Name;
    PLJ_WS_MESSAGE(ParameterType)
};
using ParameterTypes = std::vector<ParameterType>;

struct ResultAggregatorTemplateType {
    int ID = 0;
    QString Name;
    std::optional<ResultTableType> SupportedInputs;
    // The member named ParameterTypes hides the namespace alias ParameterTypes inside this struct;
    // the type is spelled out as std::vector<ws::ParameterType>, which is the same type as that
    // alias.
    std::vector<ws::ParameterType> ParameterTypes;
    PLJ_WS_MESSAGE(ResultAggregatorTemplateType)
};
using getResultAggregatorsResponse = std::vector<ResultAggregatorTemplateType>;

struct getResultAggregatorInfoResponse {
    std::optional<ResultAggregatorTemplateType> ResultAggregator;
    PLJ_WS_MESSAGE(getResultAggregatorInfoResponse)
};

struct ResultAggregatorInstanceInfoType {
    int TemplateID = 0;
    std::vector<int> ConnectedAggregators;
    std::vector<QString> Parameters;
    PLJ_WS_MESSAGE(ResultAggregatorInstanceInfoType)
};

struct ResultAggregatorInstanceType : ResultAggregatorInstanceInfoType {
    int ID = 0;
    // Qualified with ws:: because the member reuses the name ResultTableType, as in
    // DisciplinInfoType; an unqualified use would mean the type here but the member in the
    // completed struct, which C++ rejects.
    std::optional<ws::ResultTableType> ResultTableType;
    std::optional<CupType> Cup;
    PLJ_WS_MESSAGE(ResultAggregatorInstanceType)
};
using ResultAggregatorInstanceTypes = std::vector<ResultAggregatorInstanceType>;

// The three vector aliases after this struct name one and the same type, so functions overloaded
// on them cannot be told apart.
struct AggregatorTreeNodeType {
    int ID = 0;
    std::optional<ResultAggregatorInstanceType> AggregatorInfo;
    // A node holds its children by value: std::vector accepts the still-incomplete element type
    // since C++17, while an optional member of its own type is impossible, so recursion goes
    // through the vector and copying a node copies its whole subtree.
    std::vector<AggregatorTreeNodeType> OutputConnections;
    PLJ_WS_MESSAGE(AggregatorTreeNodeType)
};
using AggregatorTreeNodeTypes = std::vector<AggregatorTreeNodeType>;
using getResultAggregatorTreeResponse = std::vector<AggregatorTreeNodeType>;
using getCupAggregatorsResponse = std::vector<AggregatorTreeNodeType>;

struct MixedDisciplinesType {
    std::optional<AgeClassType> AgeClass;
    std::vector<DisciplinType> Disciplines;
    PLJ_WS_MESSAGE(MixedDisciplinesType)
};
using MixedDisciplinesTypes = std::vector<MixedDisciplinesType>;

struct MixedAgeClassesWarningType {
    std::vector<MixedDisciplinesType> MixedDisciplines;
    PLJ_WS_MESSAGE(MixedAgeClassesWarningType)
};

// The four warning structs below share one shape, an optional MixedAgeClassesWarning, yet remain
// distinct types, so one call's warning is moved to another's field only by copying that member;
// an empty optional carries no mixed-age-class warning.
struct assignResultAggregatorWarningType {
    std::optional<MixedAgeClassesWarningType> MixedAgeClassesWarning;
    PLJ_WS_MESSAGE(assignResultAggregatorWarningType)
};

struct assignResultAggregatorResponse {
    // Both members are independent optionals: a response may carry a created instance, warnings,
    // both or neither, so check each before dereferencing.
    std::optional<ResultAggregatorInstanceType> CreatedResultAggregator;
    std::optional<assignResultAggregatorWarningType> Warnings;
    PLJ_WS_MESSAGE(assignResultAggregatorResponse)
};

struct modifyDisciplinWarningType {
    std::optional<MixedAgeClassesWarningType> MixedAgeClassesWarning;
    PLJ_WS_MESSAGE(modifyDisciplinWarningType)
};

struct modifyDisciplinResponse {
    std::optional<modifyDisciplinWarningType> Warnings;
    PLJ_WS_MESSAGE(modifyDisciplinResponse)
};

struct modifyAssignedResultAggregatorWarningType {
    std::optional<MixedAgeClassesWarningType> MixedAgeClassesWarning;
    PLJ_WS_MESSAGE(modifyAssignedResultAggregatorWarningType)
};

struct modifyAssignedResultAggregatorResponse {
    std::optional<modifyAssignedResultAggregatorWarningType> Warnings;
    PLJ_WS_MESSAGE(modifyAssignedResultAggregatorResponse)
};

struct connectProviderToResultAggregatorWarningType {
    std::optional<MixedAgeClassesWarningType> MixedAgeClassesWarning;
    PLJ_WS_MESSAGE(connectProviderToResultAggregatorWarningType)
};

struct connectProviderToResultAggregatorResponse {
    std::optional<connectProviderToResultAggregatorWarningType> Warnings;
    PLJ_WS_MESSAGE(connectProviderToResultAggregatorResponse)
};

struct AggregatorCollectionInfoType {
    QString Name;
    std::vector<int> AggIds;
    std::vector<int> SpecialOrderIndices;
    PLJ_WS_MESSAGE(AggregatorCollectionInfoType)
};

struct aggregatorCollectionType : AggregatorCollectionInfoType {
    int Id = 0;
    PLJ_WS_MESSAGE(aggregatorCollectionType)
};
using getAggregatorCollectionResponse = std::vector<aggregatorCollectionType>;

struct storeAggregatorCollectionResponse {
    std::optional<aggregatorCollectionType> newAggregatorCollection;
    PLJ_WS_MESSAGE(storeAggregatorCollectionResponse)
};

struct UiInfoKey {
    QString Key;
    int AssotiatedId = 0;
    PLJ_WS_MESSAGE(UiInfoKey)
};

struct UiInfoKeyValuePair {
    std::optional<UiInfoKey> Key;
    QString Value;
    PLJ_WS_MESSAGE(UiInfoKeyValuePair)
};
using UiInfoKeyValuePairs = std::vector<UiInfoKeyValuePair>;
using getUiInfosResponse = std::vector<UiInfoKeyValuePair>;

struct IDCollectionItemType {
    std::optional<aggregatorCollectionType> IdCollection;
    std::optional<CompetitionType> Competition;
    std::optional<CupType> Cup;
    std::vector<UiInfoKeyValuePair> UIInfos;
    PLJ_WS_MESSAGE(IDCollectionItemType)
};
using getAllCollectionsResponse = std::vector<IDCollectionItemType>;

}  // namespace plj::ws
