/*
 * Builds a zip archive in memory. add() appends each member's local header and data to body_ right
 * away and keeps its sizes, crc and offset in members_. archive() returns a copy of body_ followed
 * by the central directory and end record built from members_, so it leaves the writer unchanged
 * and may be called again after further add() calls. packFolder() feeds every file of a folder
 * through add() in a fixed order and saves the result through QSaveFile.
 */
#include "core/ZipWriter.h"

#include <zlib.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace plj {

namespace {

// 2000-01-01 00:00 in DOS form.
constexpr quint16 kDosTime = 0;
// DOS date: years since 1980 go in bits 9 to 15, the month in bits 5 to 8 and the day in bits 0 to
// 4, so (20 << 9) | (1 << 5) | 1 = 10273.
constexpr quint16 kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

// Appends the low bytes of value, least significant first: put(out, 0x0102, 2) appends 02 01.
void put(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

bool hasHighBytes(const QByteArray& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return quint8(c) >= 0x80; });
}

std::optional<QByteArray> deflated(const QByteArray& data) {
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the largest possible output, so one Z_FINISH call has room for the whole
    // stream.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH);
    const qsizetype written = qsizetype(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.truncate(written);
    return out;
}

}  // namespace

void ZipWriter::add(const QString& name, const QByteArray& data, Method method) {
    Member m;
    m.name = name.toUtf8();
    m.size = quint32(data.size());
    m.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    m.method = 0;
    m.packed = data;
    if (method == Method::Deflated) {
        // Deflated data that is not smaller than the input is dropped, and the member stays stored
        // (method 0).
        if (auto packed = deflated(data); packed && packed->size() < data.size()) {
            m.method = 8;
            m.packed = std::move(*packed);
        }
    }
    m.packedSize = quint32(m.packed.size());
    m.offset = quint32(body_.size());
    put(body_, 0x04034b50, 4);
    put(body_, 20, 2);                                // version needed: 2.0
    // Bit 11 is set only for names with bytes of 0x80 or above; pure ASCII names read the same
    // either way.
    put(body_, hasHighBytes(m.name) ? 0x800 : 0, 2);  // flags: UTF-8 name
    put(body_, m.method, 2);
    put(body_, kDosTime, 2);
    put(body_, kDosDate, 2);
    put(body_, m.crc, 4);
    put(body_, m.packedSize, 4);
    put(body_, m.size, 4);
    put(body_, quint32(m.name.size()), 2);
    put(body_, 0, 2);
    body_.append(m.name);
    body_.append(m.packed);
    m.packed.clear();  // kept in body_ only
    members_.append(std::move(m));
}

QByteArray ZipWriter::archive() const {
    QByteArray out = body_;
    const quint32 directory = quint32(out.size());
    for (const Member& m : members_) {
        put(out, 0x02014b50, 4);
        put(out, (3 << 8) | 20, 2);  // made by: Unix, 2.0
        put(out, 20, 2);
        put(out, hasHighBytes(m.name) ? 0x800 : 0, 2);
        put(out, m.method, 2);
        put(out, kDosTime, 2);
        put(out, kDosDate, 2);
        put(out, m.crc, 4);
        put(out, m.packedSize, 4);
        put(out, m.size, 4);
        put(out, quint32(m.name.size()), 2);
        put(out, 0, 2);                       // extra
        put(out, 0, 2);                       // comment
        put(out, 0, 2);                       // disk
        put(out, 0, 2);                       // internal attributes
        // The Unix mode goes in the upper 16 bits of the external attributes, matching the Unix
        // made-by value above.
        put(out, quint32(0100644) << 16, 4);  // regular file, rw-r--r--
        put(out, m.offset, 4);
        out.append(m.name);
    }
    const quint32 directorySize = quint32(out.size()) - directory;
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, quint32(members_.size()), 2);
    put(out, quint32(members_.size()), 2);
    put(out, directorySize, 4);
    put(out, directory, 4);
    put(out, 0, 2);
    return out;
}

bool ZipWriter::packFolder(const QString& folder, const QString& target, QString& reason) {
    const QDir root(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    // Sorting makes the member order independent of directory iteration: [Content_Types].xml comes
    // first and the rest follow by name.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const bool aFirst = a == QLatin1String("[Content_Types].xml");
        const bool bFirst = b == QLatin1String("[Content_Types].xml");
        if (aFirst != bFirst)
            return aFirst;
        return a < b;
    });
    ZipWriter writer;
    for (const QString& name : files) {
        QFile file(root.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            reason = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                         .arg(QDir::toNativeSeparators(file.fileName()));
            return false;
        }
        writer.add(name, file.readAll());
    }
    QSaveFile out(target);
    // QSaveFile replaces target only on a successful commit, so a failed write leaves an existing
    // target as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(writer.archive()) < 0 || !out.commit()) {
        reason = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.")
                     .arg(QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}

}  // namespace plj
