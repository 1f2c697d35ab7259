#pragma once

#include <QList>
#include <QString>

#include "client/backend/TCommRequest.h"
#include "protocol/types/AllTypes.h"

namespace plj::client {

// Participants to create in the current event, as a CSV file or a portal export yields them:
// age classes, teams, athletes and clubs, each list free of duplicates. Teams and athletes
// refer to the other lists by index (−1: none) until the processing resolves them to ids.
class TImportRequest : public TCommRequest {
public:
    struct Team {
        plj::ws::TeamInfoDataType info;
        int ageClassIndex = -1;
    };
    struct Athlete {
        plj::ws::AthleteInfoDataType info;
        int teamIndex = -1;
        int clubIndex = -1;
    };

    // The index of the age class of that name (exact, case-sensitive), appended when new;
    // −1 for an empty name.
    int addAgeClass(const QString& name);
    // As addAgeClass, for clubs.
    int addClub(const QString& name);
    // The team of that name in that age class, appended when new; −1 for an empty name.
    // Equal names in different age classes are different teams.
    int addTeam(const QString& name, int ageClassIndex);
    // Always appended; a bib of 0 or less means none.
    int addAthlete(const QString& givenName, const QString& surName, plj::ws::GenderType gender,
                   int yearOfBirth, int bib, int teamIndex, int clubIndex);

    const QList<plj::ws::AgeClassInfoType>& ageClasses() const { return ageClasses_; }
    const QList<Team>& teams() const { return teams_; }
    const QList<Athlete>& athletes() const { return athletes_; }
    const QList<plj::ws::ClubInfoDataType>& clubs() const { return clubs_; }

private:
    QList<plj::ws::AgeClassInfoType> ageClasses_;
    QList<Team> teams_;
    QList<Athlete> athletes_;
    QList<plj::ws::ClubInfoDataType> clubs_;
};

}  // namespace plj::client
