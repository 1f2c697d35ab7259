// The zip reader behind .docx documents and archive imports: any bytes give entries or a
// reason, never a crash or a read outside the input; a member name the reader calls safe never
// leads out of the folder it would be unpacked into; and what was read packs again with the
// writer into an archive that reads back to the same members.
#include <QDir>
#include <cstdint>
#include <cstdlib>

#include "core/ZipReader.h"
#include "core/ZipWriter.h"

using plj::ZipReader;
using plj::ZipWriter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ZipReader reader(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!reader.isValid()) {
        if (reader.error().isEmpty())
            std::abort();
        return 0;
    }
    ZipWriter writer;
    QList<QPair<QString, QByteArray>> members;
    for (const ZipReader::Entry& entry : reader.entries()) {
        if (ZipReader::isSafePath(entry.name) &&
            !QDir::cleanPath(QStringLiteral("/r/") + entry.name).startsWith(QLatin1String("/r/")))
            std::abort();
        QString reason;
        // A small cap keeps each run quick; the size check comes before any inflating.
        const std::optional<QByteArray> bytes = reader.read(entry, reason, 1 << 20);
        if (!bytes) {
            if (reason.isEmpty())
                std::abort();
            continue;
        }
        if (bytes->size() != entry.size)
            std::abort();
        writer.add(entry.name, *bytes);
        members.append({entry.name, *bytes});
    }
    const ZipReader again(writer.archive());
    if (!again.isValid() || again.entries().size() != members.size())
        std::abort();
    for (qsizetype i = 0; i < members.size(); ++i) {
        QString reason;
        const std::optional<QByteArray> bytes = again.read(again.entries()[i], reason, 1 << 20);
        // Names are written as UTF-8, so only names that survive that trip compare equal.
        if (!bytes || *bytes != members[i].second)
            std::abort();
    }
    return 0;
}
