#include "server/evaluation/StoredEvaluationSource.h"

#include <algorithm>

#include "server/evaluation/ProviderGraph.h"
#include "server/storage/AthleteStore.h"
#include "server/storage/CupItemStore.h"
#include "server/storage/CupStore.h"
#include "server/storage/Database.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/GlobalParameterStore.h"
#include "server/storage/ObjectStore.h"

namespace plj::server {

using plj::ws::ResultValueType;

namespace {

// A discipline's results as the evaluation reads them. Lists of thousands of rows are read on
// every call, so the kind of value comes back as a number and the texts (info code, free text)
// only for the rows that carry them: no text per ordinary row.
constexpr const char* kResults =
    "SELECT r.id, r.attempt, r.athlete_id, r.team_id, r.bib, "
    "CASE r.value_type WHEN 'Time' THEN 1 WHEN 'Rank' THEN 2 WHEN 'Info' THEN 3 "
    "WHEN 'InfoString' THEN 4 ELSE 0 END, r.distance, r.time, r.rank, "
    "CASE WHEN r.value_type = 'Info' THEN r.info END, "
    "CASE WHEN r.value_type = 'InfoString' THEN r.info_string END "
    "FROM result r WHERE r.discipline_id = ?";

int intOrZero(const Statement& s, int column) {
    return s.isNull(column) ? 0 : s.columnInt(column);
}

}  // namespace

std::optional<AggregatorRow> StoredEvaluationSource::aggregator(int id) {
    return AggregatorStore(db_).find(id);
}

const StoredEvaluationSource::EventAthletes& StoredEvaluationSource::athletesOf(int competitionId) {
    if (auto known = events_.find(competitionId); known != events_.end())
        return known->second;
    EventAthletes& e = events_[competitionId];
    for (const AthleteRow& a : AthleteStore(db_).all(competitionId)) {
        e.athletes[a.id] = EvalAthlete{a.gender, a.teamId};
        for (int bib : a.bibs)
            e.bibHolders[bib] = a.id;
    }
    return e;
}

std::optional<EvalTable> StoredEvaluationSource::discipline(int id) {
    const std::optional<plj::ws::DisciplinType> d = DisciplineStore(db_).find(id);
    if (!d)
        return std::nullopt;
    EvalTable table;
    table.shape = ProviderGraph(db_).shape(id);
    const bool team = table.shape.team;
    Statement s = db_.prepare(kResults);
    s.bindAll(id);
    while (s.step()) {
        const int attempt = s.columnInt(1);
        // Attempts beyond the discipline's count (left from before it was reduced) do not count.
        if (attempt < 1 || attempt > table.shape.resultsPerRow)
            continue;
        // A result counts for its athlete or team, a bib's result for the bib's holder now (in a
        // team discipline for the holder's team).
        int owner = intOrZero(s, 2);
        if (owner == 0)
            owner = intOrZero(s, 3);
        if (owner == 0) {
            const EventAthletes& e = athletesOf(d->CompetitionID);
            const auto holder = e.bibHolders.find(intOrZero(s, 4));
            owner = holder == e.bibHolders.end() ? 0
                    : team                       ? e.athletes.at(holder->second).teamId
                                                 : holder->second;
        }
        if (owner == 0)
            continue;
        // One result per participant and attempt: when bibs make it ambiguous, the first stored
        // one (lowest id) counts; the ambiguity check reports the others. The rows come in no
        // particular order (sorting them would cost more than the whole evaluation).
        const int resultId = s.columnInt(0);
        std::vector<EvalCell>& cells = table.rows[owner];
        const auto same = std::find_if(cells.begin(), cells.end(),
                                       [&](const EvalCell& c) { return c.attempt == attempt; });
        if (same != cells.end() && same->resultId < resultId)
            continue;
        EvalCell cell;
        cell.attempt = attempt;
        cell.resultId = resultId;
        plj::ws::ResultType& v = cell.value;
        static constexpr ResultValueType kKinds[] = {
            ResultValueType::Distance, ResultValueType::Time, ResultValueType::Rank,
            ResultValueType::Info, ResultValueType::InfoString};
        v.Type_ = kKinds[std::clamp(s.columnInt(5), 0, 4)];
        v.DistanceInMeter = s.columnDouble(6);
        v.TimeInSeconds = s.columnDouble(7);
        v.Rank = s.columnInt(8);
        if (v.Type_ == ResultValueType::Info) {
            v.Info = plj::ws::enumFromName<plj::ws::ResultInfo>(s.columnText(9))
                         .value_or(plj::ws::ResultInfo{});
        } else if (v.Type_ == ResultValueType::InfoString) {
            v.InfoString = s.columnText(10);
        }
        if (same != cells.end()) {
            *same = std::move(cell);
        } else {
            cells.push_back(std::move(cell));
        }
    }
    for (auto& [owner, cells] : table.rows) {
        std::sort(cells.begin(), cells.end(),
                  [](const EvalCell& a, const EvalCell& b) { return a.attempt < b.attempt; });
    }
    return table;
}

std::optional<double> StoredEvaluationSource::globalParameter(int ownerId, const QString& name) {
    auto known = parameters_.find(ownerId);
    if (known == parameters_.end()) {
        known = parameters_.emplace(ownerId, std::map<QString, double>{}).first;
        for (const auto& [key, value] : GlobalParameterStore(db_).all(ownerId))
            known->second[key] = value;
    }
    const auto it = known->second.find(name);
    return it != known->second.end() ? std::optional<double>(it->second) : std::nullopt;
}

EvalAthlete StoredEvaluationSource::athlete(int id) {
    for (int competitionId : {event_, ObjectStore(db_).ownerOf(id).value_or(0)}) {
        const EventAthletes& e = athletesOf(competitionId);
        if (const auto it = e.athletes.find(id); it != e.athletes.end())
            return it->second;
    }
    return EvalAthlete{};
}

int StoredEvaluationSource::cupOf(int aggregatorId) {
    return CupStore(db_).cupOfAggregator(aggregatorId);
}

std::map<int, int> StoredEvaluationSource::cupMembers(int cupId, bool team) {
    std::map<int, int> members;
    const auto kind = team ? plj::ws::CupItemType::Team : plj::ws::CupItemType::Athlete;
    for (const CupItemRow& item : CupItemStore(db_).all(cupId, kind)) {
        for (const CupEntryRow& entry : item.entries)
            members[entry.entryId] = item.id;
    }
    return members;
}

}  // namespace plj::server
