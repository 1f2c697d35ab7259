#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "protocol/XmlDocument.h"

namespace plj::ws {

// A SOAP 1.1 envelope: Header (optional) and Body with one element.
class SoapEnvelope {
public:
    // An envelope with an empty Body.
    static SoapEnvelope create();
    // Reads an envelope. Throws DecodeError when the text is not XML or not a SOAP envelope.
    static SoapEnvelope parse(QByteArrayView xml);

    xmlDocPtr doc() const { return doc_.get(); }
    xmlNodePtr envelope() const { return doc_.root(); }
    // The Header element, or null.
    xmlNodePtr header() const;
    // The Header element, created as the envelope's first child when missing.
    xmlNodePtr ensureHeader();
    xmlNodePtr body() const { return body_; }
    // The first element inside Body (the operation, its response, or a Fault), or null.
    xmlNodePtr content() const;
    bool isFault() const;

    // Adds the body element `name` with ns as its default namespace.
    xmlNodePtr addBodyElement(const char* name, const char* ns);

    QByteArray toBytes() const { return doc_.toBytes(); }

private:
    SoapEnvelope(XmlDocument doc, xmlNodePtr body) : doc_(std::move(doc)), body_(body) {}

    XmlDocument doc_;
    xmlNodePtr body_ = nullptr;
};

}  // namespace plj::ws
