/*
 * Turns template file bytes into TDisciplineTemplate or TResultsTemplate and back, and reads and
 * writes whole files. Both readers go through read: it parses, lets a per-kind check test the root
 * element, rejects bad or newer format versions and decodes strictly. The public reader then
 * insists on the required sections. serialise builds the same root shape in the service namespace
 * with the current format version. Every failure, including codec SoapErrors, becomes an
 * ETemplateError whose message the import windows show.
 */
#include "client/templates/files/TTemplateFile.h"

#include <QFile>
#include <QSaveFile>

#include "client/templates/expressions/TemplateErrors.h"
#include "protocol/SoapError.h"
#include "protocol/WsNamespaces.h"
#include "protocol/XmlDocument.h"
#include "protocol/XmlNodes.h"

namespace plj::client::templates {

namespace {

const QString kDisciplinePrefix = QStringLiteral("Ungültiges Format der Disziplinvorlage: ");
const QString kResultsPrefix = QStringLiteral("Ungültiges Format der Gesamtwertungsvorlage: ");

// Builds the message tail for a missing required section. Example: section("Inputs") gives
// "\"Inputs\"-Sektion nicht gefunden.".
QString section(const char* name) {
    return QStringLiteral("\"%1\"-Sektion nicht gefunden.").arg(QLatin1String(name));
}

// Files carry the version of their format on the root; a file without it is of the first one.
constexpr int kFormatVersion = 1;
constexpr const char* kFormatAttribute = "formatVersion";

// A root counts only when both its local name and its namespace match. A null node gives false and
// is not dereferenced.
bool isServiceElement(const xmlNode* n, const char* localName) {
    return n != nullptr && ws::xml::hasName(n, localName) &&
           ws::xml::inNamespace(n, ws::kServiceNs);
}

// Parses and decodes; every failure becomes an error with the prefix of its file kind.
template <class T, class Check>
T read(const QByteArray& content, const QString& prefix, Check check) {
    try {
        const ws::XmlDocument doc = ws::XmlDocument::parse(content);
        const xmlNode* root = doc.root();
        check(root);
        // Only a null version skips the checks. Any present value must parse as an integer of at
        // least 1, so "0", "abc" or an empty string are rejected.
        const QString version = ws::xml::attribute(root, kFormatAttribute).trimmed();
        if (!version.isNull()) {
            bool ok = false;
            const int n = version.toInt(&ok);
            // The echoed value is cut to 20 characters so that a long attribute cannot flood the
            // message.
            if (!ok || n < 1)
                throw ETemplateError(
                    prefix +
                    QStringLiteral("Ungültige Formatversion \"%1\".").arg(version.left(20)));
            // Example: formatVersion="2" against kFormatVersion 1 is refused, with both numbers in
            // the message.
            if (n > kFormatVersion) {
                throw ETemplateError(
                    prefix + QStringLiteral("Die Vorlage stammt von einer neueren Programmversion "
                                            "(Format %1, unterstützt wird Format %2).")
                                 .arg(n)
                                 .arg(kFormatVersion));
            }
        }
        // Strict: an element this program does not know (written by a newer one) would
        // otherwise be dropped without a word and the template applied only in part.
        T out;
        T::typeInfo().readMembers(root, &out, ws::ReadMode::Strict);
        return out;
    } catch (const ws::SoapError& e) {
        // Only SoapErrors from parsing and decoding are rewrapped here. ETemplateErrors thrown by
        // check or by the version test pass through with the text they already carry.
        throw ETemplateError(prefix + e.message());
    }
}

template <class T>
QByteArray serialise(const T& value, const char* rootName) {
    ws::XmlDocument doc;
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST rootName, nullptr);
    // The prefix "plj" is bound to the service namespace on the root, so isServiceElement accepts
    // the root when the file is read back.
    xmlSetNs(root, xmlNewNs(root, BAD_CAST ws::kServiceNs, BAD_CAST "plj"));
    // The current format version is always written, so a file saved here passes the version check
    // of this program.
    xmlNewProp(root, BAD_CAST kFormatAttribute,
               BAD_CAST QByteArray::number(kFormatVersion).constData());
    doc.setRoot(root);
    T::typeInfo().writeMembers(root, &value, ws::WriteMode::OmitEmpty);
    return doc.toBytes();
}

}  // namespace

TDisciplineTemplate TTemplateFile::readDisciplineTemplate(const QByteArray& content) {
    TDisciplineTemplate t =
        read<TDisciplineTemplate>(content, kDisciplinePrefix, [](const xmlNode* root) {
            // The root name is spelled "DisciplinTemplate", matching the name registered for
            // TDisciplineTemplate.
            if (!isServiceElement(root, "DisciplinTemplate")) {
                throw ETemplateError(
                    kDisciplinePrefix +
                    QStringLiteral("\"DisciplinTemplate\"-Root-Element nicht gefunden."));
            }
        });
    // The codec treats these sections as optional, so their presence is checked only after
    // decoding. Callers can then dereference DisciplinInfo and GlobalParameters without testing
    // them.
    if (!t.DisciplinInfo)
        throw ETemplateError(kDisciplinePrefix + section("DisciplinInfo"));
    if (!t.GlobalParameters)
        throw ETemplateError(kDisciplinePrefix + section("GlobalParameters"));
    return t;
}

TResultsTemplate TTemplateFile::readResultsTemplate(const QByteArray& content) {
    TResultsTemplate t = read<TResultsTemplate>(content, kResultsPrefix, [](const xmlNode* root) {
        // A CupTemplate root is recognised by its local name alone, before the namespace test. It
        // gets its own message, without the results prefix.
        if (root != nullptr && ws::xml::hasName(root, "CupTemplate")) {
            throw ETemplateError(
                QStringLiteral("Import vom Cup-Vorlagen wird noch nicht unterstützt."));
        }
        if (!isServiceElement(root, "ResultsTemplate")) {
            throw ETemplateError(
                kResultsPrefix +
                QStringLiteral("\"ResultsTemplate\"-Root-Element nicht gefunden."));
        }
    });
    if (!t.GlobalParameters)
        throw ETemplateError(kResultsPrefix + section("GlobalParameters"));
    // TResEvalTemplateWrapper's AggregatorCount dereferences Inputs and relies on this check.
    if (!t.Inputs)
        throw ETemplateError(kResultsPrefix + section("Inputs"));
    return t;
}

QByteArray TTemplateFile::toXml(const TDisciplineTemplate& t) {
    return serialise(t, "DisciplinTemplate");
}

QByteArray TTemplateFile::toXml(const TResultsTemplate& t) {
    return serialise(t, "ResultsTemplate");
}

void TTemplateFile::write(const QString& fileName, const QByteArray& content) {
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit therefore leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        throw ETemplateError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                                 .arg(fileName, file.errorString()));
    }
}

QByteArray TTemplateFile::readAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ETemplateError(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2")
                                 .arg(fileName, file.errorString()));
    }
    return file.readAll();
}

}  // namespace plj::client::templates
