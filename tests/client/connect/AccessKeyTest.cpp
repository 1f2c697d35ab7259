// The server's access key on the client: the one question when a call is refused, the key
// stored with the server in the settings, the question never repeated for calls already under
// way, the WebSocket upgrade with the key, and the key shown on the server's own PC (info
// window, second page of the live sheet). Against the real server on loopback.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <thread>

#include "../printing/PdfChooser.h"
#include "ConnectFixture.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/AccessKeyCall.h"
#include "client/backend/AccessKeyGate.h"
#include "client/backend/OwnServerKey.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/connect/AccessKeyQuestion.h"
#include "client/connect/ServerVersionInfo.h"
#include "client/connect/TInfoForm.h"
#include "client/live/LivePublishPanel.h"
#include "client/live/LiveSwitch.h"
#include "client/platform/Settings.h"
#include "client/shell/TForm10.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/webui/WebSocketConnection.h"
#include "protocol/AccessKey.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/CurlTransport.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/PljFault.h"

namespace plj::client::test {
namespace {

const QString kCaption = QStringLiteral("Zugangsschlüssel für diesen Server");
const QString kSection = QString::fromLatin1(AccessKeyGate::kSettingsSection);
constexpr char kOtherKey[] = "0123456789abcdef0123456789abcdef";

// A request of the tests: the names of the events, read in a read-only transaction or not.
struct ListRequest : TCommRequest {};
struct ListResponse : TCommResponse {
    QStringList names;
};

struct Outcome {
    bool done = false;
    QString error;
    int exceptionId = 0;
    QStringList names;
};

// A component as the forms have one, reading the event list.
class Lister {
public:
    Lister() {
        thread_.setCommandCallback([](plj::ws::HttpTransport* http, const TCommRequest*,
                                      std::unique_ptr<TCommResponse>& response,
                                      TSoapThread* current) {
            auto* answer = new ListResponse;
            response.reset(answer);
            if (current == nullptr)
                return;
            const auto drs = plj::ws::GetDataRetrievalPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(DRS), http);
            for (const auto& event : drs->getCompetitions())
                answer->names << event.Name;
        });
        thread_.setOnFinished([this](std::unique_ptr<TCommResponse> response, const QString& error,
                                     int exceptionId, const QStringList&, quint32 id) {
            Outcome& o = outcomes_[id];
            o.done = true;
            o.error = error;
            o.exceptionId = exceptionId;
            if (const auto* list = dynamic_cast<const ListResponse*>(response.get()))
                o.names = list->names;
        });
    }

    quint32 add(TTransactionMode mode = tm_None) {
        const quint32 id = thread_.AddRequest(std::make_unique<ListRequest>(), mode);
        outcomes_[id];
        return id;
    }
    bool allDone() const {
        return std::all_of(outcomes_.cbegin(), outcomes_.cend(),
                           [](const auto& o) { return o.second.done; });
    }
    const Outcome& outcome(quint32 id) { return outcomes_[id]; }

private:
    TCommunicationThread thread_;
    std::map<quint32, Outcome> outcomes_;
};

QString readKeyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return plj::ws::AccessKey::normalized(QString::fromUtf8(file.readAll()).trimmed());
}

QString storedKey(int port) {
    return ReadIniStr(kSection, QStringLiteral("127.0.0.1:%1").arg(port), QString());
}

// Puts the client into the state of a fresh start: nothing read from the settings, no
// question answered, the question going through the Prompter.
void freshStart() {
    AccessKeyGate::instance().reset();
    AccessKeyQuestion::install();
    TCommunicationThread::InitComm();
}

// The gate's bookkeeping without a server: what is asked when, and what is stored.
class AccessKeyGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetIniSection(kSection);
        AccessKeyGate::instance().reset();
    }
    void TearDown() override {
        AccessKeyGate::instance().setAsker({});
        AccessKeyGate::instance().reset();
    }
    AccessKeyGate& gate() { return AccessKeyGate::instance(); }
};

TEST_F(AccessKeyGateTest, ServerEntriesAreKeyedByHostAndPort) {
    const struct {
        const char* url;
        const char* server;
    } cases[] = {
        {"http://127.0.0.1:8123/PelloraRorare/services/DataRetrieval/", "127.0.0.1:8123"},
        {"Turnhalle-PC", "turnhalle-pc:8080"},
        {"http://Turnhalle-PC:9090", "turnhalle-pc:9090"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessKeyGate::serverOf(QString::fromLatin1(c.url)), QLatin1String(c.server))
            << c.url;
}

// Refusals that arrive while the question is open (the dialog's event loop) wait for its
// answer; a refusal of a call sent before the answer follows it without a question.
TEST_F(AccessKeyGateTest, OneQuestionAnswersEveryCallUnderWay) {
    const QString url = QStringLiteral("http://pc1:8080");
    const AccessKeyGate::Ticket first = gate().ticket(url);
    const AccessKeyGate::Ticket second = gate().ticket(url);
    const AccessKeyGate::Ticket third = gate().ticket(url);
    int questions = 0;
    std::vector<bool> answers;
    gate().setAsker([&](const QString& server, const QString& message) {
        ++questions;
        EXPECT_EQ(server, QStringLiteral("pc1:8080"));
        EXPECT_TRUE(message.isEmpty());
        gate().refused(second, AccessKeyGate::kKeyMissing,
                       [&](bool again) { answers.push_back(again); });
        return std::optional<QString>(QStringLiteral(" 0123-4567-89AB-CDEF 0123-4567-89ab-cdef "));
    });
    gate().refused(first, AccessKeyGate::kKeyMissing,
                   [&](bool again) { answers.push_back(again); });
    gate().refused(third, AccessKeyGate::kKeyMissing,
                   [&](bool again) { answers.push_back(again); });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(gate().keyFor(url), QLatin1String(kOtherKey));
    EXPECT_EQ(ReadIniStr(kSection, QStringLiteral("pc1:8080"), QString()),
              QLatin1String(kOtherKey));

    // The calls sent again carry the new key; refused again, they ask again, saying why.
    const AccessKeyGate::Ticket resent = gate().ticket(url);
    EXPECT_EQ(resent.key, QLatin1String(kOtherKey));
    QString shown;
    gate().setAsker([&](const QString&, const QString& message) {
        ++questions;
        shown = message;
        return std::optional<QString>();
    });
    EXPECT_FALSE(gate().refusedNow(resent, AccessKeyGate::kKeyWrong));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(shown, QStringLiteral("Der Zugangsschlüssel ist falsch."));
    // Cancelled: the other calls of that time fail without a question, and the wrong key stays
    // until the user gives another one.
    EXPECT_FALSE(gate().refusedNow(resent, AccessKeyGate::kKeyWrong));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(gate().keyFor(url), QLatin1String(kOtherKey));
}

TEST_F(AccessKeyGateTest, TextThatIsNoKeyIsAskedAgainAndTooManyTriesAskNothing) {
    const QString url = QStringLiteral("http://pc2:8080");
    QStringList messages;
    QStringList typed{QStringLiteral("geheim"),
                      QStringLiteral("0123-4567-89ab-cdef-0123-4567-89ab"),
                      QString::fromLatin1(kOtherKey)};
    gate().setAsker([&](const QString&, const QString& message) {
        messages << message;
        return std::optional<QString>(typed.takeFirst());
    });
    EXPECT_TRUE(gate().refusedNow(gate().ticket(url), AccessKeyGate::kKeyMissing));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].isEmpty());
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Das ist kein Zugangsschlüssel.")));
    EXPECT_EQ(messages[2], messages[1]);
    EXPECT_EQ(gate().keyFor(url), QLatin1String(kOtherKey));

    // The server did not even look at the key: no question, the call fails with its message.
    EXPECT_FALSE(gate().refusedNow(gate().ticket(url), AccessKeyGate::kKeyThrottled));
    EXPECT_EQ(messages.size(), 3);
}

// A server that wants the key on loopback too, with its key in a file of the test.
class AccessKeyServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        keyFile = dir->filePath(QStringLiteral("key"));
        server = std::make_unique<ServerProcess>(QStringList{
            QStringLiteral("--key-on-loopback"), QStringLiteral("--access-key-file"), keyFile});
        ASSERT_TRUE(server->start()) << server->output().toStdString();
        key = readKeyFile(keyFile);
        ASSERT_FALSE(key.isEmpty());
    }
    static void TearDownTestSuite() {
        server.reset();
        dir.reset();
    }
    void SetUp() override {
        ResetIniSection(kSection);
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
        freshStart();
    }
    void TearDown() override { AccessKeyGate::instance().reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline std::unique_ptr<ServerProcess> server;
    static inline QString keyFile;
    static inline QString key;
};

TEST_F(AccessKeyServerTest, AskedOnceStoredAndNotAskedAtTheNextStart) {
    PrompterScript script;
    script->expectInput(kCaption, plj::ws::AccessKey::grouped(key).toUpper());
    {
        Lister lister;
        // Started together: each is refused, one question answers them all.
        const quint32 plain = lister.add();
        const quint32 inTransaction = lister.add(tm_readonly);
        const quint32 third = lister.add();
        ASSERT_TRUE(waitFor([&] { return lister.allDone(); }, 30000));
        for (const quint32 id : {plain, inTransaction, third})
            EXPECT_EQ(lister.outcome(id).error, QString()) << id;
    }
    ASSERT_EQ(script->asked().size(), 1);
    EXPECT_TRUE(
        script->asked()[0].text.contains(QStringLiteral("127.0.0.1:%1").arg(server->port())));
    EXPECT_TRUE(script->asked()[0].text.contains(QStringLiteral("Info-Fenster")));
    EXPECT_EQ(storedKey(server->port()), key);

    // The next start reads the key from the settings: no question.
    freshStart();
    Lister again;
    const quint32 id = again.add(tm_readonly);
    ASSERT_TRUE(waitFor([&] { return again.allDone(); }, 30000));
    EXPECT_EQ(again.outcome(id).error, QString());
    EXPECT_EQ(script->asked().size(), 1);
}

TEST_F(AccessKeyServerTest, AWrongStoredKeyIsAskedForOnceAndACancelEndsTheCall) {
    WriteIniStr(kSection, QStringLiteral("127.0.0.1:%1").arg(server->port()),
                QString::fromLatin1(kOtherKey));
    freshStart();
    PrompterScript script;
    script->expectInput(kCaption, std::nullopt);
    Lister lister;
    const quint32 first = lister.add();
    const quint32 second = lister.add(tm_readonly);
    ASSERT_TRUE(waitFor([&] { return lister.allDone(); }, 30000));
    ASSERT_EQ(script->asked().size(), 1);
    EXPECT_TRUE(
        script->asked()[0].text.startsWith(QStringLiteral("Der Zugangsschlüssel ist falsch.")));
    for (const quint32 id : {first, second}) {
        EXPECT_EQ(lister.outcome(id).exceptionId, AccessKeyGate::kKeyWrong) << id;
        EXPECT_TRUE(lister.outcome(id).error.startsWith(QStringLiteral("Zugriff verweigert")))
            << id;
    }
    // Only an answer replaces the stored key.
    EXPECT_EQ(storedKey(server->port()), QLatin1String(kOtherKey));
}

// The first calls of a start: the choice of server checks the version and lists the events;
// one question, then the error texts and the server's version go with the stored key.
TEST_F(AccessKeyServerTest, TheChoiceOfServerAsksOnceAndListsTheEvents) {
    {
        plj::ws::CurlTransport transport(plj::ws::WriteMode::Explicit);
        AccessKeyGate::Ticket given;
        given.key = key;
        AccessKeyGate::attach(transport, given);
        plj::ws::GetCompetitionManagementPortType(
            false, TCompetitionUrlHolder::instance().getFullUrl(CMS), &transport)
            ->createCompetition(plj::ws::CompetitionInfoType{QStringLiteral("Sportfest Zugang"),
                                                             QDate(2026, 6, 12)});
    }
    CurrentCompetition::instance().set(std::nullopt);
    ResetIniSection(QStringLiteral("Connections"));
    ResetIniSection(QStringLiteral("Competition"));
    TChooseCompetitionForm::setLocalServerAddress(QStringLiteral("localhost"));
    ServerVersionInfo::reset();
    WindowRegistry& registry = WindowRegistry::instance();
    registry.adopt(roles::MainForm, std::make_unique<TestMainForm>());
    auto chooseForm = std::make_unique<TestChooseForm>();
    TestChooseForm* choose = chooseForm.get();
    registry.adopt(roles::ChooseCompetitionForm, std::move(chooseForm));
    auto errorForm = std::make_unique<TExceptionForm>();
    TExceptionForm* errors = errorForm.get();
    registry.adopt(roles::ExceptionForm, std::move(errorForm));
    registry.adopt(roles::Form10, std::make_unique<TForm10>());

    PrompterScript script;
    script->expectInput(kCaption, key);
    choose->PopulateServers();
    choose->serverCombo()->setCurrentIndex(-1);
    choose->serverCombo()->setEditText(QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
    choose->ComboBox1Select(false);

    EXPECT_EQ(script->asked().size(), 1);
    ASSERT_EQ(choose->competitionList()->count(), 1);
    EXPECT_EQ(choose->competitionList()->item(0)->text(), QStringLiteral("Sportfest Zugang"));
    EXPECT_EQ(errors->listView()->topLevelItemCount(), 0);
    EXPECT_TRUE(ServerVersionInfo::version().has_value());
    EXPECT_EQ(storedKey(server->port()), key);
    choose->hide();
    registry.clear();
}

// The blocking calls of the user-interface thread (the choice of event, deleting an event).
TEST_F(AccessKeyServerTest, ABlockingCallAsksAndIsMadeAgain) {
    PrompterScript script;
    script->expectInput(kCaption, key);
    const auto events = callWithAccessKey([](plj::ws::HttpTransport& transport) {
        return plj::ws::GetDataRetrievalPortType(
                   false, TCompetitionUrlHolder::instance().getFullUrl(DRS), &transport)
            ->getCompetitions();
    });
    (void)events;
    EXPECT_EQ(script->asked().size(), 1);
    EXPECT_EQ(storedKey(server->port()), key);
}

TEST_F(AccessKeyServerTest, TheWebSocketUpgradeCarriesTheKey) {
    const QString resource = QStringLiteral("PelloraRorare/websocket/notifications/client/native");
    for (const bool withKey : {false, true}) {
        WebSocketConnection socket;
        if (withKey)
            socket.setAccessKey(key);
        QString error;
        const bool opened = socket.open(
            QStringLiteral("127.0.0.1"), server->port(), resource, [] { return true; }, &error);
        EXPECT_EQ(opened, withKey) << error.toStdString();
        if (!withKey) {
            EXPECT_TRUE(error.contains(QStringLiteral("403"))) << error.toStdString();
        }
        socket.close();
    }
}

// Too many wrong keys from this PC: while one wrong key waits for its turn, the server refuses
// the next call unchecked (412). The client shows that message and asks nothing.
TEST(AccessKeyThrottleTest, ARefusalForTooManyTriesAsksNothing) {
    QTemporaryDir dir;
    ServerProcess server({QStringLiteral("--key-on-loopback"), QStringLiteral("--access-key-file"),
                          dir.filePath(QStringLiteral("key")),
                          QStringLiteral("--key-retry-delay-ms"), QStringLiteral("4000")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TCompetitionUrlHolder::instance().setServerUrl(
        QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    ResetIniSection(kSection);
    WriteIniStr(kSection, QStringLiteral("127.0.0.1:%1").arg(server.port()),
                QString::fromLatin1(kOtherKey));
    freshStart();
    const auto wrongCall = [&] {
        plj::ws::CurlTransport transport(plj::ws::WriteMode::Explicit);
        AccessKeyGate::attach(transport, AccessKeyGate::instance().ticket(server.baseUrl()));
        try {
            plj::ws::GetDataRetrievalPortType(
                false, TCompetitionUrlHolder::instance().getFullUrl(DRS), &transport)
                ->getCompetitions();
        } catch (const plj::ws::PljFault& fault) {
            return fault.exceptionId();
        }
        return 0;
    };
    // The free tries, answered at once; then one that waits for its turn.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(wrongCall(), AccessKeyGate::kKeyWrong) << i;
    std::thread waiting(wrongCall);
    QElapsedTimer started;
    started.start();
    ASSERT_TRUE(waitFor([&] { return started.elapsed() > 500; }));

    PrompterScript script;  // nothing scripted: a question fails the test
    Lister lister;
    const quint32 id = lister.add();
    ASSERT_TRUE(waitFor([&] { return lister.allDone(); }, 30000));
    waiting.join();
    EXPECT_EQ(lister.outcome(id).exceptionId, AccessKeyGate::kKeyThrottled);
    EXPECT_TRUE(lister.outcome(id).error.contains(QStringLiteral("Zu viele falsche")))
        << lister.outcome(id).error.toStdString();
    EXPECT_TRUE(script->asked().isEmpty());
    AccessKeyGate::instance().reset();
}

// The text of one page of a PDF; nothing when pdftotext is missing.
std::optional<QString> pdfPage(const QString& pdf, int page) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The server on this PC as a single-PC sports day runs it: loopback needs no key, and the
// server tells its key to this PC only.
class OwnServerKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        AccessKeyGate::instance().reset();
        TCommunicationThread::InitComm();
    }
    void connectTo(ServerProcess& server) {
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    }
    QTemporaryDir dir;
};

TEST_F(OwnServerKeyTest, TheInfoWindowShowsTheKeyOfAServerOnThisPcOnly) {
    const QString keyFile = dir.filePath(QStringLiteral("key"));
    ServerProcess keyed({QStringLiteral("--access-key-file"), keyFile});
    ASSERT_TRUE(keyed.start()) << keyed.output().toStdString();
    const QString key = readKeyFile(keyFile);
    ASSERT_FALSE(key.isEmpty());
    ServerProcess open({QStringLiteral("--no-access-key")});
    ASSERT_TRUE(open.start()) << open.output().toStdString();

    TInfoForm info;
    connectTo(keyed);
    info.show();
    ASSERT_TRUE(waitFor([&] { return !info.ownServerKey()->isBusy(); }));
    EXPECT_TRUE(info.accessKeyLabel()->isVisible());
    EXPECT_EQ(info.accessKeyLabel()->text(), QStringLiteral("Zugangsschlüssel für andere PCs: ") +
                                                 plj::ws::AccessKey::grouped(key));
    info.hide();

    connectTo(open);
    info.show();
    ASSERT_TRUE(waitFor([&] { return !info.ownServerKey()->isBusy(); }));
    EXPECT_FALSE(info.accessKeyLabel()->isVisible());
    info.hide();

    // A server elsewhere is not asked.
    EXPECT_FALSE(OwnServerKey::isThisPc(QStringLiteral("http://192.0.2.7:8080")));
    EXPECT_TRUE(OwnServerKey::isThisPc(QStringLiteral("http://localhost:8080")));
}

TEST_F(OwnServerKeyTest, TheLiveSheetPrintsTheKeyOnASecondPageOnly) {
    const QString keyFile = dir.filePath(QStringLiteral("key"));
    ServerProcess keyed({QStringLiteral("--access-key-file"), keyFile});
    ASSERT_TRUE(keyed.start()) << keyed.output().toStdString();
    const QString key = readKeyFile(keyFile);
    connectTo(keyed);
    TestClient client(keyed.baseUrl());
    const int event = client.create(QStringLiteral("Sportfest Schlüssel")).ID;

    LivePublishPanel panel;
    panel.setEvent(event, QStringLiteral("Sportfest Schlüssel"));
    QCheckBox* box = panel.publishSwitch()->checkBox();
    ASSERT_TRUE(waitFor([&] { return box->isEnabled(); }));
    box->click();
    ASSERT_TRUE(waitFor([&] { return !panel.publishSwitch()->isBusy() && box->isEnabled(); }));
    ASSERT_TRUE(waitFor([&] { return !panel.ownServerKey()->key().isEmpty(); }));

    const QString pdf = dir.filePath(QStringLiteral("live.pdf"));
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    PrompterScript script;
    script->expect(QStringLiteral("Live-Ergebnisse"), Prompter::Answer::Yes,
                   QStringLiteral("zweiten Seite"));
    ASSERT_TRUE(panel.printSheet());
    const auto first = pdfPage(pdf, 1);
    if (!first)
        GTEST_SKIP() << "pdftotext is missing";
    const auto second = pdfPage(pdf, 2);
    const QString grouped = plj::ws::AccessKey::grouped(key);
    const QString firstHalf = grouped.left(19);  // the first line of four groups
    EXPECT_TRUE(first->contains(QStringLiteral("Live-Ergebnisse")));
    EXPECT_FALSE(first->contains(firstHalf));
    EXPECT_FALSE(first->contains(key.left(4) + QLatin1Char('-') + key.mid(4, 4)));
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->contains(firstHalf)) << second->toStdString();
    EXPECT_TRUE(second->contains(grouped.mid(20))) << second->toStdString();

    // Declined: the sheet alone.
    script->expect(QStringLiteral("Live-Ergebnisse"), Prompter::Answer::No);
    ASSERT_TRUE(panel.printSheet());
    EXPECT_EQ(pdfPage(pdf, 2).value_or(QString()).trimmed(), QString());
    setPrintTargetChooser(nullptr);
}

}  // namespace
}  // namespace plj::client::test
