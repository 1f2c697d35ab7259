/*
 * Finds one result format for an aggregator by fetching its top-level source disciplines, asking
 * for two UI info keys per discipline and folding the answers in order. resultFormatKeysOf and
 * resultFormatFromUiInfos are the steps around the two service calls.
 */
#include "client/results/AggregatorResultFormat.h"

#include <optional>

#include "client/results/DisciplineInfo.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

ResultFormat getResultFormatForAgg(ws::DataRetrievalPortType& service, int aggregatorId) {
    const ws::getToplevelSourceDisciplinesResponse disciplines =
        service.getToplevelSourceDisciplines(aggregatorId);
    // No disciplines gives Plain without the second call.
    if (disciplines.empty())
        return ResultFormat::Plain;
    return resultFormatFromUiInfos(service.getUiInfos(resultFormatKeysOf(disciplines)));
}

std::vector<ws::UiInfoKey> resultFormatKeysOf(const std::vector<ws::DisciplinType>& disciplines) {
    std::vector<ws::UiInfoKey> keys;
    keys.reserve(disciplines.size() * 2);
    for (const ws::DisciplinType& discipline : disciplines) {
        keys.push_back({TDisciplineInfo::kResultTypeKey, discipline.DisciplinID});
        keys.push_back({TDisciplineInfo::kResultFormatKey, discipline.DisciplinID});
    }
    return keys;
}

ResultFormat resultFormatFromUiInfos(const std::vector<ws::UiInfoKeyValuePair>& answers) {
    std::optional<ResultFormat> format;
    for (const ws::UiInfoKeyValuePair& pair : answers) {
        // Answers without a key are skipped.
        if (!pair.Key)
            continue;
        if (pair.Key->Key == TDisciplineInfo::kResultTypeKey) {
            // Any non-distance result type ends the walk at once with Plain, even if formats
            // already agreed.
            if (UIInfoToResultValueType(pair.Value) != ws::ResultValueType::Distance) {
                return ResultFormat::Plain;
            }
        } else if (pair.Key->Key == TDisciplineInfo::kResultFormatKey) {
            const ResultFormat next = uiInfoStringToResultFormat(pair.Value);
            // Two different formats give Plain; equal ones keep the walk going, so Default,
            // Default stays Default.
            if (format && *format != next)
                return ResultFormat::Plain;
            format = next;
        }
    }
    // With no format answer at all, the result is Default, not Plain.
    return format.value_or(ResultFormat::Default);
}

}  // namespace plj::client
