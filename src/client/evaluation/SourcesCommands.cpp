/*
 * Builds the source list for a TSourcesRequest: for each requested id, in request order, a label
 * and the disciplines the source comes from. All labels come from one getUiInfos batch. An id
 * without a label falls back to its aggregator's name. A per-id getToplevelSourceDisciplines call
 * then supplies the discipline names and the discipline and event to open.
 */
#include "client/evaluation/SourcesCommands.h"

#include "client/evaluation/TSourcesRequest.h"
#include "client/evaluation/TSourcesResponse.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/PljFault.h"

namespace plj::client {

namespace {

// The fault id of getResultAggregatorInfo for a discipline's own results.
constexpr int kNotAnAggregator = 21;

}  // namespace

void SourcesCommands::execute(ws::HttpTransport* httprio, const TCommRequest* request,
                              std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    const auto& req = static_cast<const TSourcesRequest&>(*request);
    auto* answer = new TSourcesResponse;
    response.reset(answer);
    // With no thread or no ids, the response stays empty.
    if (curThread == nullptr || req.ids.empty())
        return;
    const auto drs = ws::GetDataRetrievalPortType(
        false, TCompetitionUrlHolder::instance().getFullUrl(DRS), httprio);
    std::vector<ws::UiInfoKey> keys;
    for (int id : req.ids)
        keys.push_back(ws::UiInfoKey{QStringLiteral("Label"), id});
    const ws::getUiInfosResponse labels = drs->getUiInfos(keys);
    for (std::size_t i = 0; i < req.ids.size(); ++i) {
        TSourcesResponse::Source source;
        source.id = req.ids[i];
        // Labels are matched to ids by position. A shorter reply leaves the remaining labels
        // empty, and those ids take the fallback.
        source.label = i < labels.size() ? labels[i].Value : QString();
        if (source.label.isEmpty()) {
            try {
                const auto info = drs->getResultAggregatorInfo(source.id);
                if (info.ResultAggregator)
                    source.label = info.ResultAggregator->Name;
            } catch (const ws::PljFault& fault) {
                // The fault for a discipline's own results becomes the label "Ergebnisse". Any
                // other fault is recorded on this source only, and the loop goes on with the next
                // id.
                if (fault.exceptionId() == kNotAnAggregator) {
                    source.label = QStringLiteral("Ergebnisse");
                } else {
                    source.error = fault.message();
                    source.errorId = fault.exceptionId();
                }
            }
        }
        const ws::getToplevelSourceDisciplinesResponse disciplines =
            drs->getToplevelSourceDisciplines(source.id);
        QStringList names;
        bool fromEvent = false;
        for (const ws::DisciplinType& d : disciplines) {
            names << d.FullName;
            // The first names the source; one of the current event replaces it.
            if (source.disciplineId == 0 || (!fromEvent && d.CompetitionID == req.eventId)) {
                source.disciplineId = d.DisciplinID;
                source.eventId = d.CompetitionID;
                // Once a discipline of the current event has been taken, later ones no longer
                // replace it. Example: with current event 4 and disciplines from events 9, 4, 4,
                // the first sets event 9, the second replaces it, and the third is ignored.
                fromEvent = d.CompetitionID == req.eventId;
            }
        }
        // A source without any discipline shows an error text instead of names.
        source.sourceText = names.isEmpty() ? QStringLiteral("Fehler beim Laden.")
                                            : names.join(QStringLiteral(", "));
        answer->sources.push_back(std::move(source));
    }
}

}  // namespace plj::client
