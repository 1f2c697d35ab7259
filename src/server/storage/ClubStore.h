#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace plj::server {

class Database;

struct ClubRow {
    int id = 0;
    int competitionId = 0;
    QString name;
    QString comment;
    QString billingAddress;
};

// The clubs (schools) of the events.
class ClubStore {
public:
    explicit ClubStore(Database& db) : db_(db) {}

    // By name (letter case ignored), then id.
    std::vector<ClubRow> all(int competitionId);
    std::optional<ClubRow> find(int id);
    // Creates the club with a new id; id and competitionId of the row are ignored.
    ClubRow insert(int competitionId, const ClubRow& data);
    // Name, comment and billing address of the club.
    void update(const ClubRow& row);
    // Removes the club; its teams and athletes stay without a club.
    void remove(int clubId);

private:
    Database& db_;
};

}  // namespace plj::server
