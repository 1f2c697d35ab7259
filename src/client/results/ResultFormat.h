#pragma once

#include <QString>
#include <cstdint>

#include "protocol/types/EnumTypes.h"

namespace plj::client {

// The refinement of a distance-type discipline; stored per discipline as the UI information
// "Disciplin_ResultFormat". Plain is never stored: it stands for a bare number where results
// of different formats meet.
enum class ResultFormat : std::uint8_t {
    Default = 0,
    Points = 1,
    Plain = 2,
    Heights = 3,
    TargetPoints = 4,
    TargetPointCollection = 5,
};

// The list-based formats: a result must be one of the discipline's possible values.
bool isListFormat(ResultFormat format);

// Stored key -> format, compared exactly; every key not listed reads as Default.
ResultFormat uiInfoStringToResultFormat(const QString& key);
// Format -> stored key; empty for Plain, which is never stored.
QString ResultFormatToUIInfo(ResultFormat format);

// The UI information "Disciplin_ResultType": "Distance", "Time", "Rank"; every other key
// (the empty one included) reads as Distance. Info and InfoString have no key.
ws::ResultValueType UIInfoToResultValueType(const QString& key);
QString ResultValueTypeToUIInfo(ws::ResultValueType type);

}  // namespace plj::client
