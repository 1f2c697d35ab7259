/*
 * Reserves runs of consecutive blank athlete barcode numbers per event. The high mark is kept in
 * barcode_counter under its own kind, apart from the sequences BarcodeStore hands out.
 */
#include "server/storage/BlankBarcodeStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "server/storage/AthleteStore.h"
#include "server/storage/Database.h"

namespace plj::server {
namespace {

constexpr const char* kKind = "blank_athlete";

}  // namespace

int BlankBarcodeStore::lastIssued(int competitionId) {
    Statement s =
        db_.prepare("SELECT last FROM barcode_counter WHERE competition_id = ? AND kind = ?");
    s.bindAll(competitionId, kKind);
    return s.step() ? s.columnInt(0) : 0;
}

std::optional<BlankBarcodeStore::Range> BlankBarcodeStore::allocate(int competitionId, int count) {
    // Starting above both the stored counter and the highest number an athlete holds keeps a new
    // range clear of imported numbers: counter 10, an athlete holding 14 and count 5 give 15..19.
    const int before =
        std::max(lastIssued(competitionId), AthleteStore(db_).highestCustomBarcode(competitionId));
    // The sum is taken in 64 bits, so before + count cannot overflow int before it is compared.
    if (count < 1 || std::int64_t(before) + count > std::numeric_limits<int>::max())
        return std::nullopt;
    const Range range{before + 1, before + count};
    // excluded.last sets the counter to the range's end instead of adding to it.
    db_.prepare(
           "INSERT INTO barcode_counter(competition_id, kind, last) VALUES (?, ?, ?) "
           "ON CONFLICT(competition_id, kind) DO UPDATE SET last = excluded.last")
        .bindAll(competitionId, kKind, range.last)
        .run();
    return range;
}

}  // namespace plj::server
