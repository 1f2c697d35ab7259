#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct PlaceRow {
    int id = 0;
    int competitionId = 0;
    QString name;
    QString comment;
};

// A discipline held at a place; its id is what the schedule refers to.
struct PairingRow {
    int id = 0;
    int placeId = 0;
    int disciplineId = 0;
};

// The discipline places of the events and their pairings with disciplines. A pairing is an
// object owned by its place, so removing the place removes its pairings (and their schedule
// items) by cascade.
class PlaceStore {
public:
    explicit PlaceStore(Database& db) : db_(db) {}

    // In id (creation) order.
    std::vector<PlaceRow> all(int competitionId);
    std::optional<PlaceRow> find(int id);
    PlaceRow insert(int competitionId, const QString& name, const QString& comment);
    void update(const PlaceRow& row);
    void remove(int placeId);

    // Pairings in id order.
    std::vector<PairingRow> pairingsOfPlace(int placeId);
    std::vector<PairingRow> pairingsOfDiscipline(int disciplineId);
    std::vector<PairingRow> pairingsOfCompetition(int competitionId);
    std::optional<PairingRow> findPairing(int id);
    PairingRow addPairing(int placeId, int disciplineId);
    void removePairing(int pairingId);

private:
    std::vector<PairingRow> pairings(const char* where, int value);

    Database& db_;
};

}  // namespace plj::server
