/*
 * Reads a participant CSV through ParticipantCsv and fills a TImportRequest with its age classes,
 * clubs, teams and athletes, which are linked by the indices the request's add calls return.
 */
#include "client/imports/CsvParticipantRows.h"

#include "core/ParticipantCsv.h"

namespace plj::client {

namespace {

// Any gender other than Male or Female maps to NotSpecified.
plj::ws::GenderType genderOf(ParticipantCsv::Gender gender) {
    switch (gender) {
        case ParticipantCsv::Gender::Male:
            return plj::ws::GenderType::MALE;
        case ParticipantCsv::Gender::Female:
            return plj::ws::GenderType::FEMALE;
        default:
            return plj::ws::GenderType::NotSpecified;
    }
}

}  // namespace

CsvParticipantRows::Result CsvParticipantRows::collect(QByteArrayView file) {
    Result result;
    const ParticipantCsv::Result read = ParticipantCsv::read(file);
    // On a reader error the request stays null and both counts stay 0.
    if (!read.error.isEmpty()) {
        result.error = read.error;
        return result;
    }
    result.request = std::make_unique<TImportRequest>();
    result.valid = int(read.participants.size());
    result.faulty = read.faulty;
    TImportRequest& request = *result.request;
    for (const ParticipantCsv::Participant& p : read.participants) {
        // Each participant registers its age class, club and team first; the team is tied to the
        // age class index, and the athlete to the team and club indices, which ImportCommands
        // later turns into server ids.
        const int ageClassIndex = request.addAgeClass(p.ageClass);
        const int clubIndex = request.addClub(p.club);
        const int teamIndex = request.addTeam(p.team, ageClassIndex);
        request.addAthlete(p.givenName, p.surName, genderOf(p.gender), p.yearOfBirth, 0, teamIndex,
                           clubIndex);
    }
    return result;
}

}  // namespace plj::client
