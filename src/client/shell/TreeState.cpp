/*
 * walk visits the nodes depth-first, each before its children, and builds each node's path with
 * treeNodePath. getCollapsedItems turns the tree into the string list described with the
 * declarations, and restoreCollapsedItems reads it back: collapsed paths are matched letter case
 * aside, the selected path exactly.
 */
#include "client/shell/TreeState.h"

#include <QSet>
#include <QTreeWidget>

#include <functional>

namespace plj::client {

namespace {

// Each node before its children, siblings in order, with its path.
void walk(QTreeWidgetItem* parent, const QString& parentPath,
          const std::function<void(QTreeWidgetItem*, const QString&)>& visit) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* node = parent->child(i);
        // Top-level nodes get a path of a backslash and their label, since the invisible root's
        // path is empty.
        const QString path = treeNodePath(parentPath, node->text(0));
        visit(node, path);
        walk(node, path, visit);
    }
}

}  // namespace

// Example: parent path \Alle and label a\b give \Alle\a\\b.
QString treeNodePath(const QString& parentPath, const QString& label) {
    QString escaped = label;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    return parentPath + u'\\' + escaped;
}

QStringList getCollapsedItems(const QTreeWidget* tree) {
    QStringList state;
    QString selectedPath;
    QTreeWidgetItem* root = tree->invisibleRootItem();
    if (root->childCount() > 0) {
        state.append(root->child(0)->text(0));
        bool selectedSeen = false;
        walk(root, QString(), [&](QTreeWidgetItem* node, const QString& path) {
            // Only the first selected node in tree order is kept.
            if (!selectedSeen && node->isSelected()) {
                selectedPath = path;
                selectedSeen = true;
            }
            // Nodes without children are never listed, since for them being collapsed has no
            // effect.
            if (!node->isExpanded() && node->childCount() > 0) {
                state.append(path);
            }
        });
    }
    // For an empty tree the state is a single empty entry.
    state.prepend(selectedPath);
    return state;
}

void restoreCollapsedItems(QTreeWidget* tree, QStringList& state) {
    QStringList entries;
    entries.swap(state);
    tree->clearSelection();
    const QString selectedPath = entries.isEmpty() ? QString() : entries.takeFirst();
    QTreeWidgetItem* root = tree->invisibleRootItem();
    if (root->childCount() == 0) {
        return;
    }
    QTreeWidgetItem* toSelect = root->child(0);
    if (!entries.isEmpty() &&
        entries.first().compare(root->child(0)->text(0), Qt::CaseInsensitive) == 0) {
        entries.removeFirst();
        QSet<QString> collapsed;
        for (const QString& path : entries) {
            collapsed.insert(path.toCaseFolded());
        }
        walk(root, QString(), [&](QTreeWidgetItem* node, const QString& path) {
            // Every node is set, so nodes not in the saved state come out expanded.
            node->setExpanded(!collapsed.contains(path.toCaseFolded()));
            if (path == selectedPath) {
                toSelect = node;
            }
        });
    } else {
        // Another tree than the one the state was taken from.
        tree->expandAll();
    }
    // Stays the first top-level node when no path matches the selected one.
    tree->setCurrentItem(toSelect);
    toSelect->setSelected(true);
    tree->scrollToItem(toSelect);
}

}  // namespace plj::client
