#include "server/services/ParticipantArchive.h"

#include "core/ZipReader.h"

namespace plj::server {

std::optional<QByteArray> ParticipantArchive::table(QByteArrayView zip, QString& reason) {
    // The bytes stay the caller's; the reader only looks at them while this call lasts.
    const ZipReader reader(QByteArray::fromRawData(zip.data(), zip.size()));
    if (!reader.isValid()) {
        reason = reader.error();
        return std::nullopt;
    }
    for (const ZipReader::Entry& entry : reader.entries()) {
        const QString name = entry.name.toLower();
        if (!name.endsWith(QLatin1String(".csv")) && !name.endsWith(QLatin1String(".txt")))
            continue;
        std::optional<QByteArray> bytes = reader.read(entry, reason, kMaxTableBytes);
        if (bytes)
            bytes->detach();  // the caller's buffer may go away after the call
        return bytes;
    }
    reason = QStringLiteral("Das Zip-Archiv enthält keine csv-Datei.");
    return std::nullopt;
}

}  // namespace plj::server
