/*
 * Hands out the next number of an event's per-kind barcode sequence, using one upsert on
 * barcode_counter that both advances and reads the counter.
 */
#include "server/storage/BarcodeStore.h"

#include "server/storage/Database.h"

namespace plj::server {

int BarcodeStore::next(int competitionId, const char* kind) {
    // The first call for a kind inserts 1; each later call adds one to last and RETURNING yields
    // the new value, so after 1 and 2 the next call gives 3.
    Statement s = db_.prepare(
        "INSERT INTO barcode_counter(competition_id, kind, last) VALUES (?, ?, 1) "
        "ON CONFLICT(competition_id, kind) DO UPDATE SET last = barcode_counter.last + 1 RETURNING "
        "last");
    s.bindAll(competitionId, kind);
    s.step();
    const int number = s.columnInt(0);
    s.reset();
    return number;
}

}  // namespace plj::server
