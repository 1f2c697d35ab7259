#include "TestForm.h"
#include "client/platform/Settings.h"
#include "client/shell/ListViewTools.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace plj::client {
namespace {

const QString kSection = QStringLiteral("SortInformation");

// The athletes window as far as its list goes: AthleteForm > Panel1 > ListView1, three
// columns, filled in an order unrelated to any column.
struct AthleteWindow {
    explicit AthleteWindow(ListViewCompare compare = {}) {
        form = std::make_unique<test::TestForm>(QStringLiteral("AthleteForm"));
        auto* panel = new QWidget(form.get());
        panel->setObjectName(QStringLiteral("Panel1"));
        // A layout's unnamed helper widget between panel and list leaves no trace.
        auto* unnamed = new QWidget(panel);
        list = new QTreeWidget(unnamed);
        list->setObjectName(QStringLiteral("ListView1"));
        list->setHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Jahrgang")});
        (new QVBoxLayout(form.get()))->addWidget(panel);
        (new QVBoxLayout(panel))->addWidget(unnamed);
        (new QVBoxLayout(unnamed))->addWidget(list);
        initListView(list, std::move(compare));
        for (const auto& [name, first, year] :
             {std::tuple{"Zander", "Anna", "2014"}, std::tuple{"Ärmel", "Carl", "2016"},
              std::tuple{"Apfel", "Bea", "2015"}, std::tuple{"Berg", "Dora", "2013"}}) {
            new QTreeWidgetItem(
                list, {QString::fromUtf8(name), QString::fromUtf8(first), QString::fromUtf8(year)});
        }
        SortListView(list, getSortCol(list), false);
        form->resize(500, 300);
        form->show();
    }

    QStringList column(int index) const {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            texts.append(list->topLevelItem(i)->text(index));
        }
        return texts;
    }

    void clickHeader(int section) const {
        QHeaderView* header = list->header();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }

    std::unique_ptr<test::TestForm> form;
    QTreeWidget* list = nullptr;
};

class ListViewToolsTest : public testing::Test {
protected:
    void SetUp() override { ResetIniSection(kSection); }
    void TearDown() override { ResetIniSection(kSection); }
};

TEST_F(ListViewToolsTest, IdentifierNamesTheWindowPathDownToTheList) {
    AthleteWindow window;
    EXPECT_EQ(getListViewIndentifier(window.list), QStringLiteral("AthleteForm.Panel1.ListView1."));
}

TEST_F(ListViewToolsTest, SortStateSurvivesARestart) {
    {
        AthleteWindow window;
        EXPECT_EQ(window.column(0), (QStringList{"Apfel", "Ärmel", "Berg", "Zander"}));
        window.clickHeader(2);
        EXPECT_EQ(window.column(2), (QStringList{"2013", "2014", "2015", "2016"}));
        window.clickHeader(2);
        EXPECT_EQ(getSortCol(window.list), 2);
        EXPECT_EQ(getSortDir(window.list), 1);
        EXPECT_EQ(window.column(2), (QStringList{"2016", "2015", "2014", "2013"}));
        EXPECT_EQ(window.list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    EXPECT_EQ(ReadIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortCol"), -1),
              2);
    EXPECT_EQ(ReadIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortDir"), -1),
              1);

    // The client started again: the window is made anew and filled.
    AthleteWindow window;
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

TEST_F(ListViewToolsTest, ResortingKeepsTheChosenEntryQuietly) {
    AthleteWindow window;
    QTreeWidgetItem* berg = window.list->findItems(QStringLiteral("Berg"), Qt::MatchExactly)[0];
    window.list->setCurrentItem(berg);
    QSignalSpy selection(window.list, &QTreeWidget::itemSelectionChanged);
    QSignalSpy current(window.list, &QTreeWidget::currentItemChanged);
    window.clickHeader(0);
    EXPECT_EQ(window.column(0), (QStringList{"Zander", "Berg", "Ärmel", "Apfel"}));
    EXPECT_EQ(window.list->currentItem(), berg);
    EXPECT_EQ(window.list->selectedItems(), QList<QTreeWidgetItem*>{berg});
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(current.count(), 0);
}

TEST_F(ListViewToolsTest, TheWindowsCompareRoutineDecides) {
    AthleteWindow window;
    QTreeWidget* list = window.list;
    // Shorter names first; the routine reads the sort state itself.
    initListView(list, [list](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int column = getSortCol(list);
        const auto order = a->text(column).size() - b->text(column).size();
        return static_cast<int>(getSortDir(list) != 0 ? -order : order);
    });
    SortListView(list, 0, false);
    EXPECT_EQ(window.column(0), (QStringList{"Berg", "Apfel", "Ärmel", "Zander"}));
}

TEST_F(ListViewToolsTest, StoredStateThatDoesNotFitReadsAsTheFirstColumn) {
    const struct {
        int storedColumn;
        int storedDirection;
        int column;
        int direction;
    } cases[] = {{1, 0, 1, 0}, {2, 5, 2, 1}, {7, 0, 0, 0}, {-1, 1, 0, 1}, {65536 + 1, 0, 1, 0}};
    for (const auto& c : cases) {
        WriteIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortCol"),
                        c.storedColumn);
        WriteIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortDir"),
                        c.storedDirection);
        AthleteWindow window;
        EXPECT_EQ(getSortCol(window.list), c.column) << c.storedColumn;
        EXPECT_EQ(getSortDir(window.list), c.direction) << c.storedColumn;
    }
    // A column beyond the last changes nothing, stored or shown.
    ResetIniSection(kSection);
    AthleteWindow window;
    SortListView(window.list, 3, true);
    EXPECT_EQ(ReadIniInteger(kSection, QStringLiteral("AthleteForm.Panel1.ListView1.sortCol"), -1),
              0);
    EXPECT_EQ(window.column(0), (QStringList{"Apfel", "Ärmel", "Berg", "Zander"}));
}

}  // namespace
}  // namespace plj::client
