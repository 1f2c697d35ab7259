#include "client/shell/ListViewTools.h"

#include "client/platform/Settings.h"
#include "client/shell/SettingsKeys.h"

#include <QCollator>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>

namespace plj::client {

namespace {

constexpr char kTagProperty[] = "plj_sortTag";
constexpr char kSorterName[] = "plj_listViewSorter";
constexpr int kDescendingBit = 1 << 16;

// Rides on the list as a child: its compare routine. Found by name; goes with the list.
class ListViewSorter : public QObject {
public:
    ListViewSorter(QTreeWidget* view, ListViewCompare compare)
        : QObject(view), compare(std::move(compare)) {
        setObjectName(QString::fromLatin1(kSorterName));
    }
    ListViewCompare compare;
};

ListViewSorter* sorterOf(const QTreeWidget* view) {
    for (QObject* child : view->children()) {
        if (child->objectName() == QLatin1String(kSorterName)) {
            if (auto* sorter = dynamic_cast<ListViewSorter*>(child)) {
                return sorter;
            }
        }
    }
    return nullptr;
}

int tagOf(const QTreeWidget* view) {
    return view->property(kTagProperty).toInt();
}

void setTag(QTreeWidget* view, int column, bool descending) {
    view->setProperty(kTagProperty, (column & 0xFFFF) | (descending ? kDescendingBit : 0));
}

QString key(const QTreeWidget* view, const char* suffix) {
    return getListViewIndentifier(view) + QString::fromLatin1(suffix);
}

// Puts the entries in the order of the list's compare routine. The current and selected
// entries stay what they were, without the list announcing a change of them.
void resort(QTreeWidget* view) {
    ListViewSorter* sorter = sorterOf(view);
    ListViewCompare compare;
    if (sorter != nullptr && sorter->compare) {
        compare = sorter->compare;
    } else {
        const int column = getSortCol(view);
        const int sign = getSortDir(view) != 0 ? -1 : 1;
        compare = [column, sign, collator = QCollator()](const QTreeWidgetItem* a,
                                                         const QTreeWidgetItem* b) {
            return sign * collator.compare(a->text(column), b->text(column));
        };
    }
    const QSignalBlocker blocker(view);
    QTreeWidgetItem* current = view->currentItem();
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    QList<QTreeWidgetItem*> items = view->invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(),
                     [&compare](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return compare(a, b) < 0;
                     });
    view->addTopLevelItems(items);
    if (current != nullptr) {
        view->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    }
    for (QTreeWidgetItem* item : selected) {
        item->setSelected(true);
    }
    view->header()->setSortIndicator(
        getSortCol(view), getSortDir(view) != 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

}  // namespace

QString getListViewIndentifier(const QWidget* view) {
    QString identifier;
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

void initListView(QTreeWidget* view, ListViewCompare compare) {
    view->setProperty(kTagProperty, 0);
    const int column = ReadIniInteger(QString::fromLatin1(settings::kSortInformation),
                                      key(view, settings::kSortCol), 0);
    const int direction = ReadIniInteger(QString::fromLatin1(settings::kSortInformation),
                                         key(view, settings::kSortDir), 0);
    setTag(view, column, direction != 0);

    if (ListViewSorter* sorter = sorterOf(view)) {
        sorter->compare = std::move(compare);
        return;
    }
    new ListViewSorter(view, std::move(compare));
    view->setSortingEnabled(false);  // the list is sorted here, by the window's routine
    view->header()->setSectionsClickable(true);
    view->header()->setSortIndicatorShown(true);
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view,
                     [view](int section) { SortListView(view, section, true); });
}

void SortListView(QTreeWidget* view, int column, bool toggle) {
    if (column < 0 || column >= view->columnCount()) {
        return;
    }
    bool descending = getSortDir(view) != 0;
    if (toggle) {
        descending = column == getSortCol(view) ? !descending : false;
    }
    setTag(view, column, descending);
    const QString section = QString::fromLatin1(settings::kSortInformation);
    WriteIniInteger(section, key(view, settings::kSortCol), column);
    WriteIniInteger(section, key(view, settings::kSortDir), descending ? 1 : 0);
    resort(view);
}

int getSortCol(const QTreeWidget* view) {
    const int column = static_cast<qint16>(tagOf(view) & 0xFFFF);
    return column < 0 || column >= view->columnCount() ? 0 : column;
}

int getSortDir(const QTreeWidget* view) {
    return (tagOf(view) & kDescendingBit) != 0 ? 1 : 0;
}

int compareListItems(const QTreeWidget* view, const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    const int column = getSortCol(view);
    const QCollator collator;
    const int order = collator.compare(a->text(column), b->text(column));
    return getSortDir(view) != 0 ? -order : order;
}

}  // namespace plj::client
