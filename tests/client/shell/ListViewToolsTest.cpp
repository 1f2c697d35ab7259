/*
 * Tests the list-view sort helpers (initListView, SortListView, getSortCol, getSortDir,
 * getListViewIndentifier) against both list kinds, a QTreeWidget and a QTreeView over a
 * QStandardItemModel behind ListViewSortModel. Each test builds an AthleteWindow, which names the
 * widget chain, installs the helpers and fills four rows in an order no column follows. Tests then
 * click real header sections and read the rows back through the view's model. They check the sort
 * column and direction written under kSection, keyed by the list's identifier plus "sortCol" or
 * "sortDir". SetUp and TearDown reset that section, so each test starts with no stored state and
 * leaves none behind.
 */
#include "TestForm.h"
#include "client/platform/Settings.h"
#include "client/results/ResultCompare.h"
#include "client/shell/ListViewSortModel.h"
#include "client/shell/ListViewTools.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace plj::client {
namespace {

// Settings section where the helpers keep sort state; the restart and stored-state tests read and
// write it directly.
const QString kSection = QStringLiteral("SortInformation");

// The two kinds of list the helpers serve: a tree widget, and a view over an item model
// through the sort model.
enum class ListKind { TreeWidget, ModelView };

// Turns each parameter into a readable suffix, so instances run as
// BothKinds/ListViewToolsTest.Name/TreeWidget or /ModelView.
std::string kindName(const testing::TestParamInfo<ListKind>& info) {
    return info.param == ListKind::TreeWidget ? "TreeWidget" : "ModelView";
}

// The athletes window as far as its list goes: AthleteForm > Panel1 > ListView1, three
// columns, filled in an order unrelated to any column.
struct AthleteWindow {
    // Names the whole chain before initListView runs, because the identifier built from those
    // names is the key under which stored sort state is read back. An empty compare means no
    // window-specific routine; one test installs its own later by calling initListView again.
    explicit AthleteWindow(ListKind kind, ListViewCompare compare = {}) {
        form = std::make_unique<test::TestForm>(QStringLiteral("AthleteForm"));
        auto* panel = new QWidget(form.get());
        panel->setObjectName(QStringLiteral("Panel1"));
        // A layout's unnamed helper widget between panel and list leaves no trace.
        auto* unnamed = new QWidget(panel);
        // Three columns (last name, first name, birth year); the tests address them as 0, 1 and 2.
        const QStringList captions{QStringLiteral("Name"), QStringLiteral("Vorname"),
                                   QStringLiteral("Jahrgang")};
        if (kind == ListKind::TreeWidget) {
            tree = new QTreeWidget(unnamed);
            tree->setHeaderLabels(captions);
            list = tree;
        } else {
            list = new QTreeView(unnamed);
            // The item model starts with no rows and three columns, and is parented to the list so
            // it is destroyed with it.
            items = new QStandardItemModel(0, 3, list);
            items->setHorizontalHeaderLabels(captions);
            // The sort model sits between the items and the view, so column() and rowOf() see the
            // sorted order, not the insertion order.
            auto* sortModel = new ListViewSortModel(list);
            sortModel->setSourceModel(items);
            list->setModel(sortModel);
        }
        list->setObjectName(QStringLiteral("ListView1"));
        (new QVBoxLayout(form.get()))->addWidget(panel);
        (new QVBoxLayout(panel))->addWidget(unnamed);
        (new QVBoxLayout(unnamed))->addWidget(list);
        initListView(list, std::move(compare));
        // Inserted as Zander, Ärmel, Apfel, Berg: neither names, first names nor years are in
        // order, so any ordered result comes from sorting. Sorted by name the expected order is
        // Apfel, Ärmel, Berg, Zander, with the umlaut beside its base letter.
        for (const auto& [name, first, year] :
             {std::tuple{"Zander", "Anna", "2014"}, std::tuple{"Ärmel", "Carl", "2016"},
              std::tuple{"Apfel", "Bea", "2015"}, std::tuple{"Berg", "Dora", "2013"}}) {
            add({QString::fromUtf8(name), QString::fromUtf8(first), QString::fromUtf8(year)});
        }
        // A tree widget is sorted by its window once filled; the sort model sorts by itself.
        if (tree != nullptr) {
            // Uses the stored column, so a restored state decides the first order; the restart
            // test expects a stored descending order to survive this call.
            SortListView(list, getSortCol(list), false);
        }
        // Shown and sized so the header has real section geometry for clickHeader to aim at.
        form->resize(500, 300);
        form->show();
    }

    // A tree widget item with the tree as parent inserts itself; for the model view, one
    // QStandardItem per text forms a row that the sort model then places.
    void add(const QStringList& texts) const {
        if (tree != nullptr) {
            new QTreeWidgetItem(tree, texts);
            return;
        }
        QList<QStandardItem*> row;
        for (const QString& text : texts) {
            row.append(new QStandardItem(text));
        }
        items->appendRow(row);
    }

    // Reads through the view's model, so the texts come in the order the user sees.
    QStringList column(int index) const {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            texts.append(list->model()->index(row, index).data().toString());
        }
        return texts;
    }

    // Returns the first row whose column 0 equals the name, or an invalid index when none does.
    QModelIndex rowOf(const QString& name) const {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == name) {
                return index;
            }
        }
        return {};
    }

    // A real mouse click 5 pixels right of the section's left edge, at half the header's height,
    // so the header's own click handling runs as it does for a user.
    void clickHeader(int section) const {
        QHeaderView* header = list->header();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }

    std::unique_ptr<test::TestForm> form;
    // Always set; tree and items are set only for their kind, and add() picks the path by tree
    // being non-null.
    QTreeView* list = nullptr;
    QTreeWidget* tree = nullptr;
    QStandardItemModel* items = nullptr;
};

class ListViewToolsTest : public testing::TestWithParam<ListKind> {
protected:
    void SetUp() override { ResetIniSection(kSection); }
    void TearDown() override { ResetIniSection(kSection); }
};

INSTANTIATE_TEST_SUITE_P(BothKinds, ListViewToolsTest,
                         testing::Values(ListKind::TreeWidget, ListKind::ModelView), kindName);

// The unnamed helper widget adds no segment; the trailing dot lets "sortCol" and "sortDir" be
// appended directly to form the keys.
TEST_P(ListViewToolsTest, IdentifierNamesTheWindowPathDownToTheList) {
    AthleteWindow window(GetParam());
    EXPECT_EQ(getListViewIndentifier(window.list), QStringLiteral("AthleteForm.Panel1.ListView1."));
}

// First click on year sorts ascending, a second click on the same header turns it descending
// (sortDir 1). The inner scope destroys the window, yet the stored values must remain.
TEST_P(ListViewToolsTest, SortStateSurvivesARestart) {
    {
        AthleteWindow window(GetParam());
        EXPECT_EQ(window.column(0), (QStringList{"Apfel", "Ärmel", "Berg", "Zander"}));
        window.clickHeader(2);
        EXPECT_EQ(window.column(2), (QStringList{"2013", "2014", "2015", "2016"}));
        window.clickHeader(2);
        EXPECT_EQ(getSortCol(window.list), 2);
        EXPECT_EQ(getSortDir(window.list), 1);
        EXPECT_EQ(window.column(2), (QStringList{"2016", "2015", "2014", "2013"}));
        EXPECT_EQ(window.list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    // -1 as default tells a missing key apart from a stored column 0.
    EXPECT_EQ(ReadIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortCol"), -1),
              2);
    EXPECT_EQ(ReadIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortDir"), -1),
              1);

    // The client started again: the window is made anew and filled.
    AthleteWindow window(GetParam());
    EXPECT_EQ(getSortCol(window.list), 2);
    EXPECT_EQ(window.column(2), (QStringList{"2016", "2015", "2014", "2013"}));
    // The same header again: ascending; another header: that column ascending.
    window.clickHeader(2);
    EXPECT_EQ(window.column(2), (QStringList{"2013", "2014", "2015", "2016"}));
    window.clickHeader(2);
    window.clickHeader(1);
    EXPECT_EQ(getSortCol(window.list), 1);
    EXPECT_EQ(getSortDir(window.list), 0);
    EXPECT_EQ(window.column(1), (QStringList{"Anna", "Bea", "Carl", "Dora"}));
}

// Berg becomes current, then the name column, already ascending, is clicked and flips to
// descending. The entry must stay current and alone selected while neither list kind emits a
// selection or current-change signal.
TEST_P(ListViewToolsTest, ResortingKeepsTheChosenEntryQuietly) {
    AthleteWindow window(GetParam());
    window.list->setCurrentIndex(window.rowOf(QStringLiteral("Berg")));
    // What a window listens to: the tree widget's own signals, or the selection model's.
    std::unique_ptr<QSignalSpy> selection;
    std::unique_ptr<QSignalSpy> current;
    if (window.tree != nullptr) {
        selection = std::make_unique<QSignalSpy>(window.tree, &QTreeWidget::itemSelectionChanged);
        current = std::make_unique<QSignalSpy>(window.tree, &QTreeWidget::currentItemChanged);
    } else {
        selection = std::make_unique<QSignalSpy>(window.list->selectionModel(),
                                                 &QItemSelectionModel::selectionChanged);
        current = std::make_unique<QSignalSpy>(window.list->selectionModel(),
                                               &QItemSelectionModel::currentChanged);
    }
    window.clickHeader(0);
    EXPECT_EQ(window.column(0), (QStringList{"Zander", "Berg", "Ärmel", "Apfel"}));
    EXPECT_EQ(window.list->currentIndex().siblingAtColumn(0).data().toString(),
              QStringLiteral("Berg"));
    const QModelIndexList selected = window.list->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), QStringLiteral("Berg"));
    EXPECT_EQ(selection->count(), 0);
    EXPECT_EQ(current->count(), 0);
}

// Lengths are Berg 4, Apfel 5, Ärmel 5, Zander 6; the routine rates Apfel and Ärmel equal, and the
// expected order keeps Apfel first.
TEST_P(ListViewToolsTest, TheWindowsCompareRoutineDecides) {
    AthleteWindow window(GetParam());
    QTreeView* list = window.list;
    // Shorter names first; the routine reads the sort state itself.
    initListView(list, [list](const QModelIndex& a, const QModelIndex& b) {
        // The difference of two qsizetype lengths, negated when getSortDir is nonzero, so this
        // routine applies the direction itself.
        const auto order = a.data().toString().size() - b.data().toString().size();
        return static_cast<int>(getSortDir(list) != 0 ? -order : order);
    });
    SortListView(list, 0, false);
    EXPECT_EQ(window.column(0), (QStringList{"Berg", "Apfel", "Ärmel", "Zander"}));

    // The result-aware comparison of the result lists: ranks in numbers, then text in German
    // order (umlauts beside their base letters).
    initListView(list, [list](const QModelIndex& a, const QModelIndex& b) {
        // Passes getSortDir as the descending flag; the expected orders show numbers before text,
        // 2 before 10, and the whole order reversed when descending.
        return CompareListItems(a.data().toString(), b.data().toString(), getSortDir(list) != 0);
    });
    // Rows added after the second initListView; they are placed only by the SortListView calls
    // below.
    window.add({QStringLiteral("10"), QStringLiteral("Emil"), QStringLiteral("2012")});
    window.add({QStringLiteral("2"), QStringLiteral("Fritz"), QStringLiteral("2012")});
    SortListView(list, 0, false);
    EXPECT_EQ(window.column(0), (QStringList{"2", "10", "Apfel", "Ärmel", "Berg", "Zander"}));
    SortListView(list, 0, true);
    EXPECT_EQ(window.column(0), (QStringList{"Zander", "Berg", "Ärmel", "Apfel", "10", "2"}));
}

// Each case is stored column and direction followed by what the window should show. Direction 5
// reads as 1; column 7 (beyond three columns) and -1 read as 0; 65536 + 1 is expected to read as
// column 1, as 65537 modulo 65536 would.
TEST_P(ListViewToolsTest, StoredStateThatDoesNotFitReadsAsTheFirstColumn) {
    const struct {
        int storedColumn;
        int storedDirection;
        int column;
        int direction;
    } cases[] = {{1, 0, 1, 0}, {2, 5, 2, 1}, {7, 0, 0, 0}, {-1, 1, 0, 1}, {65536 + 1, 0, 1, 0}};
    // Both keys are written before each new window, and each window is destroyed at the end of its
    // iteration.
    for (const auto& c : cases) {
        WriteIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortCol"),
                        c.storedColumn);
        WriteIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortDir"),
                        c.storedDirection);
        AthleteWindow window(GetParam());
        EXPECT_EQ(getSortCol(window.list), c.column) << c.storedColumn;
        EXPECT_EQ(getSortDir(window.list), c.direction) << c.storedColumn;
    }
    // A column beyond the last changes nothing, stored or shown.
    ResetIniSection(kSection);
    AthleteWindow window(GetParam());
    const QString sortCol = QStringLiteral("AthleteForm.Panel1.ListView1.sortCol");
    // Whatever the constructor left stored, possibly -1 when nothing was written.
    const int stored = ReadIniInteger(kSection, sortCol, -1);
    // Column 3 lies one past the last column index 2.
    SortListView(window.list, 3, true);
    EXPECT_EQ(ReadIniInteger(kSection, sortCol, -1), stored);
    EXPECT_EQ(getSortCol(window.list), 0);
    EXPECT_EQ(window.column(0), (QStringList{"Apfel", "Ärmel", "Berg", "Zander"}));
}

}  // namespace
}  // namespace plj::client
