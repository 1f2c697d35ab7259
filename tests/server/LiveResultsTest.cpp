// The live result pages' read-only API: only published events and compilations are ever
// answered (anything else is 404, whatever the address), nothing can be written through it,
// the tables are the compilation's, and a committed result reaches an open event stream.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include "EventBuilder.h"
#include "ParticipantBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

// Settings keys under which publish stores the published flag of an event and of a compilation,
// each keyed by that object's id.
const QString kEventKey = QStringLiteral("Comp_LivePublished");
const QString kCollectionKey = QStringLiteral("Collection_LivePublished");

class LiveResultsTest : public ServerTestSuite<LiveResultsTest> {
protected:
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server->port()) + path;
    }
    RawReply get(const QString& path) const { return rawGet(url(path)); }
    // A body that is not a JSON object, such as a 404 page, yields an empty object rather than
    // failing.
    static QJsonObject object(const RawReply& r) {
        return QJsonDocument::fromJson(r.body).object();
    }

    // An event with one long-jump compilation and two pupils; nothing published yet.
    struct Fixture {
        int event = 0;
        int collection = 0;
        int jump = 0;
        int anna = 0;
        int ben = 0;
    };
    // Builds one event with an age class, a team, a distance discipline, two pupils and a
    // compilation holding only that discipline, then records 3.45 for Anna. Ben is left without a
    // result so the stream test can add one and see it announced.
    Fixture build(TestClient& c, const QString& name) {
        EventBuilder e(c, name);
        ParticipantBuilder p(e);
        Fixture f;
        f.event = e.event();
        const int ac = e.ageClass(QStringLiteral("Klasse 3")).AgeClassID;
        const int team = p.team(QStringLiteral("3a"), ac).TeamID;
        f.jump =
            e.discipline(QStringLiteral("Weitsprung"), ac, QStringLiteral("Distance")).DisciplinID;
        f.anna = p.athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), {}, team).AthleteID;
        f.ben = p.athlete(QStringLiteral("Ben"), QStringLiteral("Ott"), {}, team).AthleteID;
        f.collection =
            c.uis()
                .storeAggregatorCollection(
                    f.event, 0,
                    AggregatorCollectionInfoType{QStringLiteral("Weitsprung 3"), {f.jump}, {}})
                .newAggregatorCollection->Id;
        p.byAthlete(f.jump, f.anna, 3.45);
        return f;
    }
    // Switching on stores the text "true" under the key for that id; switching off stores a null
    // string, which the tests expect to count as unpublished.
    static void publish(TestClient& c, const QString& key, int id, bool on) {
        c.cms().setUiInfo(key, on ? QStringLiteral("true") : QString(), id, false);
    }
};

TEST_F(LiveResultsTest, OnlyPublishedEventsAndCompilationsAreAnsweredWhateverTheAddress) {
    TestClient c(server->baseUrl());
    const Fixture f = build(c, QStringLiteral("Live Sichtbarkeit"));
    // A second event whose ids are used below to check that one event never answers for another
    // event's compilation or page.
    const Fixture other = build(c, QStringLiteral("Live Andere"));
    const QString event = QString::number(f.event);
    const QString table = QStringLiteral("/PelloraRorare/live/api/events/%1/compilations/%2")
                              .arg(f.event)
                              .arg(f.collection);
    const QString page = QStringLiteral("/PLJWebClient/static/live/event/%1").arg(f.event);
    const QString tablePage = page + QStringLiteral("/compilation/%1").arg(f.collection);
    // The event is reached through its API entry, its stream and its page, with and without a
    // trailing slash; all four follow only the event's flag.
    const QStringList eventAddresses{QStringLiteral("/PelloraRorare/live/api/events/") + event,
                                     QStringLiteral("/PelloraRorare/live/stream/") + event, page,
                                     page + QLatin1Char('/')};
    const QStringList tableAddresses{table, tablePage};

    // The event list carries ids as strings, so the numeric id is compared in its decimal text
    // form.
    const auto listed = [&] {
        const QJsonArray events = object(get(QStringLiteral("/PelloraRorare/live/api/events")))
                                      .value(QStringLiteral("events"))
                                      .toArray();
        for (const QJsonValue& e : events) {
            if (e.toObject().value(QStringLiteral("id")).toString() == event)
                return true;
        }
        return false;
    };
    // Streams are skipped when 200 is expected so that get does not wait forever; a stream that
    // answers 404 still ends and is checked.
    const auto expectAll = [&](const QStringList& paths, long status, const char* state) {
        for (const QString& path : paths) {
            if (path.contains(QLatin1String("/stream/")) && status == 200)
                continue;  // an open stream does not end; it is read in its own test
            EXPECT_EQ(get(path).status, status) << state << ": " << path.toStdString();
        }
    };

    struct Case {
        const char* state;
        bool eventOn;
        bool collectionOn;
    };
    // All four flag combinations run on the same fixture. Each case sets both flags, so no case
    // depends on the one before it. A published compilation alone neither lists the event nor
    // opens its table.
    for (const Case& k :
         {Case{"nothing published", false, false}, Case{"only the compilation", false, true},
          Case{"only the event", true, false}, Case{"both", true, true}}) {
        publish(c, kEventKey, f.event, k.eventOn);
        publish(c, kCollectionKey, f.collection, k.collectionOn);
        EXPECT_EQ(listed(), k.eventOn) << k.state;
        expectAll(eventAddresses, k.eventOn ? 200 : 404, k.state);
        expectAll(tableAddresses, k.eventOn && k.collectionOn ? 200 : 404, k.state);
    }

    // Published as they are, the event still does not answer for what is not its own, nor
    // for ids written in another way, nor for addresses that name nothing.
    publish(c, kEventKey, other.event, false);
    // After the loop both of f's flags are on. The other event stays unpublished while its
    // compilation is published, so asking for that compilation under f's event must still fail.
    publish(c, kCollectionKey, other.collection, true);
    // Covers a foreign compilation under f's event; ids with a leading zero, a sign or a trailing
    // letter; an id too large for a 32-bit int; extra and unknown path segments; a stream for id
    // 0; a dot segment aimed at the unpublished other event; a service path under the live prefix;
    // and page addresses that are unknown, foreign or lack an id.
    for (const QString& path :
         {QStringLiteral("/PelloraRorare/live/api/events/%1/compilations/%2")
              .arg(f.event)
              .arg(other.collection),
          QStringLiteral("/PLJWebClient/static/live/event/%1/compilation/%2")
              .arg(f.event)
              .arg(other.collection),
          QStringLiteral("/PelloraRorare/live/api/events/0%1").arg(f.event),
          QStringLiteral("/PelloraRorare/live/api/events/+%1").arg(f.event),
          QStringLiteral("/PelloraRorare/live/api/events/%1x").arg(f.event),
          QStringLiteral("/PelloraRorare/live/api/events/-%1").arg(f.event),
          QStringLiteral("/PelloraRorare/live/api/events/99999999999"),
          QStringLiteral("/PelloraRorare/live/api/events/%1/compilations/%2/x")
              .arg(f.event)
              .arg(f.collection),
          QStringLiteral("/PelloraRorare/live/api/events/%1/athletes").arg(f.event),
          QStringLiteral("/PelloraRorare/live/stream/0"),
          QStringLiteral("/PelloraRorare/live/api/../api/events/%1").arg(other.event),
          QStringLiteral("/PelloraRorare/live/services/DataRetrievalService/"),
          QStringLiteral("/PLJWebClient/static/live/event/%1/x").arg(f.event),
          QStringLiteral("/PLJWebClient/static/live/event/%1").arg(other.event),
          QStringLiteral("/PLJWebClient/static/live/event/")}) {
        EXPECT_EQ(get(path).status, 404) << path.toStdString();
    }
    // The pages' own files are open to everyone.
    EXPECT_EQ(get(QStringLiteral("/PLJWebClient/static/live/")).status, 200);
    EXPECT_EQ(get(QStringLiteral("/PLJWebClient/static/live/live.js")).status, 200);
}

// Posts a SOAP removeCompetition body to each live address and expects 405 from every one, the
// stream and the event list included. The event must still be listed by name afterwards, showing
// that nothing was removed.
TEST_F(LiveResultsTest, NothingCanBeWrittenThroughTheLiveAddresses) {
    TestClient c(server->baseUrl());
    const Fixture f = build(c, QStringLiteral("Live Nur Lesen"));
    publish(c, kEventKey, f.event, true);
    publish(c, kCollectionKey, f.collection, true);
    const QByteArray soap =
        "<?xml version=\"1.0\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<removeCompetition><CompetitionID>" +
        QByteArray::number(f.event) +
        "</CompetitionID></removeCompetition></soap:Body></soap:Envelope>";
    for (const QString& path : {QStringLiteral("/PelloraRorare/live/api/events/%1").arg(f.event),
                                QStringLiteral("/PelloraRorare/live/api/events/%1/compilations/%2")
                                    .arg(f.event)
                                    .arg(f.collection),
                                QStringLiteral("/PelloraRorare/live/stream/%1").arg(f.event),
                                QStringLiteral("/PelloraRorare/live/api/events")}) {
        const RawReply r = rawPost(url(path), soap);
        EXPECT_EQ(r.status, 405) << path.toStdString();
    }
    EXPECT_TRUE(c.competitionNames().contains(QStringLiteral("Live Nur Lesen")));
}

TEST_F(LiveResultsTest, TheTableIsTheCompilationsWithNamesAsTextAndGermanNumbers) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Live Tabelle"));
    ParticipantBuilder p(e);
    const int ac = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
    const int team = p.team(QStringLiteral("4b"), ac).TeamID;
    const int jump =
        e.discipline(QStringLiteral("Weitsprung"), ac, QStringLiteral("Distance")).DisciplinID;
    // A first name that is HTML markup must come back unchanged, as text, in the JSON cell.
    const QString markup = QStringLiteral("<img src=x onerror=alert(1)>");
    const int a = p.athlete(markup, QStringLiteral("Ott"), {}, team).AthleteID;
    const int b = p.athlete(QStringLiteral("Łukasz"), QStringLiteral("Żółć"), {}, team).AthleteID;
    p.athlete(QStringLiteral("Ohne"), QStringLiteral("Ergebnis"), {}, team);
    p.byAthlete(jump, a, 3.05);
    p.byAthlete(jump, b, 3.5);
    // A second result for the same pupil; the row expects it after 3,50m in the same cell.
    p.byAthlete(jump, b, 3.25, 2);
    const int collection =
        c.uis()
            .storeAggregatorCollection(
                e.event(), 0,
                AggregatorCollectionInfoType{QStringLiteral("Weitsprung 4"), {jump}, {}})
            .newAggregatorCollection->Id;
    publish(c, kEventKey, e.event(), true);
    publish(c, kCollectionKey, collection, true);

    const RawReply r = get(QStringLiteral("/PelloraRorare/live/api/events/%1/compilations/%2")
                               .arg(e.event())
                               .arg(collection));
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    const QJsonObject t = object(r);
    EXPECT_EQ(t.value(QStringLiteral("name")).toString(), QStringLiteral("Weitsprung 4"));
    QStringList captions;
    for (const QJsonValue& v : t.value(QStringLiteral("captions")).toArray())
        captions << v.toString();
    // Five captions, matching the five cells of each row; only the first-name caption and the
    // discipline caption are checked.
    ASSERT_EQ(captions.size(), 5) << captions.join('|').toStdString();
    EXPECT_EQ(captions.at(1), QStringLiteral("Vorname"));
    EXPECT_EQ(captions.at(4), QStringLiteral("Weitsprung#Leistungen"));
    QStringList rows;
    for (const QJsonValue& row : t.value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue& v : row.toArray())
            cells << v.toString();
        rows << cells.join('|');
    }
    // Only pupils with a result; the name stays the text it is; both attempts in one cell.
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    // Results use a decimal comma, two decimals and the unit: 3.05 becomes 3,05m and 3.5 becomes
    // 3,50m. The second pupil's two results are joined by a comma and a space.
    EXPECT_TRUE(rows.contains(QStringLiteral("4b|") + markup + QStringLiteral("|Ott|-|3,05m")))
        << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("4b|Łukasz|Żółć|-|3,50m, 3,25m")))
        << rows.join('\n').toStdString();

    // The event's own entry gives its name and lists its single compilation, with the id as a
    // string.
    const QJsonObject listed =
        object(get(QStringLiteral("/PelloraRorare/live/api/events/%1").arg(e.event())));
    EXPECT_EQ(listed.value(QStringLiteral("name")).toString(), QStringLiteral("Live Tabelle"));
    const QJsonArray compilations = listed.value(QStringLiteral("compilations")).toArray();
    ASSERT_EQ(compilations.size(), 1);
    EXPECT_EQ(compilations[0].toObject().value(QStringLiteral("id")).toString(),
              QString::number(collection));
}

// Reads an event stream on a plain loopback socket; the waits are functional deadlines, not
// timings.
class StreamReader {
public:
    // Closes the socket only if open created one; otherwise fd_ stays negative.
    ~StreamReader() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Connects a raw TCP socket instead of using get, because the stream reply never ends.
    // Succeeds only when the whole header block arrives within 10 seconds and the status line is
    // 200.
    bool open(int port, int event) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        const QByteArray request = QStringLiteral(
                                       "GET /PelloraRorare/live/stream/%1 HTTP/1.1\r\n"
                                       "Host: 127.0.0.1\r\n\r\n")
                                       .arg(event)
                                       .toLatin1();
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process; a short send counts as failure.
        if (::send(fd_, request.constData(), size_t(request.size()), MSG_NOSIGNAL) !=
            ssize_t(request.size()))
            return false;
        return waitFor([this] { return seen_.contains("\r\n\r\n"); }, 10000) &&
               seen_.startsWith("HTTP/1.1 200");
    }
    // The data of the next "changed" notice, or empty when none came within the wait.
    QJsonObject next(int waitMs) {
        // Stays empty unless a complete notice is found, which callers read as nothing announced.
        QJsonObject notice;
        waitFor(
            [&] {
                // A notice is "event: changed", then "data: " and JSON, ended by a blank line.
                // Only notices of this kind are recognised; any other kind is never returned.
                static constexpr char kHead[] = "event: changed\ndata: ";
                // Searching from consumed_ keeps a notice that was already returned from being
                // found again.
                const qsizetype at = seen_.indexOf(kHead, consumed_);
                if (at < 0)
                    return false;
                const qsizetype end = seen_.indexOf("\n\n", at);
                // A notice whose closing blank line has not yet arrived is left for a later read.
                if (end < 0)
                    return false;
                // sizeof counts the trailing NUL, hence the minus one. The head is 21 characters,
                // so a head found at 100 puts the JSON at 121.
                const qsizetype data = at + qsizetype(sizeof kHead) - 1;
                notice = QJsonDocument::fromJson(seen_.mid(data, end - data)).object();
                consumed_ = end + 2;
                return true;
            },
            waitMs);
        return notice;
    }

private:
    // Reads in poll slices of at most 100 ms until done holds or the wait is over. The deadline is
    // checked only between slices, so the wait can overrun by about one slice.
    bool waitFor(const std::function<bool()>& done, int waitMs) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > waitMs)
                return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
                // On end of stream or on error no more data can come, so the result rests on what
                // is already buffered.
                if (n <= 0)
                    return done();
                seen_.append(buffer, n);
            }
        }
        return true;
    }

    int fd_ = -1;
    QByteArray seen_;
    qsizetype consumed_ = 0;
};

// Opens the stream before writing and checks that a result inside a transaction is announced only
// after the commit. It then checks that unpublishing the event sends a final gone notice and makes
// the table answer 404.
TEST_F(LiveResultsTest, ACommittedResultIsAnnouncedToTheEventsOpenStream) {
    TestClient c(server->baseUrl());
    const Fixture f = build(c, QStringLiteral("Live Strom"));
    publish(c, kEventKey, f.event, true);
    publish(c, kCollectionKey, f.collection, true);
    StreamReader stream;
    ASSERT_TRUE(stream.open(server->port(), f.event));
    const QString tablePath = QStringLiteral("/PelloraRorare/live/api/events/%1/compilations/%2")
                                  .arg(f.event)
                                  .arg(f.collection);
    ASSERT_EQ(get(tablePath).status, 200);

    // A result inside a write transaction: nothing until the commit, then one notice naming
    // the compilation, and the table the page fetches then holds the result.
    c.begin();
    ResultType r = ParticipantBuilder::distance(2.75);
    c.das().setResult(f.jump, 0, std::nullopt, f.ben, 0, r, 1);
    // One second of silence is taken as no notice before the commit.
    EXPECT_TRUE(stream.next(1000).isEmpty()) << "announced before the commit";
    c.commit();
    QJsonObject notice = stream.next(10000);
    // Reads at most five more notices while they name other compilations. An empty notice ends the
    // loop early, and the assertion below then fails.
    for (int i = 0; i < 5 && !notice.isEmpty() &&
                    !notice.value(QStringLiteral("compilations"))
                         .toArray()
                         .contains(QString::number(f.collection));
         ++i) {
        notice = stream.next(10000);  // earlier changes of the test may come first
    }
    ASSERT_FALSE(notice.isEmpty()) << "no notice after the commit";
    EXPECT_EQ(notice.value(QStringLiteral("event")).toString(), QString::number(f.event));
    EXPECT_TRUE(notice.value(QStringLiteral("compilations"))
                    .toArray()
                    .contains(QString::number(f.collection)));
    // The refreshed table holds Ben's 2.75 with a decimal comma.
    EXPECT_TRUE(get(tablePath).body.contains("2,75"));

    // Unpublishing the event lets the stream's viewer go with a last notice.
    publish(c, kEventKey, f.event, false);
    QJsonObject gone;
    // Skips pending notices, up to five, until one carries gone; its value is the string "true",
    // not a JSON boolean.
    for (int i = 0; i < 5 && gone.value(QStringLiteral("gone")).toString().isEmpty(); ++i)
        gone = stream.next(10000);
    EXPECT_EQ(gone.value(QStringLiteral("gone")).toString(), QStringLiteral("true"));
    EXPECT_EQ(get(tablePath).status, 404);
}

}  // namespace
