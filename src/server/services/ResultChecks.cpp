/*
 * Runs the result checks over a set of disciplines. disciplinesOf turns provider ids into
 * disciplines. ambiguous, missing and rankGaps each read one discipline's results, map them to an
 * owning athlete or team through ResultOwners, and build wire entries; withoutValidResult works
 * over the whole list at once. Athletes, participant wires and squads are read lazily per event
 * and kept for the object's life, so checks run on one object share them.
 */
#include "server/services/ResultChecks.h"

#include <algorithm>
#include <set>

#include "server/services/Lookup.h"
#include "server/services/ResultOwners.h"
#include "server/services/SquadService.h"
#include "server/storage/DisciplineStore.h"
#include "server/storage/ParticipationStore.h"
#include "server/storage/ResultStore.h"
#include "server/storage/SquadStore.h"

namespace plj::server {

using namespace plj::ws;

bool ResultChecks::isTeamDiscipline(const DisciplinType& d) {
    // A discipline without a result table type counts as an athlete discipline.
    return d.ResultTableType && d.ResultTableType->Team;
}

bool ResultChecks::isValid(const ResultType& r) {
    // Any value other than an Info counts as valid, whatever it holds.
    return r.Type_ != ResultValueType::Info;
}

int ResultChecks::attemptsOwed(const std::map<int, ResultType>& byAttempt, int attempts) {
    // Only attempts 1 to attempts are examined. With attempts 3, an Info other than ung at attempt
    // 2 gives 2 and none gives 3; attempts 0 gives 0.
    for (int a = 1; a <= attempts; ++a) {
        const auto it = byAttempt.find(a);
        if (it != byAttempt.end() && it->second.Type_ == ResultValueType::Info &&
            it->second.Info != ResultInfo::ung)
            return a;
    }
    return attempts;
}

std::vector<DisciplinType> ResultChecks::disciplinesOf(const IDTypes& ids, int competitionId) {
    if (ids.empty())
        return competitionId != 0 ? DisciplineStore(db_).all(competitionId)
                                  : std::vector<DisciplinType>{};
    std::vector<int> sources;
    for (int id : ids) {
        // A provider that is itself a discipline stands for its own id; any other is replaced by
        // the source disciplines ProviderGraph finds for it.
        if (Lookup(db_).provider(id).discipline) {
            sources.push_back(id);
        } else {
            for (int d : ProviderGraph(db_).sourceDisciplines(id))
                sources.push_back(d);
        }
    }
    std::vector<DisciplinType> list;
    std::set<int> seen;
    // The set drops repeats while keeping first-seen order: an aggregator over 5 and 6, followed
    // by 6, gives 5, 6.
    for (int id : sources) {
        if (seen.insert(id).second)
            list.push_back(Lookup(db_).discipline(id));
    }
    return list;
}

const AthleteRow* ResultChecks::athlete(int competitionId, int id) {
    auto event = athletes_.find(competitionId);
    if (event == athletes_.end()) {
        // A check names most athletes of an event: read them once.
        event = athletes_.emplace(competitionId, std::map<int, AthleteRow>{}).first;
        for (AthleteRow& a : AthleteStore(db_).all(competitionId))
            event->second.emplace(a.id, std::move(a));
    }
    const auto it = event->second.find(id);
    // The pointer is into a std::map node, which does not move when other events are added, so it
    // stays valid for the object's life; an unknown id gives nullptr.
    return it != event->second.end() ? &it->second : nullptr;
}

ParticipantWire& ResultChecks::wire(int competitionId) {
    // operator[] creates an empty slot on first use, which is filled with one ParticipantWire per
    // event.
    auto& w = wires_[competitionId];
    if (!w)
        w = std::make_unique<ParticipantWire>(db_, competitionId);
    return *w;
}

// Per participant and attempt the bib-held results; ambiguous when their values differ.
CheckAmbiguousBibResultsResponse ResultChecks::ambiguous(const DisciplinType& d) {
    const bool team = isTeamDiscipline(d);
    const ResultOwners owners(db_, d.CompetitionID);
    std::map<std::pair<int, int>, std::vector<ResultRow>> byOwner;
    for (const ResultRow& r : ResultStore(db_, sessionId_).ofDiscipline(d.DisciplinID)) {
        // Results without a bib, or whose owner ResultOwners cannot find (owner 0), cannot be
        // ambiguous and are skipped.
        if (r.bib == 0)
            continue;
        if (const int owner = owners.ownerOf(r, team); owner != 0)
            byOwner[{owner, r.attempt}].push_back(r);
    }
    CheckAmbiguousBibResultsResponse answer;
    for (const auto& [key, rows] : byOwner) {
        std::set<QString> values;
        for (const ResultRow& r : rows)
            values.insert(ResultStore::valueText(r.value));
        // Values are compared by their text: an owner and attempt with texts {"10", "11"} is
        // reported with both bib results, while two equal texts are not.
        if (values.size() < 2)
            continue;
        AmbiguousResultType entry;
        entry.Discipline = d;
        entry.Attempt = key.second;
        entry.Competition = Lookup::toWire(Lookup(db_).competition(d.CompetitionID));
        if (team) {
            entry.Team = wire(d.CompetitionID).team(key.first);
        } else if (const AthleteRow* a = athlete(d.CompetitionID, key.first)) {
            entry.Athlete = wire(d.CompetitionID).athlete(*a);
        }
        for (const ResultRow& r : rows)
            entry.AmbiguousBibResults.push_back(AmbiguousBibResultType{r.bib, r.value});
        answer.push_back(std::move(entry));
    }
    return answer;
}

// Per heat and squad the participants that still lack a result in an attempt they owe; the
// first missing attempt is the lowest one any of them lacks. In an athlete discipline the
// group also names the teams of its athletes.
getMissingResultsResponse ResultChecks::missing(const DisciplinType& d) {
    const bool team = isTeamDiscipline(d);
    // A ResultsPerRow of 0 or less, or no table type, still owes one attempt.
    const int attempts = std::max(1, d.ResultTableType ? d.ResultTableType->ResultsPerRow : 1);
    const ResultOwners owners(db_, d.CompetitionID);
    std::map<int, std::map<int, ResultType>> held;
    for (const ResultRow& r : ResultStore(db_, sessionId_).ofDiscipline(d.DisciplinID)) {
        const int owner = owners.ownerOf(r, team);
        if (owner != 0 && r.attempt >= 1 && r.attempt <= attempts)
            held[owner].emplace(r.attempt, r.value);
    }
    ParticipantWire& w = wire(d.CompetitionID);
    getMissingResultsResponse answer;
    std::map<std::pair<int, int>, std::size_t> groupOf;  // (heat, squad) -> index in answer
    for (const ParticipantRow& p : ParticipationStore(db_).list(d.DisciplinID)) {
        // operator[] gives an empty map for a participant without results, who then lacks attempt
        // 1.
        const std::map<int, ResultType>& mine = held[p.participantId];
        int firstMissing = 0;
        // Finds the lowest attempt, up to the owed count, that has no result. With 3 attempts and
        // results at 1 and 3, firstMissing is 2; an Info other than ung at attempt 1 ends the
        // series, and nothing is missing.
        for (int a = 1; a <= attemptsOwed(mine, attempts) && firstMissing == 0; ++a) {
            if (mine.count(a) == 0)
                firstMissing = a;
        }
        if (firstMissing == 0)
            continue;
        std::optional<TeamType> teamOfEntry;
        const AthleteRow* athleteRow = nullptr;
        if (team) {
            teamOfEntry = w.team(p.participantId);
            // A participant whose team, or in an athlete discipline whose athlete, cannot be
            // resolved is left out of the answer.
            if (!teamOfEntry)
                continue;
        } else {
            athleteRow = athlete(d.CompetitionID, p.participantId);
            if (athleteRow == nullptr)
                continue;
            teamOfEntry = w.team(athleteRow->teamId);
        }
        const int squadId = teamOfEntry ? teamOfEntry->SquadID : 0;
        // Groups are keyed by (heat, squad) and hold an index into answer, which stays right as
        // answer grows where a reference would not.
        auto [slot, added] = groupOf.emplace(std::pair{p.heatNo, squadId}, answer.size());
        if (added) {
            MissingResultType m;
            m.Discipline = d;
            m.HeatNo = p.heatNo;
            m.ParticipantGroup = ParticipantGroupType{};
            m.ParticipantGroup->FirstMissingAttempt = firstMissing;
            if (squadId != 0) {
                auto known = squads_.find(squadId);
                // Squads are converted once per object and cached only when found; an unknown
                // squad leaves the group without one.
                if (known == squads_.end()) {
                    if (auto row = SquadStore(db_).find(squadId))
                        known = squads_.emplace(squadId, SquadService::toWire(*row, w, db_)).first;
                }
                if (known != squads_.end())
                    m.ParticipantGroup->Squad = known->second;
            }
            answer.push_back(std::move(m));
        }
        ParticipantGroupType& group = *answer[slot->second].ParticipantGroup;
        // The group's first missing attempt is the lowest over its members.
        group.FirstMissingAttempt = std::min(group.FirstMissingAttempt, firstMissing);
        if (athleteRow != nullptr)
            group.Athletes.push_back(w.athlete(*athleteRow));
        // Teams are listed once per group, compared by TeamID.
        if (teamOfEntry &&
            std::none_of(group.Teams.begin(), group.Teams.end(),
                         [&](const TeamType& t) { return t.TeamID == teamOfEntry->TeamID; }))
            group.Teams.push_back(*teamOfEntry);
    }
    return answer;
}

// Per attempt the captured ranks in order; competition ranking leaves exactly as many places
// out after a tie as the tie has extra members, so a rank beyond that is a gap. Ranks held by
// a bib nobody holds still take their place.
checkResultRankingPlausibilityResponse ResultChecks::rankGaps(const DisciplinType& d) {
    const bool team = isTeamDiscipline(d);
    const ResultOwners owners(db_, d.CompetitionID);
    std::map<int, std::vector<ResultRow>> byAttempt;
    for (const ResultRow& r : ResultStore(db_, sessionId_).ofDiscipline(d.DisciplinID)) {
        // Only positive Rank values take part; other value types and rank 0 are ignored.
        if (r.value.Type_ == ResultValueType::Rank && r.value.Rank > 0)
            byAttempt[r.attempt].push_back(r);
    }
    ParticipantWire& w = wire(d.CompetitionID);
    const auto participant = [&](const ResultRow& r) {
        ParticipantRankType p;
        p.Rank = r.value.Rank;
        const int owner = owners.ownerOf(r, team);
        if (team) {
            p.Team = w.team(owner);
        } else if (const AthleteRow* a = athlete(d.CompetitionID, owner)) {
            p.Athlete = w.athlete(*a);
            p.Team = w.team(a->teamId);
        }
        return p;
    };
    checkResultRankingPlausibilityResponse answer;
    for (auto& [attempt, rows] : byAttempt) {
        // Sorted by rank, with ties broken by row id, so the order and the Before/After neighbours
        // do not depend on read order.
        std::stable_sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
            return a.value.Rank != b.value.Rank ? a.value.Rank < b.value.Rank : a.id < b.id;
        });
        int expected = 1;
        const ResultRow* before = nullptr;
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t end = i;
            // [i, end) is the run of rows sharing one rank.
            while (end < rows.size() && rows[end].value.Rank == rows[i].value.Rank)
                ++end;
            // Trace for ranks 1, 2, 2, 5: expected goes 1, then 2, then 4 after the tie of two,
            // and 5 > 4 gives one issue between the last 2 and the 5. Ranks 1, 1, 3 give none.
            if (rows[i].value.Rank > expected) {
                RankingIssueType issue;
                issue.Discipline = d;
                issue.Attempt = attempt;
                issue.MissingRank = MissingRankType{};
                // The first run has no Before, so a first rank above 1 is reported with After
                // only.
                if (before != nullptr)
                    issue.MissingRank->Before = participant(*before);
                issue.MissingRank->After = participant(rows[i]);
                answer.push_back(std::move(issue));
            }
            expected = std::max(expected, rows[i].value.Rank + static_cast<int>(end - i));
            // before points into rows, which is not changed after sorting, so the pointer stays
            // valid for this attempt.
            before = &rows[end - 1];
            i = end;
        }
    }
    return answer;
}

getAthletesWithoutValidSingleResultsResponse ResultChecks::withoutValidResult(
    const std::vector<DisciplinType>& disciplines) {
    struct Seen {
        int competitionId = 0;
        bool valid = false;
        std::map<ResultInfo, std::vector<const DisciplinType*>> invalid;
    };
    std::vector<int> order;
    std::map<int, Seen> seen;
    const auto note = [&](int athleteId, const DisciplinType& d) -> Seen& {
        // The first discipline an athlete is seen in gives his event, and order keeps first-seen
        // order for the answer.
        auto [it, added] = seen.emplace(athleteId, Seen{d.CompetitionID, false, {}});
        if (added)
            order.push_back(athleteId);
        return it->second;
    };
    for (const DisciplinType& d : disciplines) {
        if (isTeamDiscipline(d))
            continue;
        // Participants are noted before results, so one with no results at all is reported with
        // empty InvalidResults.
        for (const ParticipantRow& p : ParticipationStore(db_).list(d.DisciplinID))
            note(p.participantId, d);
        const ResultOwners owners(db_, d.CompetitionID);
        for (const ResultRow& r : ResultStore(db_, sessionId_).ofDiscipline(d.DisciplinID)) {
            const int owner = owners.ownerOf(r, false);
            if (owner == 0)
                continue;
            Seen& s = note(owner, d);
            if (isValid(r.value)) {
                s.valid = true;
                continue;
            }
            // Invalid results are grouped by their Info value, with each discipline listed once.
            // The pointers compared point into disciplines and are copied out before returning.
            std::vector<const DisciplinType*>& in = s.invalid[r.value.Info];
            if (std::find(in.begin(), in.end(), &d) == in.end())
                in.push_back(&d);
        }
    }
    getAthletesWithoutValidSingleResultsResponse answer;
    for (int id : order) {
        const Seen& s = seen.at(id);
        // A single valid result in any discipline clears the athlete, whatever his invalid ones;
        // an athlete that cannot be found is skipped too.
        const AthleteRow* row = s.valid ? nullptr : athlete(s.competitionId, id);
        if (row == nullptr)
            continue;
        AthleteWithoutValidResultType entry;
        entry.Athlete = wire(s.competitionId).athlete(*row);
        for (const auto& [info, in] : s.invalid) {
            InvalidResultsType group;
            group.ResultType = info;
            for (const DisciplinType* d : in)
                group.Disciplines.push_back(*d);
            entry.InvalidResults.push_back(std::move(group));
        }
        answer.push_back(std::move(entry));
    }
    return answer;
}

}  // namespace plj::server
