/*
 * Puts the access check in front of HTTP requests and serves the key form. admit() runs for each
 * request with the resource kind and tries, in order, the exemption, the session cookie and the
 * key header. It answers a refusal as an HTML form, a JSON error or plain text. onForm shows the
 * form on GET, and on POST checks the key, then redirects with a fresh session cookie. onKey shows
 * the key, but only to loopback callers. Every redirect target passes through safeNext.
 */
#include "server/access/AccessHttp.h"

#include <civetweb.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include "protocol/AccessKey.h"
#include "server/access/AccessControl.h"
#include "server/http/LiveApi.h"
#include "server/services/FaultCatalog.h"

namespace plj::server {
namespace {

using Verdict = AccessControl::Verdict;

constexpr char kStaticPrefix[] = "/PLJWebClient/static/";
constexpr char kStartPage[] = "/PLJWebClient/static/index.html";
constexpr qsizetype kMaxFormBytes = 4096;

// Refusals and the form are small and rare: one write, then the connection closes.
void send(mg_connection* conn, int status, const char* contentType, const QByteArray& body,
          const QByteArray& extraHeaders = {}) {
    // Each line of extraHeaders must already end in CRLF, because they are spliced in just before
    // Connection: close.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                     mg_get_response_code_text(conn, status) + "\r\n";
    if (contentType != nullptr)
        out += QByteArray("Content-Type: ") + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n" + extraHeaders + "Connection: close\r\n\r\n";
    out += body;
    mg_write(conn, out.constData(), size_t(out.size()));
}

QString refusalText(Verdict verdict) {
    return FaultCatalog::format(AccessControl::faultId(verdict), {});
}

// Where the form sends the browser back to: only a page of this server's browser pages, in a
// form that is safe inside a Location header; anything else goes to the start page.
QString safeNext(const QString& next) {
    // For example, /PLJWebClient/static/a/../b contains .. and an outside URL lacks the prefix, so
    // both go to the start page.
    if (!next.startsWith(QLatin1String(kStaticPrefix)) || next.contains(QLatin1String("..")))
        return QLatin1String(kStartPage);
    // Any other character, such as a space, a quote, CR, LF or a non-ASCII letter, also sends the
    // browser to the start page. This keeps line breaks out of the Location header.
    for (const QChar c : next) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || QStringView(u"/-._~%?&=+,;:@!").contains(c);
        if (!plain)
            return QLatin1String(kStartPage);
    }
    return next;
}

// The request's own address, for the form to come back to.
QString requestedPage(const mg_request_info* info) {
    // The path is percent-encoded except for /-._~, so /PLJWebClient/static/ä.html becomes
    // .../%C3%A4.html and passes safeNext. The query is appended without encoding, so any
    // character outside safeNext's set sends the whole address to the start page.
    QString next =
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(info->local_uri), "/-._~"));
    if (info->query_string != nullptr && *info->query_string != '\0')
        next += QLatin1Char('?') + QString::fromUtf8(info->query_string);
    return safeNext(next);
}

// The limit is checked after each append, so a 5000-byte body stops on the fifth chunk at 5120
// bytes with tooLarge set, while exactly 4096 bytes pass.
QByteArray readForm(mg_connection* conn, bool& tooLarge) {
    QByteArray body;
    char buffer[1024];
    for (;;) {
        const int n = mg_read(conn, buffer, sizeof buffer);
        if (n <= 0)
            break;
        body.append(buffer, n);
        if (body.size() > kMaxFormBytes) {
            tooLarge = true;
            break;
        }
    }
    return body;
}

QString formValue(const QUrlQuery& form, const char* name) {
    return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

}  // namespace

// this is passed as the callback data, so the AccessHttp object must outlive the civetweb context.
// The trailing $ ties each pattern to the exact path.
void AccessHttp::install(mg_context* ctx) {
    mg_set_request_handler(ctx, "/PelloraRorare/access$", &AccessHttp::onForm, this);
    mg_set_request_handler(ctx, "/PelloraRorare/access/key$", &AccessHttp::onKey, this);
}

bool AccessHttp::isOpenStatic(const QString& relativePath) {
    // "live" without its slash still reaches the live pages' folder.
    const QLatin1String live(LiveApi::kPagePrefix);
    return relativePath.startsWith(live) || relativePath == live.chopped(1);
}

// An empty path, or one ending in /, .html or .htm, counts as a page and is refused with the form.
// A path like app.js counts as a file and is refused with plain text.
AccessHttp::Kind AccessHttp::kindOfStatic(const QString& relativePath) {
    if (relativePath.isEmpty() || relativePath.endsWith(QLatin1Char('/')) ||
        relativePath.endsWith(QLatin1String(".html")) ||
        relativePath.endsWith(QLatin1String(".htm")))
        return Kind::Page;
    return Kind::File;
}

bool AccessHttp::admit(mg_connection* conn, Kind kind) {
    const mg_request_info* info = mg_get_request_info(conn);
    if (control_.exempt(info->remote_addr))
        return true;
    // NativeSocket connections are never admitted by cookie and must pass the exemption or the key
    // header.
    if (kind != Kind::NativeSocket && control_.cookies().admits(mg_get_header(conn, "Cookie")))
        return true;
    const char* header = mg_get_header(conn, plj::ws::AccessKey::kHttpHeader);
    // A missing header is passed as an empty string, which check() answers with Missing without
    // touching the address guard.
    const Verdict verdict = control_.check(
        info->remote_addr, header != nullptr ? QString::fromUtf8(header) : QString());
    if (verdict == Verdict::Allowed)
        return true;
    // Only TooManyTries on a non-native kind gets 429. Every other refusal, including TooManyTries
    // on a native socket, gets 403.
    const int status = verdict == Verdict::TooManyTries && kind != Kind::NativeSocket ? 429 : 403;
    const QString text = refusalText(verdict);
    switch (kind) {
        case Kind::Page:
            // A Missing verdict shows the form without an error line, so a first visit sees only
            // the prompt.
            sendForm(conn, status, requestedPage(info),
                     verdict == Verdict::Missing ? QString() : text);
            break;
        case Kind::Api:
            send(conn, status, "application/json; charset=utf-8",
                 QJsonDocument(QJsonObject{{QStringLiteral("error"), text}})
                     .toJson(QJsonDocument::Compact));
            break;
        case Kind::File:
        case Kind::NativeSocket:
        case Kind::WebSocket:
            send(conn, status, "text/plain; charset=utf-8", text.toUtf8());
            break;
    }
    // The refusal has already been written in full with Connection: close, so the caller must send
    // nothing more.
    return false;
}

void AccessHttp::sendForm(mg_connection* conn, int status, const QString& next,
                          const QString& message) {
    const QString title = QStringLiteral("Zugangsschlüssel für diesen Server");
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>%1</title><style>body{font-family:sans-serif;max-width:30em;margin:3em auto;"
        "padding:0 1em}input[type=text]{width:100%;box-sizing:border-box;font-size:1.2em;"
        "padding:.3em;margin:.5em 0}.error{color:#b00020}</style></head>\n<body><h1>%1</h1>\n");
    // arg() fills both %1 markers with the title. The CSS value 100% has no digit after %, so it
    // stays as it is.
    html = html.arg(title);
    if (!message.isEmpty())
        html += QStringLiteral("<p class=\"error\">%1</p>\n").arg(message.toHtmlEscaped());
    // message and next are HTML-escaped before they enter the page. next goes into the hidden
    // field and comes back in the POST.
    html += QStringLiteral(
                "<form method=\"post\" action=\"%1\">"
                "<label for=\"key\">%2</label>"
                "<input type=\"text\" id=\"key\" name=\"key\" autocomplete=\"off\" "
                "spellcheck=\"false\" autofocus required>"
                "<input type=\"hidden\" name=\"next\" value=\"%3\">"
                "<button type=\"submit\">Anmelden</button></form>\n</body></html>\n")
                .arg(QLatin1String(kFormPath), title, next.toHtmlEscaped());
    send(conn, status, "text/html; charset=utf-8", html.toUtf8());
}

int AccessHttp::onForm(mg_connection* conn, void* self) {
    auto* http = static_cast<AccessHttp*>(self);
    const mg_request_info* info = mg_get_request_info(conn);
    if (qstrcmp(info->request_method, "GET") == 0) {
        // A direct GET has no page to return to, so after the key is accepted the form sends the
        // browser to the start page.
        sendForm(conn, 200, QLatin1String(kStartPage), {});
        return 200;
    }
    if (qstrcmp(info->request_method, "POST") != 0) {
        send(conn, 405, "text/plain; charset=utf-8", "Nur GET und POST");
        return 405;
    }
    bool tooLarge = false;
    const QByteArray body = readForm(conn, tooLarge);
    if (tooLarge) {
        send(conn, 413, "text/plain; charset=utf-8", "Die Anfrage ist zu groß.");
        return 413;
    }
    // A form posts spaces as '+'.
    const QUrlQuery form(QString::fromUtf8(QByteArray(body).replace('+', ' ')));
    const QString next = safeNext(formValue(form, "next"));
    const QString key = formValue(form, "key");
    // Keys from the form pass through the same per-address guard as header keys, and an empty key
    // is answered with Missing at once.
    const Verdict verdict = http->control_.check(info->remote_addr, key);
    if (verdict != Verdict::Allowed) {
        QString message = QStringLiteral("Der Zugangsschlüssel ist falsch.");
        if (verdict == Verdict::Missing)
            message = QStringLiteral("Bitte den Zugangsschlüssel eingeben.");
        if (verdict == Verdict::TooManyTries)
            message = refusalText(verdict);
        const int status = verdict == Verdict::TooManyTries ? 429 : 403;
        sendForm(conn, status, next, message);
        return status;
    }
    QByteArray headers = "Location: " + next.toLatin1() + "\r\n";
    // Without --no-access-key a session cookie; its token is not the key.
    if (http->control_.enabled())
        headers += QByteArray("Set-Cookie: ") + AccessCookies::kName + '=' +
                   http->control_.cookies().issue().toLatin1() +
                   "; Path=/; HttpOnly; SameSite=Strict\r\n";
    // Status 303 makes the browser fetch next with GET instead of posting the form again.
    send(conn, 303, "text/plain; charset=utf-8", {}, headers);
    return 303;
}

int AccessHttp::onKey(mg_connection* conn, void* self) {
    auto* http = static_cast<AccessHttp*>(self);
    const mg_request_info* info = mg_get_request_info(conn);
    if (qstrcmp(info->request_method, "GET") != 0) {
        send(conn, 405, "text/plain; charset=utf-8", "Nur GET");
        return 405;
    }
    // Handed out only on the server's own machine, where the organiser reads it off.
    if (!AccessControl::isLoopback(info->remote_addr)) {
        send(conn, 403, "text/plain; charset=utf-8",
             "Der Zugangsschlüssel wird nur auf dem Rechner des Servers angezeigt.");
        return 403;
    }
    // With checking off there is no key to show, so the reply is 204 with no body and no
    // Content-Type.
    if (!http->control_.enabled()) {
        send(conn, 204, nullptr, {});
        return 204;
    }
    // With keyOnLoopback set, even this local caller must send the key header before it sees the
    // key.
    if (http->control_.keyOnLoopback()) {
        const char* header = mg_get_header(conn, plj::ws::AccessKey::kHttpHeader);
        const Verdict verdict = http->control_.check(
            info->remote_addr, header != nullptr ? QString::fromUtf8(header) : QString());
        if (verdict != Verdict::Allowed) {
            const int status = verdict == Verdict::TooManyTries ? 429 : 403;
            send(conn, status, "text/plain; charset=utf-8", refusalText(verdict).toUtf8());
            return status;
        }
    }
    send(conn, 200, "text/plain; charset=utf-8",
         plj::ws::AccessKey::grouped(http->control_.key()).toUtf8());
    return 200;
}

}  // namespace plj::server
