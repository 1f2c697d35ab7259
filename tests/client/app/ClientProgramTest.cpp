// The client program as a whole: started and ended unattended, and two clients started one
// after the other.
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "ThreadedInstanceServer.h"
#include "client/mainwindow/ClientStartup.h"
#include "core/IniHandler.h"
#include "core/desktop/InstanceRegistry.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#ifndef PLJ_CLIENT_BINARY
#error "PLJ_CLIENT_BINARY must name the client program"
#endif

namespace plj::client {
namespace {

const QString kTitle = QStringLiteral("Talentis - Wettkampfprogramm");

// Private configuration, data and runtime folders for client processes, and a server with
// one event that the clients open at start.
class ClientProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.start()) << server_.output().toStdString();
        event_ = TestClient(server_.baseUrl()).create(QStringLiteral("Sportfest")).ID;
        ASSERT_TRUE(home_.isValid());
        for (const char* sub : {"config", "data", "runtime"}) {
            ASSERT_TRUE(QDir().mkpath(home_.filePath(QLatin1String(sub))));
        }
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override {
        for (auto& process : processes_) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000)) {
                    process->kill();
                    process->waitForFinished(5000);
                }
            }
        }
    }

    QString runtime() const { return home_.filePath(QStringLiteral("runtime")); }
    QString instances() const { return runtime() + QStringLiteral("/PelloraRorare"); }
    QString settings() const {
        return home_.filePath(QStringLiteral("config/PelloraRorare/PLJsettings.ini"));
    }
    QString log() const { return home_.filePath(QStringLiteral("client.log")); }
    // The start parameter that names the server and the event to open.
    QString competition() const {
        return QStringLiteral("competitionId=http:127.0.0.1:%1:%2").arg(server_.port()).arg(event_);
    }

    QProcess& start(const QStringList& arguments, bool quitAfterStart, bool withLog = false) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.remove(QStringLiteral("PLJ_LOG"));
        if (withLog) {
            env.insert(QStringLiteral("PLJ_LOG"), log());
        }
        if (quitAfterStart) {
            env.insert(QStringLiteral("PLJ_QUIT_AFTER_START"), QStringLiteral("1"));
        }
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(PLJ_CLIENT_BINARY), arguments);
        processes_.push_back(std::move(process));
        return *processes_.back();
    }

    // Waits until a client in the runtime folder answers with caption.
    bool waitForCaption(const QString& caption) const {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            for (const RunningInstance& instance :
                 InstanceRegistry::enumerate(instances(), QString(), InstanceTimeouts{})) {
                if (instance.caption == caption) {
                    return true;
                }
            }
            QThread::msleep(50);
        }
        return false;
    }

    ServerProcess server_;
    int event_ = 0;
    QTemporaryDir home_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(ClientProgramTest, StartsAndQuitsCleanlyOffscreen) {
    QProcess& client = start({competition()}, true);
    ASSERT_TRUE(client.waitForFinished(60000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    // The launcher finds the program through the settings file.
    EXPECT_EQ(plj::ReadIniStr(settings(), QStringLiteral("Application"), QStringLiteral("exec"),
                              QString()),
              QStringLiteral(PLJ_CLIENT_BINARY));
    // The main window's placement was stored on the way out.
    EXPECT_EQ(plj::ReadIniInteger(settings(), QStringLiteral("WindowPositions"),
                                  QStringLiteral("MainForm.PosX"), -1),
              0);
    // It took its registry socket with it, and the log stayed off.
    EXPECT_TRUE(QDir(instances()).entryList(QDir::System | QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(log()));
}

TEST_F(ClientProgramTest, SecondClientSeesTheFirstAndAsksUnlessStartedForASession) {
    QProcess& first = start({competition()}, false);
    // Started, with the event open.
    ASSERT_TRUE(waitForCaption(QStringLiteral("Sportfest - ") + kTitle));

    {
        test::PrompterScript script;
        script->expect(QStringLiteral("Wettkampfprogramm erkannt"), Prompter::Answer::No,
                       QStringLiteral("Soll eine weitere geöffnet werden?"));
        EXPECT_FALSE(ClientStartup::checkRunningInstance(instances(), QString()));
    }
    {
        test::PrompterScript script;
        script->expect(QStringLiteral("Wettkampfprogramm erkannt"), Prompter::Answer::Yes);
        EXPECT_TRUE(ClientStartup::checkRunningInstance(instances(), QString()));
    }

    // With a session the second program starts without a question (a question would block
    // it: nobody answers), and says so in its log.
    QProcess& second = start(
        {QStringLiteral("sessionId=abc"), QStringLiteral("formId=F"), competition()}, true, true);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    QFile logFile(log());
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(logFile.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[INFO]: Starting Application\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[INFO]: Start parameter: sessionId=abc formId=F ")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Detected running PLJ instance")));
    // The event was opened without a question, the main window ran its loop and was closed
    // the way a user closes it.
    EXPECT_TRUE(text.contains(QStringLiteral("[INFO]: Unattended: Wettkampfprogramm beenden: ")))
        << text.toStdString();

    // The first client runs on, the only one left in the registry.
    EXPECT_EQ(InstanceRegistry::enumerate(instances(), QString(), InstanceTimeouts{}).size(), 1);
    EXPECT_TRUE(first.waitForStarted() && first.state() == QProcess::Running);
}

TEST_F(ClientProgramTest, AClientStillStartingIsPassedOver) {
    ASSERT_TRUE(QDir().mkpath(instances()));
    test::ThreadedInstanceServer starting(instances(), QStringLiteral("client-1"),
                                          kTitle + QStringLiteral(" - Starting..."));
    ASSERT_TRUE(starting.started());
    test::PrompterScript noQuestion;
    EXPECT_TRUE(ClientStartup::checkRunningInstance(instances(), QString()));

    // Once it has started, it is found.
    starting.setCaption(kTitle);
    noQuestion->expect(QStringLiteral("Wettkampfprogramm erkannt"), Prompter::Answer::No);
    EXPECT_FALSE(ClientStartup::checkRunningInstance(instances(), QString()));
}

}  // namespace
}  // namespace plj::client
