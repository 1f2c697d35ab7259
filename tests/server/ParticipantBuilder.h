#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "EventBuilder.h"

// Participants of one event built through the services, the way the athlete, team and club
// windows do, and results entered the way result entry does.
class ParticipantBuilder {
public:
    explicit ParticipantBuilder(EventBuilder& event) : event_(event) {}

    static plj::ws::AthleteInfoDataType info(
        const QString& givenName, const QString& surName, const std::vector<int>& bibs = {},
        plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified, int year = 0,
        int customBarcode = 0);

    plj::ws::AthleteType athlete(const QString& givenName, const QString& surName,
                                 const std::vector<int>& bibs = {}, int teamId = 0,
                                 plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified,
                                 int clubId = 0);
    plj::ws::TeamType team(const QString& name, int ageClassId, int billingClubId = 0);
    plj::ws::ClubType club(const QString& name, const QString& comment = {});
    // A discipline that takes its results by bib.
    plj::ws::DisciplinType bibDiscipline(const QString& name, int ageClassId = 0, bool team = false,
                                         int attempts = 3);

    static plj::ws::ResultType distance(double metres);
    // A result by bib, the way result entry sends it (removeAmbiguousResults true).
    plj::ws::setResultResponse byBib(int disciplineId, int bib, double metres, int attempt = 1,
                                     bool removeAmbiguous = true);
    plj::ws::setResultResponse byAthlete(int disciplineId, int athleteId, double metres,
                                         int attempt = 1);
    plj::ws::setResultResponse byTeam(int disciplineId, int teamId, double metres, int attempt = 1);
    void enter(int disciplineId, int participantId, int heat = 1);

    // modifyAthlete with the force bits of the athlete window (1 reassign bibs, 2 remove bibs,
    // 8 remove assigned results, 16 ambiguous bibs, 32 ambiguous bib and team).
    void modify(int athleteId, const std::optional<plj::ws::AthleteInfoDataType>& info, int flags,
                int teamId = 0, bool removeTeam = false, int clubId = 0, bool removeClub = false);

    // The results of a discipline as (athlete or team, attempt, metres), in id order.
    struct Entry {
        int owner = 0;
        int attempt = 0;
        double metres = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> results(int disciplineId);
    // The participants of a discipline's list in heat order.
    std::vector<int> participants(int disciplineId);
    std::vector<int> athleteIds(int ageClassId = 0, int teamId = 0, int disciplineId = 0);
    plj::ws::AthleteType find(int athleteId);

    TestClient& client() { return event_.client(); }
    int event() const { return event_.event(); }

private:
    EventBuilder& event_;
};
