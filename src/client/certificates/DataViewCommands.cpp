/*
 * Runs the compilation view's requests on the worker thread. execute creates the response first,
 * then does one of three things: stores a sort order, fetches the certificate document path, or
 * loads the whole view. load fetches the ambiguity check and the document path, then builds either
 * a cup table in loadCup or an event table from the athletes and each provider's result table.
 * Both loading loops poll the shared cancel flag before each provider; on cancel they mark the
 * response cancelled and leave its table unset.
 */
#include "client/certificates/DataViewCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certificates/TDataViewResponse.h"
#include "client/results/AggregatorResultFormat.h"
#include "client/shell/Language.h"
#include "protocol/CupRetrievalPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/UiStorePortType.h"

namespace plj::client::DataViewCommands {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

const QString kCertDocPathKey = QStringLiteral("AggColl_CertDocPath");

QStringList cupWarnings(const getFinisherAthletesResponse& finishers) {
    QStringList warnings;
    // Adds one warning for each pending kind. The placeholder word is put into the text by arg
    // before replaceLanguageString runs over the whole sentence.
    const auto warn = [&](bool pending, const char* items) {
        if (pending) {
            warnings << replaceLanguageString(
                QStringLiteral("WARNUNG: Cup enthält noch nicht zugeordnete %1 einzelner "
                               "Veranstaltungen.")
                    .arg(QLatin1String(items)));
        }
    };
    warn(finishers.PendingAgeClasses, "%lcAgeClass_pl%");
    warn(finishers.PendingTeams, "%lcTeam_pl%");
    warn(finishers.PendingAthletes, "%lcAth_pl%");
    return warnings;
}

// The cup result table of a cup compilation: the finishers, then every provider's results.
void loadCup(HttpTransport* httprio, DataRetrievalPortType& drs, const TDataViewRequest& req,
             TDataViewResponse& answer) {
    const auto crs = GetCupRetrievalPortType(false, url(CRS), httprio);
    const getCupResponse cup = crs->getCup(req.cupId);
    // A response without a cup gives a default CupType, so the table is still built from the
    // finishers.
    const CupType cupData = cup.cup.value_or(CupType{});
    answer.cupName = cupData.Name;
    const getFinisherAthletesResponse finishers = crs->getFinisherAthletes(req.cupId);
    answer.cupWarnings = cupWarnings(finishers);
    auto table = std::make_unique<TCupAthleteList>(
        finishers, cupData, crs->getCustomCupColumns(req.cupId, CupItemType::Athlete));
    for (const TAggInfo& provider : req.providers) {
        // The flag is read before each provider's request, so a cancel takes effect between
        // service calls.
        if (req.cancel->load()) {
            answer.cancelled = true;
            return;
        }
        const getResultTableResponse results = drs.getResultTable(provider.providerId);
        table->addResults(results, {provider.providerId, provider.caption},
                          getResultFormatForAgg(drs, provider.providerId));
    }
    answer.cupTable = std::move(table);
}

void load(HttpTransport* httprio, DataRetrievalPortType& drs, const TDataViewRequest& req,
          TDataViewResponse& answer) {
    std::vector<int> ids;
    for (const TAggInfo& provider : req.providers)
        ids.push_back(provider.providerId);
    // The ambiguity check and the document path are fetched for cup and event compilations alike,
    // before the branch.
    answer.ambiguous = drs.checkAmbiguousBibResults(ids);
    if (req.collectionId != 0)
        answer.certDocPath = drs.getUiInfo(kCertDocPathKey, req.collectionId).Value;
    if (req.cupId != 0) {
        loadCup(httprio, drs, req, answer);
        return;
    }
    answer.invalidParticipants = drs.checkParticipantConstraints(ids, req.eventId);
    // The UI infos are queried with an empty key for the event; placeOf then picks the location
    // entry out of them.
    answer.place = placeOf(drs.getUiInfos({UiInfoKey{QString(), req.eventId}}));

    DataViewTable table(req.providers);
    table.setAthletes(drs.getAthletes(req.eventId, 0, 0, 0, std::nullopt, std::nullopt, 0));
    for (std::size_t i = 0; i < req.providers.size(); ++i) {
        if (req.cancel->load()) {
            answer.cancelled = true;
            return;
        }
        const int id = req.providers[i].providerId;
        const ResultFormat format = getResultFormatForAgg(drs, id);
        // Provider i's results go to the i-th provider column, matching the order in which the
        // DataViewTable constructor laid the columns out.
        table.addResults(int(i), drs.getResultTable(id), format);
    }
    answer.table = std::move(table);
}

}  // namespace

QString placeOf(const std::vector<UiInfoKeyValuePair>& infos) {
    const QString prefix = QStringLiteral("STRING_");
    for (const UiInfoKeyValuePair& info : infos) {
        // Skips entries without a key or whose key lacks the location marker. The first match wins
        // even when its value is empty.
        if (!info.Key || !info.Key->Key.contains(QStringLiteral("MetaData_CompetitionLocation")))
            continue;
        return info.Value.startsWith(prefix) ? info.Value.mid(prefix.size()) : info.Value;
    }
    return QString();
}

void execute(HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TDataViewRequest&>(*request);
    // The response is handed to the caller before any service call, so a request without a worker
    // thread still gets an empty response tied to the request.
    auto* answer = new TDataViewResponse(req);
    response.reset(answer);
    if (curThread == nullptr)
        return;
    if (req.kind == dvk_SortOrder) {
        const auto uis = GetUiStorePortType(false, url(UIS), httprio);
        uis->modifyAggregatorCollectionSortOrder(req.collectionId, req.sortOrder);
        return;
    }
    const auto drs = GetDataRetrievalPortType(false, url(DRS), httprio);
    if (req.kind == dvk_CertPath) {
        if (req.collectionId != 0)
            answer->certDocPath = drs->getUiInfo(kCertDocPathKey, req.collectionId).Value;
        return;
    }
    load(httprio, *drs, req, *answer);
}

}  // namespace plj::client::DataViewCommands
