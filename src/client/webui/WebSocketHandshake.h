#pragma once

#include <QByteArray>
#include <QString>

namespace plj::client {

// The client side of the RFC 6455 opening handshake.
class WebSocketHandshake {
public:
    // 16 random characters of the printable range 32..126, Base64-encoded.
    static QByteArray makeKey();
    // Base64 of the SHA-1 of the trimmed key followed by the protocol's GUID.
    static QByteArray acceptFor(const QByteArray& key);
    // The upgrade request for the resource (without a leading "/"), with the server's access
    // key when one is given.
    static QByteArray request(const QString& host, int port, const QString& resource,
                              const QByteArray& key, const QString& accessKey = QString());
    // Checks the server's answer head (status line and headers, up to the blank line).
    // Returns the error text, empty when upgraded.
    static QString check(const QByteArray& responseHead, const QByteArray& key);
};

}  // namespace plj::client
