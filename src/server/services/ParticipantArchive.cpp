#include "server/services/ParticipantArchive.h"

#include <zlib.h>

namespace plj::server {

namespace {

quint32 le(QByteArrayView b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

std::optional<QByteArray> inflated(QByteArrayView packed, qsizetype expected) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray out(expected, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    const qsizetype written = qsizetype(z.total_out);
    inflateEnd(&z);
    // More output than the directory declared is a broken (or hostile) archive.
    if (status != Z_STREAM_END || written != expected)
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<QByteArray> ParticipantArchive::table(QByteArrayView zip, QString& reason) {
    reason = QStringLiteral("Das Zip-Archiv ist beschädigt.");
    // The end record: 22 bytes plus a comment of at most 65535 bytes.
    qsizetype end = -1;
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at) {
        if (le(zip, at, 4) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return std::nullopt;
    const quint32 entries = le(zip, end + 10, 2);
    qsizetype at = le(zip, end + 16, 4);
    for (quint32 i = 0; i < entries; ++i) {
        if (at < 0 || at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50)
            return std::nullopt;
        const quint32 method = le(zip, at + 10, 2);
        const qsizetype packedSize = le(zip, at + 20, 4);
        const qsizetype size = le(zip, at + 24, 4);
        const qsizetype nameLength = le(zip, at + 28, 2);
        const qsizetype extraLength = le(zip, at + 30, 2);
        const qsizetype commentLength = le(zip, at + 32, 2);
        const qsizetype local = le(zip, at + 42, 4);
        if (at + 46 + nameLength > zip.size())
            return std::nullopt;
        const QString name = QString::fromUtf8(zip.sliced(at + 46, nameLength)).toLower();
        at += 46 + nameLength + extraLength + commentLength;
        if (!name.endsWith(QLatin1String(".csv")) && !name.endsWith(QLatin1String(".txt")))
            continue;
        if (size > kMaxTableBytes) {
            reason = QStringLiteral("Die Datei im Zip-Archiv ist zu groß.");
            return std::nullopt;
        }
        if (local + 30 > zip.size() || le(zip, local, 4) != 0x04034b50)
            return std::nullopt;
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        if (data + packedSize > zip.size())
            return std::nullopt;
        const QByteArrayView packed = zip.sliced(data, packedSize);
        if (method == 0 && packedSize == size)
            return packed.toByteArray();
        if (method == 8) {
            if (auto out = inflated(packed, size))
                return out;
            return std::nullopt;
        }
        reason =
            QStringLiteral("Das Zip-Archiv ist mit einem nicht unterstützten Verfahren gepackt.");
        return std::nullopt;
    }
    reason = QStringLiteral("Das Zip-Archiv enthält keine csv-Datei.");
    return std::nullopt;
}

}  // namespace plj::server
