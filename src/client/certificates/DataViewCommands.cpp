#include "client/certificates/DataViewCommands.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certificates/TDataViewResponse.h"
#include "client/results/AggregatorResultFormat.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/UiStorePortType.h"

namespace plj::client::DataViewCommands {

namespace {

using namespace plj::ws;

QString url(TPLJWebServices service) {
    return TCompetitionUrlHolder::instance().getFullUrl(service);
}

const QString kCertDocPathKey = QStringLiteral("AggColl_CertDocPath");

void load(DataRetrievalPortType& drs, const TDataViewRequest& req, TDataViewResponse& answer) {
    std::vector<int> ids;
    for (const TAggInfo& provider : req.providers)
        ids.push_back(provider.providerId);
    answer.ambiguous = drs.checkAmbiguousBibResults(ids);
    answer.invalidParticipants = drs.checkParticipantConstraints(ids, req.eventId);
    if (req.collectionId != 0)
        answer.certDocPath = drs.getUiInfo(kCertDocPathKey, req.collectionId).Value;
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
        table.addResults(int(i), drs.getResultTable(id), format);
    }
    answer.table = std::move(table);
}

}  // namespace

QString placeOf(const std::vector<UiInfoKeyValuePair>& infos) {
    const QString prefix = QStringLiteral("STRING_");
    for (const UiInfoKeyValuePair& info : infos) {
        if (!info.Key || !info.Key->Key.contains(QStringLiteral("MetaData_CompetitionLocation")))
            continue;
        return info.Value.startsWith(prefix) ? info.Value.mid(prefix.size()) : info.Value;
    }
    return QString();
}

void execute(HttpTransport* httprio, const TCommRequest* request,
             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TDataViewRequest&>(*request);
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
    load(*drs, req, *answer);
}

}  // namespace plj::client::DataViewCommands
