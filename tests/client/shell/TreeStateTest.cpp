/*
 * Checks how a tree's view state is saved to and restored from a string list. getCollapsedItems
 * gives the selected node's path first, then the first top-level label, then the path of each
 * collapsed node that has children. A path starts with a backslash and joins labels with
 * backslashes, and a backslash inside a label is doubled. restoreCollapsedItems expands the
 * rebuilt tree, collapses the listed nodes, matching labels without regard to case, restores the
 * selection and empties the list. When the first top-level label differs, it leaves every node
 * expanded and selects the first node.
 */
#include "client/shell/TreeState.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace plj::client {
namespace {

// An aggregator-like tree: Alle > U10 > (Sprint, Weitsprung), U12 > Sprint, and a node whose
// label holds a backslash. Freshly built, every node is collapsed.
void build(QTreeWidget& tree, const QString& top = QStringLiteral("Alle")) {
    // Clearing first lets a test rebuild the same widget, as a reload would.
    tree.clear();
    // The top label is a parameter so a test can build another tree of the same shape.
    auto* all = new QTreeWidgetItem(&tree, {top});
    auto* u10 = new QTreeWidgetItem(all, {QStringLiteral("U10")});
    new QTreeWidgetItem(u10, {QStringLiteral("Sprint")});
    new QTreeWidgetItem(u10, {QStringLiteral("Weitsprung")});
    auto* u12 = new QTreeWidgetItem(all, {QStringLiteral("U12")});
    new QTreeWidgetItem(u12, {QStringLiteral("Sprint")});
    // The backslash in this label is also the path separator, which is why the saved path doubles
    // it.
    auto* odd = new QTreeWidgetItem(all, {QStringLiteral("Lauf\\Wurf")});
    new QTreeWidgetItem(odd, {QStringLiteral("50m")});
    // A second top-level node without children; as a leaf it never appears among the collapsed
    // paths.
    new QTreeWidgetItem(&tree, {QStringLiteral("Sonstige")});
}

// Finds a node by its labels from the top down, taking at each level the first child whose label
// matches exactly, and returns null if any label is missing. The two Sprint nodes are told apart
// by their parents' labels.
QTreeWidgetItem* node(QTreeWidget& tree, const QStringList& labels) {
    QTreeWidgetItem* current = tree.invisibleRootItem();
    for (const QString& label : labels) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < current->childCount() && next == nullptr; ++i) {
            if (current->child(i)->text(0) == label) {
                next = current->child(i);
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current;
}

TEST(TreeStateTest, StateNamesSelectionFirstLabelAndCollapsedNodes) {
    QTreeWidget tree;
    build(tree);
    // Expanding everything first means only the two nodes collapsed afterwards end up in the list,
    // in tree order.
    tree.expandAll();
    node(tree, {"Alle", "U10"})->setExpanded(false);
    node(tree, {"Alle", "Lauf\\Wurf"})->setExpanded(false);
    tree.setCurrentItem(node(tree, {"Alle", "U12", "Sprint"}));
    // U12 is left out because it stays expanded, and Sonstige because it has no children.
    EXPECT_EQ(getCollapsedItems(&tree),
              (QStringList{"\\Alle\\U12\\Sprint", "Alle", "\\Alle\\U10", "\\Alle\\Lauf\\\\Wurf"}));

    // Collapsed leaves do not count; no selection gives an empty first entry.
    QTreeWidget flat;
    new QTreeWidgetItem(&flat, {QStringLiteral("Einzeln")});
    // No current item gives the empty first entry; the lone leaf still supplies the first-label
    // entry.
    EXPECT_EQ(getCollapsedItems(&flat), (QStringList{QString(), "Einzeln"}));
    QTreeWidget empty;
    // An empty tree has no first label, so only the selection entry remains.
    EXPECT_EQ(getCollapsedItems(&empty), QStringList{QString()});
}

TEST(TreeStateTest, RebuiltTreeGetsBackItsCollapsedNodesAndSelection) {
    QTreeWidget tree;
    build(tree);
    tree.expandAll();
    node(tree, {"Alle", "U10"})->setExpanded(false);
    node(tree, {"Alle", "Lauf\\Wurf"})->setExpanded(false);
    tree.setCurrentItem(node(tree, {"Alle", "U12", "Sprint"}));
    QStringList state = getCollapsedItems(&tree);

    // Rebuilt, every node is collapsed again, so any node expanded afterwards was expanded by
    // restoring.
    build(tree);
    // Labels compared without regard to case, except for the selected path.
    state[1] = QStringLiteral("ALLE");
    state[2] = QStringLiteral("\\alle\\u10");
    restoreCollapsedItems(&tree, state);
    // The list is consumed by restoring.
    EXPECT_TRUE(state.isEmpty());
    // Alle and U12 are not in the list, so they come back expanded.
    EXPECT_TRUE(node(tree, {"Alle"})->isExpanded());
    EXPECT_FALSE(node(tree, {"Alle", "U10"})->isExpanded());
    EXPECT_TRUE(node(tree, {"Alle", "U12"})->isExpanded());
    EXPECT_FALSE(node(tree, {"Alle", "Lauf\\Wurf"})->isExpanded());
    QTreeWidgetItem* sprint = node(tree, {"Alle", "U12", "Sprint"});
    // The selection is restored through its exact path, with the node made current as well.
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{sprint});
    EXPECT_EQ(tree.currentItem(), sprint);
}

TEST(TreeStateTest, AnotherTreeIsShownExpandedWithItsFirstNodeSelected) {
    QTreeWidget tree;
    build(tree);
    tree.expandAll();
    node(tree, {"Alle", "U10"})->setExpanded(false);
    tree.setCurrentItem(node(tree, {"Alle", "U12"}));
    QStringList state = getCollapsedItems(&tree);

    build(tree, QStringLiteral("Weitsprung"));  // another discipline's tree
    // The first label no longer matches the saved Alle, so U10 is not collapsed again and the
    // selection goes to the first node.
    restoreCollapsedItems(&tree, state);
    EXPECT_TRUE(node(tree, {"Weitsprung", "U10"})->isExpanded());
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{node(tree, {"Weitsprung"})});

    // A selected node that is gone: the first node; an empty tree: no selection at all.
    build(tree);
    // The first label matches, but the saved selection path no longer exists.
    QStringList gone = {QStringLiteral("\\Alle\\U14"), QStringLiteral("Alle")};
    restoreCollapsedItems(&tree, gone);
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{node(tree, {"Alle"})});
    tree.clear();
    QStringList again = {QString(), QStringLiteral("Alle")};
    // With no nodes there is nothing to select, yet the list is still emptied.
    restoreCollapsedItems(&tree, again);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_TRUE(again.isEmpty());
}

}  // namespace
}  // namespace plj::client
