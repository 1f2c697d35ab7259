#pragma once

#include <QByteArray>
#include <QString>

struct mg_context;
struct mg_connection;

namespace plj::server {

class AccessControl;

// The access key on the HTTP side: the checks before browser pages, the browser API and the
// WebSocket upgrades, the key form's post (POST /PelloraRorare/access, which hands out the
// session cookie), and GET /PelloraRorare/access/key, which shows the key on the server's own
// machine. Each check answers a refused request itself and returns false.
class AccessHttp {
public:
    static constexpr char kFormPath[] = "/PelloraRorare/access";
    static constexpr char kKeyPath[] = "/PelloraRorare/access/key";

    explicit AccessHttp(AccessControl& control) : control_(control) {}

    void install(mg_context* ctx);

    // What is asked for decides how a refusal looks.
    enum class Kind {
        Page,          // an HTML page: the key form
        File,          // a page's script, style or picture: plain text
        Api,           // the JSON API: {"error": …}
        NativeSocket,  // the desktop client's WebSocket: key header only, 403
        WebSocket,     // the browser pages' WebSocket: cookie or key header
    };
    bool admit(mg_connection* conn, Kind kind);
    // The kind of a path below the static prefix (pages are HTML files and folders).
    static Kind kindOfStatic(const QString& relativePath);
    // Whether a path below the static prefix is one of the live result pages, open to all.
    static bool isOpenStatic(const QString& relativePath);

private:
    static int onForm(mg_connection* conn, void* self);
    static int onKey(mg_connection* conn, void* self);
    // Sends the key form; message above the field when not empty.
    static void sendForm(mg_connection* conn, int status, const QString& next,
                         const QString& message);

    AccessControl& control_;
};

}  // namespace plj::server
