// The participant file reader: any bytes give either rows or a message (never both), and rows
// written back with every cell quoted read again as the same rows.
#include <cstdint>
#include <cstdlib>

#include "core/CsvEncoding.h"
#include "core/CsvReader.h"
#include "core/ParticipantCsv.h"

namespace {

// Cells are separated by semicolons and wrapped in double quotes, with inner quotes doubled, and
// each row ends in CRLF: the row {a"b, c} becomes "a""b";"c" followed by CRLF.
QByteArray quoted(const QList<plj::CsvReader::Row>& rows) {
    QByteArray out;
    for (const plj::CsvReader::Row& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += ';';
            QByteArray cell = row.at(i);
            cell.replace("\"", "\"\"");
            out += '"' + cell + '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const plj::CsvReader::Result result = plj::CsvReader::read(bytes);
    // Abort on an error reported together with rows.
    if (!result.ok() && !result.rows.isEmpty())
        std::abort();
    if (result.ok()) {
        // The quoted form must read back without error as exactly the same rows.
        const plj::CsvReader::Result again = plj::CsvReader::read(quoted(result.rows));
        if (!again.ok() || again.rows != result.rows)
            std::abort();
        // Decoding is checked only for not crashing; its result is dropped.
        const plj::CsvEncoding::Kind kind = plj::CsvEncoding::detect(bytes);
        for (const plj::CsvReader::Row& row : result.rows) {
            for (const QByteArray& cell : row)
                plj::CsvEncoding::decode(cell, kind);
        }
    }
    // The participant reader runs on the raw bytes whether or not the plain reader accepted them.
    const plj::ParticipantCsv::Result participants = plj::ParticipantCsv::read(bytes);
    if (!participants.error.isEmpty() && !participants.participants.isEmpty())
        std::abort();
    return 0;
}
