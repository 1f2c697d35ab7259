#include "server/evaluation/StoredEvaluationSource.h"

#include <algorithm>

#include "server/evaluation/ProviderGraph.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/GlobalParameterStore.h"
#include "server/storage/ResultStore.h"

namespace plj::server {

std::optional<AggregatorRow> StoredEvaluationSource::aggregator(int id) {
    return AggregatorStore(db_).find(id);
}

void StoredEvaluationSource::loadAthletes() {
    if (athletesLoaded_)
        return;
    athletesLoaded_ = true;
    for (const AthleteRow& a : AthleteStore(db_).all(event_)) {
        athletes_[a.id] = EvalAthlete{a.gender, a.teamId};
        for (int bib : a.bibs)
            bibHolders_[bib] = a.id;
    }
}

std::optional<EvalTable> StoredEvaluationSource::discipline(int id) {
    const std::optional<plj::ws::DisciplinType> d = DisciplineStore(db_).find(id);
    if (!d)
        return std::nullopt;
    EvalTable table;
    table.shape = ProviderGraph(db_).shape(id);
    const bool team = table.shape.team;
    for (const ResultRow& r : ResultStore(db_, QString()).ofDiscipline(id)) {
        // Attempts beyond the discipline's count (left from before it was reduced) do not count.
        if (r.attempt < 1 || r.attempt > table.shape.resultsPerRow)
            continue;
        // A result counts for its athlete or team, a bib's result for the bib's holder now (in a
        // team discipline for the holder's team).
        int owner = r.athleteId != 0 ? r.athleteId : r.teamId;
        if (owner == 0) {
            loadAthletes();
            const auto holder = bibHolders_.find(r.bib);
            owner = holder == bibHolders_.end() ? 0
                    : team                      ? athletes_[holder->second].teamId
                                                : holder->second;
        }
        if (owner == 0)
            continue;
        // One result per participant and attempt: when bibs make it ambiguous, the first stored
        // one counts (the ambiguity check reports the others).
        std::vector<EvalCell>& cells = table.rows[owner];
        const auto same = std::find_if(cells.begin(), cells.end(),
                                       [&](const EvalCell& c) { return c.attempt == r.attempt; });
        if (same == cells.end())
            cells.push_back(EvalCell{r.attempt, r.value, r.id});
    }
    for (auto& [owner, cells] : table.rows) {
        std::sort(cells.begin(), cells.end(),
                  [](const EvalCell& a, const EvalCell& b) { return a.attempt < b.attempt; });
    }
    return table;
}

std::optional<double> StoredEvaluationSource::globalParameter(const QString& name) {
    if (!globals_) {
        globals_.emplace();
        for (const auto& [key, value] : GlobalParameterStore(db_).all(event_))
            (*globals_)[key] = value;
    }
    const auto it = globals_->find(name);
    return it != globals_->end() ? std::optional<double>(it->second) : std::nullopt;
}

EvalAthlete StoredEvaluationSource::athlete(int id) {
    loadAthletes();
    const auto it = athletes_.find(id);
    return it != athletes_.end() ? it->second : EvalAthlete{};
}

}  // namespace plj::server
