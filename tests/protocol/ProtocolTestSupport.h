#pragma once

// Small helpers for the protocol tests: envelopes as the other side sees them (serialised and
// parsed again), short XML fragments for golden comparisons, and the outcome of a call that
// may raise one of the protocol's errors.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

#include "protocol/PljFault.h"
#include "protocol/SoapEnvelope.h"
#include "protocol/SoapError.h"
#include "protocol/ValueCodec.h"
#include "protocol/WsNamespaces.h"

namespace plj::ws::test {

// The envelope after a trip over the wire: serialised to bytes and parsed again.
SoapEnvelope reparse(const SoapEnvelope& env);

// The local name of an element.
QByteArray nameOf(const xmlNode* element);

// Local names of the element children, in document order.
QStringList childNames(const xmlNode* element);

// The first element child with this local name, or null.
const xmlNode* child(const xmlNode* element, const char* name);

// The element as compact XML text. Namespace declarations inherited from the ancestors are not
// repeated, so child elements of an operation appear without any (prefixes stay as written).
QString fragment(const xmlNode* element);

// A whole request or response envelope around the given body content (and header content),
// declaring the soapenv and xsi prefixes on the envelope.
QByteArray envelopeText(const QByteArray& bodyContent, const QByteArray& headerContent = {});

// An element `name` in the service namespace holding `inner`, as text.
QByteArray serviceElement(const QByteArray& name, const QByteArray& inner);

// Writes v as element `name` inside a probe element, sends it over the "wire" and returns the
// envelope read back; content() is the probe, the value its child `name`.
template <class T>
SoapEnvelope writeProbe(const char* name, const T& v, WriteMode mode) {
    SoapEnvelope env = SoapEnvelope::create();
    xmlNodePtr probe = env.addBodyElement("probe", kServiceNs);
    codec::write(probe, name, v, mode);
    return reparse(env);
}

// The fragment of the element `name` that v is written as (empty when it is left out).
template <class T>
QString writtenAs(const char* name, const T& v, WriteMode mode) {
    const SoapEnvelope env = writeProbe(name, v, mode);
    const xmlNode* e = child(env.content(), name);
    return e == nullptr ? QString() : fragment(e);
}

// Reads a value of type T from one element given as text (in the service namespace).
template <class T>
T readValue(const QByteArray& elementXml) {
    const SoapEnvelope env = SoapEnvelope::parse(envelopeText(serviceElement("probe", elementXml)));
    T v{};
    codec::read(xml::firstChildElement(env.content()), v);
    return v;
}

// What a call raised, most specific kind first.
struct Outcome {
    enum class Kind { Returned, PljFault, DecodeError, SoapError, OtherException };
    Kind kind = Kind::Returned;
    QString message;
    int exceptionId = 0;
    std::vector<QString> parameters;
};

template <class F>
Outcome outcomeOf(F&& f) {
    Outcome o;
    try {
        f();
    } catch (const PljFault& e) {
        o = {Outcome::Kind::PljFault, e.message(), e.exceptionId(), e.parameters()};
    } catch (const DecodeError& e) {
        o = {Outcome::Kind::DecodeError, e.message(), 0, {}};
    } catch (const SoapError& e) {
        o = {Outcome::Kind::SoapError, e.message(), 0, {}};
    } catch (const std::exception& e) {
        o = {Outcome::Kind::OtherException, QString::fromUtf8(e.what()), 0, {}};
    }
    return o;
}

const char* kindName(Outcome::Kind kind);

// The parts of a fault answer as they are on the wire.
struct FaultText {
    QString code;
    QString string;
};
FaultText faultText(const SoapEnvelope& env);

}  // namespace plj::ws::test

// Readable gtest output for Qt strings.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& s, std::ostream* os);
QT_END_NAMESPACE
