/*
 * Runs the built launcher binary, named by PLJ_LAUNCHER_BINARY, as a child process. Its XDG
 * config, data and runtime folders point into a fresh temporary home and Qt uses the offscreen
 * platform. The tests check exit codes, stderr text, the files registration writes, the argument
 * vector passed to the client program named in the settings file, and activation of a running
 * client found through InstanceServer sockets. launch() keeps this process's event loop turning
 * while it waits, because the InstanceServer objects in the last test answer on this thread. Each
 * test builds its own fixture and so gets its own temporary home.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "client/platform/InstanceServer.h"
#include "core/IniHandler.h"

#ifndef PLJ_LAUNCHER_BINARY
#error "PLJ_LAUNCHER_BINARY must name the launcher"
#endif

// The real PLJLauncher run as a process with the user's folders in a temporary place and
// no display, so its messages come on stderr.
namespace {

struct Outcome {
    // Stays -1 only if the caller builds an Outcome without running a process.
    int exitCode = -1;
    QString stderrText;
};

class LauncherProcessTest : public ::testing::Test {
protected:
    // Creates the three XDG folders before any launch. The runtime folder is limited to its owner,
    // as the XDG base directory rules require for XDG_RUNTIME_DIR.
    void SetUp() override {
        for (const char* sub : {"config", "data", "runtime"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QLatin1String(sub)));
        QFile::setPermissions(
            home.filePath(QStringLiteral("runtime")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString config() const { return home.filePath(QStringLiteral("config")); }
    QString data() const { return home.filePath(QStringLiteral("data")); }
    QString runtime() const { return home.filePath(QStringLiteral("runtime")); }
    QString settingsFile() const {
        // The settings file the launcher reads below the redirected config folder; the Show test
        // writes the client path under Application/exec.
        return config() + QStringLiteral("/PelloraRorare/PLJsettings.ini");
    }

    // Runs the launcher; the event loop keeps turning (a client in this process may answer).
    Outcome launch(const QStringList& arguments) {
        // The system environment is copied and only the four variables are overridden, so PATH and
        // the rest reach the launcher unchanged.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PLJ_LAUNCHER_BINARY), arguments);
        EXPECT_TRUE(p.waitForStarted(10000));
        QElapsedTimer clock;
        clock.start();
        // Waits in 20 ms slices for up to 20 s. Each slice first handles events, so an
        // InstanceServer in this process can accept the launcher's connection, then gives the
        // child up to 20 ms to finish.
        while (p.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(20);
        }
        // Stdout is ignored and stderr is trimmed, so a trailing newline does not affect the exact
        // comparison.
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed()};
    }

    // A stand-in for the desktop client: writes its arguments, one per line.
    QString standInClient() {
        // Builds a shell script that writes each argument it receives on its own line to
        // <script>.args, so the test can see exactly how the launcher split the arguments.
        const QString script = home.filePath(QStringLiteral("client.sh"));
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Written aside and renamed, so the test never reads half of the arguments.
        f.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
            "mv \"$0.args.part\" \"$0.args\"\n");
        f.close();
        // Without the owner execute bit the launcher could not start the script.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return script;
    }
    // Polls for up to 10 s until the file exists and ends with a newline, then returns its
    // content; on timeout it returns an empty array. A client started with no arguments writes an
    // empty file, which never ends in a newline and so also gives an empty result.
    static QByteArray waitForFile(const QString& path) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray content = f.readAll();
                if (content.endsWith('\n'))
                    return content;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return {};
    }

    // Deleted with all its contents when the fixture is destroyed, so no test sees another test's
    // files.
    QTemporaryDir home;
};

TEST_F(LauncherProcessTest, ExitCodesAndMessagesOnStderr) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("pljwc://bringToFront")},
         2,
         "PLJLauncher: Fehler beim Anzeigen, ungültige Parameter: bringToFront"},
        {{QStringLiteral("pljwc://BringToFront/x")},
         4,
         "PLJLauncher: Fehler beim Starten, ungültige Ressource: BringToFront"},
        {{QStringLiteral("--help")},
         5,
         "PLJLauncher: Fehler beim Starten, ungültiger Parameter: --help"},
        // Only the first argument counts.
        {{QStringLiteral("bogus"), QStringLiteral("register")},
         5,
         "PLJLauncher: Fehler beim Starten, ungültiger Parameter: bogus"},
        {{QStringLiteral("PLJWC://bringToFront/x")}, 11, ""},
    };
    // Each case starts a separate launcher process; the cases reuse the same temporary home.
    for (const Case& c : cases) {
        const Outcome o = launch(c.arguments);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(o.stderrText, QString::fromUtf8(c.message))
            << c.arguments.join(' ').toStdString();
    }
}

TEST_F(LauncherProcessTest, ShowStartsTheClientWithAnArgumentVector) {
    const QString client = standInClient();
    // Creates the settings folder first, then points Application/exec at the script.
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    plj::WriteIniStr(settingsFile(), QStringLiteral("Application"), QStringLiteral("exec"), client);

    // Shell syntax in a part reaches the client as plain text, never a shell.
    const Outcome o = launch({QStringLiteral(
        "pljwc://show/ATHLETE_FORM/x;touch${IFS}pwned/s1/http:localhost:8080:17/")});
    // An exit code of 0 comes when the client has been started; the script may still be running,
    // so the test waits for its output file.
    EXPECT_EQ(o.exitCode, 0) << o.stderrText.toStdString();
    // The semicolon and ${IFS} arrive as plain characters of one argument, in the order sessionId,
    // formId, contextId, competitionId.
    EXPECT_EQ(waitForFile(client + QStringLiteral(".args")),
              "sessionId=s1\nformId=ATHLETE_FORM\ncontextId=x;touch${IFS}pwned\ncompetitionId=http:"
              "localhost:8080:17\n");
    // The relative path is checked in the test's working directory, which the launcher and its
    // child inherit, so a shell running the text would have created the file here.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("pwned")));

    // With exec pointing at a file that does not exist, Show fails with its code 10 from the parse
    // table.
    plj::WriteIniStr(settingsFile(), QStringLiteral("Application"), QStringLiteral("exec"),
                     home.filePath(QStringLiteral("missing")));
    EXPECT_EQ(launch({QStringLiteral("pljwc://show/F/C/S/http:h:1:2")}).exitCode, 10);
}

TEST_F(LauncherProcessTest, RegistrationIsIdempotentAndKeepsOtherAssociations) {
    const QString mimeApps = config() + QStringLiteral("/mimeapps.list");
    const QString entry = data() + QStringLiteral("/applications/pljwc-launcher.desktop");
    {
        QFile f(mimeApps);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Starts with another handler line that registration must keep.
        f.write("[Default Applications]\ntext/html=firefox.desktop\n");
    }
    ASSERT_EQ(launch({QStringLiteral("register")}).exitCode, 0);
    QFile e(entry);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    // The Exec line quotes the full launcher path and passes the URL with %u.
    EXPECT_TRUE(e.readAll().contains("Exec=\"" + QByteArray(PLJ_LAUNCHER_BINARY) + "\" %u\n"));
    e.close();

    // Registering again changes nothing and does not even rewrite the files.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    // Sets both modification times three days back; the file is opened ReadWrite because
    // setFileTime needs an open, writable file.
    for (const QString& path : {mimeApps, entry}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(launch({QStringLiteral("register")}).exitCode, 0);
    for (const QString& path : {mimeApps, entry}) {
        // A time within two seconds of the backdated one means the second registration left the
        // file unwritten.
        EXPECT_LT(QFileInfo(path).lastModified().toUTC().secsTo(old), 2) << path.toStdString();
        EXPECT_GT(QFileInfo(path).lastModified().toUTC().secsTo(old), -2) << path.toStdString();
    }
    QFile m(mimeApps);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    EXPECT_EQ(m.readAll(),
              "[Default "
              "Applications]\ntext/html=firefox.desktop\nx-scheme-handler/"
              "pljwc=pljwc-launcher.desktop\n");
    m.close();

    // Unregistering deletes the desktop entry and removes only our line from mimeapps.list.
    ASSERT_EQ(launch({QStringLiteral("unregister")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(entry));
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    EXPECT_EQ(m.readAll(), "[Default Applications]\ntext/html=firefox.desktop\n");
    // A second unregister with nothing left to remove still exits 0.
    EXPECT_EQ(launch({QStringLiteral("unregister")}).exitCode, 0) << "nothing left to remove";
}

TEST_F(LauncherProcessTest, BringToFrontActivatesTheRunningClient) {
    EXPECT_EQ(launch({QStringLiteral("pljwc://bringToFront/x")}).exitCode, 11) << "no client runs";

    int otherActivated = 0;
    int activated = 0;
    // Another program's socket in the folder that is not the client is passed over.
    plj::client::InstanceServer other([] { return QStringLiteral("Etwas anderes"); },
                                      [&] { ++otherActivated; });
    const QString folder = runtime() + QStringLiteral("/PelloraRorare");
    // This server's first callback returns text that does not identify the client, so the launcher
    // passes it over and still exits 11.
    ASSERT_TRUE(other.start(folder, QStringLiteral("client-1")));
    EXPECT_EQ(launch({QStringLiteral("pljwc://bringToFront/x")}).exitCode, 11);

    plj::client::InstanceServer client(
        [] { return QStringLiteral("Talentis - Wettkampfprogramm - Sportfest"); },
        [&] { ++activated; });
    // A second server in the same folder under another name; its text starts with the program's
    // name.
    ASSERT_TRUE(client.start(folder, QStringLiteral("client-2")));
    EXPECT_EQ(launch({QStringLiteral("pljwc://bringToFront/x")}).exitCode, 0);
    // Exactly one activation, reaching only the matching server.
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(otherActivated, 0);
}

}  // namespace
