#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace plj {

// Reads zip archives (PKZIP, as word processors and portals write them) from memory: stored and
// deflated members, no zip64, no encryption. The archive is untrusted input: every offset is
// checked against the bytes, no member is inflated beyond its declared size or a caller's limit,
// every member's crc is checked, and extractTo() refuses the whole archive before writing
// anything when one member's path would leave the target folder.
class ZipReader {
public:
    struct Entry {
        QString name;  // as stored, "/" separated
        quint16 method = 0;
        qint64 packedSize = 0;
        qint64 size = 0;
        quint32 crc = 0;
        qint64 localHeader = 0;
        bool isDirectory() const { return name.endsWith(QLatin1Char('/')); }
    };

    static constexpr qsizetype kMaxMemberBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxTotalBytes = 256 * 1024 * 1024;
    static constexpr int kMaxEntries = 20000;

    // Parses the directory; error() tells why when the bytes are no readable archive.
    explicit ZipReader(QByteArray zip);
    // The archive in a file; an unreadable file is reported like a broken archive.
    static ZipReader fromFile(const QString& path);

    bool isValid() const { return error_.isEmpty(); }
    // In German, for the user.
    QString error() const { return error_; }
    const QList<Entry>& entries() const { return entries_; }

    // The member's bytes, or std::nullopt with the reason in German. Members larger than
    // maxBytes are refused without inflating them.
    std::optional<QByteArray> read(const Entry& entry, QString& reason,
                                   qsizetype maxBytes = kMaxMemberBytes) const;

    // Whether a member name may be unpacked below a folder: relative, no ".." step, no drive
    // letter or other colon, no backslash, no control characters, and naming something below
    // the folder rather than the folder itself (".", "./").
    static bool isSafePath(const QString& name);

    // Unpacks every member below folder (created when missing), keeping the relative paths.
    // False with the reason when the archive is broken, a path is unsafe or the sizes exceed
    // the limits; nothing is written when a path is unsafe or the sizes are too large.
    bool extractTo(const QString& folder, QString& reason) const;

private:
    QByteArray zip_;
    QList<Entry> entries_;
    QString error_;
};

}  // namespace plj
