/*
 * Exercises ZipReader and ZipWriter together: a fixed sample archive is read back, extracted,
 * repacked with packFolder and checked against the external zip and unzip tools. The reader is
 * also fed archives whose header bytes were altered by hand, and extractTo must refuse each one
 * with a reason. sample() builds the same four members on every call, so tests can compare whole
 * archives byte for byte. rawZip and the bomb block patch fields of writer output to make archives
 * the writer never produces. member() is the shared lookup, turning a missing or failed member
 * into marker text that shows in a failed EXPECT_EQ.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/ZipReader.h"
#include "core/ZipWriter.h"

namespace plj {
namespace {

// Scans entries() in order and reads the first entry whose name matches exactly, so with duplicate
// names the later ones are never seen. A name not found yields "<missing>" and a read that returns
// no value yields "<unreadable>". The reason text that read fills in is dropped.
QByteArray member(const ZipReader& reader, const QString& name) {
    for (const ZipReader::Entry& e : reader.entries()) {
        if (e.name == name) {
            QString reason;
            // read returns an optional, and value_or swaps an empty result for the marker so the
            // caller always gets bytes to compare.
            return reader.read(e, reason).value_or(QByteArray("<unreadable>"));
        }
    }
    return "<missing>";
}

// A text that deflate shrinks and one it cannot (stored instead), a UTF-8 name, an empty member.
ZipWriter sample() {
    ZipWriter w;
    w.add(QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>").repeated(200));
    QByteArray noise;
    // A linear congruential generator with a fixed seed gives the same 4096 pseudo-random bytes
    // every run, which the determinism check at the end of the first test relies on. Unsigned
    // arithmetic wraps modulo 2^32, and only the top byte of each state is kept.
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise.append(char(state >> 24));
    }
    w.add(QStringLiteral("word/media/bild.bin"), noise);
    w.add(QStringLiteral("word/Übung ä.xml"), "<x>Größe</x>");
    w.add(QStringLiteral("leer.txt"), QByteArray());
    return w;
}

// Waits at most 30 s for the program. On timeout it returns false without touching out. Otherwise
// out gets stdout followed by stderr, and the result is true only for a normal exit with code 0.
bool run(const QString& program, const QStringList& args, const QString& dir, QString* out) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return false;
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(Zip, WhatTheWriterPacksReadsBackByteForByte) {
    const ZipReader reader(sample().archive());
    ASSERT_TRUE(reader.isValid()) << reader.error().toStdString();
    ASSERT_EQ(reader.entries().size(), 4);
    // Entries come back in the order they were added: the repeated XML shrinks under deflate, the
    // noise does not.
    EXPECT_EQ(reader.entries()[0].method, 8);  // shrinks: deflated
    EXPECT_EQ(reader.entries()[1].method, 0);  // does not: stored
    EXPECT_EQ(member(reader, QStringLiteral("[Content_Types].xml")),
              QByteArray("<Types/>").repeated(200));
    EXPECT_EQ(member(reader, QStringLiteral("word/Übung ä.xml")), QByteArray("<x>Größe</x>"));
    // An empty member reads back as an empty array, not as one of member()'s markers.
    EXPECT_EQ(member(reader, QStringLiteral("leer.txt")), QByteArray());
    // Same members, same bytes: templates packed at build time do not change from run to run.
    EXPECT_EQ(sample().archive(), sample().archive());
}

TEST(Zip, StandardToolsReadOursAndWeReadTheirs) {
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "zip/unzip not installed (scripts/install-deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ours(dir.filePath(QStringLiteral("ours.zip")));
    ASSERT_TRUE(ours.open(QIODevice::WriteOnly));
    ours.write(sample().archive());
    ours.close();
    QString out;
    // unzip -t checks every member's data and CRC without extracting. The exit code and the
    // summary line in its output are both required.
    EXPECT_TRUE(
        run(QStringLiteral("unzip"), {QStringLiteral("-t"), ours.fileName()}, dir.path(), &out))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("No errors detected"))) << out.toStdString();

    // Theirs: a folder entry, a deflated text and a file zip stores.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("src/sub")));
    QFile text(dir.filePath(QStringLiteral("src/sub/a.xml")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("<a>Urkunde</a>\n").repeated(100));
    text.close();
    QFile tiny(dir.filePath(QStringLiteral("src/b.txt")));
    ASSERT_TRUE(tiny.open(QIODevice::WriteOnly));
    tiny.write("x");
    tiny.close();
    // zip runs inside src with ".", so stored names are relative to src ("sub/a.xml", "b.txt"),
    // and the archive goes one level up so it does not include itself. -r also adds a folder entry
    // for sub/.
    ASSERT_TRUE(run(QStringLiteral("zip"),
                    {QStringLiteral("-r"), QStringLiteral("../theirs.zip"), QStringLiteral(".")},
                    dir.filePath(QStringLiteral("src")), &out))
        << out.toStdString();
    const ZipReader theirs = ZipReader::fromFile(dir.filePath(QStringLiteral("theirs.zip")));
    ASSERT_TRUE(theirs.isValid()) << theirs.error().toStdString();
    EXPECT_EQ(member(theirs, QStringLiteral("sub/a.xml")),
              QByteArray("<a>Urkunde</a>\n").repeated(100));
    EXPECT_EQ(member(theirs, QStringLiteral("b.txt")), QByteArray("x"));
    QString reason;
    // Extraction has to cope with the folder entry that zip -r wrote as well as the file members.
    ASSERT_TRUE(theirs.extractTo(dir.filePath(QStringLiteral("out")), reason))
        << reason.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("out/sub/a.xml"))));
}

TEST(Zip, PackFolderPutsContentTypesFirstAndRoundTripsThroughTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ZipReader reader(sample().archive());
    QString reason;
    // The sample is first unpacked to a folder, so packFolder works from files on disk rather than
    // from the writer's member order.
    ASSERT_TRUE(reader.extractTo(dir.filePath(QStringLiteral("a")), reason))
        << reason.toStdString();
    const QString target = dir.filePath(QStringLiteral("packed.docx"));
    ASSERT_TRUE(ZipWriter::packFolder(dir.filePath(QStringLiteral("a")), target, reason))
        << reason.toStdString();
    const ZipReader packed = ZipReader::fromFile(target);
    ASSERT_TRUE(packed.isValid());
    // Four entries means only files are packed, including the empty leer.txt; the folders word/
    // and word/media/ get no entries of their own.
    ASSERT_EQ(packed.entries().size(), 4);
    EXPECT_EQ(packed.entries()[0].name, QStringLiteral("[Content_Types].xml"));
    // Each original member is looked up by name in the repacked archive and must hold the same
    // bytes.
    for (const ZipReader::Entry& e : reader.entries())
        EXPECT_EQ(member(packed, e.name), member(reader, e.name)) << e.name.toStdString();
}

// One member with a hand-made name and header fields, for archives no writer would make.
QByteArray rawZip(const QByteArray& name, const QByteArray& data, quint32 declaredSize,
                  quint16 method = 0, quint32 crc = 0) {
    ZipWriter w;
    // Stored keeps the data bytes unchanged, so patched sizes and CRCs describe the raw bytes
    // directly. fromLatin1 maps each name byte to one character, which leaves pure ASCII names
    // unchanged.
    w.add(QString::fromLatin1(name), data, ZipWriter::Method::Stored);
    QByteArray zip = w.archive();
    auto put = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((v >> (8 * i)) & 0xff);
    };
    // The only member's local header starts at offset 0, and its central directory header begins
    // at this signature; the offsets below are ZIP header fields counted from those two starts.
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    // Method (2 bytes, written through a 4-byte put that keeps the time field).
    zip[8] = char(method);
    zip[central + 10] = char(method);
    // A crc of 0 means the writer's correct CRC is kept; any other value overwrites both CRC
    // fields (local 14, central 16).
    if (crc != 0) {
        put(14, crc);
        put(central + 16, crc);
    }
    // Only the uncompressed size fields (local 22, central 24) change; the compressed size fields
    // stay as written. For example, "gross.xml" holds 1 byte but declares 0x7fffffff.
    put(22, declaredSize);
    put(central + 24, declaredSize);
    return zip;
}

TEST(Zip, HostileArchivesAreRefusedWithAReasonAndNothingLandsOutsideTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = sample().archive();
    // A deflated stream of 1 MB zeros declared as 100 bytes: a bomb that lies about its size.
    ZipWriter bombWriter;
    // A megabyte of zeros deflates to a small stream, so the archive is small while its real
    // expanded size is 1048576 bytes.
    bombWriter.add(QStringLiteral("bomb.xml"), QByteArray(1 << 20, '\0'));
    QByteArray bomb = bombWriter.archive();
    {
        const qsizetype central = bomb.indexOf(QByteArray("PK\x01\x02", 4));
        // ZIP sizes are little-endian, so the bytes 100, 0, 0, 0 make both uncompressed size
        // fields say 100.
        for (qsizetype at : {qsizetype(22), central + 24}) {
            bomb[at] = 100;
            bomb[at + 1] = bomb[at + 2] = bomb[at + 3] = 0;
        }
    }
    struct Case {
        const char* what;
        QByteArray zip;
    };
    // Inputs that are not archives or are cut short, names that climb out of or bypass the target
    // folder, and header fields that contradict the data.
    const Case cases[] = {
        {"not a zip", "Dies ist ein Brief, kein Archiv."},
        {"empty file", QByteArray()},
        {"truncated", good.left(good.size() - 30)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"parent step", rawZip("../../boese.txt", "x", 1)},
        {"parent step deeper", rawZip("word/../../boese.txt", "x", 1)},
        {"absolute path", rawZip("/tmp/boese.txt", "x", 1)},
        {"drive letter", rawZip("C:/boese.txt", "x", 1)},
        {"drive-relative", rawZip("C:boese.txt", "x", 1)},
        {"backslash steps", rawZip("..\\boese.txt", "x", 1)},
        {"bomb lying about its size", bomb},
        {"declared beyond the member cap", rawZip("gross.xml", "x", 0x7fffffff)},
        {"unknown method", rawZip("a.xml", "x", 1, 12)},
        {"wrong crc", rawZip("a.xml", "x", 1, 0, 0x12345678)},
    };
    for (const Case& c : cases) {
        // Each case extracts into its own folder named after its description, so anything written
        // can be traced to one case.
        const QString target = dir.filePath(QStringLiteral("t/%1").arg(QLatin1String(c.what)));
        const ZipReader reader(c.zip);
        QString reason;
        // Every case must fail with a non-empty reason, including inputs that are not a ZIP at
        // all.
        EXPECT_FALSE(reader.extractTo(target, reason)) << c.what;
        EXPECT_FALSE(reason.isEmpty()) << c.what;
    }
    // Nothing was written beside or above the targets, and the unsafe paths wrote nothing at all.
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    // Collects every file below the temporary folder as a relative path. Any path containing
    // "boese" would mean a hostile name reached the disk somewhere under the folder.
    QStringList written;
    while (it.hasNext())
        written.append(QDir(dir.path()).relativeFilePath(it.next()));
    for (const QString& f : written)
        EXPECT_FALSE(f.contains(QLatin1String("boese"))) << f.toStdString();
    // The absolute-path case would have written here, outside the temporary folder, so this
    // location is checked separately.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/boese.txt")));
}

TEST(Zip, SafePathsAreThoseThatStayBelowTheFolder) {
    // Dots inside a name ("a..b", "c..") and a "." step between parts are accepted; only names
    // made entirely of dots are treated as steps.
    for (const char* ok :
         {"word/document.xml", "[Content_Types].xml", "a/./b.xml", "a..b/c..", "Übung/ä.xml"})
        EXPECT_TRUE(ZipReader::isSafePath(QString::fromUtf8(ok))) << ok;
    // The table requires rejecting the empty name, names that resolve to the folder itself (".",
    // "./", ".//."), any ".." step even when it comes back inside ("a/.."), leading "/", drive
    // letters with or without a slash, backslash steps and a tab character.
    for (const char* bad : {"", "..", "../x", "a/../../x", "a/..", "/etc/passwd", "C:/x", "c:x",
                            "a\\..\\x", "a\tb", ".", "./", "./.", ".//."})
        EXPECT_FALSE(ZipReader::isSafePath(QString::fromUtf8(bad))) << bad;
}

}  // namespace
}  // namespace plj
