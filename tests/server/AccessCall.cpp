/*
 * Helpers that let the access-key tests reach the server from outside. httpRequest runs one
 * libcurl request whose body and raw header block both fill an HttpReply through collect, then
 * records the status and the elapsed time, and HttpReply::header searches that block afterwards.
 * competitionsRequest builds the SOAP envelope. upgradeStatus performs a WebSocket handshake over
 * a bare socket and reads back only the status. knownKeyFile writes key files that server options
 * can name before the server starts.
 */
#include "AccessCall.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "protocol/AccessKey.h"

namespace {

// libcurl callback for both the body and the headers: it appends size*count bytes to the
// QByteArray given as its user pointer and reports all of them consumed, since a smaller return
// makes libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

}  // namespace

// Lines are split on \n only, so trimmed() strips each trailing \r; colon > 0 skips lines without
// a name, such as the status line, and the value is everything after the first colon, so a
// Location URL keeps its own colons.
QByteArray HttpReply::header(const QByteArray& name) const {
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

HttpReply httpRequest(const QByteArray& method, const QString& url, const QByteArray& body,
                      const QList<QByteArray>& headers, const QByteArray& from) {
    // status stays 0 when curl fails, e.g. on a refused connection or the 60 s timeout, because it
    // is read only on CURLE_OK; ms is set either way.
    HttpReply reply;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    for (const QByteArray& h : headers)
        list = curl_slist_append(list, h.constData());
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
    // Only POST sends a body, with its size given so curl does not measure it with strlen; other
    // methods send none even if one is passed.
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }
    if (!from.isEmpty())
        curl_easy_setopt(curl, CURLOPT_INTERFACE, from.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    // Redirects are not followed, so the tests see the 303 and its Location themselves.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 60000L);
    QElapsedTimer timer;
    timer.start();
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.ms = timer.elapsed();
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return reply;
}

// A null key leaves out the Header element, while an empty non-null key gives an empty AccessKey
// element; the key goes in unescaped, so callers pass XML-escaped text.
QByteArray competitionsRequest(const QByteArray& key) {
    QByteArray header;
    if (!key.isNull())
        header = "<s:Header><a:AccessKey xmlns:a=\"" +
                 QByteArray(plj::ws::AccessKey::kAccessKeyNs) + "\">" + key +
                 "</a:AccessKey></s:Header>";
    return "<?xml version=\"1.0\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">" +
           header + "<s:Body><getCompetitions/></s:Body></s:Envelope>";
}

int upgradeStatus(int port, const char* path, const QList<QByteArray>& headers) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The 10 s receive timeout keeps a silent server from blocking the read loop; the function
    // returns 0 when the connection fails or no status line arrives.
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return 0;
    }
    QByteArray request = QByteArray("GET ") + path +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\n"
                         "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    for (const QByteArray& h : headers)
        request += h + "\r\n";
    request += "\r\n";
    ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    QByteArray answer;
    char buffer[1024];
    // Reads until the blank line that ends the headers, or until recv reports a close, an error or
    // the timeout; the three status digits follow "HTTP/1.1 ".
    while (!answer.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, qsizetype(n));
    }
    ::close(fd);
    // "HTTP/1.1 101 Switching Protocols"
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

QString knownKeyFile(const QByteArray& text) {
    // The static dir and counter give each call a new name, key-1, key-2 and so on, and the
    // directory with its files is removed only when the program exits.
    static QTemporaryDir dir;
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("key-%1").arg(++n));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}
