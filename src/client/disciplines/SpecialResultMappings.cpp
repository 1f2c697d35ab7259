/*
 * Loads and stores the aggregators assigned to an event's special results, which are kept as UI
 * information of the age classes. Loading fetches the age classes and then all their UI
 * information in one call. It splits that answer per age class, parses the mapping keys into rows,
 * and finally fetches the label of each assigned aggregator. Storing writes one row's aggregator
 * id back under its key and age class.
 */
#include "client/disciplines/SpecialResultMappings.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"

namespace plj::client {

using namespace plj::ws;

std::vector<SpecialResultMappings::Row> SpecialResultMappings::rowsOf(
    const AgeClassType& ageClass, const getUiInfosResponse& infos) {
    std::vector<Row> rows;
    for (const UiInfoKeyValuePair& pair : infos) {
        // The prefix may stand anywhere in the key, and parsing starts just after its first
        // occurrence.
        if (!pair.Key || !pair.Key->Key.contains(kKeyPrefix))
            continue;
        Row row;
        row.ageClassId = ageClass.AgeClassID;
        row.ageClassName = ageClass.Name;
        row.key = pair.Key->Key;
        // "T_<id>_<name>": the name may hold "_" itself.
        const QString rest = row.key.mid(row.key.indexOf(kKeyPrefix) + kKeyPrefix.size());
        // Any first letter other than T counts as not a team.
        row.team = rest.startsWith(QLatin1Char('T'));
        // The search starts at 2, past the type letter and its underscore, so the next underscore
        // ends the id. For example, rest "A_17_Sprint_Total" gives the name "Sprint_Total".
        // Without a second underscore, the whole rest becomes the name.
        const int nameStart = rest.indexOf(QLatin1Char('_'), 2);
        row.resultName = nameStart < 0 ? rest : rest.mid(nameStart + 1);
        // A value that does not parse as a number gives 0, which means no aggregator.
        row.aggregatorId = pair.Value.trimmed().toInt();
        rows.push_back(row);
    }
    return rows;
}

QString SpecialResultMappings::aggregatorText(const Row& row) {
    // Unassigned rows and rows whose label was not found both show a dash.
    if (row.aggregatorId == 0 || row.aggregatorLabel.isEmpty())
        return QStringLiteral("-");
    return replaceLanguageString(row.aggregatorLabel);
}

void SpecialResultMappings::execute(HttpTransport* httprio, const TCommRequest* request,
                                    std::unique_ptr<TCommResponse>& response,
                                    TSoapThread* curThread) {
    const auto& req = static_cast<const Request&>(*request);
    auto* answer = new Response(req);
    response.reset(answer);
    if (curThread == nullptr)
        return;
    auto& urls = TCompetitionUrlHolder::instance();
    // Storing returns without filling any rows.
    if (req.store) {
        GetCompetitionManagementPortType(false, urls.getFullUrl(CMS), httprio)
            ->setUiInfo(req.row.key, QString::number(req.row.aggregatorId), req.row.ageClassId,
                        true);
        return;
    }
    const auto drs = GetDataRetrievalPortType(false, urls.getFullUrl(DRS), httprio);
    const getAgeClassesResponse ageClasses =
        drs->getAgeClasses(getCompetitionId(true), std::nullopt);
    // With no age classes the answer stays empty and no further call is made.
    if (ageClasses.empty())
        return;
    std::vector<UiInfoKey> keys;
    for (const AgeClassType& a : ageClasses)
        keys.push_back(UiInfoKey{QString(), a.AgeClassID});
    const getUiInfosResponse infos = drs->getUiInfos(keys);
    for (const AgeClassType& a : ageClasses) {
        getUiInfosResponse own;
        // Pairs are matched to their age class by AssotiatedId, not by position, and pairs without
        // a key are dropped.
        for (const UiInfoKeyValuePair& pair : infos) {
            if (pair.Key && pair.Key->AssotiatedId == a.AgeClassID)
                own.push_back(pair);
        }
        const std::vector<Row> rows = rowsOf(a, own);
        answer->rows.insert(answer->rows.end(), rows.begin(), rows.end());
    }
    std::vector<UiInfoKey> labels;
    for (const Row& row : answer->rows) {
        // Only assigned aggregators need a label. When none is assigned, the second call is
        // skipped.
        if (row.aggregatorId != 0)
            labels.push_back(UiInfoKey{QStringLiteral("Label"), row.aggregatorId});
    }
    if (labels.empty())
        return;
    const getUiInfosResponse names = drs->getUiInfos(labels);
    for (Row& row : answer->rows) {
        for (const UiInfoKeyValuePair& pair : names) {
            // When several pairs match, the last value wins. A row with no matching pair keeps an
            // empty label and shows a dash.
            if (row.aggregatorId != 0 && pair.Key && pair.Key->AssotiatedId == row.aggregatorId)
                row.aggregatorLabel = pair.Value;
        }
    }
}

}  // namespace plj::client
