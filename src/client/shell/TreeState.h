#pragma once

#include <QStringList>

class QTreeWidget;

// The look of a tree kept across a rebuild: which nodes were collapsed and which was
// selected. Callers take the state before they clear and rebuild a tree and apply it
// afterwards.
//
// The state is a list of strings: entry 0 the path of the selected node (empty for none),
// entry 1 the label of the tree's first top-level node, then the paths of the collapsed
// nodes that have children, in tree order. A node's path is, from the top level down to the
// node, a backslash and the node's label with every backslash doubled ("\Alle\U10").
namespace plj::client {

QStringList getCollapsedItems(const QTreeWidget* tree);

// Applies state to the rebuilt tree and consumes it (state is empty afterwards). When the
// first top-level label is still the same (letter case aside), the listed nodes are
// collapsed, all others expanded, and the node of the selected path is selected; otherwise
// (another tree altogether) the tree is shown fully expanded. Without a node to select
// the first top-level node is selected; an empty tree stays without selection.
void restoreCollapsedItems(QTreeWidget* tree, QStringList& state);

// The path of one label below a parent path.
QString treeNodePath(const QString& parentPath, const QString& label);

}  // namespace plj::client
