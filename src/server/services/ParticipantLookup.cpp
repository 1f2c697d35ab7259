/*
 * Fetches an athlete, team or club row by id for a service call and turns a missing row into the
 * matching fault carrying the id. The forms that take a competition reuse the plain lookup and
 * then raise the same fault for a row of another event, so callers cannot tell the two cases
 * apart.
 */
#include "server/services/ParticipantLookup.h"

#include "server/services/FaultCatalog.h"

namespace plj::server {
namespace {

[[noreturn]] void missing(int fault, int id) {
    FaultCatalog::raise(fault, {QString::number(id)});
}

}  // namespace

AthleteRow ParticipantLookup::athlete(int id) {
    auto row = AthleteStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::AthleteMissing, id);
    return *row;
}

TeamRow ParticipantLookup::team(int id) {
    auto row = TeamStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::TeamMissing, id);
    return *row;
}

ClubRow ParticipantLookup::club(int id) {
    auto row = ClubStore(db_).find(id);
    if (!row)
        missing(FaultCatalog::ClubMissing, id);
    return *row;
}

TeamRow ParticipantLookup::team(int competitionId, int id) {
    TeamRow row = team(id);
    if (row.competitionId != competitionId)
        missing(FaultCatalog::TeamMissing, id);
    return row;
}

ClubRow ParticipantLookup::club(int competitionId, int id) {
    ClubRow row = club(id);
    if (row.competitionId != competitionId)
        missing(FaultCatalog::ClubMissing, id);
    return row;
}

}  // namespace plj::server
