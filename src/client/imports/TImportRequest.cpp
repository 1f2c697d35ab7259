/*
 * Builds the lists of an import request by looking entries up by name: each add method returns the
 * index of an existing entry or appends a new one. Repeated names across rows therefore share one
 * entry. Every lookup is a linear scan.
 */
#include "client/imports/TImportRequest.h"

namespace plj::client {

namespace {

// Shared by age classes and clubs, whose info types both carry a Name. An empty name gives -1
// without touching the list.
template <class List>
int indexByName(List& list, const QString& name) {
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].Name == name)
            return i;
    }
    // A default entry is added and then named. Its index is the new last one, for example 2 in a
    // list that held two entries.
    list.emplaceBack();
    list.back().Name = name;
    return int(list.size()) - 1;
}

}  // namespace

int TImportRequest::addAgeClass(const QString& name) {
    // An empty name must not stand for the first age class: a team would land in it.
    return indexByName(ageClasses_, name);
}

int TImportRequest::addClub(const QString& name) {
    return indexByName(clubs_, name);
}

int TImportRequest::addTeam(const QString& name, int ageClassIndex) {
    if (name.isEmpty())
        return -1;
    // A match needs both the name and the age class index, so team "A" in age classes 0 and 1
    // makes two entries.
    for (int i = 0; i < teams_.size(); ++i) {
        if (teams_[i].info.Name == name && teams_[i].ageClassIndex == ageClassIndex)
            return i;
    }
    Team team;
    team.info.Name = name;
    team.ageClassIndex = ageClassIndex;
    teams_.append(team);
    return int(teams_.size()) - 1;
}

int TImportRequest::addAthlete(const QString& givenName, const QString& surName,
                               plj::ws::GenderType gender, int yearOfBirth, int bib, int teamIndex,
                               int clubIndex) {
    Athlete athlete;
    plj::ws::AthleteNameType name;
    name.givenName = givenName;
    name.surName = surName;
    athlete.info.Name = name;
    athlete.info.Gender = gender;
    athlete.info.YearOfBirth = yearOfBirth;
    if (bib > 0)
        athlete.info.Bib = {bib};
    athlete.teamIndex = teamIndex;
    athlete.clubIndex = clubIndex;
    athletes_.append(athlete);
    return int(athletes_.size()) - 1;
}

}  // namespace plj::client
