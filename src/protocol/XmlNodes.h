#pragma once

#include <QByteArrayView>
#include <QString>

#include <libxml/tree.h>

// Small helpers over libxml2 nodes. Only element nodes count as children; text between
// elements, comments and processing instructions are skipped.
namespace plj::ws::xml {

inline bool isElement(const xmlNode* n) {
    return n != nullptr && n->type == XML_ELEMENT_NODE;
}

inline xmlNodePtr nextElement(xmlNodePtr n) {
    while (n != nullptr && n->type != XML_ELEMENT_NODE)
        n = n->next;
    return n;
}

inline xmlNodePtr firstChildElement(const xmlNode* parent) {
    return parent == nullptr ? nullptr : nextElement(parent->children);
}

inline xmlNodePtr nextSiblingElement(const xmlNode* n) {
    return n == nullptr ? nullptr : nextElement(n->next);
}

// Range over the element children of a node: for (xmlNodePtr c : xml::children(node)).
class ChildElements {
public:
    class Iterator {
    public:
        explicit Iterator(xmlNodePtr n) : n_(n) {}
        xmlNodePtr operator*() const { return n_; }
        Iterator& operator++() {
            n_ = nextSiblingElement(n_);
            return *this;
        }
        bool operator!=(const Iterator& o) const { return n_ != o.n_; }

    private:
        xmlNodePtr n_;
    };
    explicit ChildElements(const xmlNode* parent) : first_(firstChildElement(parent)) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    xmlNodePtr first_;
};

inline ChildElements children(const xmlNode* parent) {
    return ChildElements(parent);
}

inline QByteArrayView localName(const xmlNode* n) {
    return QByteArrayView(reinterpret_cast<const char*>(n->name));
}

inline bool hasName(const xmlNode* n, const char* name) {
    return xmlStrcmp(n->name, BAD_CAST name) == 0;
}

inline bool inNamespace(const xmlNode* n, const char* ns) {
    return n->ns != nullptr && n->ns->href != nullptr && xmlStrcmp(n->ns->href, BAD_CAST ns) == 0;
}

// First element child with the given local name (any namespace), or null.
xmlNodePtr findChild(const xmlNode* parent, const char* name);

// The concatenated text content of a node.
QString text(const xmlNode* n);

// Whether the element is marked xsi:nil="true".
bool isNil(const xmlNode* n);

// The value of an attribute by local name (any namespace); null QString when missing.
QString attribute(const xmlNode* n, const char* name);

// The UTF-8 form of a text for element content, without the characters that XML 1.0 cannot
// carry at all (control characters other than tab, line feed and carriage return, U+FFFE,
// U+FFFF, unpaired surrogates): written as they are, they would make the whole message
// unreadable for the other side.
QByteArray contentText(const QString& text);

// A new child element in the parent's namespace.
xmlNodePtr appendElement(xmlNodePtr parent, const char* name);
// A new child element with (escaped) text content.
xmlNodePtr appendTextElement(xmlNodePtr parent, const char* name, const QString& text);
// Marks an element xsi:nil="true" (declaring xsi on the document root when needed).
void setNil(xmlNodePtr element);
// Sets xsi:type to a type name of the service namespace.
void setType(xmlNodePtr element, const char* typeName);

}  // namespace plj::ws::xml
