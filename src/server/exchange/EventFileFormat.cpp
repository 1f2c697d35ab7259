/*
 * Encodes and decodes single column values for the event file. writeValue adds a "t" attribute for
 * every non-text type, and for a text only when isPlainText rejects it, in which case the UTF-8
 * bytes go as Base64 under "x". readValue reverses this, taking a missing "t" as plain text, and
 * returns nullopt when the content does not parse for its type.
 */
#include "server/exchange/EventFileFormat.h"

#include <QXmlStreamWriter>

#include "protocol/XmlNodes.h"

namespace plj::server {

namespace xml = plj::ws::xml;

// Tab and line feed pass. Other characters below 0x20, 0xFFFE, 0xFFFF and unpaired surrogates
// fail. Example: "a\rb" is false, so writeValue sends it as Base64.
bool EventFileFormat::isPlainText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\t' || c == u'\n')
            continue;
        // A carriage return would come back as a line feed.
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            // Skips the low half of a valid pair.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

void EventFileFormat::writeValue(QXmlStreamWriter& out, const QString& column,
                                 const ExchangeValue& value, const char* ref) {
    out.writeStartElement(column);
    const auto type = [&](const char* t) {
        out.writeAttribute(QLatin1String(kType), QLatin1String(t));
    };
    switch (value.type) {
        case ExchangeValue::Type::Null:
            type("n");
            break;
        case ExchangeValue::Type::Integer:
            type("i");
            break;
        case ExchangeValue::Type::Real:
            type("r");
            break;
        case ExchangeValue::Type::Blob:
            type("b");
            break;
        case ExchangeValue::Type::Text:
            // Plain text gets no type attribute, which is the reader's default.
            if (!isPlainText(value.text))
                type("x");
            break;
    }
    if (ref != nullptr)
        out.writeAttribute(QLatin1String(kRef), QLatin1String(ref));
    // Null writes no content at all, so its element stays empty.
    switch (value.type) {
        case ExchangeValue::Type::Null:
            break;
        case ExchangeValue::Type::Integer:
            out.writeCharacters(QString::number(value.integer));
            break;
        case ExchangeValue::Type::Real:
            // 17 digits read back to the same double.
            out.writeCharacters(QString::number(value.real, 'g', 17));
            break;
        case ExchangeValue::Type::Blob:
            out.writeCharacters(QString::fromLatin1(value.blob.toBase64()));
            break;
        case ExchangeValue::Type::Text:
            out.writeCharacters(isPlainText(value.text)
                                    ? value.text
                                    : QString::fromLatin1(value.text.toUtf8().toBase64()));
            break;
    }
    out.writeEndElement();
}

// Plain text is taken untrimmed so surrounding whitespace survives; numbers and Base64 are trimmed
// first.
std::optional<ExchangeValue> EventFileFormat::readValue(const xmlNode* element) {
    const QString type = xml::attribute(element, kType);
    const QString text = xml::text(element);
    ExchangeValue v;
    bool ok = true;
    const auto base64 = [&](QByteArray* into) {
        // Aborting on decoding errors makes malformed Base64 fail the value instead of decoding
        // part of it.
        auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        ok = bool(decoded);
        if (ok)
            *into = std::move(*decoded);
    };
    if (type.isNull()) {
        v.type = ExchangeValue::Type::Text;
        v.text = text;
    } else if (type == QLatin1String("n")) {
        v.type = ExchangeValue::Type::Null;
    } else if (type == QLatin1String("i")) {
        v.type = ExchangeValue::Type::Integer;
        v.integer = text.trimmed().toLongLong(&ok);
    } else if (type == QLatin1String("r")) {
        v.type = ExchangeValue::Type::Real;
        v.real = text.trimmed().toDouble(&ok);
    } else if (type == QLatin1String("b")) {
        v.type = ExchangeValue::Type::Blob;
        base64(&v.blob);
    } else if (type == QLatin1String("x")) {
        v.type = ExchangeValue::Type::Text;
        QByteArray utf8;
        base64(&utf8);
        v.text = QString::fromUtf8(utf8);
    } else {
        // An unknown type letter fails the value, like unparseable content.
        ok = false;
    }
    if (!ok)
        return std::nullopt;
    return v;
}

}  // namespace plj::server
