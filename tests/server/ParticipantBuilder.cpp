/*
 * Wraps the client's das, cms, dss and drs service calls so a test can create athletes, teams,
 * clubs and bib disciplines in one event, enter participants into heats, post distance results and
 * read lists back as plain ids or Entry values. Each call goes through client(), and event() where
 * an event is needed; both come from the EventBuilder given at construction. The creating calls
 * dereference the object in the service response and return it by value. The reading calls flatten
 * the nested responses into vectors in the order the server answers.
 */
#include "ParticipantBuilder.h"

#include "protocol/PljFault.h"
#include "protocol/SoapError.h"

using namespace plj::ws;

// Only builds the value and sends nothing; a caller without a year or custom barcode gets 0 for
// both from the header's defaults.
AthleteInfoDataType ParticipantBuilder::info(const QString& givenName, const QString& surName,
                                             const std::vector<int>& bibs, GenderType gender,
                                             int year, int customBarcode) {
    AthleteInfoDataType i;
    i.Bib = bibs;
    i.Name = AthleteNameType{givenName, surName};
    i.Gender = gender;
    i.YearOfBirth = year;
    i.CustomBarcode = customBarcode;
    return i;
}

// Calls info() without year or custom barcode, so an athlete made here always has 0 for both;
// teamId and clubId are passed on unchanged, 0 included.
AthleteType ParticipantBuilder::athlete(const QString& givenName, const QString& surName,
                                        const std::vector<int>& bibs, int teamId, GenderType gender,
                                        int clubId) {
    return *client()
                .das()
                .addAthlete(info(givenName, surName, bibs, gender), teamId, event(), false, clubId)
                .Athlete;
}

TeamType ParticipantBuilder::team(const QString& name, int ageClassId, int billingClubId) {
    return *client().das().addTeam(TeamInfoDataType{name}, ageClassId, billingClubId).Team;
}

ClubType ParticipantBuilder::club(const QString& name, const QString& comment) {
    ClubInfoDataType i;
    i.Name = name;
    i.Comment = comment;
    return *client().das().addClub(event(), i).Club;
}

// Results of this discipline are assigned by bib; team and attempts go into the result table type,
// with an empty string as its third field.
DisciplinType ParticipantBuilder::bibDiscipline(const QString& name, int ageClassId, bool team,
                                                int attempts) {
    DisciplinInfoType i;
    i.Name = name;
    i.ResultAssignment = ResultAssignmentType::byBib;
    i.ResultTableType = ResultTableType{team, attempts, QString()};
    i.AgeClassID = ageClassId;
    return *client().cms().createDisciplin(i, event()).Disciplin;
}

ResultType ParticipantBuilder::distance(double metres) {
    ResultType r;
    r.Type_ = ResultValueType::Distance;
    r.DistanceInMeter = metres;
    return r;
}

// Passes no athlete or team id, only the bib, so the server has to find the bib's holder;
// removeAmbiguous is forwarded unchanged.
setResultResponse ParticipantBuilder::byBib(int disciplineId, int bib, double metres, int attempt,
                                            bool removeAmbiguous) {
    return client().das().setResult(disciplineId, bib, removeAmbiguous, std::nullopt, 0, 0,
                                    distance(metres), attempt);
}

// Passes bib 0 and names the athlete directly; byTeam below is the same call with the team id one
// position later.
setResultResponse ParticipantBuilder::byAthlete(int disciplineId, int athleteId, double metres,
                                                int attempt) {
    return client().das().setResult(disciplineId, 0, std::nullopt, athleteId, 0, distance(metres),
                                    attempt);
}

setResultResponse ParticipantBuilder::byTeam(int disciplineId, int teamId, double metres,
                                             int attempt) {
    return client().das().setResult(disciplineId, 0, std::nullopt, 0, teamId, distance(metres),
                                    attempt);
}

// participantId can be an athlete id or a team id, as the exchange test enters a relay team this
// way; the last argument is always false.
void ParticipantBuilder::enter(int disciplineId, int participantId, int heat) {
    client().dss().assignAthleteToHeat(participantId, disciplineId, heat, false);
}

void ParticipantBuilder::modify(int athleteId, const std::optional<AthleteInfoDataType>& info,
                                int flags, int teamId, bool removeTeam, int clubId,
                                bool removeClub) {
    // Each bit becomes one boolean argument in the order modifyAthlete takes them (1, 2, 16, 32,
    // 8), not in ascending order; flags 9 sets the first and the fifth and clears the rest.
    client().das().modifyAthlete(athleteId, info, removeTeam, teamId, (flags & 1) != 0,
                                 (flags & 2) != 0, (flags & 16) != 0, (flags & 32) != 0,
                                 (flags & 8) != 0, removeClub, clubId);
}

std::vector<ParticipantBuilder::Entry> ParticipantBuilder::results(int disciplineId) {
    std::vector<Entry> out;
    for (const AssignedResultType& r : client().drs().getResultTable(disciplineId).Results) {
        // A result that carries any team id counts for its first team, otherwise for its athlete;
        // a relay result with TeamId {12} gives owner 12.
        const int owner = r.TeamId.empty() ? r.AthleteId : r.TeamId.front();
        out.push_back({owner, r.Attempt, r.DistanceInMeter});
    }
    return out;
}

std::vector<int> ParticipantBuilder::participants(int disciplineId) {
    std::vector<int> out;
    for (const HeatParticipantsType& heat :
         client().drs().getDisciplinParticipants(disciplineId, 0).HeatList) {
        // The team id is read only when Athlete is unset; heats are walked in answer order, so
        // heat 1's ids come before heat 2's.
        for (const VersionedParticipantsType& p : heat.VersionedParticipants)
            out.push_back(p.Athlete ? p.Athlete->AthleteID : p.Team->Team->TeamID);
    }
    return out;
}

std::vector<int> ParticipantBuilder::athleteIds(int ageClassId, int teamId, int disciplineId) {
    std::vector<int> out;
    // Filters the builder's event by age class, team and discipline; in the exchange test all
    // three at 0 return every athlete of the event.
    for (const AthleteType& a : client().drs().getAthletes(
             event(), ageClassId, teamId, 0, std::nullopt, std::nullopt, disciplineId))
        out.push_back(a.AthleteID);
    return out;
}

AthleteType ParticipantBuilder::find(int athleteId) {
    // Looks up by athlete id alone, with the other three keys passed as 0; the exchange test uses
    // the same call with a custom barcode or barcode instead.
    return *client().drs().getAthleteInfo(athleteId, 0, 0, 0).Athlete;
}
