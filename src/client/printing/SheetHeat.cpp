/*
 * Turns one heat of the server's participant list into the flat form the sheets print. Each
 * participant becomes a position, bib numbers, display names, a team name and a barcode, for a
 * team or for a single athlete.
 */
#include "client/printing/SheetHeat.h"

namespace plj::client {
namespace {

// Gives the surname alone when there is no given name, and an empty string when the athlete has no
// name record.
QString athleteName(const ws::AthleteType& athlete) {
    if (!athlete.Name)
        return {};
    if (athlete.Name->givenName.isEmpty())
        return athlete.Name->surName;
    return athlete.Name->surName + QStringLiteral(", ") + athlete.Name->givenName;
}

void addBibs(QList<int>& bibs, const ws::AthleteType& athlete) {
    for (const int bib : athlete.Bib) {
        // Bibs of 0 or below are dropped.
        if (bib > 0)
            bibs.append(bib);
    }
}

}  // namespace

SheetHeat SheetHeat::fromProtocol(const ws::HeatParticipantsType& heat) {
    SheetHeat result;
    result.heatNo = heat.HeatNo;
    int position = 0;
    for (const ws::VersionedParticipantsType& participant : heat.VersionedParticipants) {
        // The position is counted before the empty check, so a skipped participant still uses up
        // its number. Example: the third listed stays position 3 even when the second is empty.
        ++position;
        SheetHeatEntry entry;
        entry.position = position;
        // A team needs its inner Team record. A wrapper without one falls through to the athlete
        // branch, and is skipped if there is no athlete either.
        if (participant.Team && participant.Team->Team) {
            const ws::TeamWithAthletesType& team = *participant.Team;
            entry.teamName = team.Team->Name;
            entry.barcode = team.Team->Barcode;
            // Each member adds its bibs and one name, so names holds one entry per member,
            // possibly empty.
            for (const ws::AthleteType& member : team.Athletes) {
                addBibs(entry.bibs, member);
                entry.names.append(athleteName(member));
            }
        } else if (participant.Athlete) {
            const ws::AthleteType& athlete = *participant.Athlete;
            addBibs(entry.bibs, athlete);
            entry.names.append(athleteName(athlete));
            if (athlete.Team)
                entry.teamName = athlete.Team->Name;
            entry.barcode = athlete.Barcode;
        } else {
            continue;
        }
        result.entries.append(entry);
    }
    return result;
}

}  // namespace plj::client
