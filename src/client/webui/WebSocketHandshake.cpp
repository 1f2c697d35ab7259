/*
 * Builds and checks the client side of the opening handshake. makeKey() produces the nonce that
 * request() sends as Sec-WebSocket-Key, and check() compares the server's Sec-WebSocket-Accept
 * with acceptFor() of that same key, so both calls need the same key. check() also requires status
 * 101, an Upgrade token in Connection and Upgrade: websocket, and returns the first problem it
 * finds as text.
 */
#include "client/webui/WebSocketHandshake.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

#include "protocol/AccessKey.h"

namespace plj::client {

namespace {

// Fixed value from RFC 6455 that both sides append to the key before hashing.
constexpr char kGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

QByteArray WebSocketHandshake::makeKey() {
    QByteArray raw(16, Qt::Uninitialized);
    QRandomGenerator* rng = QRandomGenerator::system();
    // bounded(95) gives 0..94, so each byte lies in 32..126; Base64 of 16 bytes is 24 characters.
    for (char& c : raw)
        c = char(32 + rng->bounded(95));
    return raw.toBase64();
}

QByteArray WebSocketHandshake::acceptFor(const QByteArray& key) {
    // Trimming lets a key with stray whitespace hash the same as the bare key.
    return QCryptographicHash::hash(key.trimmed() + kGuid, QCryptographicHash::Sha1).toBase64();
}

QByteArray WebSocketHandshake::request(const QString& host, int port, const QString& resource,
                                       const QByteArray& key, const QString& accessKey) {
    const QByteArray hostPort = host.toUtf8() + ':' + QByteArray::number(port);
    QByteArray r;
    // The resource comes without a leading slash; the slash is added here.
    r += "GET /" + resource.toUtf8() + " HTTP/1.1\r\n";
    r += "Host: " + hostPort + "\r\n";
    r += "Connection: Upgrade\r\n";
    r += "Upgrade: websocket\r\n";
    r += "Sec-WebSocket-Key: " + key + "\r\n";
    r += "Sec-WebSocket-Version: 13\r\n";
    r += "Sec-WebSocket-Extensions: \r\n";
    r += "CacheControl: no-cache\r\n";
    r += "Pragma: no-cache\r\n";
    r += "Origin: http://" + hostPort + "\r\n";
    // Only a key's characters reach the header: a hand-edited setting cannot add lines.
    if (const QString normal = plj::ws::AccessKey::normalized(accessKey); !normal.isEmpty())
        r += QByteArray(plj::ws::AccessKey::kHttpHeader) + ": " + normal.toLatin1() + "\r\n";
    r += "\r\n";
    return r;
}

QString WebSocketHandshake::check(const QByteArray& responseHead, const QByteArray& key) {
    // Splitting at '\n' and trimming each line handles CRLF and bare LF line ends alike.
    const QList<QByteArray> lines = responseHead.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    // "HTTP/1.1 101 Switching Protocols"
    const QList<QByteArray> status = statusLine.split(' ');
    // A status line that does not parse gives code 0: for a line without a space status.value(1)
    // is empty and toInt() yields 0.
    const int code = status.value(1).toInt();
    // The reason is everything after the second space: in "HTTP/1.1 101 Switching Protocols" the
    // search starts at 9, finds the space at 12 and keeps "Switching Protocols".
    const QString reason = QString::fromLatin1(
        statusLine.mid(statusLine.indexOf(' ', status.value(0).size() + 1) + 1));
    if (code != 101) {
        return QStringLiteral("Error while upgrading: ") +
               quoted(QString::number(code) + QStringLiteral(": ") +
                      (code == 0 ? QString::fromLatin1(statusLine) : reason));
    }
    QByteArray connection, upgrade, accept;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a name before a colon, the empty ones included, are skipped; a repeated
        // header keeps its last value.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "connection")
            connection = value;
        if (name == "upgrade")
            upgrade = value;
        if (name == "sec-websocket-accept")
            accept = value;
    }
    // The Connection header is a list of tokens; "Upgrade" must be one of them.
    bool hasUpgradeToken = false;
    for (const QByteArray& token : connection.split(','))
        hasUpgradeToken |= token.trimmed().toLower() == "upgrade";
    if (!hasUpgradeToken)
        return QStringLiteral("Connection not upgraded: ") +
               quoted(QString::fromLatin1(connection));
    if (upgrade.toLower() != "websocket")
        return QStringLiteral("Not upgraded to websocket: ") + quoted(QString::fromLatin1(upgrade));
    // Compared without regard to case; an absent header leaves accept empty and fails here.
    if (accept.toLower() != acceptFor(key).toLower())
        return QStringLiteral("Invalid key handshake");
    return {};
}

}  // namespace plj::client
