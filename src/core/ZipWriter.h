#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace plj {

// Writes zip archives that word processors and the standard unzip read: members stored or
// deflated (raw deflate, level 6), crc32 over zlib, UTF-8 names flagged as such. Every member
// carries the same fixed time stamp, so the same files give the same bytes.
class ZipWriter {
public:
    enum class Method { Stored, Deflated };

    // Adds one member; name is relative with "/" separators. A deflated member that would not
    // get smaller is stored instead.
    void add(const QString& name, const QByteArray& data, Method method = Method::Deflated);
    // The complete archive with its directory.
    QByteArray archive() const;

    // Packs every file below folder (subfolders included, paths relative to it) into the zip
    // file target, written atomically. "[Content_Types].xml" goes first, as word processors
    // expect it there; the others follow in name order. False with the reason in German.
    static bool packFolder(const QString& folder, const QString& target, QString& reason);

private:
    struct Member {
        QByteArray name;
        quint16 method = 0;
        quint32 crc = 0;
        quint32 size = 0;
        quint32 packedSize = 0;
        QByteArray packed;
        quint32 offset = 0;
    };
    QList<Member> members_;
    QByteArray body_;
};

}  // namespace plj
