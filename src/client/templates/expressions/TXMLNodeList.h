#pragma once

#include <QString>
#include <vector>

#include "client/templates/expressions/IXMLNode.h"

namespace plj::client::templates {

// A list of nodes handed out by a node (child nodes, attributes). Each request makes a new
// list; the nodes in it share ownership of their document.
class TXMLNodeList {
public:
    TXMLNodeList() = default;
    explicit TXMLNodeList(std::vector<IXMLNodePtr> nodes) : nodes_(std::move(nodes)) {}

    qsizetype count() const { return qsizetype(nodes_.size()); }
    const IXMLNodePtr& operator[](qsizetype i) const { return nodes_[size_t(i)]; }
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }
    void append(IXMLNodePtr node) { nodes_.push_back(std::move(node)); }
    void append(const TXMLNodeList& other) {
        nodes_.insert(nodes_.end(), other.nodes_.begin(), other.nodes_.end());
    }

    // The element nodes only, in order (text between elements and comments left out).
    std::vector<IXMLNodePtr> elements() const {
        std::vector<IXMLNodePtr> out;
        for (const auto& n : nodes_) {
            if (n->nodeType() == XML_ELEMENT_NODE)
                out.push_back(n);
        }
        return out;
    }
    // The element nodes with this local name (letter case counts).
    std::vector<IXMLNodePtr> elements(const QString& localName) const {
        std::vector<IXMLNodePtr> out;
        for (const auto& n : nodes_) {
            if (n->nodeType() == XML_ELEMENT_NODE && n->localName() == localName)
                out.push_back(n);
        }
        return out;
    }
    // The first element with this local name, or null.
    IXMLNodePtr findNode(const QString& localName) const {
        for (const auto& n : nodes_) {
            if (n->nodeType() == XML_ELEMENT_NODE && n->localName() == localName)
                return n;
        }
        return nullptr;
    }

private:
    std::vector<IXMLNodePtr> nodes_;
};

}  // namespace plj::client::templates
