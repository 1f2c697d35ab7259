/*
 * Finds where a target participant stands. locate walks the heats in list order, numbers each
 * heat's entries from 1 and returns the first entry whose athlete or team matches by id or
 * barcode.
 */
#include "client/results/ResultEntryTarget.h"

namespace plj::client {

namespace {

bool matches(const ResultEntryTarget& t, const ws::VersionedParticipantsType& p) {
    if (p.Athlete) {
        // A zero id or barcode never matches, so an unset field cannot select a participant whose
        // value is 0.
        return (t.athleteId != 0 && p.Athlete->AthleteID == t.athleteId) ||
               (t.barcode != 0 && p.Athlete->Barcode == t.barcode);
    }
    // A team entry needs both the wrapper and its team; an entry with neither an athlete nor a
    // team never matches.
    if (p.Team && p.Team->Team) {
        const ws::TeamType& team = *p.Team->Team;
        return (t.teamId != 0 && team.TeamID == t.teamId) ||
               (t.barcode != 0 && team.Barcode == t.barcode);
    }
    return false;
}

}  // namespace

std::optional<ResultEntryTarget::Place> ResultEntryTarget::locate(
    const ws::getDisciplinParticipantsResponse& list) const {
    if (!isSet())
        return std::nullopt;
    for (const ws::HeatParticipantsType& heat : list.HeatList) {
        int position = 0;
        for (const ws::VersionedParticipantsType& p : heat.VersionedParticipants) {
            ++position;
            // The first match wins: if barcode 42 fits an athlete in heat 1 and a team in heat 2,
            // heat 1 is returned.
            if (matches(*this, p))
                return Place{heat.HeatNo, position};
        }
    }
    return std::nullopt;
}

}  // namespace plj::client
