/*
 * Tests that LauncherRegistration::run finds a launcher and starts it with the single argument
 * "register", returning the launcher's path, or an empty string when none is found. Each test
 * installs small shell scripts that record their arguments in a ".args" file beside themselves,
 * then polls for that file. The tests show the lookup order: "PLJLauncher" inside the program
 * folder comes first, and "PLJLauncher/PLJLauncher" beside the program folder is the fallback.
 */
#include "client/platform/LauncherRegistration.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace plj::client {
namespace {

class LauncherRegistrationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    // A stand-in launcher that writes its arguments, one per line, to a file beside it.
    static void installLauncher(const QString& path) {
        // Creates the parent folder first, so a launcher can be placed in a folder that does not
        // exist yet.
        QDir().mkpath(QFileInfo(path).path());
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments go to a temporary file that is then renamed, so once ".args" exists it
        // already holds the full list and the poller never reads half of it.
        script.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
            "mv \"$0.args.tmp\" \"$0.args\"\n");
        script.close();
        // Without the owner execute bit the launcher could not be started at all.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QByteArray waitForArguments(const QString& launcher) {
        const QString file = launcher + QStringLiteral(".args");
        // The wait is bounded at ten seconds; a launcher that never ran yields "<not run>", so the
        // comparison fails with a readable value instead of hanging.
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(file) && !deadline.hasExpired()) {
            QThread::msleep(10);
        }
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<not run>");
    }

    QTemporaryDir root_;
};

TEST_F(LauncherRegistrationTest, LauncherBesideTheProgramIsRunWithRegister) {
    const QString program = root_.filePath(QStringLiteral("bin"));
    installLauncher(program + QStringLiteral("/PLJLauncher"));
    // A second launcher in the fallback folder shows that it is skipped once one exists beside the
    // program.
    installLauncher(root_.filePath(QStringLiteral("PLJLauncher/PLJLauncher")));

    EXPECT_EQ(LauncherRegistration::run(program), program + QStringLiteral("/PLJLauncher"));
    EXPECT_EQ(waitForArguments(program + QStringLiteral("/PLJLauncher")), "register\n");
    // The fallback launcher wrote no argument file, so only the first match was started.
    EXPECT_FALSE(QFileInfo::exists(root_.filePath(QStringLiteral("PLJLauncher/PLJLauncher.args"))));
}

TEST_F(LauncherRegistrationTest, FallsBackToTheLauncherFolderBesideTheProgramFolder) {
    const QString program = root_.filePath(QStringLiteral("bin"));
    QDir().mkpath(program);
    const QString launcher = root_.filePath(QStringLiteral("PLJLauncher/PLJLauncher"));
    installLauncher(launcher);

    EXPECT_EQ(LauncherRegistration::run(program), launcher);
    EXPECT_EQ(waitForArguments(launcher), "register\n");
}

TEST_F(LauncherRegistrationTest, NoLauncherAnywhereIsIgnored) {
    const QString program = root_.filePath(QStringLiteral("bin"));
    QDir().mkpath(program);
    EXPECT_EQ(LauncherRegistration::run(program), QString());
}

// The program folder's name reaches no shell: characters a shell would act on stay part of
// the path.
TEST_F(LauncherRegistrationTest, ProgramFolderNameIsNeverInterpreted) {
    const QString program = root_.filePath(QStringLiteral("a b;touch pwned;$(touch pwned2)"));
    installLauncher(program + QStringLiteral("/PLJLauncher"));

    EXPECT_EQ(LauncherRegistration::run(program), program + QStringLiteral("/PLJLauncher"));
    EXPECT_EQ(waitForArguments(program + QStringLiteral("/PLJLauncher")), "register\n");
    // A shell running the name would have created these files, one for each folder that could have
    // been its working directory.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFileInfo::exists(root_.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("pwned2"))));
}

}  // namespace
}  // namespace plj::client
