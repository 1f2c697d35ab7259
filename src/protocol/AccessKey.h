#pragma once

#include <QByteArray>
#include <QString>

#include "protocol/SoapEnvelope.h"

namespace plj::ws {

// The server's access key: 128 random bits written as 32 lower-case hex digits. Organisers
// copy it by hand from one PC to another, so it is shown in groups of four ("1a2b-3c4d-…")
// and accepted with or without dashes, spaces and in either case.
//
// It travels as a SOAP header element of its own (AccessKey in kAccessKeyNs) beside the
// session header, and in the HTTP header kHttpHeader on requests that carry no SOAP envelope
// (the client's WebSocket, browser JSON calls made by programs).
class AccessKey {
public:
    static constexpr const char* kAccessKeyNs = "http://www.pellora-zevave.example/Pellora/Access/";
    static constexpr const char* kHeaderElement = "AccessKey";
    static constexpr const char* kHttpHeader = "X-PLJ-Access-Key";

    // A fresh key from the system's random source.
    static QString generate();
    // The key as compared: dashes and white space removed, lower case. Empty when the text
    // is not 32 hex digits then (a key file with anything else is refused by the server).
    static QString normalized(const QString& text);
    // The key in groups of four for people to read and type.
    static QString grouped(const QString& key);
    // Whether given equals expected, in a time that does not depend on where they differ
    // (both are hashed first, so neither their lengths nor a common prefix shows).
    static bool matches(const QString& given, const QString& expected);

    // Adds the AccessKey element to the request's header; nothing when key is empty.
    static void write(SoapEnvelope& request, const QString& key);
    // The AccessKey element's text of a request (matched by local name); empty when absent.
    static QString read(const SoapEnvelope& request);
};

}  // namespace plj::ws
