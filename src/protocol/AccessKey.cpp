/*
 * Creates, normalizes, formats and compares access keys, and moves them in and out of a SOAP
 * request header. generate and grouped produce the forms people see. normalized reduces any typed
 * form to the one that is compared, and matches hashes both normalized forms before comparing
 * them. write and read are the two ends of the header element.
 */
#include "protocol/AccessKey.h"

#include "protocol/XmlNodes.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace plj::ws {

QString AccessKey::generate() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Four 32-bit words give 16 bytes, and toHex turns them into 32 lower-case digits, which is
    // the length normalized requires.
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), int(sizeof words));
    return QString::fromLatin1(bytes.toHex());
}

QString AccessKey::normalized(const QString& text) {
    QString key;
    key.reserve(32);
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || c.isSpace())
            continue;
        const char16_t u = c.toLower().unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return {};
        key.append(QChar(u));
        // Stops as soon as a 33rd digit arrives, so long input is not scanned to its end.
        if (key.size() > 32)
            return {};
    }
    return key.size() == 32 ? key : QString();
}

QString AccessKey::grouped(const QString& key) {
    QString out;
    // Cuts the text into runs of four without checking it. 32 digits give eight groups and seven
    // dashes, 39 characters in all; "abcdefghij" gives "abcd-efgh-ij".
    for (qsizetype i = 0; i < key.size(); i += 4) {
        if (i > 0)
            out.append(QLatin1Char('-'));
        out.append(key.mid(i, 4));
    }
    return out;
}

bool AccessKey::matches(const QString& given, const QString& expected) {
    if (expected.isEmpty())
        return false;
    const QByteArray a =
        QCryptographicHash::hash(normalized(given).toLatin1(), QCryptographicHash::Sha256);
    const QByteArray b =
        QCryptographicHash::hash(normalized(expected).toLatin1(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    // Both SHA-256 digests are 32 bytes, so the loop always runs the same length and ORs in every
    // difference instead of stopping at the first.
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    // A malformed key never matches, even another malformed one.
    return diff == 0 && !normalized(given).isEmpty();
}

void AccessKey::write(SoapEnvelope& request, const QString& key) {
    if (key.isEmpty())
        return;
    xmlNodePtr header = request.ensureHeader();
    xmlNodePtr element = xmlNewDocNode(request.doc(), nullptr, BAD_CAST kHeaderElement, nullptr);
    // Added as text, so whatever a user typed is escaped rather than read as markup.
    xmlNodeAddContent(element, BAD_CAST key.toUtf8().constData());
    xmlAddChild(header, element);
    // The namespace is declared with no prefix on the element itself, so it becomes the element's
    // default namespace; the text was added before this and is unaffected.
    xmlSetNs(element, xmlNewNs(element, BAD_CAST kAccessKeyNs, nullptr));
}

QString AccessKey::read(const SoapEnvelope& request) {
    const xmlNode* header = request.header();
    if (header == nullptr)
        return {};
    for (const xmlNode* e : xml::children(header)) {
        if (xml::hasName(e, kHeaderElement))
            return xml::text(e).trimmed();
    }
    return {};
}

}  // namespace plj::ws
