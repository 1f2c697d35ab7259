/*
 * Parses a zip archive held in memory. The constructor finds the end record and walks the central
 * directory into entries_, and it clears error_ only at the end, so any early return leaves the
 * archive invalid. read() locates a member through its local header, copies or inflates it, and
 * checks its size and crc. extractTo() first checks every path and the total size, then writes the
 * members one by one through read().
 */
#include "core/ZipReader.h"

#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plj {

namespace {

const QString kBroken = QStringLiteral("Das Zip-Archiv ist beschädigt.");

// Reads a little-endian field of 1 to 4 bytes, and the caller must have those bytes in range. The
// bytes 50 4b 03 04 read as 0x04034b50.
quint32 le(const QByteArray& b, qint64 at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[qsizetype(at + i)]);
    return v;
}

// Avoids overflow by comparing length with the room left after at, instead of adding at + length.
bool fits(const QByteArray& b, qint64 at, qint64 length) {
    return at >= 0 && length >= 0 && at <= b.size() && length <= b.size() - at;
}

std::optional<QByteArray> inflated(const char* packed, qint64 packedSize, qint64 expected) {
    z_stream z{};
    // Negative window bits select raw deflate data without a zlib header, as zip stores it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    // One extra byte: a stream that has more to give than declared shows itself by filling it.
    QByteArray out(qsizetype(expected + 1), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
    z.avail_in = uInt(packedSize);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    const qint64 written = qint64(z.total_out);
    inflateEnd(&z);
    // This also fails when the stream ends early, needs more input, or is cut off by the full
    // buffer.
    if (status != Z_STREAM_END || written != expected)
        return std::nullopt;
    out.truncate(qsizetype(expected));
    return out;
}

}  // namespace

ZipReader::ZipReader(QByteArray zip) : zip_(std::move(zip)) {
    error_ = kBroken;
    // The end record: 22 bytes plus a comment of at most 65535 bytes.
    qint64 end = -1;
    // Scans backwards, so the last signature in the file wins; the scan stops at the 22 + 65535
    // bytes that a comment can reach.
    for (qint64 at = qint64(zip_.size()) - 22; at >= 0 && at >= zip_.size() - 22 - 65535; --at) {
        if (le(zip_, at, 4) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return;
    const quint32 count = le(zip_, end + 10, 2);
    const qint64 directorySize = le(zip_, end + 12, 4);
    qint64 at = le(zip_, end + 16, 4);
    // A directory offset of 0xffffffff gets the zip64 message; a count of 0xffff or a directory
    // lying outside the bytes gets the broken-archive one.
    if (count == 0xffff || at == 0xffffffff || !fits(zip_, at, directorySize)) {
        error_ =
            at == 0xffffffff ? QStringLiteral("Zip64-Archive werden nicht unterstützt.") : kBroken;
        return;
    }
    if (count > quint32(kMaxEntries)) {
        error_ = QStringLiteral("Das Zip-Archiv enthält zu viele Dateien.");
        return;
    }
    QList<Entry> entries;
    for (quint32 i = 0; i < count; ++i) {
        // Each record has 46 fixed bytes before its name, extra field and comment. A short record,
        // or one without its signature, aborts with the broken-archive message.
        if (!fits(zip_, at, 46) || le(zip_, at, 4) != 0x02014b50)
            return;
        Entry e;
        const quint32 flags = le(zip_, at + 8, 2);
        e.method = quint16(le(zip_, at + 10, 2));
        e.crc = le(zip_, at + 16, 4);
        e.packedSize = le(zip_, at + 20, 4);
        e.size = le(zip_, at + 24, 4);
        const qint64 nameLength = le(zip_, at + 28, 2);
        const qint64 extraLength = le(zip_, at + 30, 2);
        const qint64 commentLength = le(zip_, at + 32, 2);
        e.localHeader = le(zip_, at + 42, 4);
        if (!fits(zip_, at + 46, nameLength + extraLength + commentLength))
            return;
        const QByteArray rawName = zip_.mid(qsizetype(at + 46), qsizetype(nameLength));
        // Bit 11: the name is UTF-8; otherwise the old DOS code page, of which Latin-1 is the
        // closest reading available here.
        e.name = (flags & 0x800) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        if (e.packedSize == 0xffffffff || e.size == 0xffffffff || e.localHeader == 0xffffffff) {
            error_ = QStringLiteral("Zip64-Archive werden nicht unterstützt.");
            return;
        }
        entries.append(e);
        // Example: a name of 10 bytes with no extra field or comment puts the next record 56 bytes
        // further on.
        at += 46 + nameLength + extraLength + commentLength;
    }
    entries_ = std::move(entries);
    error_.clear();
}

ZipReader ZipReader::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZipReader r{QByteArray()};
        r.error_ = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                       .arg(QDir::toNativeSeparators(path));
        return r;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxTotalBytes) {
        ZipReader r{QByteArray()};
        r.error_ = QStringLiteral("Das Zip-Archiv ist zu groß.");
        return r;
    }
    return ZipReader(file.readAll());
}

std::optional<QByteArray> ZipReader::read(const Entry& e, QString& reason,
                                          qsizetype maxBytes) const {
    // Checked on the declared size, before any byte is copied or inflated.
    if (e.size > maxBytes) {
        reason = QStringLiteral("Die Datei im Zip-Archiv ist zu groß.");
        return std::nullopt;
    }
    // Preset so that each early return below reports a broken archive.
    reason = kBroken;
    if (!fits(zip_, e.localHeader, 30) || le(zip_, e.localHeader, 4) != 0x04034b50)
        return std::nullopt;
    // The local name and extra lengths can differ from the central directory's, so the data offset
    // comes from the local header: 30 + n + x bytes past its start.
    const qint64 data =
        e.localHeader + 30 + le(zip_, e.localHeader + 26, 2) + le(zip_, e.localHeader + 28, 2);
    if (!fits(zip_, data, e.packedSize))
        return std::nullopt;
    const char* packed = zip_.constData() + data;
    std::optional<QByteArray> out;
    if (e.method == 0) {
        if (e.packedSize != e.size)
            return std::nullopt;
        out = QByteArray(packed, qsizetype(e.size));
    } else if (e.method == 8) {
        out = inflated(packed, e.packedSize, e.size);
    } else {
        reason =
            QStringLiteral("Das Zip-Archiv ist mit einem nicht unterstützten Verfahren gepackt.");
        return std::nullopt;
    }
    // The crc covers the unpacked bytes and is compared with the central directory value.
    if (!out ||
        crc32(0, reinterpret_cast<const Bytef*>(out->constData()), uInt(out->size())) != e.crc)
        return std::nullopt;
    reason.clear();
    return out;
}

bool ZipReader::isSafePath(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    // Examples: "a/../b" fails; "a//b" and "./x" pass; "." and "./" fail because no step names
    // anything.
    const QStringList steps = name.split(QLatin1Char('/'));
    bool namesSomething = false;
    for (const QString& step : steps) {
        if (step == QLatin1String(".."))
            return false;
        namesSomething = namesSomething || (!step.isEmpty() && step != QLatin1String("."));
    }
    // "." or "./" would be the folder itself, not a member inside it.
    return namesSomething;
}

bool ZipReader::extractTo(const QString& folder, QString& reason) const {
    if (!isValid()) {
        reason = error_;
        return false;
    }
    // This first pass writes nothing, so an unsafe path or an oversized total leaves the folder
    // untouched.
    qint64 total = 0;
    for (const Entry& e : entries_) {
        if (!isSafePath(e.name)) {
            reason = QStringLiteral("Das Zip-Archiv enthält einen unzulässigen Pfad: \"%1\".")
                         .arg(e.name);
            return false;
        }
        total += e.size;
    }
    if (total > kMaxTotalBytes) {
        reason = QStringLiteral("Das Zip-Archiv ist entpackt zu groß.");
        return false;
    }
    const QDir root(folder);
    if (!root.mkpath(QStringLiteral("."))) {
        reason = QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The trailing "/" keeps a sibling such as "/out2" from passing the prefix test for "/out".
    // Adding "/" to target lets a target equal to the folder compare as well.
    const QString rootPath = QDir::cleanPath(root.absolutePath()) + QLatin1Char('/');
    for (const Entry& e : entries_) {
        const QString target = QDir::cleanPath(rootPath + e.name);
        // isSafePath already keeps every member below the folder; this guards the rule itself.
        if (!(target + QLatin1Char('/')).startsWith(rootPath)) {
            reason = QStringLiteral("Das Zip-Archiv enthält einen unzulässigen Pfad: \"%1\".")
                         .arg(e.name);
            return false;
        }
        // Directory members, whose names end in "/", only create folders; cleanPath has already
        // dropped that slash from target.
        if (e.isDirectory()) {
            if (!QDir().mkpath(target)) {
                reason = QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(target));
                return false;
            }
            continue;
        }
        // Each member is limited to kMaxMemberBytes. A failure stops the loop with the earlier
        // members already on disk.
        const std::optional<QByteArray> bytes = read(e, reason);
        if (!bytes)
            return false;
        // The result is not checked: a missing folder shows up as the open failure below.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(*bytes) != bytes->size()) {
            reason = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                         .arg(QDir::toNativeSeparators(target));
            return false;
        }
    }
    reason.clear();
    return true;
}

}  // namespace plj
