#pragma once

#include "server/storage/AthleteStore.h"

namespace plj::server {

class CallContext;

// The force flags a change of an athlete may carry.
struct AthleteChangeFlags {
    bool allowReassignBibs = false;           // 40: a bib of another athlete moves over
    bool forceRemoveBibs = false;             // 41: results of dropped bibs are deleted
    bool forceRemoveAssignedResults = false;  // 45: results in disciplines left are deleted
    bool forceAmbiguousBibs = false;          // 178
    bool forceAmbiguousBibTeam = false;       // 179

    static AthleteChangeFlags all() { return {true, true, true, true, true}; }
};

// Creates or changes one athlete with everything that follows from it: bibs taken from other
// athletes (their results by bib go with them), results of dropped bibs, the disciplines the
// athlete leaves when moving to a team of another age class (single disciplines of another age
// class), and the checks for results that would become ambiguous. Every condition is checked
// before anything changes; the first one whose flag is not set raises its fault, in the order
// 40, 41, 45, 178, 179.
class AthleteChange {
public:
    AthleteChange(CallContext& ctx, int competitionId) : ctx_(ctx), competitionId_(competitionId) {}

    // before.id 0 creates the athlete. after holds the wanted state (checked input: trimmed
    // names, valid year, positive bibs without repeats). Returns the athlete's id.
    int apply(const AthleteRow& before, const AthleteRow& after, const AthleteChangeFlags& flags);

private:
    CallContext& ctx_;
    int competitionId_;
};

}  // namespace plj::server
