// Where the client reads its data folders from: beside the program (build tree, unpacked
// archive) or the installed share folder, and what the template folders make of it.
#include "client/platform/DataFolder.h"
#include "client/platform/ProgramFolder.h"
#include "client/templates/files/TTemplateFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace plj::client {
namespace {

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(bin()));
        ProgramFolder::setOverride(bin());
    }
    void TearDown() override { ProgramFolder::setOverride(QString()); }

    // <root>/usr/bin holds the program, <root>/usr/share/pellora-rorare the installed data.
    QString bin() const { return root_.filePath(QStringLiteral("usr/bin")); }
    QString share() const { return root_.filePath(QStringLiteral("usr/share/pellora-rorare")); }

    QTemporaryDir root_;
};

TEST_F(DataFolderTest, DataBesideTheProgramWinsOverTheInstalledOnes) {
    struct Case {
        const char* layout;
        bool beside;
        bool installed;
        bool expectBeside;
    };
    const Case cases[] = {
        {"build tree only", true, false, true},
        {"both: the build tree's copy is the one being worked on", true, true, true},
        {"installed only", false, true, false},
        // Nothing anywhere: the program folder, so a message names the first place looked at.
        {"none", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        QDir(bin()).removeRecursively();
        QDir(share()).removeRecursively();
        QDir().mkpath(bin());
        if (c.beside) {
            ASSERT_TRUE(QDir(bin()).mkpath(QStringLiteral("CompetitionTypes")));
        }
        if (c.installed) {
            ASSERT_TRUE(QDir(share()).mkpath(QStringLiteral("CompetitionTypes")));
        }

        const QString expected = c.expectBeside ? bin() : share();
        EXPECT_EQ(DataFolder::path(), expected);
        EXPECT_EQ(DataFolder::filePath(QStringLiteral("ContextHelp/Start.rtf")),
                  expected + QStringLiteral("/ContextHelp/Start.rtf"));
    }
}

TEST_F(DataFolderTest, AnInstalledProgramListsTheInstalledCompetitionTypes) {
    ASSERT_TRUE(QDir(share()).mkpath(QStringLiteral("CompetitionTypes")));
    ASSERT_TRUE(QDir(share()).mkpath(QStringLiteral("Templates")));
    QFile type(share() + QStringLiteral("/CompetitionTypes/Schulsportfest.pct"));
    ASSERT_TRUE(type.open(QIODevice::WriteOnly));
    type.close();

    const templates::TTemplateFolders folders;
    EXPECT_EQ(folders.competitionTypeFiles(),
              QStringList{share() + QStringLiteral("/CompetitionTypes/Schulsportfest.pct")});
    EXPECT_EQ(folders.templatesFolder(), share() + QStringLiteral("/Templates"));
    // Nothing was created beside the program.
    EXPECT_TRUE(QDir(bin()).isEmpty());
}

}  // namespace
}  // namespace plj::client
