#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Plain HTTP requests for the access key's tests: any method, extra headers, the response's
// headers, and a chosen loopback source address (to stand for a second machine).
struct HttpReply {
    long status = 0;
    QByteArray body;
    QByteArray headers;  // the raw header block of the final response
    qint64 ms = 0;       // how long the request took
    // The value of the first header called name (case-insensitive); empty when none.
    QByteArray header(const QByteArray& name) const;
};

// from: the source address, loopback only ("127.0.0.2"); empty: the system's choice.
HttpReply httpRequest(const QByteArray& method, const QString& url, const QByteArray& body = {},
                      const QList<QByteArray>& headers = {}, const QByteArray& from = {});

// A SOAP request for getCompetitions, with an AccessKey header element of the given text
// (none when null).
QByteArray competitionsRequest(const QByteArray& key);
constexpr char kCompetitionsAction[] =
    "\"http://www.pellora-zevave.example/Pellora/Zevave/getCompetitions\"";

// A key file of the test's own with this text, written before the server starts; each call
// gives a new file that lives as long as the test program.
QString knownKeyFile(const QByteArray& text);

// The HTTP status with which the server answers a WebSocket upgrade of path on 127.0.0.1.
int upgradeStatus(int port, const char* path, const QList<QByteArray>& headers = {});
