// The zip reader of the participant import: an uploaded archive is untrusted bytes. It gives
// the table member, never larger than the limit, or a reason to show; never a crash, a read
// outside the input, or an allocation the directory's sizes alone ask for.
#include <cstdint>
#include <cstdlib>

#include "server/services/ParticipantArchive.h"

using plj::server::ParticipantArchive;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView zip(reinterpret_cast<const char*>(data), qsizetype(size));
    QString reason;
    const std::optional<QByteArray> table = ParticipantArchive::table(zip, reason);
    if (table ? table->size() > ParticipantArchive::kMaxTableBytes : reason.isEmpty())
        std::abort();
    return 0;
}
