/*
 * Tests the path-based INI helpers that read strings and integers, write them, remove one key and
 * empty a section. Each call works on the file as it is on disk at that moment, so changes made by
 * others between calls are seen and kept. A fixture gives each test a fresh temporary folder.
 * Tests compare file bytes directly to show that edits keep untouched lines, the file's line
 * ending and its permissions, that names ignore letter case, and that missing or unreadable paths
 * give defaults without creating anything.
 */
#include "core/IniHandler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>

namespace plj {
namespace {

class IniHandlerTest : public testing::Test {
protected:
    // If the temporary folder could not be created, the test stops before touching any path.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name = QStringLiteral("PLJsettings.ini")) const {
        return dir_.filePath(name);
    }

    void writeBytes(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readBytes() const {
        QFile file(path());
        // "<missing>" stands for an absent or unopenable file, so comparisons against real content
        // fail visibly.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so each
    // test starts empty.
    QTemporaryDir dir_;
};

TEST_F(IniHandlerTest, SixOperationsRoundTrip) {
    const QString file = path();
    WriteIniStr(file, "Application", "exec", "/opt/plj/PelloraRorare");
    WriteIniInteger(file, "Window", "Left", -42);
    WriteIniInteger(file, "Window", "Top", 100);
    WriteIniStr(file, "Server", "URL", "http://localhost:8080");

    EXPECT_EQ(ReadIniStr(file, "Application", "exec", "def"), "/opt/plj/PelloraRorare");
    EXPECT_EQ(ReadIniInteger(file, "Window", "Left", 0), -42);
    EXPECT_EQ(ReadIniInteger(file, "Window", "Top", 0), 100);
    // Integers are stored as text, so the string reader sees "100".
    EXPECT_EQ(ReadIniStr(file, "Window", "Top", "def"), "100");

    WriteIniStr(file, "Application", "exec", "/usr/bin/PelloraRorare");
    EXPECT_EQ(ReadIniStr(file, "Application", "exec", "def"), "/usr/bin/PelloraRorare");

    RemoveIniItem(file, "Server", "URL");
    EXPECT_EQ(ReadIniStr(file, "Server", "URL", "def"), "def");

    ResetIniSection(file, "Window");
    EXPECT_EQ(ReadIniInteger(file, "Window", "Left", 7), 7);
    EXPECT_EQ(ReadIniInteger(file, "Window", "Top", 8), 8);
    EXPECT_EQ(ReadIniStr(file, "Application", "exec", "def"), "/usr/bin/PelloraRorare");

    // Resetting [Window] leaves its header with no keys, and removing the only key of [Server]
    // leaves that header too. Each new section was preceded by a blank line.
    EXPECT_EQ(readBytes(),
              "[Application]\r\nexec=/usr/bin/PelloraRorare\r\n\r\n"
              "[Window]\r\n\r\n"
              "[Server]\r\n");
}

TEST_F(IniHandlerTest, NamesIgnoreLetterCase) {
    const QString file = path();
    WriteIniStr(file, "Größe", "Äpfel", "1");
    // Later writes in other letter case replace the value but keep the spelling of the first
    // write, as the file bytes below show.
    WriteIniStr(file, "gRÖßE", "äPFEL", "2");
    WriteIniInteger(file, "GRÖßE", "ÄPFEL", 3);
    EXPECT_EQ(ReadIniStr(file, "größe", "äpfel", "def"), "3");
    EXPECT_EQ(ReadIniInteger(file, "GrÖßE", "ÄpFeL", 0), 3);
    EXPECT_EQ(readBytes(), QByteArray("[Gr\xF6\xDF"
                                      "e]\r\n\xC4"
                                      "pfel=3\r\n"));

    RemoveIniItem(file, "GRÖSSE", "äpfel");  // "SS" is not "ß": nothing removed
    EXPECT_EQ(ReadIniStr(file, "Größe", "Äpfel", "def"), "3");
    RemoveIniItem(file, "größe", "ÄPFEL");
    EXPECT_EQ(ReadIniStr(file, "Größe", "Äpfel", "def"), "def");
}

TEST_F(IniHandlerTest, MissingThingsReadAsDefaults) {
    const QString missing = path("nothing-here.ini");
    EXPECT_EQ(ReadIniStr(missing, "A", "k", "def"), "def");
    EXPECT_EQ(ReadIniInteger(missing, "A", "k", -5), -5);
    // Reading a missing file does not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));

    writeBytes("[A]\r\nk=v\r\nempty=\r\n");
    EXPECT_EQ(ReadIniStr(path(), "B", "k", "def"), "def");
    EXPECT_EQ(ReadIniStr(path(), "A", "x", "def"), "def");
    // A key that is present but empty returns "" rather than the default.
    EXPECT_EQ(ReadIniStr(path(), "A", "empty", "def"), "");  // present, though empty
    EXPECT_EQ(ReadIniInteger(path(), "A", "x", 9), 9);
}

TEST_F(IniHandlerTest, ReadsIntegersStrictly) {
    // Blanks around the number, one pair of double quotes, a plus sign and leading zeros are
    // accepted. Anything else gives the default -1, including the values one past INT_MAX and one
    // below INT_MIN.
    const std::pair<QByteArray, int> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  12  ", 12},
        {"\"13\"", 13},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"", -1},
        {"abc", -1},
        {"12abc", -1},
        {"1.5", -1},
        {"1 2", -1},
        {"0x10", -1},
        {"-", -1},
        {"+", -1},
        {"--1", -1},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"99999999999999999999", -1},
        {"\xEF\xBC\x91", -1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Each case rewrites the whole file, so cases do not affect each other.
        writeBytes("[A]\r\nn=" + text + "\r\n");
        EXPECT_EQ(ReadIniInteger(path(), "A", "n", -1), expected);
    }
}

TEST_F(IniHandlerTest, NewFileHoldsSingleByteTextWithCrLf) {
    // A new file is written in Windows-1252 with CR LF, one byte per umlaut, euro sign and ÿ.
    WriteIniStr(path(), "Größe", "Übung", "Müller € ÿ");
    EXPECT_EQ(readBytes(), QByteArray("[Gr\xF6\xDF"
                                      "e]\r\n\xDC"
                                      "bung=M\xFCller \x80 \xFF\r\n"));
    EXPECT_EQ(ReadIniStr(path(), "Größe", "Übung", "def"), "Müller € ÿ");

    // Characters outside the code page are stored as '?', so the value read back differs from the
    // one written.
    WriteIniStr(path(), "Größe", "Name", "Ωmega");  // not in the code page
    EXPECT_EQ(ReadIniStr(path(), "Größe", "Name", "def"), "?mega");
}

TEST_F(IniHandlerTest, WriteLeavesEverythingElseByteForByte) {
    const QByteArray before =
        "; Einstellungen \xE4\xF6\xFC\r\n"
        "\r\n"
        "[Application]\r\n"
        "exec = /old/path\r\n"
        "  Odd  Spacing =   x   \r\n"
        "no equals sign here\r\n"
        ";disabled=1\r\n"
        "\r\n"
        "[Other]\r\n"
        "key=\x81\x8D\x8F\x90\x9D raw bytes \x80\r\n"
        "\r\n"
        "\r\n";
    const QByteArray after =
        "; Einstellungen \xE4\xF6\xFC\r\n"
        "\r\n"
        "[Application]\r\n"
        "exec = /new/path\r\n"
        "  Odd  Spacing =   x   \r\n"
        "added=1\r\n"
        "no equals sign here\r\n"
        ";disabled=1\r\n"
        "\r\n"
        "[Other]\r\n"
        "key=\x81\x8D\x8F\x90\x9D raw bytes \x80\r\n"
        "\r\n"
        "\r\n"
        "[New]\r\n"
        "k=v\r\n";
    writeBytes(before);
    // Case-insensitive lookup replaces "exec = /old/path" in place, keeping its spacing. The new
    // key lands right after the last key line, before the line without '=' and the commented key.
    // The new section follows the existing blank lines without another one being added.
    WriteIniStr(path(), "application", "EXEC", "/new/path");
    WriteIniInteger(path(), "Application", "added", 1);
    WriteIniStr(path(), "New", "k", "v");
    EXPECT_EQ(readBytes(), after);
    // Bytes that Windows-1252 leaves undefined read back as the matching C1 controls, so untouched
    // raw bytes survive a rewrite.
    EXPECT_EQ(ReadIniStr(path(), "Other", "key", ""), "\u0081\u008D\u008F\u0090\u009D raw bytes €");
}

TEST_F(IniHandlerTest, KeepsTheLineEndingOfTheFile) {
    writeBytes("[A]\na=1\n");
    WriteIniStr(path(), "A", "b", "2");
    WriteIniStr(path(), "B", "c", "3");
    // In an LF file, new keys and the blank line before a new section use LF as well.
    EXPECT_EQ(readBytes(), "[A]\na=1\nb=2\n\n[B]\nc=3\n");

    writeBytes("[A]\r\na=1\r\n");
    WriteIniStr(path(), "A", "b", "2");
    RemoveIniItem(path(), "A", "a");
    // CR LF files keep CR LF through an insert and a removal.
    EXPECT_EQ(readBytes(), "[A]\r\nb=2\r\n");
}

TEST_F(IniHandlerTest, ResetSectionLeavesOtherSections) {
    writeBytes(
        "[Keep]\r\na=1\r\n\r\n"
        "[Window]\r\nLeft=1\r\n; position\r\nTop=2\r\n\r\n"
        "[Also]\r\nLeft=3\r\n");
    // The uppercase name matches [Window]. Its keys go, but the comment and blank line stay, and
    // Left in [Also] is untouched.
    ResetIniSection(path(), "WINDOW");
    EXPECT_EQ(readBytes(),
              "[Keep]\r\na=1\r\n\r\n"
              "[Window]\r\n; position\r\n\r\n"
              "[Also]\r\nLeft=3\r\n");
    EXPECT_EQ(ReadIniInteger(path(), "Also", "Left", 0), 3);
    EXPECT_EQ(ReadIniInteger(path(), "Window", "Left", 0), 0);
}

TEST_F(IniHandlerTest, SeesChangesMadeBetweenCalls) {
    WriteIniStr(path(), "A", "k", "mine");
    writeBytes("[A]\r\nk=theirs\r\nx=1\r\n");
    // Each call reads the file anew, so the value written by the other party is seen, and the next
    // write keeps that party's lines.
    EXPECT_EQ(ReadIniStr(path(), "A", "k", "def"), "theirs");
    WriteIniStr(path(), "A", "y", "2");
    EXPECT_EQ(readBytes(), "[A]\r\nk=theirs\r\nx=1\r\ny=2\r\n");
}

TEST_F(IniHandlerTest, MissingFolderIsNeitherCreatedNorFatal) {
    const QString folder = path("no-such-folder");
    const QString file = folder + "/PLJsettings.ini";
    WriteIniStr(file, "A", "k", "v");
    WriteIniInteger(file, "A", "n", 1);
    RemoveIniItem(file, "A", "k");
    ResetIniSection(file, "A");
    EXPECT_EQ(ReadIniStr(file, "A", "k", "def"), "def");
    EXPECT_EQ(ReadIniInteger(file, "A", "n", 5), 5);
    // With the folder missing, every call quietly does nothing; reads give their defaults and the
    // folder is not created.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(IniHandlerTest, UnreadablePathIsLeftAlone) {
    // A directory where the file should be: it exists but cannot be read as a file.
    const QString file = path("folder.ini");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    WriteIniStr(file, "A", "k", "v");
    RemoveIniItem(file, "A", "k");
    ResetIniSection(file, "A");
    EXPECT_EQ(ReadIniStr(file, "A", "k", "def"), "def");
    // The directory is still a directory afterwards; no write replaced it with a file.
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST_F(IniHandlerTest, RemovingFromAMissingFileDoesNotCreateIt) {
    RemoveIniItem(path(), "A", "k");
    ResetIniSection(path(), "A");
    // Removing a key or resetting a section on a missing file does not create it.
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(IniHandlerTest, RewriteKeepsPermissions) {
    writeBytes("[A]\r\nk=1\r\n");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path(), permissions));
    WriteIniStr(path(), "A", "k", "2");
    EXPECT_EQ(readBytes(), "[A]\r\nk=2\r\n");
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077);
    // Only the bits inside the mask are compared, and they must equal exactly the four flags set
    // above, so the rewrite neither added nor dropped permissions.
    EXPECT_EQ(QFile::permissions(path()) & ownerGroupOther, permissions);
}

}  // namespace
}  // namespace plj
