/*
 * Serves the JSON calls of the browser pages on the civetweb server. onRequest checks access,
 * reads a POST body up to a size limit and passes method, path, query and body to handle, which
 * dispatches on the path. Each handler checks its input before acting. It then either calls the
 * SOAP services in the same process through an InProcessTransport, or stores values in the browser
 * session and pushes a form request to that session's native clients. Every answer is a Reply with
 * an HTTP status and a JSON object, and errors carry a single "error" member with the text for the
 * page.
 */
#include "server/http/BrowserApi.h"

#include <civetweb.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/CsvEncoding.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/PljFault.h"
#include "protocol/UiRetrievalPortType.h"
#include "server/access/AccessHttp.h"
#include "server/http/InProcessTransport.h"
#include "server/services/FaultCatalog.h"
#include "server/session/BrowserSessions.h"

namespace plj::server {

using namespace plj::ws;

namespace {

// A competition type file larger than this is refused by startImport before it is read.
constexpr qint64 kMaxTypeFileBytes = 8LL * 1024 * 1024;
// Counted in QString length, after the name has been trimmed.
constexpr int kMaxNameLength = 200;

// Every error the pages see has this shape: the status plus {"error": text}.
BrowserApi::Reply error(int status, const QString& text) {
    return {status, QJsonObject{{QStringLiteral("error"), text}}};
}

// Used when the session id is malformed or no longer live, and also when saving into the session
// fails.
BrowserApi::Reply sessionGone() {
    return error(410, FaultCatalog::format(FaultCatalog::SessionUnknown, {}));
}

// Ids and counts go to the pages as decimal strings, not JSON numbers.
QString number(int n) {
    return QString::number(n);
}

// A decimal id > 0, or 0.
int idFrom(const QString& text) {
    // Non-numeric text, overflow and values ≤ 0 all give 0, so 0 doubles as "not an id".
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v > 0 ? v : 0;
}

BrowserApi::Reply invalidValue(const QString& name, const QString& text) {
    return error(400,
                 QStringLiteral("Ungültiger Wert \"%1\" für \"%2\".").arg(text.left(80), name));
}

// An event id given by a page: absent, empty or "0" mean none; anything else must be a
// plain positive decimal (never read "12x" as 12 or "abc" as no event).
std::optional<int> eventIdFrom(const QString& text) {
    // Zero stands for "no event"; handlers that need an event refuse it with 400.
    if (text.isEmpty() || text == QLatin1String("0"))
        return 0;
    const int v = idFrom(text);
    // A round trip through QString::number refuses any text other than the canonical form. For
    // example, "007" parses to 7 but prints as "7", so it is refused, and "12x" fails toInt and is
    // refused too.
    if (v == 0 || QString::number(v) != text)
        return std::nullopt;
    return v;
}

// The members of a page's JSON request: each one known and a string, as the pages send them.
std::optional<BrowserApi::Reply> unexpectedMember(const QJsonObject& request,
                                                  std::initializer_list<const char*> known) {
    // The first unknown or non-string member decides the error; the members after it are not
    // looked at.
    for (auto it = request.constBegin(); it != request.constEnd(); ++it) {
        const bool isKnown = std::any_of(known.begin(), known.end(), [&](const char* k) {
            return it.key() == QLatin1String(k);
        });
        if (!isKnown)
            return error(400, QStringLiteral("Unbekanntes Feld \"%1\".").arg(it.key().left(80)));
        // QJsonDocument serialises only objects and arrays, so the value is wrapped in a
        // one-element array and the brackets are cut off. For example, 5 becomes "[5]" and then
        // "5".
        if (!it.value().isString()) {
            return invalidValue(it.key(), QString::fromUtf8(QJsonDocument(QJsonArray{it.value()})
                                                                .toJson(QJsonDocument::Compact)
                                                                .mid(1)
                                                                .chopped(1)));
        }
    }
    return std::nullopt;
}

// Comma-separated positive decimal ids, as the result checks expect them.
bool isIdList(const QString& text) {
    // An empty list or one over 4000 characters is refused before it is split.
    if (text.isEmpty() || text.size() > 4000)
        return false;
    for (const QString& item : text.split(QLatin1Char(','))) {
        // Each item must round-trip like an event id, so "1,,2", "3, 4" and "0" all make the whole
        // list invalid.
        if (idFrom(item) == 0 || QString::number(idFrom(item)) != item)
            return false;
    }
    return true;
}

// Content-Length is taken from the compact body actually written, and no-store keeps browsers from
// caching answers tied to a session.
void sendJson(mg_connection* conn, const BrowserApi::Reply& reply) {
    const QByteArray body = QJsonDocument(reply.body).toJson(QJsonDocument::Compact);
    mg_response_header_start(conn, reply.status);
    mg_response_header_add(conn, "Content-Type", "application/json; charset=utf-8", -1);
    mg_response_header_add(conn, "Cache-Control", "no-store", -1);
    const QByteArray length = QByteArray::number(body.size());
    mg_response_header_add(conn, "Content-Length", length.constData(), -1);
    mg_response_header_send(conn);
    mg_write(conn, body.constData(), size_t(body.size()));
}

// Runs a service call in-process; a fault becomes the page's error text.
template <class F>
BrowserApi::Reply callService(F&& f) {
    // A service fault becomes 422 with its message and a transport error becomes 502; any other
    // exception is not caught here.
    try {
        return f();
    } catch (const PljFault& e) {
        return error(422, e.message());
    } catch (const SoapError& e) {
        return error(502, e.message());
    }
}

// A participant table as the page uploads it: saved by a spreadsheet program in its Windows
// code page, or as UTF-8. Decoding it blindly as UTF-8 would turn every umlaut of the former
// into a replacement character.
QString participantText(const QByteArray& body) {
    // The encoding is detected on the body as uploaded, byte order mark included, and the mark is
    // then removed before decoding.
    return CsvEncoding::decode(CsvEncoding::withoutByteOrderMark(body), CsvEncoding::detect(body));
}

}  // namespace

BrowserApi::BrowserApi(BrowserSessions& sessions, const SoapEndpoint& soap, QString dataDir,
                       qint64 maxBodyBytes)
    : sessions_(sessions), soap_(soap), dataDir_(std::move(dataDir)), maxBodyBytes_(maxBodyBytes) {}

void BrowserApi::install(mg_context* ctx) {
    // One handler takes every URI under kPrefix; handle tells the calls apart.
    mg_set_request_handler(ctx, kPrefix, &BrowserApi::onRequest, this);
}

int BrowserApi::onRequest(mg_connection* conn, void* self) {
    auto* api = static_cast<BrowserApi*>(self);
    // When an access check is installed and refuses, the request is answered with 403 before its
    // body is read.
    if (api->access_ != nullptr && !api->access_->admit(conn, AccessHttp::Kind::Api))
        return 403;
    const mg_request_info* info = mg_get_request_info(conn);
    const QByteArray method(info->request_method);
    QByteArray body;
    if (method == "POST") {
        // The declared length is checked up front. The read loop checks again because civetweb
        // reports -1 when no length is given, and a client may send more than it declares.
        if (info->content_length > api->maxBodyBytes_) {
            sendJson(conn, error(413, FaultCatalog::format(FaultCatalog::RequestTooLarge, {})));
            return 413;
        }
        // The body is read in 16 KiB chunks until mg_read reports the end (0) or an error (< 0).
        char buffer[16384];
        for (;;) {
            const int n = mg_read(conn, buffer, sizeof buffer);
            if (n <= 0)
                break;
            body.append(buffer, n);
            if (body.size() > api->maxBodyBytes_) {
                sendJson(conn, error(413, FaultCatalog::format(FaultCatalog::RequestTooLarge, {})));
                return 413;
            }
        }
    }
    // Strips the prefix; sizeof counts the array's terminating zero, hence the -1.
    const QString path = QString::fromUtf8(info->local_uri).mid(int(sizeof kPrefix) - 1);
    // civetweb gives a null query string when the URL has none.
    const Reply reply =
        api->handle(method, path, QByteArray(info->query_string ? info->query_string : ""), body);
    sendJson(conn, reply);
    // The status is returned to civetweb after the JSON has already been written.
    return reply.status;
}

BrowserApi::Reply BrowserApi::handle(const QByteArray& method, const QString& path,
                                     const QByteArray& query, const QByteArray& body) const {
    const QUrlQuery params(QString::fromUtf8(query));
    if (method == "GET") {
        if (path == QLatin1String("competitions"))
            return competitions();
        if (path == QLatin1String("competition-types"))
            return competitionTypes();
        // Both calls take the event from the query. Malformed text gets 400 here, while an absent
        // id becomes 0 and is refused by the handler.
        if (path == QLatin1String("evaluations") || path == QLatin1String("upload-preview")) {
            const QString text = params.queryItemValue(QStringLiteral("competitionId"));
            const std::optional<int> event = eventIdFrom(text);
            if (!event)
                return invalidValue(QStringLiteral("competitionId"), text);
            return path == QLatin1String("evaluations") ? evaluations(*event)
                                                        : uploadPreview(*event);
        }
    } else if (method == "POST") {
        // This upload's body is the raw file rather than JSON, so it is handled before parsing and
        // its parameters come from the query string.
        if (path == QLatin1String("participants-import"))
            return participantsImport(query, body);
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
        // Only these two paths need a JSON object. Any other POST path falls through to 404 even
        // though its body was parsed.
        if (path == QLatin1String("import") || path == QLatin1String("push")) {
            if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
                return error(400, QStringLiteral("Ungültige Anfrage."));
            }
            return path == QLatin1String("import") ? startImport(doc.object()) : push(doc.object());
        }
    } else {
        // Methods other than GET and POST get 405. An unknown path under GET or POST reaches the
        // 404 below, with the path cut to 100 characters.
        return error(405, QStringLiteral("Methode nicht erlaubt."));
    }
    return error(404, QStringLiteral("Unbekannter Aufruf: ") + path.left(100));
}

BrowserApi::Reply BrowserApi::competitions() const {
    return callService([&] {
        // A transport per call routes the SOAP request to the endpoint in this same process.
        InProcessTransport transport(soap_);
        const auto list =
            GetDataRetrievalPortType(false, QStringLiteral("DataRetrievalService/"), &transport)
                ->getCompetitions();
        QJsonArray out;
        for (const CompetitionType& c : list) {
            out.append(QJsonObject{{QStringLiteral("id"), number(c.ID)},
                                   {QStringLiteral("name"), c.Name},
                                   {QStringLiteral("date"), c.Date.toString(Qt::ISODate)}});
        }
        return Reply{200, QJsonObject{{QStringLiteral("competitions"), out}}};
    });
}

QString BrowserApi::competitionTypeFolder() const {
    return dataDir_ + QStringLiteral("/CompetitionTypes");
}

BrowserApi::Reply BrowserApi::competitionTypes() const {
    QJsonArray out;
    // Only readable *.pct files, sorted by name, are listed. "file" is the exact value startImport
    // expects as competitionType, and "name" drops the last suffix.
    const QFileInfoList files =
        QDir(competitionTypeFolder())
            .entryInfoList({QStringLiteral("*.pct")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& f : files) {
        out.append(QJsonObject{{QStringLiteral("file"), f.fileName()},
                               {QStringLiteral("name"), f.completeBaseName()}});
    }
    return {200, QJsonObject{{QStringLiteral("competitionTypes"), out}}};
}

BrowserApi::Reply BrowserApi::evaluations(int competitionId) const {
    if (competitionId == 0)
        return error(400, QStringLiteral("Keine Veranstaltung gewählt."));
    return callService([&] {
        InProcessTransport transport(soap_);
        const auto list =
            GetUiRetrievalPortType(false, QStringLiteral("UiRetrievalService/"), &transport)
                ->getAggregatorCollection(competitionId, 0);
        QJsonArray out;
        // The aggregator ids are joined with commas, the same form push accepts as the context of
        // CHECK_RESULTS.
        for (const aggregatorCollectionType& c : list) {
            QStringList ids;
            for (int id : c.AggIds)
                ids << number(id);
            out.append(QJsonObject{{QStringLiteral("id"), number(c.Id)},
                                   {QStringLiteral("name"), c.Name},
                                   {QStringLiteral("aggregatorIds"), ids.join(QLatin1Char(','))}});
        }
        return Reply{200, QJsonObject{{QStringLiteral("evaluations"), out}}};
    });
}

BrowserApi::Reply BrowserApi::uploadPreview(int competitionId) const {
    if (competitionId == 0)
        return error(400, QStringLiteral("Keine Veranstaltung gewählt."));
    return callService([&] {
        InProcessTransport transport(soap_);
        const auto drs =
            GetDataRetrievalPortType(false, QStringLiteral("DataRetrievalService/"), &transport);
        // The event is looked up among all competitions, so an id that has since disappeared gets
        // 404 rather than a fault.
        const auto events = drs->getCompetitions();
        const auto event =
            std::find_if(events.cbegin(), events.cend(),
                         [&](const CompetitionType& c) { return c.ID == competitionId; });
        if (event == events.cend())
            return error(404, QStringLiteral("Die Veranstaltung gibt es nicht (mehr)."));
        QJsonObject out{{QStringLiteral("id"), number(event->ID)},
                        {QStringLiteral("name"), event->Name},
                        {QStringLiteral("date"), event->Date.toString(Qt::ISODate)}};
        out.insert(QStringLiteral("disciplines"),
                   number(int(drs->getDisciplines(competitionId, std::nullopt, 0).size())));
        // Participant counts only where the server answers them; the page leaves out the rest.
        try {
            out.insert(
                QStringLiteral("athletes"),
                number(int(drs->getAthletes(competitionId, 0, 0, 0, std::nullopt, std::nullopt, 0)
                               .size())));
            out.insert(QStringLiteral("teams"),
                       number(int(drs->getTeams(competitionId, 0, std::nullopt, 0).size())));
        } catch (const PljFault&) {
        }
        // If evaluations failed, its body has no "evaluations" member; the undefined value then
        // leaves the key out rather than adding it.
        const Reply evaluationList = evaluations(competitionId);
        out.insert(QStringLiteral("evaluations"),
                   evaluationList.body.value(QLatin1String("evaluations")));
        return Reply{200, out};
    });
}

BrowserApi::Reply BrowserApi::startImport(const QJsonObject& request) const {
    // The checks run in a fixed order (members, session, name, date, type), and the first failure
    // is the error the page sees.
    if (auto bad = unexpectedMember(request, {"sessionId", "name", "date", "competitionType"}))
        return *bad;
    const QString sessionId = request.value(QLatin1String("sessionId")).toString();
    const QString name = request.value(QLatin1String("name")).toString().trimmed();
    const QString date = request.value(QLatin1String("date")).toString();
    const QString typeFile = request.value(QLatin1String("competitionType")).toString();
    if (!BrowserSessions::isValidId(sessionId) || !sessions_.isLive(sessionId))
        return sessionGone();
    if (name.isEmpty() || name.size() > kMaxNameLength) {
        return error(400, QStringLiteral("Bitte einen Namen für die Veranstaltung angeben."));
    }
    // Besides being a valid ISO date, the text must be exactly ten characters long, as in
    // 2024-05-01.
    if (!QDate::fromString(date, Qt::ISODate).isValid() || date.size() != 10) {
        return error(400, QStringLiteral("Bitte ein gültiges Datum angeben."));
    }
    // Only a file of the folder itself, never a path.
    const QFileInfo type(competitionTypeFolder() + QLatin1Char('/') + typeFile);
    // The file name must contain no slash, must not start with a dot and must end in .pct. The
    // path must also be a regular file no larger than kMaxTypeFileBytes.
    if (typeFile.isEmpty() || typeFile.contains(QLatin1Char('/')) ||
        typeFile.startsWith(QLatin1Char('.')) || !typeFile.endsWith(QLatin1String(".pct")) ||
        !type.isFile() || type.size() > kMaxTypeFileBytes) {
        return error(400, QStringLiteral("Bitte einen Veranstaltungstyp wählen."));
    }
    QFile file(type.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return error(500, QStringLiteral("Der Veranstaltungstyp kann nicht gelesen werden."));
    }
    const QString xml = QString::fromUtf8(file.readAll());

    // The three values are saved under keys built from a fresh context id, and that same id is
    // sent as the context of COMP_WIZARD_START.
    const QString context = sessions_.newContextId();
    const bool saved =
        sessions_.save(sessionId, {{context + QStringLiteral("_name"), name},
                                   {context + QStringLiteral("_date"), date},
                                   {context + QStringLiteral("_competition-type-xml"), xml}});
    // A session that cannot take the values is reported as gone.
    if (!saved)
        return sessionGone();
    return formRequest(sessionId, QStringLiteral("COMP_WIZARD_START"), context, 0);
}

BrowserApi::Reply BrowserApi::participantsImport(const QByteArray& query,
                                                 const QByteArray& body) const {
    const QUrlQuery params(QString::fromUtf8(query));
    const QString sessionId = params.queryItemValue(QStringLiteral("sessionId"));
    const QString eventText = params.queryItemValue(QStringLiteral("competitionId"));
    const std::optional<int> event = eventIdFrom(eventText);
    const QString formatText = params.queryItemValue(QStringLiteral("format"));
    // The format is matched by its enum name, and an unknown or absent name gives nullopt, which
    // is refused after the session and event checks.
    const auto format = enumFromName<ParticipantsImportStreamFormatType>(formatText);
    if (!BrowserSessions::isValidId(sessionId) || !sessions_.isLive(sessionId))
        return sessionGone();
    if (!event)
        return invalidValue(QStringLiteral("competitionId"), eventText);
    const int competitionId = *event;
    if (competitionId == 0)
        return error(400, QStringLiteral("Keine Veranstaltung gewählt."));
    if (!format)
        return error(400, QStringLiteral("Unbekanntes Format der Datei."));
    if (body.isEmpty())
        return error(400, QStringLiteral("Die Datei ist leer."));
    const Reply imported = callService([&] {
        InProcessTransport transport(soap_);
        // The ZIP format is sent as Base64 of the raw bytes, while every other format is sent as
        // text decoded by participantText.
        GetCompetitionManagementPortType(false, QStringLiteral("CompetitionManagementService/"),
                                         &transport)
            ->importParticipants(competitionId, *format,
                                 *format == ParticipantsImportStreamFormatType::Portalis_ZIP
                                     ? QString::fromLatin1(body.toBase64())
                                     : participantText(body));
        return Reply{};
    });
    // A fault reply from callService goes back to the page unchanged; only after a successful
    // import is the athlete form pushed.
    if (imported.status != 200)
        return imported;
    return formRequest(sessionId, QStringLiteral("ATHLETE_FORM"),
                       QStringLiteral("PARTICIPANT_IMPORT"), competitionId);
}

BrowserApi::Reply BrowserApi::push(const QJsonObject& request) const {
    if (auto bad = unexpectedMember(request, {"sessionId", "formId", "contextId", "competitionId"}))
        return *bad;
    const QString sessionId = request.value(QLatin1String("sessionId")).toString();
    const QString formId = request.value(QLatin1String("formId")).toString();
    const QString contextId = request.value(QLatin1String("contextId")).toString();
    const QString eventText = request.value(QLatin1String("competitionId")).toString();
    const std::optional<int> event = eventIdFrom(eventText);
    if (!BrowserSessions::isValidId(sessionId) || !sessions_.isLive(sessionId))
        return sessionGone();
    if (!event)
        return invalidValue(QStringLiteral("competitionId"), eventText);
    const int competitionId = *event;
    // Only two forms may be pushed. CHECK_RESULTS needs an id list as context, and ATHLETE_FORM
    // needs an empty context or one shaped like a session id. The event may be 0 here.
    const bool known = (formId == QLatin1String("CHECK_RESULTS") && isIdList(contextId)) ||
                       (formId == QLatin1String("ATHLETE_FORM") &&
                        (contextId.isEmpty() || BrowserSessions::isValidId(contextId)));
    if (!known)
        return error(400, QStringLiteral("Ungültige Anfrage."));
    return formRequest(sessionId, formId, contextId, competitionId);
}

BrowserApi::Reply BrowserApi::formRequest(const QString& sessionId, const QString& formId,
                                          const QString& contextId, int competitionId) const {
    const QJsonObject message{{QStringLiteral("formId"), formId},
                              {QStringLiteral("contextId"), contextId},
                              {QStringLiteral("competitionId"), number(competitionId)}};
    // reached counts the native clients of the session that received the message. "delivered" is
    // sent as the string "true" or "false", in line with the pages' string-only members.
    const int reached = sessions_.push(sessionId, clientType::NATIVE,
                                       QJsonDocument(message).toJson(QJsonDocument::Compact));
    return {200, QJsonObject{{QStringLiteral("contextId"), contextId},
                             {QStringLiteral("delivered"),
                              reached > 0 ? QStringLiteral("true") : QStringLiteral("false")}}};
}

}  // namespace plj::server
