/*
 * Tests for the print engine. TPrintManager, item-list tables, the caption header, the footer,
 * TPrintTable, the filter strings and ListViewPrint all draw onto a RecordingCanvas. The tests
 * then inspect the recorded operations by kind, page and coordinate. Y values run negative down
 * the page: a page of height 2100 spans y 0 to -2100. The local helpers build a numbered
 * two-column table and pick texts or counts out of the recorded pages. The recorded font widths
 * used in the arithmetic are 0.6 of the font height per character, for example 27 at height 45 and
 * 30 at height 50.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "client/printing/ListViewPrint.h"
#include "client/printing/RecordingCanvas.h"
#include "client/printing/TFilterPrintStrings.h"
#include "client/printing/TGenericCaptionStringHeader.h"
#include "client/printing/TItemListPrintTable.h"
#include "client/printing/TPLJFooter.h"
#include "client/printing/TPrintManager.h"
#include "client/printing/TPrintTable.h"
#include "client/printing/TSimpleLineRenderer.h"
#include "client/shell/Language.h"

namespace plj::client {
namespace {

using Op = RecordingCanvas::Op;

// Maps an int item to two cells: the number itself and a team text. The second header is a
// placeholder. The composition test expects it to be drawn as the word "Mannschaft".
class NumberMapper : public TObjectColMapper<int> {
public:
    NumberMapper() {
        addHeader(QStringLiteral("Nr"));
        addHeader(QStringLiteral("%lcTeam%"));
    }

protected:
    // Column 0 must stay plain numeric text, because rowsPerPage counts a row by parsing its
    // column-0 text as an int.
    QString cell(const int& item, int column) const override {
        return column == 0 ? QString::number(item) : QStringLiteral("Mannschaft %1").arg(item);
    }
};

// Rows hold the items 1..count, with a default row height of 100 so that page heights can be given
// in whole rows. A count of 0 yields a table with no body rows, which the empty-content test
// relies on.
std::shared_ptr<TItemListPrintTable<int>> numberTable(int count, int rowHeight = 100) {
    auto table = std::make_shared<TItemListPrintTable<int>>(
        rowHeight, std::make_shared<NumberMapper>(), std::make_shared<TSimpleLineRenderer>());
    for (int i = 1; i <= count; ++i)
        table->addItem(i);
    return table;
}

// Page indices are 0-based, as recorded by the canvas.
QList<Op> textsOnPage(const RecordingCanvas& canvas, int page) {
    QList<Op> result;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.page == page)
            result.append(op);
    }
    return result;
}

// Rows of each page: the body texts in column 0 that are numbers.
QList<int> rowsPerPage(const RecordingCanvas& canvas) {
    // The list is sized to pageCount up front so that a page without numeric texts still reports
    // 0. Only texts at x 0 count, because the table starts at the left edge and its first column
    // is the numbers. The "Nr" header fails toInt and is skipped.
    QList<int> counts(canvas.pageCount(), 0);
    for (const Op& op : canvas.ops(Op::Text)) {
        bool number = false;
        op.text.toInt(&number);
        if (number && op.x1 == 0)
            ++counts[op.page];
    }
    return counts;
}

// The page height is fitting * 100, so a page holds fitting lines of 100 and one of them is the
// column header. Example: 25 rows with 21 fitting give 20 body rows per page, hence 2 pages. The
// rows are split 13/12 rather than 20/5.
TEST(PrintSplitting, SpreadsRowsEvenlyOverThePagesNeeded) {
    struct Case {
        int rows;
        int fitting;  // rows of the page including the column header line
        QList<int> pages;
    };
    // 41 rows need 3 pages of at most 20 and are split 14/14/13. In {3, 2} a page holds the header
    // plus one row. In {3, 1} and {2, 0} nothing fits, yet each page still takes one row, so
    // paging always ends.
    const Case cases[] = {
        {25, 21, {13, 12}}, {40, 21, {20, 20}}, {41, 21, {14, 14, 13}}, {30, 21, {15, 15}},
        {1, 21, {1}},       {20, 21, {20}},     {3, 2, {1, 1, 1}},  // only one body row fits
        {3, 1, {1, 1, 1}},  // not even the header line and a row: one row per page
        {2, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows, %2 fit").arg(c.rows).arg(c.fitting).toStdString());
        RecordingCanvas canvas(2970, c.fitting * 100);
        TPrintManager manager(canvas, QStringLiteral("Test"));
        manager.setContent(numberTable(c.rows));
        // The page count is checked before render, so getNoOfPages works it out from the content
        // alone.
        EXPECT_EQ(manager.getNoOfPages(), c.pages.size());
        manager.render();
        EXPECT_EQ(rowsPerPage(canvas), c.pages);
    }
    // A zero row height still yields one row per page rather than zero.
    EXPECT_EQ(TGenericListTableContent::rowsForNextPage(5, 1000, 0), 1);  // no row height
}

// With empty or null content, neither the header nor the footer is drawn; the canvas stays
// untouched.
TEST(PrintManager, EmptyContentPrintsNothing) {
    RecordingCanvas canvas;
    TPrintManager manager(canvas, QStringLiteral("Leer"));
    manager.setPageHeader(std::make_shared<TGenericCaptionStringHeader>(QStringLiteral("T"), ""));
    manager.setPageFooter(std::make_shared<TPLJFooter>());
    manager.setContent(numberTable(0));
    manager.render();
    EXPECT_TRUE(canvas.ops().isEmpty());
    manager.setContent(nullptr);  // a missing content stands in as an empty one
    manager.render();
    EXPECT_TRUE(canvas.ops().isEmpty());
}

TEST(PrintManager, ComposesHeaderContentAndFooterAtTheirPositions) {
    RecordingCanvas canvas(2970, 2100);
    TPrintManager manager(canvas, QStringLiteral("Weitsprung"));
    manager.setPrintTime(QDateTime(QDate(2026, 6, 12), QTime(14, 5)));
    auto header = std::make_shared<TGenericCaptionStringHeader>(
        QStringLiteral("Weitsprung"), QStringLiteral("Ergebnisprotokoll"), 45, 20);
    manager.setPageHeader(header);
    manager.setHeaderSpacing(150);
    manager.setFooterSpacing(30);
    manager.setPageFooter(std::make_shared<TPLJFooter>());
    // Header 45 + 20 + 5 = 70; 2100 - 70 - 150 - 175 - 30 = 1675, room for 16 rows of 100.
    EXPECT_EQ(header->getHeight(), 70);
    // Page height 2100 minus header 70, header spacing 150, footer 175 and footer spacing 30
    // leaves 1675. That gives 16 lines of 100, of which one is the column header, so 15 body rows
    // fit. The 25 rows therefore split 13/12 over 2 pages.
    EXPECT_EQ(manager.getAvailableContentHeight(), 1675);
    manager.setContent(numberTable(25));
    manager.render();
    ASSERT_EQ(canvas.pageCount(), 2);

    const QList<Op> page0 = textsOnPage(canvas, 0);
    // Looks up an exact text on page 0. A missing text records a failure and returns a default Op,
    // so the following checks fail instead of crashing.
    const auto find = [&](const QString& text) {
        for (const Op& op : page0) {
            if (op.text == text)
                return op;
        }
        ADD_FAILURE() << "missing " << text.toStdString();
        return Op{};
    };
    // The caption: title at (40, -90), the bold subtitle and the stamp right after it.
    const Op title = find(QStringLiteral("Weitsprung"));
    EXPECT_EQ(title.x1, 40);
    EXPECT_EQ(title.y1, -90);
    EXPECT_EQ(title.font.height, 45);
    const Op subtitle = find(QStringLiteral(" - Ergebnisprotokoll"));
    EXPECT_TRUE(subtitle.font.bold);
    // The subtitle starts right after the 10 characters of "Weitsprung", at 27 per character in
    // the 45-high title font.
    EXPECT_EQ(subtitle.x1, 40 + 10 * 27);
    const Op stamp = find(QStringLiteral(" (Druck: 14:05, Seite 1/2)"));
    EXPECT_EQ(stamp.font.height, 40);
    // The table starts below header and spacing: column header line at -220, text a tenth of
    // the row lower; the first body row 100 further down.
    const Op columnHeader = find(QStringLiteral("Nr"));
    // The header's 70 plus the spacing of 150 places the column header line at -220. Its text sits
    // 10 lower, a tenth of the row height.
    EXPECT_EQ(columnHeader.y1, -220 - 10);
    EXPECT_TRUE(columnHeader.font.bold);
    EXPECT_EQ(columnHeader.font.height, 75);
    // The first column is as wide as its widest text, bold "Nr": 2 characters at 45 each (bold, 75
    // high) plus 70 of padding. The second column starts there.
    EXPECT_EQ(find(QStringLiteral("Mannschaft")).x1, columnHeader.x1 + 2 * 45 + 70);
    EXPECT_EQ(find(QStringLiteral("1")).y1, -320 - 10);
    // "13" is the last body row of page 0: 13 rows of 100 below the header line, so -1530.
    EXPECT_EQ(find(QStringLiteral("13")).y1, -220 - 13 * 100 - 10);
    // The footer: its top at footer height - page height.
    const Op footer = find(TPLJFooter::footerText(QDate(2026, 6, 12)));
    EXPECT_EQ(footer.x1, 50);
    // A footer 175 high on a 2100 page has its top at -1925.
    EXPECT_EQ(footer.y1, 175 - 2100);
    EXPECT_EQ(footer.font.height, 25);
    // The second page numbers itself.
    bool second = false;
    for (const Op& op : textsOnPage(canvas, 1))
        second = second || op.text == QStringLiteral(" (Druck: 14:05, Seite 2/2)");
    EXPECT_TRUE(second);
}

// With no page header, the column header line occupies 0 to -100, so the first body row runs from
// -100 to -200.
TEST(PrintManager, ShadesEveryOtherRowFromTheFirstBodyRow) {
    RecordingCanvas canvas(2970, 2100);
    TPrintManager manager(canvas, QStringLiteral("T"));
    manager.setContent(numberTable(4));
    manager.render();
    const QList<Op> fills = canvas.ops(Op::Fill);
    ASSERT_EQ(fills.size(), 2);
    // Rows 1 and 3; the header row is never shaded. Columns: "Nr" bold 2 chars vs "4";
    // "Mannschaft 4" is the widest of the second.
    const int total = (2 * 45 + 70) + (12 * 45 + 70);
    EXPECT_EQ(fills[0].rect, (PrintRect{0, -100, total, -200}));
    EXPECT_EQ(fills[1].rect, (PrintRect{0, -300, total, -400}));
    EXPECT_EQ(fills[0].color, 0xBDBDBDu);
}

// Two contents are rendered in turn. 30 rows take 2 pages and 3 rows take 1, giving 3 pages. Only
// 2 NewPage ops are recorded because the first page needs none. The page stamp counts pages per
// content, not per job.
TEST(PrintManager, EachContentOfAJobStartsANewPageWithItsOwnNumbering) {
    RecordingCanvas canvas(2970, 2100);
    TPrintManager manager(canvas, QStringLiteral("Läufe"));
    manager.setPrintTime(QDateTime(QDate(2026, 6, 12), QTime(9, 30)));
    manager.setPageHeader(std::make_shared<TGenericCaptionStringHeader>(QStringLiteral("L"), ""));
    manager.setContent(numberTable(30));
    manager.render();
    manager.setContent(numberTable(3));
    manager.render();
    ASSERT_EQ(canvas.pageCount(), 3);
    EXPECT_EQ(canvas.ops(Op::NewPage).size(), 2);
    QStringList stamps;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.text.startsWith(QStringLiteral(" (Druck")))
            stamps << op.text;
    }
    EXPECT_EQ(stamps, (QStringList{" (Druck: 09:30, Seite 1/2)", " (Druck: 09:30, Seite 2/2)",
                                   " (Druck: 09:30, Seite 1/1)"}));
    // After numbering is switched off, the last text drawn, the stamp of the third render, no
    // longer carries a page part.
    manager.setPageNumbering(false);
    manager.render();
    EXPECT_EQ(canvas.ops(Op::Text).last().text.contains(QStringLiteral("Seite")), false);
}

// fromGrid takes the first row as the header and drops the first column from the header and from
// every row.
TEST(PrintTable, BuildsFromGridHeatAndBlank) {
    const TPrintTable grid =
        TPrintTable::fromGrid({{"x", "Startnr.", "Name"}, {"1", "12", "Berg"}, {"2", "13", "Ott"}});
    EXPECT_EQ(grid.header.cells, (QStringList{"Startnr.", "Name"}));
    ASSERT_EQ(grid.rows.size(), 2);
    EXPECT_EQ(grid.rows[1].cells, (QStringList{"13", "Ott"}));

    SheetHeat heat;
    heat.heatNo = 2;
    heat.entries = {{1, {7}, {"Berg, Anna"}, "5a", 301},
                    {3, {8, 9}, {"Ott, Ben", "Kurz, Lea"}, "Staffel", 302}};
    const QString team = getLanguageString(lcTeam);
    // The header gets one result column per attempt, two here, named "Versuch" for a distance. The
    // row itself carries only its 4 fixed cells, and its tag comes from the entry's last field.
    const TPrintTable single =
        TPrintTable::fromHeat(heat, "#", false, 2, ws::ResultValueType::Distance);
    EXPECT_EQ(single.header.cells,
              (QStringList{"#", "Startnr.", "Name", team, "1. Versuch", "2. Versuch"}));
    EXPECT_EQ(single.rows[0].cells, (QStringList{"1", "7", "Berg, Anna", "5a"}));
    EXPECT_EQ(single.rows[0].tag, 301);
    const TPrintTable teams =
        TPrintTable::fromHeat(heat, "Bahn", true, 1, ws::ResultValueType::Time);
    EXPECT_EQ(teams.header.cells, (QStringList{"Bahn", "Startnr.", team, "Name", "1. Lauf"}));
    EXPECT_EQ(teams.rows[1].cells, (QStringList{"3", "8,9", "Staffel", "Ott, Ben, Kurz, Lea"}));

    const TPrintTable blank =
        TPrintTable::CreateBlancoList(3, false, 1, ws::ResultValueType::Distance);
    EXPECT_EQ(blank.header.cells, (QStringList{"Bahn", "Startnr.", team, "Name", "1. Versuch"}));
    ASSERT_EQ(blank.rows.size(), 3);
    EXPECT_EQ(blank.rows[2].cells, QStringList(4, QString(23, '_')));
}

// Filters join in a fixed order: the age class comes first, and the discipline is phrased as not
// yet assigned. Reset clears every filter, giving an empty string again.
TEST(FilterPrintStrings, JoinsTheSetFiltersInWords) {
    TFilterPrintStrings filter;
    EXPECT_EQ(filter.getPrintString(), QString());
    filter.teamName = QStringLiteral("5a %lcAth%");
    filter.disciplineName = QStringLiteral("Weitsprung");
    // The name stays as typed; only the fixed words are localised.
    EXPECT_EQ(filter.getPrintString(),
              getLanguageString(lcTeam) + " 5a %lcAth%, Noch nicht eingeteilt in Weitsprung");
    filter.ageClassName = QStringLiteral("M12");
    EXPECT_TRUE(filter.getPrintString().startsWith(getLanguageString(lcAgeClass) + " M12, "));
    filter.Reset();
    EXPECT_EQ(filter.getPrintString(), QString());
}

TEST(ListViewPrint, CutsTooWideTextsFromTheOriginalAndStopsWhenNothingFits) {
    RecordingCanvas canvas;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 50});  // 30 per character
    struct Case {
        QString text;
        int width;
        QString expected;
    };
    // fitText keeps 3 units free. At 30 per character, 6 characters (180) fit into 183. At 182
    // only 179 is available, which holds 5 characters: 2 of the text plus "...". At 93 only the
    // dots fit. At 92 not even they fit, so the result is empty.
    const Case cases[] = {
        {"Abcdef", 183, "Abcdef"},  // 180 fits into 183 - 3
        {"Abcdef", 182, "Ab..."},   // 5 characters fit: two of the text and the dots
        {"Abcdef", 93, "..."},     {"Abcdef", 92, ""}, {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListViewPrint::fitText(canvas, c.text, c.width), c.expected) << c.width;
}

// The model has 60 full rows plus one row with only a first cell. The 80 wide characters of the
// remark column are far too long for their column, which forces cutting.
TEST(ListViewPrint, PrintsTheModelScaledWithRepeatedHeaderAndFooters) {
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Name", "Vorname", "Bemerkung"});
    for (int i = 0; i < 60; ++i) {
        model.appendRow({new QStandardItem(QStringLiteral("Teilnehmer %1").arg(i)),
                         new QStandardItem(QStringLiteral("Vorname")),
                         new QStandardItem(QString(80, 'W'))});
    }
    model.appendRow({new QStandardItem(QStringLiteral("Nur eine Zeile"))});
    RecordingCanvas canvas(2970, 2100);
    const QDateTime time(QDate(2026, 6, 12), QTime(8, 0));
    ListViewPrint::print(canvas, model, {100, 100, 200}, "Übersicht", "Filter", time);

    // Scale: (2970 - 300) / 400; columns start at 150, 817 and 1484.
    const QList<Op> texts = canvas.ops(Op::Text);
    EXPECT_EQ(texts[0].text, QStringLiteral("Übersicht (08:00)"));
    EXPECT_EQ(texts[0].y1, -200);
    EXPECT_EQ(texts[1].text, QStringLiteral("   Filter"));
    int headers = 0, footers = 0;
    for (const Op& op : texts) {
        if (op.text == QStringLiteral("Bemerkung")) {
            ++headers;
            EXPECT_EQ(op.x1, 1484);
        }
        if (op.text == TPLJFooter::footerText(time.date())) {
            ++footers;
            EXPECT_EQ(op.y1, 200 - 2100);
        }
        // A cell of the last column never reaches past it (1335 wide, 3 kept free).
        if (op.x1 == 1484 && op.font.height == 45) {
            // At 27 per character, a kept cell in the last column is at most 49 characters long.
            EXPECT_LE(int(op.text.size()) * 27, 1335 - 3) << op.text.toStdString();
        }
        // Every row stays above the bottom reserve of its page.
        EXPECT_GT(op.y1, -2100);
    }
    EXPECT_GE(canvas.pageCount(), 2);
    // The column header and the footer are repeated on every page.
    EXPECT_EQ(headers, canvas.pageCount());
    EXPECT_EQ(footers, canvas.pageCount());
    // Even rows shaded from x 50 to the table's end.
    const QList<Op> fills = canvas.ops(Op::Fill);
    ASSERT_FALSE(fills.isEmpty());
    EXPECT_EQ(fills[0].rect.left, 50);
    EXPECT_EQ(fills[0].rect.right, 150 + 667 + 667 + 1335);
    // A row without sub-items uses the whole width for its caption.
    bool whole = false;
    for (const Op& op : texts)
        whole = whole || op.text == QStringLiteral("Nur eine Zeile");
    EXPECT_TRUE(whole);
}

// A model with no columns, printed once with no widths and once with two zero widths, yields 2
// texts per print: the title and the footer. The empty filter adds no line.
TEST(ListViewPrint, AListWithoutColumnsPrintsTitleAndFooterOnly) {
    QStandardItemModel model(3, 0);
    RecordingCanvas canvas;
    ListViewPrint::print(canvas, model, {}, "Leer", "", QDateTime::currentDateTime());
    ListViewPrint::print(canvas, model, {0, 0}, "Leer", "", QDateTime::currentDateTime());
    EXPECT_EQ(canvas.ops(Op::Text).size(), 4);
}

}  // namespace
}  // namespace plj::client
