/*
 * Converts result formats and value types to and from the text keys stored as discipline UI
 * information. Both format directions scan one key table, so each format and its key stay paired.
 * Value types use fixed strings with Distance as the reading fallback.
 */
#include "client/results/ResultFormat.h"

#include <array>

namespace plj::client {

namespace {

struct FormatKey {
    ResultFormat format;
    const char* key;
};

// Plain has no entry, so ResultFormatToUIInfo gives it an empty key and no stored key reads back
// as Plain.
constexpr std::array kFormatKeys{
    FormatKey{ResultFormat::Default, "Default"},
    FormatKey{ResultFormat::Points, "Points"},
    FormatKey{ResultFormat::Heights, "Heights"},
    FormatKey{ResultFormat::TargetPoints, "TargetPoints"},
    FormatKey{ResultFormat::TargetPointCollection, "TargetPointCollection"},
};

}  // namespace

bool isListFormat(ResultFormat format) {
    return format == ResultFormat::Heights || format == ResultFormat::TargetPoints ||
           format == ResultFormat::TargetPointCollection;
}

ResultFormat uiInfoStringToResultFormat(const QString& key) {
    for (const FormatKey& entry : kFormatKeys) {
        // The match is exact and case-sensitive: "points" reads as Default.
        if (key == QLatin1String(entry.key))
            return entry.format;
    }
    return ResultFormat::Default;
}

QString ResultFormatToUIInfo(ResultFormat format) {
    for (const FormatKey& entry : kFormatKeys) {
        if (entry.format == format)
            return QLatin1String(entry.key);
    }
    return {};
}

ws::ResultValueType UIInfoToResultValueType(const QString& key) {
    if (key == QLatin1String("Time"))
        return ws::ResultValueType::Time;
    if (key == QLatin1String("Rank"))
        return ws::ResultValueType::Rank;
    // Distance is the fallback, so an empty or unknown key still yields a usable type.
    return ws::ResultValueType::Distance;
}

QString ResultValueTypeToUIInfo(ws::ResultValueType type) {
    switch (type) {
        case ws::ResultValueType::Distance:
            return QStringLiteral("Distance");
        case ws::ResultValueType::Time:
            return QStringLiteral("Time");
        case ws::ResultValueType::Rank:
            return QStringLiteral("Rank");
        case ws::ResultValueType::Info:
        case ws::ResultValueType::InfoString:
            // Info and InfoString have no key and give an empty string.
            break;
    }
    return {};
}

}  // namespace plj::client
