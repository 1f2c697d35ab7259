// The live result pages' switches and QR code on the client: stored on the real server as UI
// information through the command thread, the address of the server the client uses, and the
// QR code on the screen and on the printed sheet read back with a real reader.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "../printing/PdfChooser.h"
#include "PdfInspection.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/OwnServerKey.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/live/LiveAddress.h"
#include "client/live/LiveCollectionSwitch.h"
#include "client/live/LivePublishPanel.h"
#include "client/live/LiveQrSheet.h"
#include "client/live/LiveSwitchCommands.h"

namespace plj::client::test {
namespace {

// What zbarimg reads from a picture file; nothing when the reader is missing.
std::optional<QStringList> readCodes(const QString& png) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    QProcess zbar;
    // --raw prints only the decoded text of each code, one per line, and -q keeps zbarimg's status
    // messages out of the output.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    // The output is read after at most 30 seconds of waiting.
    zbar.waitForFinished(30000);
    // Empty parts are dropped, so the trailing newline adds no entry and a picture with one code
    // gives a one-element list.
    return QString::fromUtf8(zbar.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One server process serves the whole suite; each test gets a fresh TestClient on it.
class LivePublishTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<ServerProcess>();
        // On a failed start the server's own output is printed with the failure.
        ASSERT_TRUE(server->start()) << server->output().toStdString();
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
    }
    // A PdfChooser installed by a test must not stay the print target for the next test.
    void TearDown() override { setPrintTargetChooser(nullptr); }

    // The value the server holds for a UI key on one object; a switched-off or never-set key reads
    // as an empty string.
    QString stored(const QString& key, int id) { return client->drs().getUiInfo(key, id).Value; }

    // Static so that SetUpTestSuite and every test share the one started server.
    static inline std::unique_ptr<ServerProcess> server;
    std::unique_ptr<TestClient> client;
};

TEST(LiveAddressTest, TheAddressNamesTheServerAsTheClientReachesIt) {
    struct Case {
        const char* pages;
        int event;
        const char* address;
        bool localOnly;
    };
    for (const Case& k : {
             Case{"http://192.168.10.5:8080/PLJWebClient/static/", 12,
                  "http://192.168.10.5:8080/PLJWebClient/static/live/event/12", false},
             Case{"http://sportfest.schule.example:9000/PLJWebClient/static/", 7,
                  "http://sportfest.schule.example:9000/PLJWebClient/static/live/event/7", false},
             Case{"http://[fd00::5]:8080/PLJWebClient/static/", 3,
                  "http://[fd00::5]:8080/PLJWebClient/static/live/event/3", false},
             Case{"http://127.0.0.1:8080/PLJWebClient/static/", 3,
                  "http://127.0.0.1:8080/PLJWebClient/static/live/event/3", true},
             Case{"http://localhost:8080/PLJWebClient/static/", 3,
                  "http://localhost:8080/PLJWebClient/static/live/event/3", true},
             Case{"http://192.168.10.5:8080/PLJWebClient/static/", 0, "", false},
             Case{"", 3, "", false},
         }) {
        const QString address = liveEventAddress(QLatin1String(k.pages), k.event);
        EXPECT_EQ(address, QLatin1String(k.address)) << k.pages;
        if (!address.isEmpty()) {
            EXPECT_EQ(isLocalOnly(address), k.localOnly) << k.pages;
        }
    }
}

TEST(LiveQrTest, TheScreenPictureReadsBackAsTheAddress) {
    QTemporaryDir dir;
    for (const QString& address :
         {QStringLiteral("http://192.168.10.5:8080/PLJWebClient/static/live/event/12"),
          QStringLiteral("http://sportfest-grundschule-am-lindenhof.schulnetz.example:18080/"
                         "PLJWebClient/static/live/event/123456789")}) {
        const QImage image = liveQrImage(address, 4);
        ASSERT_FALSE(image.isNull());
        // The same file is written for each address; the save replaces the previous picture.
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(image.save(png));
        const auto codes = readCodes(png);
        // Without zbarimg the test is skipped rather than failed, since the picture cannot be read
        // back.
        if (!codes)
            GTEST_SKIP() << "zbarimg is missing (zbar-tools)";
        // Exactly one code is found, and its text is the whole address, including the long host
        // name and event number.
        EXPECT_EQ(*codes, QStringList{address});
    }
    // A 5000-character text gives no picture at all.
    EXPECT_TRUE(liveQrImage(QString(5000, QLatin1Char('x')), 4).isNull()) << "too long";
}

TEST_F(LivePublishTest, TheEventSwitchIsStoredAndThePrintedSheetReadsBackAsTheAddress) {
    // The event is created on the server, so the panel's switch has a real object to store its
    // state on.
    const int event = client->create(QStringLiteral("Live Schalter")).ID;
    LivePublishPanel panel;
    panel.setEvent(event, QStringLiteral("Live Schalter"));
    QCheckBox* box = panel.publishSwitch()->checkBox();
    // The switch stays disabled until its stored state has come back from the server.
    ASSERT_TRUE(waitFor([&] { return box->isEnabled(); }));
    EXPECT_FALSE(box->isChecked()) << "off until switched on";
    EXPECT_FALSE(panel.printButton()->isEnabled());
    // While the switch is off there is nothing to print: the button is disabled and printSheet
    // reports false.
    EXPECT_FALSE(panel.printSheet());

    // The click sends the new state through the command thread; the switch is busy until the reply
    // arrives.
    box->click();
    ASSERT_TRUE(waitFor([&] { return !panel.publishSwitch()->isBusy() && box->isEnabled(); }));
    // The switch stores the text "true" under the event key for this event's id.
    EXPECT_EQ(stored(LiveKeys::kEvent, event), QStringLiteral("true"));
    const QString address = QStringLiteral("http://127.0.0.1:%1/PLJWebClient/static/live/event/%2")
                                .arg(server->port())
                                .arg(event);
    EXPECT_EQ(panel.address(), address);
    EXPECT_EQ(panel.addressLabel()->text(), address);
    EXPECT_TRUE(panel.printButton()->isEnabled());

    // A second window on the same event reads the stored state.
    LivePublishPanel other;
    // A separate panel that is set to the same event shows the stored state as checked, so the
    // state comes from the server and not from the first panel.
    other.setEvent(event, QStringLiteral("Live Schalter"));
    ASSERT_TRUE(waitFor([&] { return other.publishSwitch()->checkBox()->isEnabled(); }));
    EXPECT_TRUE(other.publishSwitch()->checkBox()->isChecked());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("live.pdf"));
    // Printing goes into this PDF file instead of to a printer; TearDown removes the chooser
    // again.
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    // The server on this PC has an access key: the sheet to hang up goes without it.
    ASSERT_TRUE(waitFor([&] { return !panel.ownServerKey()->isBusy(); }));
    PrompterScript script;
    // One question is expected and answered No, so the access key is left off the sheet.
    script->expect(QStringLiteral("Live-Ergebnisse"), Prompter::Answer::No,
                   QStringLiteral("Zugangsschlüssel"));
    ASSERT_TRUE(panel.printSheet());
    // The codes found on the first page of the PDF; nothing when the needed tools are missing.
    const auto codes = pdfBarcodes(pdf, 0);
    if (!codes)
        GTEST_SKIP() << "zbarimg or pdftoppm is missing";
    EXPECT_EQ(*codes, QStringList{address});
    // The title check runs only when the words of the PDF can be read.
    if (const auto words = pdfWords(pdf)) {
        EXPECT_NE(findWord(*words, QStringLiteral("Live-Ergebnisse")), nullptr);
    }

    // Switching off clears the stored value to an empty string and disables printing again.
    box->click();
    ASSERT_TRUE(waitFor([&] { return !panel.publishSwitch()->isBusy() && box->isEnabled(); }));
    EXPECT_EQ(stored(LiveKeys::kEvent, event), QString());
    EXPECT_FALSE(panel.printButton()->isEnabled());
}

TEST_F(LivePublishTest, TheCompilationSwitchFollowsTheShownCompilation) {
    const int event = client->create(QStringLiteral("Live Listen")).ID;
    const auto listOf = [&](const QString& name) {
        // The collection is stored as a new one under id 0 of the event; the helper returns the id
        // the server assigned.
        return client->uis()
            .storeAggregatorCollection(event, 0,
                                       plj::ws::AggregatorCollectionInfoType{name, {}, {}})
            .newAggregatorCollection->Id;
    };
    const int first = listOf(QStringLiteral("Weitsprung"));
    const int second = listOf(QStringLiteral("Sprint"));
    LiveCollectionSwitch toggle;
    // With no compilation set the switch has nothing to store and stays disabled.
    EXPECT_FALSE(toggle.checkBox()->isEnabled()) << "no compilation shown";

    toggle.setObject(first);
    ASSERT_TRUE(waitFor([&] { return toggle.checkBox()->isEnabled(); }));
    toggle.checkBox()->click();
    ASSERT_TRUE(waitFor([&] { return !toggle.isBusy() && toggle.checkBox()->isEnabled(); }));
    EXPECT_EQ(stored(LiveKeys::kCollection, first), QStringLiteral("true"));
    // The key is stored per compilation: switching the first one on leaves the second one empty.
    EXPECT_EQ(stored(LiveKeys::kCollection, second), QString());

    // Another compilation shows its own state; going back shows the stored one.
    toggle.setObject(second);
    ASSERT_TRUE(waitFor([&] { return toggle.checkBox()->isEnabled(); }));
    EXPECT_FALSE(toggle.checkBox()->isChecked());
    toggle.setObject(first);
    ASSERT_TRUE(waitFor([&] { return toggle.checkBox()->isEnabled(); }));
    EXPECT_TRUE(toggle.checkBox()->isChecked());
    // Object 0 disables and unchecks the switch at once, without waiting for the server.
    toggle.setObject(0);
    EXPECT_FALSE(toggle.checkBox()->isEnabled());
    EXPECT_FALSE(toggle.checkBox()->isChecked());
}

}  // namespace
}  // namespace plj::client::test
