/*
 * Tests BrowserSessions, which groups the WebSocket peers of a browser page and a native client
 * under one URL-safe session id. A fake peer records every JSON text the sessions send it. The
 * fixture moves time through an injected clock, so expiry is checked without waiting. The cases
 * trace these behaviours: attach answering with the session id; connect and disconnect notices to
 * the other client type; push to the peers of one type; key/value texts kept per session; and a
 * session being forgotten once it has had no peer for longer than its lifetime.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "server/session/BrowserSessions.h"
#include "server/session/SessionPeer.h"

using plj::server::BrowserSessions;
using plj::server::SessionPeer;
using plj::ws::clientType;
using plj::ws::SessionInformationsType;

namespace {

// Stands for one WebSocket: records what the sessions send it.
class RecordingPeer : public SessionPeer {
public:
    // Each text is parsed into a JSON object so tests can read its members. The text is recorded
    // even when connected is false. The return value is what lets push leave such a peer out of
    // its count.
    bool sendText(const QByteArray& text) override {
        texts.push_back(QJsonDocument::fromJson(text).object());
        return connected;
    }
    std::vector<QJsonObject> texts;
    bool connected = true;
};

// A member that is missing or not a string reads as an empty QString, so a comparison against an
// expected value simply fails.
QString member(const QJsonObject& o, const char* name) {
    return o.value(QLatin1String(name)).toString();
}

class BrowserSessionsTest : public ::testing::Test {
protected:
    // Tests move this time forward by hand, and the clock lambda below returns it, so every expiry
    // check sees exactly the hours added.
    BrowserSessions::Clock::time_point now = BrowserSessions::Clock::now();
    // The lifetime is 24 hours. The expiry test relies on 23 hours without a peer being inside it
    // and a further 25 hours being past it.
    BrowserSessions sessions{std::chrono::hours(24), [this] { return now; }};
    std::shared_ptr<RecordingPeer> native = std::make_shared<RecordingPeer>();
    std::shared_ptr<RecordingPeer> browser = std::make_shared<RecordingPeer>();
};

TEST_F(BrowserSessionsTest, AttachAnswersTheLiveSessionOrANewOne) {
    // An unknown id is not taken over: attach makes a new valid id and answers the attaching peer
    // with that sessionId alone, with no formId.
    const QString first = sessions.attach(QStringLiteral("unknown"), browser, clientType::WEB_UI);
    EXPECT_NE(first, QStringLiteral("unknown"));
    EXPECT_TRUE(BrowserSessions::isValidId(first));
    ASSERT_EQ(browser->texts.size(), 1u);
    EXPECT_EQ(member(browser->texts[0], "sessionId"), first);
    EXPECT_FALSE(browser->texts[0].contains(QLatin1String("formId")));

    // The client announcing the live session keeps it and learns that a browser is there.
    EXPECT_EQ(sessions.attach(first, native, clientType::NATIVE), first);
    ASSERT_EQ(native->texts.size(), 1u);
    EXPECT_EQ(member(native->texts[0], "sessionId"), first);
    // connectedClientTypes names the types already present. Here that is only the one browser, so
    // the string is just WEB_UI.
    EXPECT_EQ(member(native->texts[0], "connectedClientTypes"), QStringLiteral("WEB_UI"));
    ASSERT_EQ(browser->texts.size(), 2u);
    // The peer that was already there gets a second text, naming the type that has just joined.
    EXPECT_EQ(member(browser->texts[1], "connectedClientType"), QStringLiteral("NATIVE"));

    // An id that is not URL-safe is never taken over, not even as a new session's id.
    auto other = std::make_shared<RecordingPeer>();
    const QString fresh = sessions.attach(QStringLiteral("a\"b"), other, clientType::NATIVE);
    EXPECT_TRUE(BrowserSessions::isValidId(fresh));
    // The fresh id differs from the live one, so the rejected id did not lead the native peer into
    // the existing session.
    EXPECT_NE(fresh, first);
}

TEST_F(BrowserSessionsTest, NoticesOnlyWhenTheFirstPeerOfATypeComesAndTheLastGoes) {
    // An empty id likewise creates a new session.
    const QString id = sessions.attach({}, native, clientType::NATIVE);
    auto tab1 = std::make_shared<RecordingPeer>();
    auto tab2 = std::make_shared<RecordingPeer>();
    sessions.attach(id, tab1, clientType::WEB_UI);
    sessions.attach(id, tab2, clientType::WEB_UI);
    ASSERT_EQ(native->texts.size(), 2u);  // its answer and one "connected"
    EXPECT_EQ(member(native->texts[1], "connectedClientType"), QStringLiteral("WEB_UI"));

    // detach is keyed by the peer's address, taken here with get().
    sessions.detach(tab1.get());
    EXPECT_EQ(native->texts.size(), 2u);  // another browser page is still there
    sessions.detach(tab2.get());
    // Only the last WEB_UI peer leaving produces the disconnect notice to the native peer.
    ASSERT_EQ(native->texts.size(), 3u);
    EXPECT_EQ(member(native->texts[2], "disconnectedClientType"), QStringLiteral("WEB_UI"));
}

TEST_F(BrowserSessionsTest, PushReachesOnlyPeersOfTheTypeThatAreStillConnected) {
    const QString id = sessions.attach({}, native, clientType::NATIVE);
    sessions.attach(id, browser, clientType::WEB_UI);
    auto gone = std::make_shared<RecordingPeer>();
    gone->connected = false;
    // This second NATIVE peer still receives the pushed text, but its sendText returns false.
    sessions.attach(id, gone, clientType::NATIVE);

    // Two NATIVE peers receive the text and one reports failure, so push returns 1. The browser
    // peer is not sent to at all.
    EXPECT_EQ(sessions.push(id, clientType::NATIVE, R"({"formId":"ATHLETE_FORM"})"), 1);
    EXPECT_EQ(member(native->texts.back(), "formId"), QStringLiteral("ATHLETE_FORM"));
    EXPECT_NE(member(browser->texts.back(), "formId"), QStringLiteral("ATHLETE_FORM"));
    // An unknown session reaches nobody and yields 0 rather than a failure.
    EXPECT_EQ(sessions.push(QStringLiteral("nosuchsession"), clientType::NATIVE, "{}"), 0);
}

TEST_F(BrowserSessionsTest, TextsAreTakenInTheOrderAskedAndRemovedOnlyWhenAsked) {
    const QString id = sessions.attach({}, browser, clientType::WEB_UI);
    ASSERT_TRUE(sessions.save(id, {{QStringLiteral("c_name"), QStringLiteral("Sportfest")},
                                   {QStringLiteral("c_date"), QStringLiteral("2026-06-12")}}));
    const QStringList keys{QStringLiteral("c_date"), QStringLiteral("c_missing"),
                           QStringLiteral("c_name")};

    // Entries come back in the order of the requested keys and keys never saved are skipped:
    // c_date then c_name, 2 of the 3 keys. With false they stay stored.
    auto kept = sessions.take(id, keys, false);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ((*kept)[0].key, QStringLiteral("c_date"));
    EXPECT_EQ((*kept)[1].sessionInformation, QStringLiteral("Sportfest"));

    // With true the same two entries are returned and removed, so the next take gives an empty
    // list.
    EXPECT_EQ(sessions.take(id, keys, true)->size(), 2u);
    EXPECT_TRUE(sessions.take(id, keys, false)->empty());
    // An unknown session gives a result that tests false, unlike the empty list of a known
    // session.
    EXPECT_FALSE(sessions.take(QStringLiteral("unknown"), keys, false));
    EXPECT_FALSE(sessions.save(QStringLiteral("unknown"), {}));
}

TEST_F(BrowserSessionsTest, ASessionWithoutPeersIsForgottenAfterItsLifetime) {
    const QString id = sessions.attach({}, browser, clientType::WEB_UI);
    sessions.save(id, {{QStringLiteral("k"), QStringLiteral("v")}});
    // Thirty hours exceed the lifetime, yet an attached peer keeps the session.
    now += std::chrono::hours(30);
    EXPECT_TRUE(sessions.isLive(id)) << "a peer keeps it live";

    sessions.detach(browser.get());
    // Twenty-three hours after the last peer left is still within the 24-hour lifetime, so the
    // saved text is still there.
    now += std::chrono::hours(23);
    ASSERT_TRUE(sessions.take(id, {QStringLiteral("k")}, false));
    // Twenty-five more hours pass the lifetime whether it is counted from the detach or from the
    // take, so the session and its texts are gone.
    now += std::chrono::hours(25);
    EXPECT_FALSE(sessions.isLive(id));
    EXPECT_FALSE(sessions.take(id, {QStringLiteral("k")}, false));
    // An expired id is not revived: attaching with it yields a new id.
    EXPECT_NE(sessions.attach(id, native, clientType::NATIVE), id);
}

// The accepted ids use only ASCII letters, digits, dot, underscore and hyphen. Spaces, slashes,
// quotes, backslashes, percent signs, angle brackets, non-ASCII letters and the empty string are
// all refused.
TEST(BrowserSessionIds, OnlyShortUrlSafeIdsAreAccepted) {
    for (const char* ok : {"a", "AZaz09._-", "s1", "ctx1-Ab3dE"})
        EXPECT_TRUE(BrowserSessions::isValidId(QLatin1String(ok))) << ok;
    for (const char* bad : {"", "a b", "a/b", "a\"b", "ä", "a%20", "<x>", "a\\b"}) {
        EXPECT_FALSE(BrowserSessions::isValidId(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_TRUE(BrowserSessions::isValidId(QString(64, QLatin1Char('x'))));
    // The length limit sits at 64: 64 characters pass and 65 do not.
    EXPECT_FALSE(BrowserSessions::isValidId(QString(65, QLatin1Char('x'))));
}

}  // namespace
