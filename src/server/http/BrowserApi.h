#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct mg_context;
struct mg_connection;

namespace plj::server {

class AccessHttp;
class BrowserSessions;
class SoapEndpoint;

// The few JSON calls of the browser pages under /PelloraRorare/api/. Answers are JSON objects
// whose values are strings (or arrays of such objects); a refused call answers 4xx/5xx with
// {"error":"<German text>"}.
//
//   GET  competitions                       events {id, name, date}
//   GET  competition-types                  the *.pct files of CompetitionTypes/ {file, name}
//   GET  evaluations?competitionId=N        the event's evaluations {id, name, aggregatorIds}
//   GET  upload-preview?competitionId=N     what a result upload of the event would carry
//   POST import {sessionId, name, date, competitionType}
//        stores <ctx>_name, <ctx>_date, <ctx>_competition-type-xml and asks the desktop
//        client to start its setup wizard (COMP_WIZARD_START)
//   POST participants-import?sessionId=…&competitionId=N&format=Portalis|Portalis_ZIP
//        body: the portal export as it is (a zip archive goes on Base64-encoded, as the
//        operation takes text) → importParticipants, then ATHLETE_FORM / PARTICIPANT_IMPORT
//   POST push {sessionId, formId, contextId, competitionId}
//        a form request to the desktop client (CHECK_RESULTS with "12,15")
// Form requests answer {"contextId":…, "delivered":"true"|"false"}; not delivered means no
// desktop client is attached to the session, and the page starts one.
class BrowserApi {
public:
    static constexpr char kPrefix[] = "/PelloraRorare/api/";

    BrowserApi(BrowserSessions& sessions, const SoapEndpoint& soap, QString dataDir,
               qint64 maxBodyBytes);

    void install(mg_context* ctx);
    // The access key's check before every call (none when not set).
    void setAccess(AccessHttp* access) { access_ = access; }

    struct Reply {
        int status = 200;
        QJsonObject body;
    };
    // One call: method, the path after the prefix, the query string and the body.
    Reply handle(const QByteArray& method, const QString& path, const QByteArray& query,
                 const QByteArray& body) const;

private:
    static int onRequest(mg_connection* conn, void* self);

    Reply competitions() const;
    Reply competitionTypes() const;
    Reply evaluations(int competitionId) const;
    Reply uploadPreview(int competitionId) const;
    Reply startImport(const QJsonObject& request) const;
    Reply participantsImport(const QByteArray& query, const QByteArray& body) const;
    Reply push(const QJsonObject& request) const;
    // Sends a form request to the desktop client of the session.
    Reply formRequest(const QString& sessionId, const QString& formId, const QString& contextId,
                      int competitionId) const;
    QString competitionTypeFolder() const;

    BrowserSessions& sessions_;
    const SoapEndpoint& soap_;
    QString dataDir_;
    qint64 maxBodyBytes_;
    AccessHttp* access_ = nullptr;
};

}  // namespace plj::server
