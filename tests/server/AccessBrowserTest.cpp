// The organiser's browser pages behind the access key: the key form, its session cookie, and
// the live result pages that stay open to everybody.

#include <gtest/gtest.h>

#include "AccessCall.h"
#include "ServerTestSuite.h"
#include "protocol/AccessKey.h"

namespace {

// Written to the server's key file with a trailing newline, then reused as the header value, as
// the form input and, in the forgery check, as a cookie value that must open nothing.
constexpr char kKey[] = "8899aabbccddeeff0011223344556677";

class AccessBrowserTest : public ServerTestSuite<AccessBrowserTest> {
public:
    static QStringList serverArguments() {
        return {QStringLiteral("--key-on-loopback"), QStringLiteral("--access-key-file"),
                knownKeyFile(QByteArray(kKey) + '\n'), QStringLiteral("--key-retry-delay-ms"),
                QStringLiteral("10")};
    }

protected:
    // The path goes in unchanged after the port, so a query string such as ?competitionId=3
    // reaches the server as written.
    static QString url(const QString& path) {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server->port()).arg(path);
    }
    static HttpReply get(const QString& path, QList<QByteArray> headers = {}) {
        return httpRequest("GET", url(path), {}, std::move(headers));
    }
    // Every post goes to the access endpoint; the form bytes are sent as given, so callers
    // percent-encode values such as next themselves.
    static HttpReply post(const QByteArray& form) {
        return httpRequest("POST", url(QStringLiteral("/PelloraRorare/access")), form,
                           {"Content-Type: application/x-www-form-urlencoded"});
    }
    // Keeps only the name=value part of Set-Cookie, e.g. "PLJAccess=t; Path=/; HttpOnly;
    // SameSite=Strict" gives "PLJAccess=t", ready to follow "Cookie: ".
    static QByteArray cookieOf(const HttpReply& reply) {
        const QByteArray set = reply.header("Set-Cookie");
        return set.left(set.indexOf(';'));
    }
};

TEST_F(AccessBrowserTest, LivePagesAnswerWithoutTheKeyOrganiserPagesAskForIt) {
    // Live pages answer 200 with no key at all, the live directory both with and without its
    // trailing slash.
    for (const char* open : {"/PLJWebClient/static/live/", "/PLJWebClient/static/live",
                             "/PLJWebClient/static/live/live.js", "/PelloraRorare/live/api/events"})
        EXPECT_EQ(get(QLatin1String(open)).status, 200) << open;

    // Organiser pages answer 403 with the key form as HTML rather than a redirect; the wrong-key
    // message, which contains "falsch", must not show on a first visit.
    for (const char* page : {"/PLJWebClient/static/", "/PLJWebClient/static/index.html"}) {
        const HttpReply form = get(QLatin1String(page));
        EXPECT_EQ(form.status, 403) << page;
        EXPECT_TRUE(form.header("Content-Type").startsWith("text/html")) << page;
        const QString html = QString::fromUtf8(form.body);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>Zugangsschlüssel für diesen Server")));
        EXPECT_TRUE(html.contains(QStringLiteral("action=\"/PelloraRorare/access\"")));
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"key\"")));
        EXPECT_TRUE(html.contains(QStringLiteral(">Anmelden</button>")));
        EXPECT_FALSE(html.contains(QStringLiteral("falsch")));
    }
    // The form brings the browser back to the page it asked for.
    EXPECT_TRUE(get(QStringLiteral("/PLJWebClient/static/index.html?competitionId=3"))
                    .body.contains("name=\"next\" value=\"/PLJWebClient/static/"
                                   "index.html?competitionId=3\""));

    // A refused script gets plain text and the API a JSON error body; neither gets the HTML form.
    const HttpReply script = get(QStringLiteral("/PLJWebClient/static/app.js"));
    EXPECT_EQ(script.status, 403);
    EXPECT_TRUE(script.header("Content-Type").startsWith("text/plain"));
    const HttpReply api = get(QStringLiteral("/PelloraRorare/api/competitions"));
    EXPECT_EQ(api.status, 403);
    EXPECT_EQ(api.body, R"({"error":"Zugriff verweigert"})");

    // Programs send the key as a header instead of a cookie.
    const QByteArray header = QByteArray(plj::ws::AccessKey::kHttpHeader) + ": " + kKey;
    // The header alone opens both the API and the organiser pages, without going through the form
    // or a cookie.
    EXPECT_EQ(get(QStringLiteral("/PelloraRorare/api/competitions"), {header}).status, 200);
    EXPECT_EQ(get(QStringLiteral("/PLJWebClient/static/index.html"), {header}).status, 200);
}

TEST_F(AccessBrowserTest, TheRightKeyGivesASessionCookieThatOpensThePages) {
    // The key is typed grouped and in upper case, and next is percent-encoded; the 303's Location
    // must come back decoded, with its query kept.
    const HttpReply signedIn = post(
        "key=8899-AABB-CCDD-EEFF-0011-2233-4455-6677&next=%2FPLJWebClient%2Fstatic%2Findex."
        "html%3FcompetitionId%3D3");
    ASSERT_EQ(signedIn.status, 303) << signedIn.body.toStdString();
    EXPECT_EQ(signedIn.header("Location"), "/PLJWebClient/static/index.html?competitionId=3");
    // The cookie must have exactly these four parts in this order; its value is 32 characters long
    // but, once normalized, is not kKey, so the session token is not the key itself.
    const QList<QByteArray> attributes = signedIn.header("Set-Cookie").split(';');
    ASSERT_EQ(attributes.size(), 4) << signedIn.header("Set-Cookie").toStdString();
    const QByteArray token = attributes[0].trimmed().mid(int(qstrlen("PLJAccess=")));
    EXPECT_TRUE(attributes[0].startsWith("PLJAccess="));
    EXPECT_EQ(token.size(), 32);
    EXPECT_NE(plj::ws::AccessKey::normalized(QString::fromLatin1(token)), QLatin1String(kKey));
    EXPECT_EQ(attributes[1].trimmed(), "Path=/");
    EXPECT_EQ(attributes[2].trimmed(), "HttpOnly");
    EXPECT_EQ(attributes[3].trimmed(), "SameSite=Strict");

    // Another cookie comes first, so the server must pick PLJAccess out of a list of several.
    const QByteArray cookie = "Cookie: other=1; " + cookieOf(signedIn);
    const HttpReply page = get(QStringLiteral("/PLJWebClient/static/index.html"), {cookie});
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("<html"));
    EXPECT_EQ(get(QStringLiteral("/PLJWebClient/static/app.js"), {cookie}).status, 200);
    EXPECT_EQ(get(QStringLiteral("/PelloraRorare/api/competitions"), {cookie}).status, 200);
    // The browser's socket path accepts the session cookie and answers 101 Switching Protocols.
    EXPECT_EQ(upgradeStatus(server->port(), "/PelloraRorare/websocket/notifications/client/web",
                            {cookie}),
              101);
    // The desktop client's socket takes the key only, never a browser's cookie.
    EXPECT_EQ(upgradeStatus(server->port(), "/PelloraRorare/websocket/notifications/client/native",
                            {cookie}),
              403);

    // A token the server never handed out, and the key itself as cookie, open nothing.
    for (const QByteArray& forged :
         {QByteArray("Cookie: PLJAccess=0123456789abcdef0123456789abcdef"),
          QByteArray("Cookie: PLJAccess=") + kKey})
        EXPECT_EQ(get(QStringLiteral("/PLJWebClient/static/index.html"), {forged}).status, 403);
}

// One key differs from kKey in its last digit, and the other is percent-encoded markup; the reply
// must neither echo that markup unescaped nor set a cookie.
TEST_F(AccessBrowserTest, AWrongKeyShowsTheFormAgainWithoutACookie) {
    for (const QByteArray& form :
         {QByteArray("key=8899aabbccddeeff0011223344556678"),
          QByteArray("key=%3Cscript%3E&next=%2FPLJWebClient%2Fstatic%2F")}) {
        const HttpReply wrong = post(form);
        EXPECT_EQ(wrong.status, 403) << form.toStdString();
        EXPECT_TRUE(QString::fromUtf8(wrong.body)
                        .contains(QStringLiteral("Der Zugangsschlüssel ist falsch.")));
        EXPECT_TRUE(wrong.body.contains("name=\"key\""));
        EXPECT_FALSE(wrong.body.contains("<script>"));
        EXPECT_TRUE(wrong.header("Set-Cookie").isEmpty());
    }
}

TEST_F(AccessBrowserTest, TheFormSendsTheBrowserOnlyToThisServersPages) {
    // Each next value, percent-encoded as the form sends it, is paired with the Location expected
    // after signing in. Only a path on this server's static pages is kept. Another host, a //host
    // path, a .. climb out of static, an injected CR LF and an empty value all fall back to
    // index.html.
    const struct {
        QByteArray next;
        const char* location;
    } cases[] = {
        {"%2FPLJWebClient%2Fstatic%2Fapp.js", "/PLJWebClient/static/app.js"},
        {"http%3A%2F%2Felsewhere%2F", "/PLJWebClient/static/index.html"},
        {"%2F%2Felsewhere%2FPLJWebClient%2Fstatic%2F", "/PLJWebClient/static/index.html"},
        {"%2FPLJWebClient%2Fstatic%2F..%2F..%2FPelloraRorare%2Faccess%2Fkey",
         "/PLJWebClient/static/index.html"},
        {"%2FPLJWebClient%2Fstatic%2Fx%0D%0ASet-Cookie%3A%20evil%3D1",
         "/PLJWebClient/static/index.html"},
        {"", "/PLJWebClient/static/index.html"},
    };
    for (const auto& c : cases) {
        // The right key makes every post sign in, so each case yields 303, and the raw header
        // block must not contain the injected cookie.
        const HttpReply reply = post("key=" + QByteArray(kKey) + "&next=" + c.next);
        EXPECT_EQ(reply.status, 303) << c.next.toStdString();
        EXPECT_EQ(reply.header("Location"), c.location) << c.next.toStdString();
        EXPECT_FALSE(reply.headers.contains("evil")) << c.next.toStdString();
        // The returned page is marked safe in the form too.
        const HttpReply again = post("key=wrong&next=" + c.next);
        EXPECT_TRUE(again.body.contains(QByteArray("name=\"next\" value=\"") + c.location + '"'))
            << c.next.toStdString();
    }
}

}  // namespace
