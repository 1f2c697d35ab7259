/*
 * Serves the read-only live results. JSON answers and a server-sent event stream per event live
 * under the live prefix; servePage answers the live pages below the static prefix. Each answer
 * first asks LiveSource whether the event or compilation is published, so unpublished and
 * malformed ids get the same 404. Compilation tables come from LiveNotifier's cache when it holds
 * one; otherwise they are built by LiveSource and handed to the notifier with the generation read
 * before building. A stream holds its worker thread until the client goes away or the notifier
 * closes the viewer, then unregisters it.
 */
#include "server/http/LiveApi.h"

#include <civetweb.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <chrono>
#include <exception>
#include <optional>

#include "server/http/StaticFiles.h"
#include "server/live/LiveNotifier.h"
#include "server/live/LiveSource.h"

namespace plj::server {

namespace {

// Pages and answers may only run their own files and reach this server: a name that slipped
// through as markup still runs nothing.
constexpr char kPageHeaders[] =
    "Content-Security-Policy: default-src 'self'; script-src 'self'; style-src 'self'; "
    "img-src 'self' data:; connect-src 'self'; object-src 'none'; base-uri 'none'; "
    "frame-ancestors 'none'\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Cache-Control: no-cache";

// A keep-alive line this often: a viewer that went away is noticed at the second line after,
// and its thread is free again.
constexpr auto kPingEvery = std::chrono::seconds(5);

// A plain positive decimal id as written by the pages ("12", never "012", "+12" or "12x").
std::optional<int> idFrom(const QString& text) {
    // Comparing with QString::number(v) refuses any text that toInt accepts but that is not the
    // canonical form: "012" parses to 12, prints as "12", and is refused. v <= 0 refuses "0" and
    // negatives.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v <= 0 || QString::number(v) != text)
        return std::nullopt;
    return v;
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One shared 404 body, so missing, unpublished and malformed resources look alike.
LiveApi::Reply notFound() {
    return {404, json({{QStringLiteral("error"), QStringLiteral("Nicht gefunden.")}})};
}

// Used for JSON answers. Cache-Control no-store keeps browsers from reusing live data, and
// Content-Length lets the connection be reused.
void send(mg_connection* conn, int status, const QByteArray& body) {
    mg_response_header_start(conn, status);
    mg_response_header_add(conn, "Content-Type", "application/json; charset=utf-8", -1);
    mg_response_header_add(conn, "Cache-Control", "no-store", -1);
    mg_response_header_add(conn, "X-Content-Type-Options", "nosniff", -1);
    const QByteArray length = QByteArray::number(body.size());
    mg_response_header_add(conn, "Content-Length", length.constData(), -1);
    mg_response_header_send(conn);
    mg_write(conn, body.constData(), size_t(body.size()));
}

bool writeAll(mg_connection* conn, const QByteArray& text) {
    // Only a full write counts; a short or failed write tells the stream loop the viewer has gone.
    return mg_write(conn, text.constData(), size_t(text.size())) == int(text.size());
}

}  // namespace

LiveApi::LiveApi(const LiveSource& source, LiveNotifier& notifier, QString webroot)
    : source_(source), notifier_(notifier), webroot_(std::move(webroot)) {}

void LiveApi::install(mg_context* ctx) {
    mg_set_request_handler(ctx, kPrefix, &LiveApi::onRequest, this);
}

int LiveApi::onRequest(mg_connection* conn, void* self) {
    const auto* api = static_cast<const LiveApi*>(self);
    const mg_request_info* info = mg_get_request_info(conn);
    // Only GET; HEAD is refused too, with a JSON 405.
    if (qstrcmp(info->request_method, "GET") != 0) {
        send(conn, 405, json({{QStringLiteral("error"), QStringLiteral("Nur Lesen.")}}));
        return 405;
    }
    // local_uri is already percent-decoded by civetweb.
    const QString path = QString::fromUtf8(info->local_uri).mid(int(sizeof kPrefix) - 1);
    Reply reply;
    try {
        // "stream/12" goes to the stream handler, which writes its own answer, so it returns
        // directly instead of reaching send below. A bad id such as "stream/x" falls back to 404.
        if (path.startsWith(QLatin1String("stream/"))) {
            if (const std::optional<int> event = idFrom(path.mid(7)))
                return api->stream(conn, *event);
            reply = notFound();
        } else if (path.startsWith(QLatin1String("api/"))) {
            reply = api->handleApi(path.mid(4));
        } else {
            reply = notFound();
        }
    } catch (const std::exception&) {
        reply = {500,
                 json({{QStringLiteral("error"),
                        QStringLiteral("Die Ergebnisse können gerade nicht gelesen werden.")}})};
    }
    send(conn, reply.status, reply.body);
    return reply.status;
}

// The path is split on '/'. "events" lists published events, "events/12" gives the event with its
// published compilations, and "events/12/compilations/3" gives the table. A trailing slash adds an
// empty part and ends in 404; for example, "events/12/" has three parts.
LiveApi::Reply LiveApi::handleApi(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() == 1 && parts[0] == QLatin1String("events")) {
        QJsonArray events;
        for (const LiveSource::Event& e : source_.publishedEvents()) {
            // Ids go out as decimal strings.
            events.append(QJsonObject{{QStringLiteral("id"), QString::number(e.id)},
                                      {QStringLiteral("name"), e.name},
                                      {QStringLiteral("date"), e.date.toString(Qt::ISODate)}});
        }
        return {200, json({{QStringLiteral("events"), events}})};
    }
    if (parts.size() < 2 || parts[0] != QLatin1String("events"))
        return notFound();
    const std::optional<int> eventId = idFrom(parts[1]);
    if (!eventId)
        return notFound();
    if (parts.size() == 2) {
        const std::optional<LiveSource::Event> event = source_.publishedEvent(*eventId);
        if (!event)
            return notFound();
        QJsonArray collections;
        for (const LiveSource::Collection& c : source_.publishedCollections(*eventId)) {
            collections.append(QJsonObject{{QStringLiteral("id"), QString::number(c.id)},
                                           {QStringLiteral("name"), c.name}});
        }
        return {200, json({{QStringLiteral("id"), QString::number(event->id)},
                           {QStringLiteral("name"), event->name},
                           {QStringLiteral("date"), event->date.toString(Qt::ISODate)},
                           {QStringLiteral("compilations"), collections}})};
    }
    if (parts.size() != 4 || parts[2] != QLatin1String("compilations"))
        return notFound();
    const std::optional<int> collectionId = idFrom(parts[3]);
    if (!collectionId)
        return notFound();
    // The switches are read anew for every fetch. A table the notifier built is one of the
    // event's published compilations (it builds no other), so the two switches settle it.
    if (std::optional<QByteArray> cached = notifier_.cachedTable(*eventId, *collectionId))
        return source_.switchesOn(*eventId, *collectionId) ? Reply{200, *cached} : notFound();
    // Without a cached table, the compilation must be one of the event's published ones before a
    // table is built.
    bool published = false;
    for (const LiveSource::Collection& c : source_.publishedCollections(*eventId))
        published = published || c.id == *collectionId;
    if (!published)
        return notFound();
    // The generation is read before the table is built, not after, and goes to keepTable together
    // with that table.
    const quint64 generation = notifier_.generation();
    const std::optional<QByteArray> table = source_.table(*eventId, *collectionId);
    // A published compilation may still yield no table; that also answers 404.
    if (!table)
        return notFound();
    notifier_.keepTable(*eventId, *collectionId, *table, generation);
    return {200, *table};
}

int LiveApi::stream(mg_connection* conn, int eventId) const {
    if (!source_.publishedEvent(eventId)) {
        send(conn, 404, notFound().body);
        return 404;
    }
    // watch may refuse a viewer by returning null; that answers 503 with Retry-After 30 and no
    // body.
    const std::shared_ptr<LiveNotifier::Viewer> viewer = notifier_.watch(eventId);
    if (!viewer) {
        mg_response_header_start(conn, 503);
        mg_response_header_add(conn, "Retry-After", "30", -1);
        mg_response_header_add(conn, "Content-Length", "0", -1);
        mg_response_header_send(conn);
        return 503;
    }
    // "retry": how long the browser waits before it reconnects after a lost connection.
    const bool started = writeAll(conn,
                                  "HTTP/1.1 200 OK\r\n"
                                  "Content-Type: text/event-stream; charset=utf-8\r\n"
                                  "Cache-Control: no-store\r\n"
                                  "X-Content-Type-Options: nosniff\r\n"
                                  "Connection: close\r\n\r\n"
                                  "retry: 2000\n: live\n\n");
    // The headers and the first comment line go out in one write with Connection: close, since the
    // stream has no length. If that write fails, the loop is skipped but the viewer is still
    // unwatched.
    while (started) {
        const std::optional<QByteArray> notice =
            viewer->wait(std::chrono::duration_cast<std::chrono::milliseconds>(kPingEvery));
        if (notice) {
            // Each notice goes out as an SSE event named "changed"; a failed write ends the
            // stream.
            if (!writeAll(conn, "event: changed\ndata: " + *notice + "\n\n"))
                break;
            continue;
        }
        // Pings go out only after an idle wait, so a steady flow of notices needs none; a closed
        // viewer ends the loop before another ping.
        if (viewer->closed() || !writeAll(conn, ": ping\n\n"))
            break;
    }
    // Reached on every way out of the loop, so each watched viewer is unregistered.
    notifier_.unwatch(viewer);
    return 200;
}

// There are two kinds of path. "event/…" answers live/index.html, only while the event or
// compilation it names is published. Anything else is a plain file, resolved from the whole
// relative path, which still starts with "live/".
int LiveApi::servePage(mg_connection* conn, const QString& relativePath) const {
    const QString rest = relativePath.mid(int(sizeof kPagePrefix) - 1);
    QString file;
    if (rest.startsWith(QLatin1String("event/"))) {
        // live/event/<event>[/] and live/event/<event>/compilation/<id>[/]: the page itself,
        // only while what it names is published.
        QStringList parts = rest.split(QLatin1Char('/'));
        // "event/12/" splits to ["event","12",""] and becomes ["event","12"]. The size test keeps
        // "event/" as ["event",""], whose empty id then fails.
        if (parts.size() > 2 && parts.back().isEmpty())
            parts.removeLast();
        bool published = false;
        try {
            const std::optional<int> eventId = parts.size() >= 2 ? idFrom(parts[1]) : std::nullopt;
            if (eventId && parts.size() == 2) {
                published = source_.publishedEvent(*eventId).has_value();
            } else if (eventId && parts.size() == 4 && parts[2] == QLatin1String("compilation")) {
                if (const std::optional<int> collectionId = idFrom(parts[3])) {
                    for (const LiveSource::Collection& c : source_.publishedCollections(*eventId))
                        published = published || c.id == *collectionId;
                }
            }
        } catch (const std::exception&) {
            mg_send_http_error(conn, 500, "%s", "Die Seite kann gerade nicht gezeigt werden.");
            return 500;
        }
        // An unpublished or malformed id leaves file empty and answers 404, like a missing file.
        if (published)
            file = StaticFiles(webroot_).resolve(QStringLiteral("live/index.html"));
    } else {
        file = StaticFiles(webroot_).resolve(relativePath);
    }
    if (file.isEmpty()) {
        mg_send_http_error(conn, 404, "%s", "Nicht gefunden");
        return 404;
    }
    const QByteArray path = file.toUtf8();
    const QByteArray mime = StaticFiles::mimeType(file).toUtf8();
    // mg_send_mime_file2 adds kPageHeaders (CSP, nosniff, no-referrer, no-cache) to the file
    // answer.
    mg_send_mime_file2(conn, path.constData(), mime.constData(), kPageHeaders);
    return 200;
}

}  // namespace plj::server
