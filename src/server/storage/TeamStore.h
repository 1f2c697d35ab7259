#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct TeamRow {
    int id = 0;
    int competitionId = 0;
    QString name;
    int ageClassId = 0;     // 0 = none
    int billingClubId = 0;  // 0 = none
    int barcode = 0;
};

// The teams of the events. Their barcode numbers come from the sequence they share with the
// athletes.
class TeamStore {
public:
    explicit TeamStore(Database& db) : db_(db) {}

    // By name (letter case ignored), then id.
    std::vector<TeamRow> all(int competitionId);
    std::optional<TeamRow> find(int id);
    std::optional<TeamRow> findByBarcode(int competitionId, int barcode);
    // Creates the team with a new id and barcode number; id, competitionId and barcode of the
    // row are ignored.
    TeamRow insert(int competitionId, const TeamRow& data);
    // Name, age class and billing club of the team.
    void update(const TeamRow& row);
    // Removes the team; its athletes stay without a team.
    void remove(int teamId);
    // The number of athletes of each team of the event (teams without athletes are missing).
    std::map<int, int> memberCounts(int competitionId);

private:
    template <class... T>
    std::vector<TeamRow> select(const char* where, const T&... values);

    Database& db_;
};

}  // namespace plj::server
