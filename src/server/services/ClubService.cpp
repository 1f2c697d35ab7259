/*
 * Registers the club calls. fromInfo turns request data into a checked ClubRow for create and
 * change. Removal first checks the teams a club pays for and the club's athletes. billing adds up
 * what each club of the event owes. It walks clubs, then teams, then athletes; the team pass
 * records each team's paying club so the athlete pass can skip members that a paying team already
 * covers.
 */
#include "server/services/ClubService.h"

#include <map>

#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "server/services/Lookup.h"
#include "server/services/ParticipantLookup.h"
#include "server/services/ParticipantWire.h"
#include "server/services/ServiceHost.h"
#include "server/services/SquadFaults.h"

namespace plj::server {

using namespace plj::ws;

namespace {

ClubRow fromInfo(const std::optional<ClubInfoDataType>& info) {
    ClubRow row;
    if (info) {
        // Only the name is trimmed; comment and billing address are stored as given.
        row.name = info->Name.trimmed();
        row.comment = info->Comment;
        row.billingAddress = info->BillingAddress;
    }
    if (row.name.isEmpty())
        FaultCatalog::raise(FaultCatalog::EmptyName);
    return row;
}

// What each club pays: for every team it pays for, the team's start fee (of its age class) and
// the start fee per athlete for each member; for its athletes that no paying team covers (no
// team, or a team without a paying club), the start fee per athlete. Every club of the event
// is listed, also with nothing to pay.
getClubBillingResponse billing(Database& db, int competitionId) {
    const double perAthlete = Lookup(db).competition(competitionId).billingPrice;
    ParticipantWire wire(db, competitionId);
    std::map<int, ClubBillingInfoType> byClub;
    // The map sorts by id, so this list keeps the store's order of clubs for the response.
    std::vector<int> order;
    for (const ClubRow& club : ClubStore(db).all(competitionId)) {
        ClubBillingInfoType info;
        info.Club = ParticipantWire::club(club);
        info.AthletesWithoutTeam = TeamlessAthleteBilling{};
        byClub.emplace(club.id, std::move(info));
        order.push_back(club.id);
    }
    std::map<int, int> payingClubOfTeam;
    for (const TeamRow& team : TeamStore(db).all(competitionId)) {
        // Recorded for every team, also when its paying club is 0 or not among the event's clubs.
        payingClubOfTeam[team.id] = team.billingClubId;
        auto club = byClub.find(team.billingClubId);
        if (club == byClub.end())
            continue;
        BillingTeam bill;
        bill.Team = wire.team(team);
        bill.NoOfBilledParticipants = bill.Team->NoOfAthletes;
        const double perTeam = bill.Team->AgeClass ? bill.Team->AgeClass->BillingPricePerTeam : 0;
        // Example: team fee 50, fee per athlete 10 and 4 members give 50 + 10 × 4 = 90.
        bill.TeamPrincing = perTeam + perAthlete * bill.NoOfBilledParticipants;
        club->second.TotalAmount += bill.TeamPrincing;
        club->second.Teams.push_back(std::move(bill));
    }
    for (const AthleteRow& athlete : AthleteStore(db).all(competitionId)) {
        // A team with any non-zero paying club keeps its members off their own club's bill. An
        // athlete whose team id is not among the event's teams reads 0 here and is billed like a
        // teamless one.
        if (athlete.teamId != 0 && payingClubOfTeam[athlete.teamId] != 0)
            continue;
        // Athletes without a club of the event are billed to nobody.
        auto club = byClub.find(athlete.clubId);
        if (club == byClub.end())
            continue;
        club->second.AthletesWithoutTeam->NoOfAthletes += 1;
        club->second.AthletesWithoutTeam->Pricing += perAthlete;
        club->second.TotalAmount += perAthlete;
    }
    getClubBillingResponse out;
    for (int id : order)
        out.push_back(std::move(byClub.at(id)));
    return out;
}

}  // namespace

void ClubService::install(ServiceHost& host) {
    host.write<das::addClub>(
        [](CallContext& ctx, int competitionId, const std::optional<ClubInfoDataType>& info) {
            Lookup(ctx.db()).competition(competitionId);
            return addClubResponse{
                ParticipantWire::club(ClubStore(ctx.db()).insert(competitionId, fromInfo(info)))};
        });
    host.write<das::modifyClub>(
        [](CallContext& ctx, int clubId, const std::optional<ClubInfoDataType>& info) {
            // The club is looked up first, so an unknown id raises before the info is checked.
            const ClubRow old = ParticipantLookup(ctx.db()).club(clubId);
            // Every field is rebuilt from info: a null info raises the empty-name fault, and a
            // comment or address left out is cleared.
            ClubRow row = fromInfo(info);
            row.id = old.id;
            row.competitionId = old.competitionId;
            ClubStore(ctx.db()).update(row);
        });
    // Teams it pays for (117) and athletes of it (118) stay behind without a club when forced.
    host.write<cms::removeClub>(
        [](CallContext& ctx, int clubId, bool forceRemoveAthlete, bool forceRemoveBilling) {
            Database& db = ctx.db();
            const ClubRow club = ParticipantLookup(db).club(clubId);
            bool paysForTeams = false;
            // Both checks run before the removal, so a raised fault leaves the club in place.
            for (const TeamRow& team : TeamStore(db).all(club.competitionId))
                paysForTeams = paysForTeams || team.billingClubId == club.id;
            if (paysForTeams && !forceRemoveBilling)
                FaultCatalog::raise(SquadFaults::ClubBillsTeams);
            bool hasAthletes = false;
            for (const AthleteRow& athlete : AthleteStore(db).all(club.competitionId))
                hasAthletes = hasAthletes || athlete.clubId == club.id;
            if (hasAthletes && !forceRemoveAthlete)
                FaultCatalog::raise(SquadFaults::ClubHasAthletes);
            ClubStore(db).remove(club.id);
        });
    host.read<drs::getClubs>([](CallContext& ctx, int competitionId) {
        Lookup(ctx.db()).competition(competitionId);
        getClubsResponse list;
        for (const ClubRow& row : ClubStore(ctx.db()).all(competitionId))
            list.push_back(ParticipantWire::club(row));
        return list;
    });
    host.read<drs::getClubBilling>(
        [](CallContext& ctx, int competitionId) { return billing(ctx.db(), competitionId); });
}

}  // namespace plj::server
