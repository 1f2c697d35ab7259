#include "protocol/XmlNodes.h"

#include "protocol/WsNamespaces.h"

namespace plj::ws::xml {

xmlNodePtr findChild(const xmlNode* parent, const char* name) {
    for (xmlNodePtr c : children(parent)) {
        if (hasName(c, name))
            return c;
    }
    return nullptr;
}

QString text(const xmlNode* n) {
    if (n == nullptr)
        return {};
    // Fast path: a single text child, the common case for scalar values.
    const xmlNode* c = n->children;
    if (c != nullptr && c->next == nullptr &&
        (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)) {
        return QString::fromUtf8(reinterpret_cast<const char*>(c->content));
    }
    xmlChar* content = xmlNodeGetContent(n);
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return s;
}

bool isNil(const xmlNode* n) {
    for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next) {
        if (xmlStrcmp(a->name, BAD_CAST "nil") == 0) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            const bool nil = v != nullptr && (xmlStrcmp(v, BAD_CAST "true") == 0 ||
                                              xmlStrcmp(v, BAD_CAST "1") == 0);
            xmlFree(v);
            return nil;
        }
    }
    return false;
}

QString attribute(const xmlNode* n, const char* name) {
    for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next) {
        if (xmlStrcmp(a->name, BAD_CAST name) == 0) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            QString s = v == nullptr ? QString(QLatin1String(""))
                                     : QString::fromUtf8(reinterpret_cast<const char*>(v));
            xmlFree(v);
            return s;
        }
    }
    return {};
}

xmlNodePtr appendElement(xmlNodePtr parent, const char* name) {
    return xmlNewChild(parent, parent->ns, BAD_CAST name, nullptr);
}

namespace {

bool isXmlChar(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

}  // namespace

QByteArray contentText(const QString& text) {
    const qsizetype n = text.size();
    QString clean;
    bool dropped = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        bool keep = false;
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c)) {
            keep = i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode());
            if (keep)
                units = 2;
        } else {
            keep = !QChar::isLowSurrogate(c) && isXmlChar(c);
        }
        if (keep) {
            if (dropped)
                clean.append(text.constData() + i, units);
        } else if (!dropped) {
            dropped = true;
            clean = text.left(i);
        }
        i += units - 1;
    }
    return dropped ? clean.toUtf8() : text.toUtf8();
}

xmlNodePtr appendTextElement(xmlNodePtr parent, const char* name, const QString& value) {
    const QByteArray utf8 = contentText(value);
    // xmlNewTextChild escapes the content (xmlNewChild would read it as markup).
    return xmlNewTextChild(parent, parent->ns, BAD_CAST name,
                           utf8.isEmpty() ? nullptr : BAD_CAST utf8.constData());
}

namespace {

// A prefixed declaration of href in scope at element, made on the root when there is none.
// The nearest declaration of href may be a default namespace (the service namespace on an
// operation element is one), which an attribute or a QName value cannot use.
xmlNsPtr namespaceFor(xmlNodePtr element, const char* href, const char* prefix) {
    xmlNsPtr ns = xmlSearchNsByHref(element->doc, element, BAD_CAST href);
    if (ns != nullptr && ns->prefix != nullptr)
        return ns;
    xmlNodePtr root = xmlDocGetRootElement(element->doc);
    if (root == nullptr)
        root = element;
    // An earlier call may have declared it on the root already.
    for (xmlNsPtr d = root->nsDef; d != nullptr; d = d->next) {
        if (d->prefix != nullptr && xmlStrEqual(d->href, BAD_CAST href) &&
            xmlSearchNs(element->doc, element, d->prefix) == d) {
            return d;
        }
    }
    // A prefix that is not bound anywhere in scope.
    QByteArray name = prefix;
    for (int i = 1; xmlSearchNs(element->doc, element, BAD_CAST name.constData()) != nullptr; ++i) {
        name = prefix + QByteArray::number(i);
    }
    return xmlNewNs(root, BAD_CAST href, BAD_CAST name.constData());
}

}  // namespace

void setNil(xmlNodePtr element) {
    xmlSetNsProp(element, namespaceFor(element, kXsiNs, "xsi"), BAD_CAST "nil", BAD_CAST "true");
}

void setType(xmlNodePtr element, const char* typeName) {
    xmlNsPtr tns = namespaceFor(element, kServiceNs, "pljt");
    if (tns == nullptr)
        return;  // out of memory
    const QByteArray value =
        QByteArray(reinterpret_cast<const char*>(tns->prefix)) + ':' + typeName;
    xmlSetNsProp(element, namespaceFor(element, kXsiNs, "xsi"), BAD_CAST "type",
                 BAD_CAST value.constData());
}

}  // namespace plj::ws::xml
