#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/types/EnumTypes.h"

namespace plj::server {

class Database;

struct AthleteRow {
    int id = 0;
    int competitionId = 0;
    QString givenName;
    QString surName;
    plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified;
    int yearOfBirth = 0;    // 0 = unknown
    int customBarcode = 0;  // blank barcode number, 0 = none
    int teamId = 0;         // 0 = none
    int clubId = 0;         // 0 = none
    int barcode = 0;
    std::vector<int> bibs;  // in their order
};

// The athletes of the events with their bibs. A bib names at most one athlete of an event.
class AthleteStore {
public:
    explicit AthleteStore(Database& db) : db_(db) {}

    // By surname, given name (letter case ignored), then id.
    std::vector<AthleteRow> all(int competitionId);
    std::optional<AthleteRow> find(int id);
    std::optional<AthleteRow> findByBarcode(int competitionId, int barcode);
    std::optional<AthleteRow> findByCustomBarcode(int competitionId, int customBarcode);
    // The athlete of the event who holds the bib; 0 for none.
    int holderOfBib(int competitionId, int bib);
    // The athletes of a team, in id order.
    std::vector<AthleteRow> members(int teamId);
    // The highest blank barcode number held by an athlete of the event (0 for none).
    int highestCustomBarcode(int competitionId);

    // Creates the athlete (without bibs) with a new id and barcode number; id, competitionId,
    // barcode and bibs of the row are ignored. Returns the new id.
    int insert(int competitionId, const AthleteRow& data);
    // Stores names, gender, year, blank barcode, team and club of the row.
    void update(const AthleteRow& row);
    // Replaces the athlete's bibs. The bibs must not be held by another athlete.
    void setBibs(int athleteId, int competitionId, const std::vector<int>& bibs);
    // Takes the bibs away from whoever holds them in the event.
    void releaseBibs(int competitionId, const std::vector<int>& bibs);
    void swapNames(int athleteId);
    // Removes the athlete with its bibs.
    void remove(int athleteId);

private:
    template <class... T>
    std::vector<AthleteRow> select(const char* where, const T&... values);
    void loadBibs(std::vector<AthleteRow>& rows);

    Database& db_;
};

}  // namespace plj::server
