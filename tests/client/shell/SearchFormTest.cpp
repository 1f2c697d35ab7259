/*
 * Tests TSearchForm, the search dialog opened over one or more QTreeWidget lists and a set of
 * searched columns. Covered: how typed text splits into words and matches entries, the cap of ten
 * results, live selection of the chosen result in its own list, renewed search after a list
 * changes, and the report when lists have different columns. Also covered is where the dialog
 * opens. AthleteList supplies a shown window with a three-column list; the fixture fills four
 * athletes and closes the dialog in TearDown.
 */
#include "ScriptedPrompter.h"
#include "TestForm.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/TSearchForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace plj::client {
namespace {

// A window with an athletes list: caption = last name, then first name and school.
struct AthleteList {
    // Moved and sized to fixed values and shown, so mapToGlobal, widths and placement have real
    // geometry.
    AthleteList() : form(QStringLiteral("AthleteForm")) {
        list = new QTreeWidget(&form);
        list->setObjectName(QStringLiteral("ListView1"));
        list->setHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Schule")});
        (new QVBoxLayout(&form))->addWidget(list);
        form.move(10, 10);
        form.resize(400, 300);
        form.show();
    }
    // The new item is parented to the list; every athlete gets the same school unless one is
    // given.
    QTreeWidgetItem* add(const QString& name, const QString& first,
                         const QString& school = QStringLiteral("Mustergesamtschule")) {
        return new QTreeWidgetItem(list, {name, first, school});
    }

    test::TestForm form;
    QTreeWidget* list;
};

// Texts of the dialog's result rows in one column, in the order shown.
QStringList results(const TSearchForm& search, int column = 0) {
    QStringList texts;
    for (int i = 0; i < search.resultList()->topLevelItemCount(); ++i) {
        texts.append(search.resultList()->topLevelItem(i)->text(column));
    }
    return texts;
}

// "name first" when exactly one entry is selected, otherwise the count as text, so a failure shows
// zero or several selections.
QString selectedIn(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? selected.first()->text(0) + u' ' + selected.first()->text(1)
                                : QString::number(selected.size());
}

class SearchFormTest : public testing::Test {
protected:
    void SetUp() override {
        athletes.add(QStringLiteral("Schmidt"), QStringLiteral("Anna"));
        athletes.add(QStringLiteral("Müller"), QStringLiteral("Max"));
        athletes.add(QStringLiteral("Maier"), QStringLiteral("Maxi"));
        athletes.add(QStringLiteral("Mustermann"), QStringLiteral("Erika"),
                     QStringLiteral("Erika-Musterfrau-Gymnasium"));
    }
    void TearDown() override { search.close(); }

    AthleteList athletes;
    TSearchForm search;
};

// Columns 0 and 1 are searched. Words match case-insensitively and in any order, surrounding
// spaces are dropped, every word must match, the school column is ignored, a quoted phrase counts
// as one word, and empty text finds nothing.
TEST_F(SearchFormTest, EveryWordMustAppearInOneSearchedColumn) {
    search.openSearchDialog({athletes.list}, {0, 1});
    EXPECT_TRUE(search.isVisible());
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Suchen..."));
    EXPECT_TRUE(search.edit()->text().isEmpty());
    EXPECT_TRUE(results(search).isEmpty());

    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"max mü", {"Müller"}},
        {"mü max", {"Müller"}},
        {"MAX", {"Maier", "Müller"}},
        {"  max   ", {"Maier", "Müller"}},
        {"max z", {}},
        {"gymnasium", {}},  // the school is not searched
        {"\"ax m\"", {}},   // one word, in no single column
        {"\"uste\"", {"Mustermann"}},
        {"", {}},
    };
    // Each setText searches again at once; the cases share one dialog.
    for (const auto& c : cases) {
        search.edit()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(results(search), c.found) << c.typed;
    }
    // Results carry every column of their entry.
    search.edit()->setText(QStringLiteral("mü max"));
    EXPECT_EQ(results(search, 2), QStringList{QStringLiteral("Mustergesamtschule")});
}

// Thirty entries added from 30 down to 1 keep that order in the list, so the first ten in list
// order are 30 to 21; sorted by first column they show as 21 to 30.
TEST_F(SearchFormTest, ShowsAtMostTenInListOrderSortedByTheFirstColumn) {
    athletes.list->clear();
    for (int number = 30; number >= 1; --number) {
        // Zero-padded to two digits; every expected number is already two digits, so arg(number)
        // produces the same text.
        athletes.add(QStringLiteral("Teilnehmer %1").arg(number, 2, 10, QLatin1Char('0')),
                     QStringLiteral("Kind"));
    }
    search.openSearchDialog({athletes.list}, {0, 1});
    search.edit()->setText(QStringLiteral("kind"));
    QStringList expected;
    for (int number = 21; number <= 30; ++number) {
        expected.append(QStringLiteral("Teilnehmer %1").arg(number));
    }
    EXPECT_EQ(results(search), expected);
}

TEST_F(SearchFormTest, WordsColumnsAndMissingColumns) {
    const struct {
        const char* text;
        QStringList words;
    } splits[] = {
        {"max mü", {"max", "mü"}},
        {"  a\tb  ", {"a", "b"}},
        {"\"Max Mü\" x", {"Max Mü", "x"}},
        {"\"offen bis zum Ende", {"offen bis zum Ende"}},
        {"\"\" a", {"a"}},
    };
    // Whitespace, tabs included, separates words; quotes keep a phrase together; an unclosed quote
    // runs to the end; empty quotes give no word.
    for (const auto& c : splits) {
        EXPECT_EQ(TSearchForm::searchWords(QString::fromUtf8(c.text)), c.words) << c.text;
    }

    // An entry with its caption only: the look for a word ends at the first column it lacks.
    QTreeWidget list;
    list.setColumnCount(2);
    new QTreeWidgetItem(&list, QStringList{QStringLiteral("Müller")});
    new QTreeWidgetItem(&list, {QStringLiteral("Müller"), QStringLiteral("Max")});
    const QModelIndex captionOnly = list.model()->index(0, 0);
    // matches expects upper-cased words: "MÜ" is found in "Müller" while "mü" below is not. With
    // columns {1, 0}, the empty column 1 of the caption-only row ends the look before column 0 is
    // tried.
    EXPECT_TRUE(TSearchForm::matches(captionOnly, {QStringLiteral("MÜ")}, {0, 1}));
    EXPECT_FALSE(TSearchForm::matches(captionOnly, {QStringLiteral("MÜ")}, {1, 0}));
    const QModelIndex full = list.model()->index(1, 0);
    // The full row has "Max" in column 1, which lacks the word, so the look continues to column 0
    // and finds it there.
    EXPECT_TRUE(TSearchForm::matches(full, {QStringLiteral("MÜ")}, {1, 0}));
    EXPECT_FALSE(TSearchForm::matches(full, {QStringLiteral("mü")}, {0}));
    // A column beyond the list's ends the look as well.
    EXPECT_FALSE(TSearchForm::matches(full, {QStringLiteral("MAX")}, {2, 1}));
}

TEST_F(SearchFormTest, ChoosingAResultSelectsItsEntryAndEnterGoesThere) {
    QStringList clicked;
    QObject::connect(athletes.list, &QTreeWidget::itemClicked,
                     [&clicked](QTreeWidgetItem* item) { clicked.append(item->text(0)); });
    search.openSearchDialog({athletes.list}, {0, 1});
    // Typed key by key as a user would; the first result is chosen at once and the list emits
    // itemClicked for it, as for a real click.
    QTest::keyClicks(search.edit(), QStringLiteral("max"));
    // The first result is chosen at once: the calling window shows it.
    EXPECT_EQ(results(search), (QStringList{"Maier", "Müller"}));
    EXPECT_EQ(selectedIn(athletes.list), QStringLiteral("Maier Maxi"));
    EXPECT_EQ(search.listViewSelIndex(), 0);
    ASSERT_FALSE(clicked.isEmpty());
    EXPECT_EQ(clicked.last(), QStringLiteral("Maier"));

    QTest::keyClick(search.edit(), Qt::Key_Down);
    EXPECT_EQ(selectedIn(athletes.list), QStringLiteral("Müller Max"));
    // Down and Up stop at the ends of the result list, and the search text stays unchanged.
    QTest::keyClick(search.edit(), Qt::Key_Down);  // nothing below
    EXPECT_EQ(selectedIn(athletes.list), QStringLiteral("Müller Max"));
    QTest::keyClick(search.edit(), Qt::Key_Up);
    QTest::keyClick(search.edit(), Qt::Key_Up);  // nothing above
    EXPECT_EQ(selectedIn(athletes.list), QStringLiteral("Maier Maxi"));
    EXPECT_EQ(search.edit()->text(), QStringLiteral("max"));

    QTest::keyClick(search.edit(), Qt::Key_Down);
    // Return closes the dialog and leaves the chosen entry selected in the list.
    QTest::keyClick(search.edit(), Qt::Key_Return);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(selectedIn(athletes.list), QStringLiteral("Müller Max"));
    // Closed, it no longer follows the list.
    athletes.add(QStringLiteral("Neu"), QStringLiteral("Max"));
    // A closed dialog schedules no new search and keeps no results.
    EXPECT_FALSE(search.applyScheduler()->isActive());
    EXPECT_TRUE(results(search).isEmpty());
}

TEST_F(SearchFormTest, ChangedListIsSearchedAgainASelectionIsNot) {
    search.openSearchDialog({athletes.list}, {0, 1});
    search.edit()->setText(QStringLiteral("max"));
    ASSERT_EQ(results(search).size(), 2);

    // Only a selection change: no new search is scheduled and the results stay.
    athletes.list->setCurrentItem(athletes.list->topLevelItem(0));
    EXPECT_FALSE(search.applyScheduler()->isActive());
    EXPECT_EQ(results(search).size(), 2);

    // A reload: cleared at once, searched again 60 ms later.
    athletes.list->clear();
    athletes.add(QStringLiteral("Müller"), QStringLiteral("Max"));
    athletes.add(QStringLiteral("Maxwell"), QStringLiteral("James"));
    EXPECT_TRUE(results(search).isEmpty());
    EXPECT_TRUE(search.applyScheduler()->isActive());
    EXPECT_EQ(search.applyScheduler()->interval(), TSearchForm::kApplyDelayMs);
    // Waits up to 5000 ms for the delayed search; results then come sorted, Maxwell before Müller.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !search.applyScheduler()->isActive(); }, 5000));
    EXPECT_EQ(results(search), (QStringList{"Maxwell", "Müller"}));

    // A list that gains a column: the result list follows.
    athletes.list->setColumnCount(4);
    EXPECT_EQ(search.resultList()->columnCount(), 4);
}

TEST_F(SearchFormTest, ListsWithOtherColumnsAreReportedAndSearchedAllTheSame) {
    TExceptionForm errors;
    // Registered so the column mismatch can be reported into this form.
    WindowRegistry::instance().add(roles::ExceptionForm, &errors);
    QTreeWidget teams;
    teams.setHeaderLabels({QStringLiteral("Mannschaft"), QStringLiteral("Schule")});
    new QTreeWidgetItem(&teams, {QStringLiteral("Maxis Team"), QStringLiteral("Schule")});

    // The teams list has two columns and the athletes list three, so opening reports the mismatch
    // once, with the message and the action "Suchdialog anzeigen".
    search.openSearchDialog({athletes.list, &teams}, {0, 1});
    ASSERT_EQ(errors.listView()->topLevelItemCount(), 1);
    EXPECT_EQ(errors.listView()->topLevelItem(0)->text(0),
              QStringLiteral("Interner Fehler: Spalten der Listen stimmen nicht überein."));
    EXPECT_EQ(errors.listView()->topLevelItem(0)->text(1), QStringLiteral("Suchdialog anzeigen"));
    // Its columns are the first list's; each further list adds at most one entry once ten
    // were found, here both lists are searched in full.
    EXPECT_EQ(search.resultList()->columnCount(), 3);
    search.edit()->setText(QStringLiteral("max"));
    // Results from both lists are sorted together by the first column.
    EXPECT_EQ(results(search), (QStringList{"Maier", "Maxis Team", "Müller"}));

    // Choosing the team selects it in its own list, and the first list loses its selection.
    search.resultList()->setCurrentItem(search.resultList()->topLevelItem(1));
    EXPECT_EQ(search.listViewSelIndex(), 1);
    EXPECT_EQ(teams.selectedItems().size(), 1);
    EXPECT_TRUE(athletes.list->selectedItems().isEmpty());

    // The registry and the form's timer must not outlive errors, which is a local destroyed at the
    // end of the test.
    WindowRegistry::instance().clear();
    errors.ClearMessages();
    errors.showTimer()->stop();
}

TEST_F(SearchFormTest, OpensBelowRightOfTheListInsideTheScreen) {
    search.openSearchDialog({athletes.list}, {0});
    const QPoint corner = athletes.list->mapToGlobal(QPoint(0, 0));
    // Opened 300 to the right of and 100 below the list's top-left corner, in screen coordinates.
    EXPECT_EQ(search.pos(), corner + QPoint(300, 100));
    // As wide as the list plus the search window's own frame around its result list.
    EXPECT_EQ(search.resultList()->width(), athletes.list->width());
    search.close();

    // A list near the right edge: the window ends at the edge.
    const QRect screen = athletes.list->screen()->geometry();
    // The window is placed 450 pixels left of the screen's right edge; the short wait lets the
    // move take effect before the dialog measures the list's position.
    athletes.form.move(screen.right() - 450, 10);
    QTest::qWait(20);
    search.openSearchDialog({athletes.list}, {0});
    // The dialog's right edge is expected to sit exactly at the screen's right edge.
    EXPECT_EQ(search.x() + search.width(), screen.x() + screen.width());
}

}  // namespace
}  // namespace plj::client
