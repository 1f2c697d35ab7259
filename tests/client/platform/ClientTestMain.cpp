// The main of every client test program: an offscreen application, German number format,
// a private settings, data and runtime folder for the whole run, a strict scripted Prompter
// (any question fails the test unless scripted), a recording ShellOpener and a manual clock.
// With PLJ_TEST_XVFB=1 the application runs on a private Xvfb display instead (the desktop
// tests); when Xvfb cannot be started it stays offscreen and those tests skip.
#include "ManualClock.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

bool listsTestsOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--gtest_list_tests")) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Declared before the application, which must close its display connection first.
    plj::client::test::XvfbServer xvfb;
    if (qEnvironmentVariable("PLJ_TEST_XVFB") == QLatin1String("1")) {
        // The desktop tests look for no server on the network.
        if (qEnvironmentVariableIsEmpty("PLJ_DISCOVERY")) {
            qputenv("PLJ_DISCOVERY", "off");
        }
        if (!listsTestsOnly(argc, argv) && !xvfb.start()) {
            qWarning("Xvfb could not be started; the desktop tests are skipped");
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        return 2;
    }
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qunsetenv("PLJ_LOG");

    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    plj::client::setPrompter(std::make_unique<plj::client::test::ScriptedPrompter>());
    plj::client::test::RecordingShellOpener::install();
    plj::client::setClock(std::make_unique<plj::client::test::ManualClock>());

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
