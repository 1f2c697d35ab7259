#pragma once

#include <QByteArray>
#include <QString>

struct mg_context;
struct mg_connection;

namespace plj::server {

class LiveNotifier;
class LiveSource;

// The live result pages: read-only, open to anyone on the network, and only ever about
// published events and compilations (anything else answers 404, whatever the address).
//
// Under /PelloraRorare/live/ (GET only):
//   api/events                                  {"events":[{id,name,date}]}
//   api/events/<event>                          {id,name,date,"compilations":[{id,name}]}
//   api/events/<event>/compilations/<id>        {id,event,name,"captions":[…],"rows":[[…]]}
//   stream/<event>                              text/event-stream: "changed" notices (see
//                                               LiveNotifier), ": ping" every 5 s
// The pages under /PLJWebClient/static/live/: the files of webroot/live, and the addresses
// live/event/<event> and live/event/<event>/compilation/<id>, which answer the page when the
// event (and the compilation) is published.
class LiveApi {
public:
    static constexpr char kPrefix[] = "/PelloraRorare/live/";
    static constexpr char kPagePrefix[] = "live/";

    LiveApi(const LiveSource& source, LiveNotifier& notifier, QString webroot);

    void install(mg_context* ctx);
    // A request below the static prefix whose path (after it) starts with kPagePrefix.
    int servePage(mg_connection* conn, const QString& relativePath) const;

    struct Reply {
        int status = 200;
        QByteArray body;  // JSON
    };
    // A JSON call: the path after kPrefix + "api/".
    Reply handleApi(const QString& path) const;

private:
    static int onRequest(mg_connection* conn, void* self);
    int stream(mg_connection* conn, int eventId) const;

    const LiveSource& source_;
    LiveNotifier& notifier_;
    QString webroot_;
};

}  // namespace plj::server
