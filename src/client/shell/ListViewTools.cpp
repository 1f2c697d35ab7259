/*
 * Keeps a list's sort state as a packed integer property on the view, stores column and direction
 * in the settings, and re-sorts either a tree widget's top-level items or a ListViewSortModel.
 * initListView reads the stored state, attaches a ListViewSorter child that holds the compare
 * routine and connects header clicks to SortListView. SortListView updates the tag, writes the
 * settings and calls resort, which takes the routine from compareOf, dispatches on the kind of
 * view and model, and sets the header's sort indicator. getSortCol and getSortDir decode the tag
 * for the routines and for the header.
 */
#include "client/shell/ListViewTools.h"

#include "client/platform/Settings.h"
#include "client/shell/ListViewSortModel.h"
#include "client/shell/SettingsKeys.h"
#include "core/GermanCollation.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace plj::client {

namespace {

constexpr char kTagProperty[] = "plj_sortTag";
constexpr char kSorterName[] = "plj_listViewSorter";
// The direction bit sits just above the 16 column bits. Example: column 3 descending is stored as
// 3 | 65536 = 65539.
constexpr int kDescendingBit = 1 << 16;

// Rides on the list as a child: its compare routine. Found by name; goes with the list.
class ListViewSorter : public QObject {
public:
    // Parented to the view, so Qt deletes it with the list; the object name is what sorterOf looks
    // for among the view's children.
    ListViewSorter(QTreeView* view, ListViewCompare compare)
        : QObject(view), compare(std::move(compare)) {
        setObjectName(QString::fromLatin1(kSorterName));
    }
    ListViewCompare compare;
};

ListViewSorter* sorterOf(const QTreeView* view) {
    for (QObject* child : view->children()) {
        if (child->objectName() == QLatin1String(kSorterName)) {
            // The cast keeps an unrelated child that happens to carry the same name from being
            // used.
            if (auto* sorter = dynamic_cast<ListViewSorter*>(child)) {
                return sorter;
            }
        }
    }
    return nullptr;
}

int tagOf(const QTreeView* view) {
    // A view that has no property yet yields 0, which means column 0 ascending.
    return view->property(kTagProperty).toInt();
}

void setTag(QTreeView* view, int column, bool descending) {
    // Only the low 16 bits of column are kept; getSortCol reads them back as signed and falls back
    // to 0 for anything out of range.
    view->setProperty(kTagProperty, (column & 0xFFFF) | (descending ? kDescendingBit : 0));
}

QString key(const QTreeView* view, const char* suffix) {
    return getListViewIndentifier(view) + QString::fromLatin1(suffix);
}

int columnCountOf(const QTreeView* view) {
    const QAbstractItemModel* model = view->model();
    // Counted at the view's root index, the level that the view shows.
    return model != nullptr ? model->columnCount(view->rootIndex()) : 0;
}

// The list's compare routine; by default the display texts in German order.
ListViewCompare compareOf(const QTreeView* view) {
    if (const ListViewSorter* sorter = sorterOf(view); sorter != nullptr && sorter->compare) {
        return sorter->compare;
    }
    // The default routine captures the view and reads the direction on every call, so toggling the
    // direction needs no new routine; it gives the same result as compareListItems.
    return [view](const QModelIndex& a, const QModelIndex& b) {
        const int order = GermanCollation::compare(a.data(Qt::DisplayRole).toString(),
                                                   b.data(Qt::DisplayRole).toString());
        return getSortDir(view) != 0 ? -order : order;
    };
}

// A tree widget: its top-level entries in the routine's order. The current and selected
// entries stay what they were, without the list announcing a change of them.
void resortEntries(QTreeWidget* view, const ListViewCompare& compare) {
    const int column = getSortCol(view);
    const QAbstractItemModel* model = view->model();
    std::vector<std::pair<QModelIndex, QTreeWidgetItem*>> entries;
    entries.reserve(std::size_t(view->topLevelItemCount()));
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        // Each item is paired with its index in the sort column, which the routine reads; the
        // indexes are taken and used before any item is moved.
        entries.emplace_back(model->index(row, column), view->topLevelItem(row));
    }
    // A stable sort keeps entries that the routine finds equal in their present order.
    std::stable_sort(entries.begin(), entries.end(), [&compare](const auto& a, const auto& b) {
        return compare(a.first, b.first) < 0;
    });
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(entries.size()));
    for (const auto& entry : entries) {
        items.append(entry.second);
    }

    // Signals stay blocked while the items are taken out and put back, so connected slots see no
    // change of current item or selection.
    const QSignalBlocker blocker(view);
    QTreeWidgetItem* current = view->currentItem();
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    // Taking all children out loses the current item and the selection, which is why both were
    // saved just above.
    view->invisibleRootItem()->takeChildren();
    view->addTopLevelItems(items);
    if (current != nullptr) {
        // NoUpdate makes the item current without touching the selection, which the loop below
        // rebuilds.
        view->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    }
    for (QTreeWidgetItem* item : selected) {
        item->setSelected(true);
    }
}

void resort(QTreeView* view) {
    const ListViewCompare compare = compareOf(view);
    if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
        resortEntries(tree, compare);
    } else if (auto* sortModel = qobject_cast<ListViewSortModel*>(view->model())) {
        sortModel->setCompare(compare);
        sortModel->sortBy(getSortCol(view));
    } else if (view->model() != nullptr) {
        // Any other model is asked to sort itself, with the direction passed explicitly.
        view->model()->sort(getSortCol(view),
                            getSortDir(view) != 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // The header indicator is set for all three kinds of list, and also when a view has no model.
    view->header()->setSortIndicator(
        getSortCol(view), getSortDir(view) != 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace

QString getListViewIndentifier(const QWidget* view) {
    QString identifier;
    // Walks up from the widget to its window, inclusive; prepending makes the result read from the
    // window down.
    for (const QWidget* widget = view; widget != nullptr; widget = widget->parentWidget()) {
        // Unnamed containers (a layout's helper widget) leave no trace.
        if (!widget->objectName().isEmpty()) {
            identifier.prepend(widget->objectName() + u'.');
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return identifier;
}

void initListView(QTreeView* view, ListViewCompare compare) {
    view->setProperty(kTagProperty, 0);
    // A missing setting reads as 0, so a list with no stored state sorts by column 0 ascending.
    const int column = ReadIniInteger(QString::fromLatin1(settings::kSortInformation),
                                      key(view, settings::kSortCol), 0);
    const int direction = ReadIniInteger(QString::fromLatin1(settings::kSortInformation),
                                         key(view, settings::kSortDir), 0);
    setTag(view, column, direction != 0);

    // A second call only swaps the routine, so the header click is connected only once.
    if (ListViewSorter* sorter = sorterOf(view)) {
        sorter->compare = std::move(compare);
    } else {
        new ListViewSorter(view, std::move(compare));
        view->setSortingEnabled(false);  // the list is sorted here, by the window's routine
        view->header()->setSectionsClickable(true);
        view->header()->setSortIndicatorShown(true);
        // The view is the connection's context, so the connection ends when the view is destroyed.
        QObject::connect(view->header(), &QHeaderView::sectionClicked, view,
                         [view](int section) { SortListView(view, section, true); });
    }
    // A sort model keeps its rows in order from now on; a tree widget is sorted by the
    // window once filled.
    if (qobject_cast<ListViewSortModel*>(view->model()) != nullptr) {
        resort(view);
    }
}

void SortListView(QTreeView* view, int column, bool toggle) {
    // Checked against the model's current column count; a view without a model has 0 columns, so
    // the call changes nothing.
    if (column < 0 || column >= columnCountOf(view)) {
        return;
    }
    bool descending = getSortDir(view) != 0;
    if (toggle) {
        // Example: sorted by column 1 ascending, a click on 1 makes it descending, and a later
        // click on 2 gives column 2 ascending.
        descending = column == getSortCol(view) ? !descending : false;
    }
    setTag(view, column, descending);
    const QString section = QString::fromLatin1(settings::kSortInformation);
    WriteIniInteger(section, key(view, settings::kSortCol), column);
    WriteIniInteger(section, key(view, settings::kSortDir), descending ? 1 : 0);
    resort(view);
}

int getSortCol(const QTreeView* view) {
    // The qint16 cast reads bit 15 as a sign, so a stored 0xFFFF comes back as -1 and is then
    // mapped to 0.
    const int column = static_cast<qint16>(tagOf(view) & 0xFFFF);
    return column < 0 || column >= columnCountOf(view) ? 0 : column;
}

int getSortDir(const QTreeView* view) {
    return (tagOf(view) & kDescendingBit) != 0 ? 1 : 0;
}

// Uses the same comparison as the default routine in compareOf, for windows that call it from
// their own routine.
int compareListItems(const QTreeView* view, const QModelIndex& a, const QModelIndex& b) {
    const int order = GermanCollation::compare(a.data(Qt::DisplayRole).toString(),
                                               b.data(Qt::DisplayRole).toString());
    return getSortDir(view) != 0 ? -order : order;
}

}  // namespace plj::client
