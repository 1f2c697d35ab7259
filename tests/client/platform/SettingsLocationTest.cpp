/*
 * Tests how SettingsLocation::filePath picks the settings file. Normally this is
 * PelloraRorare/PLJsettings.ini under a common folder, created on first use as a copy of the
 * program folder's options.ini, or empty when there is no options.ini. When the common folder is
 * missing or nothing can be created in it, PLJsettings.ini in the program folder is used instead.
 * The last test checks that the client's own settings calls derive the path from XDG_CONFIG_HOME
 * and the ProgramFolder override on every access. Each test gets its own temporary root containing
 * "common" and "program" folders.
 */
#include "client/platform/ProgramFolder.h"
#include "client/platform/Settings.h"
#include "core/IniHandler.h"
#include "core/desktop/SettingsLocation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


namespace plj::client {
namespace {

class SettingsLocationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(common()));
        ASSERT_TRUE(QDir().mkpath(program()));
    }

    QString common() const { return root_.filePath(QStringLiteral("common")); }
    QString program() const { return root_.filePath(QStringLiteral("program")); }
    QString inCommon() const { return common() + QStringLiteral("/PelloraRorare/PLJsettings.ini"); }
    QString inProgram() const { return program() + QStringLiteral("/PLJsettings.ini"); }

    // The parent folder is created first. A failed ASSERT here only returns from this helper, not
    // from the test.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // "<missing>" keeps a missing file apart from an empty one, which the empty-file test expects
    // to read as "".
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir root_;
};

TEST_F(SettingsLocationTest, FirstStartCopiesOptionsIniAndKeepsUsingTheCopy) {
    write(program() + QStringLiteral("/options.ini"), "[Connections]\r\ncurrentServer=srv\r\n");

    EXPECT_EQ(SettingsLocation::filePath(common(), program()), inCommon());
    EXPECT_EQ(read(inCommon()), "[Connections]\r\ncurrentServer=srv\r\n");

    // Later starts use the copy as it now is; options.ini does not overwrite it again.
    write(inCommon(), "[Connections]\r\ncurrentServer=changed\r\n");
    EXPECT_EQ(SettingsLocation::filePath(common(), program()), inCommon());
    EXPECT_EQ(read(inCommon()), "[Connections]\r\ncurrentServer=changed\r\n");
    // When the common folder works, no settings file appears in the program folder.
    EXPECT_FALSE(QFile::exists(inProgram()));
}

TEST_F(SettingsLocationTest, WithoutOptionsIniAnEmptyFileIsCreated) {
    EXPECT_EQ(SettingsLocation::filePath(common(), program()), inCommon());
    EXPECT_TRUE(QFileInfo(inCommon()).isFile());
    EXPECT_EQ(read(inCommon()), "");
}

TEST_F(SettingsLocationTest, NoCommonFolderMeansTheProgramFolder) {
    write(program() + QStringLiteral("/options.ini"), "[A]\r\nb=c\r\n");
    // Both an empty path and a path to a folder that does not exist count as no common folder, and
    // nothing is created under either.
    for (const QString& missing : {QString(), root_.filePath(QStringLiteral("nowhere"))}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_EQ(SettingsLocation::filePath(missing, program()), inProgram());
        EXPECT_FALSE(QFileInfo::exists(missing + QStringLiteral("/PelloraRorare")));
    }
}

TEST_F(SettingsLocationTest, CommonFolderWhereNoFileCanBeMadeFallsBackToTheProgramFolder) {
    // A plain file where the settings folder belongs: nothing can be created below it.
    write(common() + QStringLiteral("/PelloraRorare"), "not a folder");
    write(program() + QStringLiteral("/options.ini"), "[A]\r\nb=c\r\n");
    EXPECT_EQ(SettingsLocation::filePath(common(), program()), inProgram());
}

TEST_F(SettingsLocationTest, ReadOnlySeedGivesAWritableCopy) {
    const QString seed = program() + QStringLiteral("/options.ini");
    write(seed, "[A]\r\nb=c\r\n");
    // The seed is made read-only for everyone; the check below shows that the copy does not take
    // over that mode.
    ASSERT_TRUE(
        QFile::setPermissions(seed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const QString file = SettingsLocation::filePath(common(), program());
    ASSERT_EQ(file, inCommon());
    EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner);
}

// The client's own operations find the file through XDG_CONFIG_HOME, computed afresh on
// every access: pointing the variable elsewhere moves the file at once.
TEST_F(SettingsLocationTest, ClientOperationsFollowXdgConfigHome) {
    // The old value is saved so it can be put back at the end. EXPECT failures do not return
    // early, so the restore always runs.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    ProgramFolder::setOverride(program());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(common()));

    WriteIniStr(QStringLiteral("Application"), QStringLiteral("exec"), QStringLiteral("/x/y"));
    EXPECT_EQ(settingsFilePath(), inCommon());
    // The value is read back with an upper-case section and key, and it is still found under the
    // names written in mixed case.
    EXPECT_EQ(plj::ReadIniStr(inCommon(), QStringLiteral("APPLICATION"), QStringLiteral("EXEC"),
                              QString()),
              QStringLiteral("/x/y"));

    // A folder that does not exist sends the client to the program folder. Nothing was written
    // there, so the default is returned.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.filePath(QStringLiteral("gone"))));
    EXPECT_EQ(ReadIniStr(QStringLiteral("Application"), QStringLiteral("exec"),
                         QStringLiteral("default")),
              QStringLiteral("default"));
    EXPECT_EQ(settingsFilePath(), inProgram());

    qputenv("XDG_CONFIG_HOME", saved);
    // Setting the override to an empty string hands the program folder back to normal lookup for
    // later tests.
    ProgramFolder::setOverride(QString());
}

}  // namespace
}  // namespace plj::client
