/*
 * Holds the fixed list of result type choices and maps between a stored value type and format and
 * a position in that list. Time and rank are found by value type alone, whatever the format.
 * Distance entries are found by their format, and anything unmatched falls back to the first
 * entry. fitsTeam rejects indexes outside the list as well as entries with a list format.
 */
#include "client/disciplines/ResultTypeChoice.h"

namespace plj::client {

using ws::ResultValueType;

const std::vector<ResultTypeChoice>& ResultTypeChoice::entries() {
    static const std::vector<ResultTypeChoice> table{
        {QStringLiteral("Weite"), ResultValueType::Distance, ResultFormat::Default},
        {QStringLiteral("Zeit"), ResultValueType::Time, ResultFormat::Default},
        {QStringLiteral("Rang"), ResultValueType::Rank, ResultFormat::Default},
        {QStringLiteral("Punkte"), ResultValueType::Distance, ResultFormat::Points},
        {QStringLiteral("Höhe"), ResultValueType::Distance, ResultFormat::Heights},
        {QStringLiteral("Zielpunkte"), ResultValueType::Distance, ResultFormat::TargetPoints},
        {QStringLiteral("Zielpunkte sammeln"), ResultValueType::Distance,
         ResultFormat::TargetPointCollection},
    };
    return table;
}

int ResultTypeChoice::indexFor(ResultValueType valueType, ResultFormat format) {
    if (valueType == ResultValueType::Time)
        return 1;
    if (valueType == ResultValueType::Rank)
        return 2;
    const auto& table = entries();
    // Distance with Heights gives 4, while Distance with a format not in the table gives 0.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].valueType == ResultValueType::Distance && table[i].format == format)
            return int(i);
    }
    return 0;
}

bool ResultTypeChoice::fitsTeam(int index) {
    const auto& table = entries();
    return index >= 0 && std::size_t(index) < table.size() &&
           !isListFormat(table[std::size_t(index)].format);
}

}  // namespace plj::client
