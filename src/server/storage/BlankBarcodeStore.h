#pragma once

#include <optional>

namespace plj::server {

class Database;

// The blank athlete barcodes of an event (printed for late registrations). Ranges are handed
// out one after the other and never twice: the counter only grows, and it never falls below a
// number an athlete already holds (an event imported from an older export).
class BlankBarcodeStore {
public:
    explicit BlankBarcodeStore(Database& db) : db_(db) {}

    struct Range {
        int first = 0;
        int last = 0;
    };

    // Reserves count numbers (count >= 1); none when the range would pass the largest int.
    std::optional<Range> allocate(int competitionId, int count);
    // The highest number handed out so far (0 for none).
    int lastIssued(int competitionId);

private:
    Database& db_;
};

}  // namespace plj::server
