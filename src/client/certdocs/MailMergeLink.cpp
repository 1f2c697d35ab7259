/*
 * Reads and rewrites the mail-merge link inside two parsed .docx parts, given in the order of the
 * header's constants: relationships first, then settings. Both test and link look for relationship
 * rId1 among the children of the first part's root, and for the w:mailMerge/w:query element of the
 * second part. link overwrites exactly what test checked, plus it removes the active record
 * element.
 */
#include "client/certdocs/MailMergeLink.h"

#include <libxml/tree.h>
#include <QFile>

namespace plj::client::MailMergeLink {

namespace {

const xmlChar* kWordNs = BAD_CAST "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Matches by namespace URI and local name, so it does not matter which prefix the document binds
// to the WordprocessingML namespace.
bool isWord(xmlNodePtr node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && node->ns &&
           xmlStrEqual(node->ns->href, kWordNs) && xmlStrEqual(node->name, BAD_CAST name);
}

xmlNodePtr wordChild(xmlNodePtr parent, const char* name) {
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next) {
        if (isWord(c, name))
            return c;
    }
    return nullptr;
}

// Without ns, only an attribute with no namespace is read, such as the relationship's Id and
// Target. A missing attribute gives an empty string. The copy from libxml is freed before
// returning.
QString attribute(xmlNodePtr node, const char* name, const xmlChar* ns = nullptr) {
    xmlChar* value =
        ns ? xmlGetNsProp(node, BAD_CAST name, ns) : xmlGetNoNsProp(node, BAD_CAST name);
    if (!value)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Null when fewer than two parts were loaded or either element is missing. wordChild passes a null
// parent through, so a missing mailMerge gives null, not a crash.
xmlNodePtr queryNode(TCertDocEditor::Documents& documents) {
    if (documents.size() < 2)
        return nullptr;
    return wordChild(wordChild(documents[1].root(), "mailMerge"), "query");
}

}  // namespace

QByteArray encodeWordLink(const QByteArray& pathBytes) {
    static const QByteArray kEncoded("*#%<> []");
    QByteArray out;
    out.reserve(pathBytes.size());
    for (const char c : pathBytes) {
        const quint8 b = quint8(c);
        // Example: a space (0x20) becomes "%20" and "#" (0x23) becomes "%23". A tab (0x09) gives
        // "9" from number(), which rightJustified pads to "%09".
        if (b < 0x21 || kEncoded.contains(c)) {
            out.append('%');
            out.append(QByteArray::number(b, 16).toUpper().rightJustified(2, '0'));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString fileLink(const QString& path) {
    const QByteArray encoded = encodeWordLink(QFile::encodeName(path));
    const QString prefix =
        path.startsWith(QLatin1Char('/')) ? QStringLiteral("file://") : QStringLiteral("file:///");
    return prefix + QString::fromUtf8(encoded);
}

bool test(TCertDocEditor::Documents& documents) {
    if (documents.size() < 2 || !documents[0].root())
        return false;
    bool linked = false;
    for (xmlNodePtr c = documents[0].root()->children; c && !linked; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && attribute(c, "Id") == QLatin1String("rId1") &&
            attribute(c, "Target").startsWith(QLatin1String("file://")))
            linked = true;
    }
    if (!linked)
        return false;
    const xmlNodePtr query = queryNode(documents);
    // The query is read as the namespaced w:val, and is upper-cased first, so "select * ..." also
    // passes.
    return query && attribute(query, "val", kWordNs).toUpper().startsWith(QLatin1String("SELECT"));
}

bool link(TCertDocEditor::Documents& documents, const QString& dataFile) {
    if (documents.size() < 2)
        return true;
    const QByteArray target = fileLink(dataFile).toUtf8();
    if (const xmlNodePtr root = documents[0].root()) {
        for (xmlNodePtr c = root->children; c; c = c->next) {
            // Every element with Id rId1 gets the new Target, not only the first one.
            if (c->type == XML_ELEMENT_NODE && attribute(c, "Id") == QLatin1String("rId1"))
                xmlSetProp(c, BAD_CAST "Target", BAD_CAST target.constData());
        }
    }
    if (const xmlNodePtr query = queryNode(documents)) {
        // The query names the data file as given, without the link encoding used for the
        // relationship.
        const QByteArray sql = (QStringLiteral("SELECT * FROM ") + dataFile).toUtf8();
        xmlSetNsProp(query, query->ns, BAD_CAST "val", BAD_CAST sql.constData());
    }
    // Only the first activeRecord child of mailMerge is removed; the document itself keeps no
    // other trace of it here.
    if (const xmlNodePtr record =
            wordChild(wordChild(documents[1].root(), "mailMerge"), "activeRecord")) {
        xmlUnlinkNode(record);
        xmlFreeNode(record);
    }
    return true;
}

}  // namespace plj::client::MailMergeLink
