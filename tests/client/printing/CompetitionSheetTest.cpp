/*
 * Competition-list printing is driven through DisciplineListPrint and TPrintManager onto a
 * RecordingCanvas, and checked op by op. The tests cover splitting heats over pages, one barcode
 * per page, header and footer geometry, fitting and wrapping cells, step lists and blank lists.
 * longJump and heatOf build the inputs. textsOn, findText and barcodes filter the recorded text
 * ops by page, exact text or the look of a barcode caption. Coordinates follow the canvas
 * convention: y is negative and decreases down the page.
 */
#include <gtest/gtest.h>

#include "client/printing/DisciplineListPrint.h"
#include "client/printing/RecordingCanvas.h"
#include "client/printing/TDisciplineLineRenderer.h"
#include "client/printing/TDisciplineListFooter.h"
#include "client/printing/TDisciplineListHeader.h"
#include "client/printing/TStepLineRenderer.h"
#include "client/results/BarcodeTexts.h"

namespace plj::client {
namespace {

using Op = RecordingCanvas::Op;

TDisciplineInfo longJump() {
    TDisciplineInfo discipline;
    discipline.disciplineId = 7;
    discipline.barcode = 4711;
    discipline.name = QStringLiteral("Weitsprung");
    discipline.resultsPerRow = 3;
    discipline.resultValueType = ws::ResultValueType::Distance;
    return discipline;
}

// Participant i gets bib 100 + i and a numbered name, so rows can be counted by name prefix.
SheetHeat heatOf(int heatNo, int participants) {
    SheetHeat heat;
    heat.heatNo = heatNo;
    heat.squadNames = {QStringLiteral("Riege %1").arg(heatNo)};
    heat.placeName = QStringLiteral("Grube 1");
    heat.plannedStart = QTime(9, 15);
    for (int i = 1; i <= participants; ++i) {
        heat.entries.append(
            {i, {100 + i}, {QStringLiteral("Läufer %1, Anna").arg(i)}, "5a", 500 + i});
    }
    return heat;
}

const SheetEvent kEvent{QStringLiteral("Sportfest Musterschule"), QDate(2026, 6, 12),
                        QStringLiteral("Bundesjugendspiele")};

QList<Op> textsOn(const RecordingCanvas& canvas, int page) {
    QList<Op> texts;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.page == page)
            texts.append(op);
    }
    return texts;
}

// Returns a pointer into the given list, valid only while that list lives.
const Op* findText(const QList<Op>& texts, const QString& text) {
    for (const Op& op : texts) {
        if (op.text == text)
            return &op;
    }
    return nullptr;
}

// The barcode texts: what Code39Painter writes under the bars.
QStringList barcodes(const RecordingCanvas& canvas) {
    QStringList result;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.font.height == 30 && (op.text.startsWith('L') || op.text.startsWith('T')))
            result << op.text;
    }
    return result;
}

TEST(CompetitionList, AHeatOverTwoPagesCarriesABarcodePerPageAtItsFirstRow) {
    // 21 rows of 120 fit: 2870 x (230 + 150 + 21 * 120 + 30 + 230).
    RecordingCanvas canvas(2870, 230 + 150 + 21 * 120 + 30 + 230);
    // With a single heat the job title names its group ("Gruppe 2").
    TPrintManager manager(canvas, DisciplineListPrint::jobTitle(longJump(), {heatOf(2, 30)}));
    EXPECT_EQ(manager.title(), QStringLiteral("Weitsprung - Wettkampfliste Gruppe 2"));
    manager.setPrintTime(QDateTime(QDate(2026, 6, 12), QTime(10, 0)));
    TDisciplineInfo discipline = longJump();
    discipline.resultFormat = ResultFormat::Heights;
    DisciplineListPrint::print(manager, discipline, {heatOf(2, 30)}, 3, kEvent);
    ASSERT_EQ(canvas.pageCount(), 2);

    const QStringList codes = barcodes(canvas);
    ASSERT_EQ(codes.size(), 2);
    // Fields as compared: discipline barcode 4711, heat 2, list version 3 and first row index. The
    // second page's code starts at row 15.
    EXPECT_EQ(decodeListBarcode(codes[0]), (ListBarcode{4711, 2, 3, 0}));
    EXPECT_EQ(decodeListBarcode(codes[1]), (ListBarcode{4711, 2, 3, 15}));
    for (int page = 0; page < 2; ++page) {
        int rows = 0;
        for (const Op& op : textsOn(canvas, page))
            rows += op.text.startsWith(QStringLiteral("Läufer")) ? 1 : 0;
        EXPECT_EQ(rows, 15) << page;
    }

    // Page one: bars from (360, -30) 120 down; the event beside them; the title line below.
    const QList<Op> first = textsOn(canvas, 0);
    QList<Op> bars;
    for (const Op& op : canvas.ops(Op::Fill)) {
        // Only fills at most 8 wide are taken as bars, so wider filled boxes on the page are left
        // out.
        if (op.page == 0 && op.rect.width() <= 8)
            bars.append(op);
    }
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_EQ(bars[0].rect.left, 360);
    EXPECT_EQ(bars[0].rect.top, -30);
    EXPECT_EQ(bars[0].rect.bottom, -150);
    const Op* event = findText(first, kEvent.name);
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->font.bold);
    // The event name stands bold to the right of the bars, which start at 360.
    EXPECT_GT(event->x1, 360 + 100);
    ASSERT_TRUE(findText(first, QStringLiteral("Bundesjugendspiele 12.06.2026")));
    const Op* prefix = findText(first, QStringLiteral("Riege 2 - "));
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->x1, 40);
    // The title line's heat prefix starts at x 40, 120 below the bars' baseline level of -90.
    EXPECT_EQ(prefix->y1, -90 - 120);
    EXPECT_EQ(prefix->font.height, 45);
    ASSERT_TRUE(findText(first, QStringLiteral("Gruppe 2 ")));
    ASSERT_TRUE(findText(first, QStringLiteral("- Wettkampfliste")));
    ASSERT_TRUE(findText(first, QStringLiteral(" (Version: 3, Druck: 10:00, Seite 1/2)")));
    const Op* legend = findText(first, TDisciplineListHeader::legend(ResultFormat::Heights));
    ASSERT_TRUE(legend);
    // The legend for Heights is indented to 100 and sits 50 below the title line.
    EXPECT_EQ(legend->x1, 100);
    EXPECT_EQ(legend->y1, -90 - 120 - 50);

    // The time-and-place block only on the heat's first page, ending 100 before the edge.
    const QString start = QStringLiteral("Wettkampfstart:____________ (geplant: 09:15)");
    const QString end = QStringLiteral("Wettkampfende:____________ Anlage: Grube 1");
    const Op* startOp = findText(first, start);
    const Op* endOp = findText(first, end);
    ASSERT_TRUE(startOp && endOp);
    EXPECT_EQ(startOp->x1, endOp->x1);
    // The block is right-aligned on its longer line at 24 per character, so it ends 100 before the
    // 2870 edge.
    EXPECT_EQ(startOp->x1 + int(std::max(start.size(), end.size())) * 24, 2870 - 100);
    EXPECT_EQ(startOp->y1, -50);
    // The two lines are 60 apart.
    EXPECT_EQ(endOp->y1, -110);
    // Page index 1 continues the same heat, so the block is not repeated there.
    EXPECT_FALSE(findText(textsOn(canvas, 1), start));
}

TEST(CompetitionList, EveryHeatRestartsItsPageNumbersAndTimeBlock) {
    RecordingCanvas canvas(2870, 2000);
    TPrintManager manager(canvas, QStringLiteral("Weitsprung - Wettkampfliste"));
    manager.setPrintTime(QDateTime(QDate(2026, 6, 12), QTime(10, 0)));
    // Version 0 drops the "Version:" part from the page line, as the texts below show.
    DisciplineListPrint::print(manager, longJump(), {heatOf(1, 12), heatOf(2, 4)}, 0, kEvent);
    ASSERT_EQ(canvas.pageCount(), 3);
    // Heat 1 with 12 rows takes pages 1/2 and 2/2; heat 2 restarts at 1/1.
    EXPECT_TRUE(findText(textsOn(canvas, 0), " (Druck: 10:00, Seite 1/2)"));
    EXPECT_TRUE(findText(textsOn(canvas, 1), " (Druck: 10:00, Seite 2/2)"));
    EXPECT_TRUE(findText(textsOn(canvas, 2), " (Druck: 10:00, Seite 1/1)"));
    int blocks = 0;
    for (const Op& op : canvas.ops(Op::Text))
        blocks += op.text.startsWith(QStringLiteral("Wettkampfstart:")) ? 1 : 0;
    // One time-and-place block per heat.
    EXPECT_EQ(blocks, 2);
    const QStringList codes = barcodes(canvas);
    ASSERT_EQ(codes.size(), 3);
    // The third page is heat 2's first page: row 0, version 0.
    EXPECT_EQ(decodeListBarcode(codes[2]), (ListBarcode{4711, 2, 0, 0}));
}

// With List and Default the header is 190, and the Heights legend raises it to 230. Without
// barcode or time block only 70 remain; a tally barcode alone gives 190 again.
TEST(CompetitionList, HeaderHeightDependsOnLegendAndBarcode) {
    struct Case {
        TDisciplineListHeader::Barcode barcode;
        ResultFormat format;
        bool timeAndPlace;
        int height;
    };
    using B = TDisciplineListHeader::Barcode;
    const Case cases[] = {
        {B::List, ResultFormat::Default, true, 190},
        {B::List, ResultFormat::Heights, true, 230},
        {B::None, ResultFormat::TargetPoints, true, 230},
        {B::None, ResultFormat::Default, false, 70},
        {B::Tally, ResultFormat::Default, false, 190},
    };
    for (const Case& c : cases) {
        TDisciplineListHeader header(
            {c.barcode, c.format, TDisciplineListHeader::EventLine::BesideBarcode, c.timeAndPlace});
        EXPECT_EQ(header.getHeight(), c.height);
    }
    // Points has no legend at all, while TargetPointCollection's legend explains attempts.
    EXPECT_EQ(TDisciplineListHeader::legend(ResultFormat::Points), QString());
    EXPECT_TRUE(TDisciplineListHeader::legend(ResultFormat::TargetPointCollection)
                    .contains(QStringLiteral("Bis zu 2 Versuche")));
}

TEST(CompetitionList, FooterPlacesNoteSignaturesAndProgramLine) {
    using S = TDisciplineListFooter::Signatures;
    struct Case {
        S signatures;
        int height;
        int noteY;
        int footerY;
        int lineY;  // 0: no signature lines
    };
    const Case cases[] = {
        {S::None, 230, -1000, -1055, 0},
        {S::AboveNote, 330, -1100, -1155, -1045},
        {S::BesideFooter, 230, -1000, -1055, -1055},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas(2870, 2000);
        TDisciplineListFooter footer(c.signatures);
        EXPECT_EQ(footer.getHeight(), c.height);
        footer.renderToPage(0, -1000, nullptr, canvas, 2870);
        const QList<Op> texts = canvas.ops(Op::Text);
        const Op* note = findText(texts, TDisciplineListFooter::kNote);
        ASSERT_TRUE(note);
        EXPECT_EQ(note->y1, c.noteY);
        EXPECT_TRUE(note->font.bold);
        // The last text drawn is the footer line.
        EXPECT_EQ(texts.last().y1, c.footerY);
        const QList<Op> lines = canvas.ops(Op::Line);
        if (c.lineY == 0) {
            EXPECT_TRUE(lines.isEmpty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].x1, 2870 - 600);
        EXPECT_EQ(lines[0].x2, 2870 - 100);
        // The first line spans 2270 to 2770; the second starts 1200 before the edge.
        EXPECT_EQ(lines[1].x1, 2870 - 1200);
        EXPECT_EQ(lines[0].y1, c.lineY);
        EXPECT_EQ(lines[0].penWidth, 2);
        const Op* caption = findText(texts, QStringLiteral("Unterschrift Schriftführer"));
        ASSERT_TRUE(caption);
        // The caption stands 5 below its line.
        EXPECT_EQ(caption->y1, c.lineY - 5);
    }
}

TEST(CompetitionList, TooLongCellsAreCutAndTeamsWrittenSmaller) {
    RecordingCanvas canvas;
    canvas.setFont(PrintFont{QStringLiteral("Verdana"), 40});  // 24 per character
    // 184 - 19 = 165 leave room for 6 characters.
    EXPECT_EQ(TDisciplineLineRenderer::fitCell(canvas, "123456", 184), "123456");
    EXPECT_EQ(TDisciplineLineRenderer::fitCell(canvas, "1234567", 184), "123...");
    EXPECT_EQ(TDisciplineLineRenderer::fitCell(canvas, "1234567890", 184), "12...");
    EXPECT_EQ(TDisciplineLineRenderer::fitCell(canvas, "12345678", 184), "...");
    // Width 80 leaves 61, less than the 72 that "..." needs, so the cell is left empty.
    EXPECT_EQ(TDisciplineLineRenderer::fitCell(canvas, "1234567", 80), "");

    // A team of many members in a row of 120: small lines, the last one ending with ",...".
    TDisciplineInfo relay = longJump();
    relay.team = true;
    SheetHeat heat;
    heat.heatNo = 1;
    QStringList members;
    for (int i = 0; i < 20; ++i)
        members << QStringLiteral("Mitglied %1").arg(i);
    heat.entries.append({1, {11, 12, 13, 14}, members, "Staffel", 9});
    RecordingCanvas page(2870, 2000);
    TPrintManager manager(page, QStringLiteral("Staffel"));
    DisciplineListPrint::print(manager, relay, {heat}, 0, kEvent);
    QList<Op> small;
    for (const Op& op : page.ops(Op::Text)) {
        // The small team font is 40 × 7 / 11 = 25 in integer division. The "Erstellt" footer line
        // is excluded because it is of that height too.
        if (op.font.height == 40 * 7 / 11 && !op.text.startsWith(QStringLiteral("Erstellt")))
            small << op;
    }
    // Bibs and names each over several lines, 3 apart.
    ASSERT_GE(small.size(), 4);
    EXPECT_TRUE(small.last().text.endsWith(QStringLiteral(",...")));
    int nameLines = 0;
    for (const Op& op : small) {
        if (op.text.startsWith(QStringLiteral("Mitglied"))) {
            ++nameLines;
            // Each name line must fit the 480-wide names column at 15 per character plus 30.
            EXPECT_LE(int(op.text.size()) * 25 * 3 / 5 + 30, 480);
        }
    }
    EXPECT_GE(nameLines, 2);
    // Four bibs do not fit on one line of the narrow column: two lines, 3 apart.
    const Op* bibs1 = findText(small, QStringLiteral("11, 12"));
    const Op* bibs2 = findText(small, QStringLiteral("13, 14"));
    ASSERT_TRUE(bibs1 && bibs2);
    // Line pitch is the small font height plus 3: 28.
    EXPECT_EQ(bibs1->y1 - bibs2->y1, 25 + 3);
}

// A step list prints one column per given value (80, 90, 100) in place of attempt columns, then a
// summary column.
TEST(CompetitionList, StepListHasAColumnPerValueAndASummary) {
    RecordingCanvas canvas(2870, 2000);
    TPrintManager manager(canvas, QStringLiteral("Hochsprung"));
    TDisciplineInfo highJump = longJump();
    highJump.resultFormat = ResultFormat::TargetPoints;
    DisciplineListPrint::print(manager, highJump, {heatOf(1, 2)}, 0, kEvent, {80, 90, 100});
    const QList<Op> texts = canvas.ops(Op::Text);
    // Position hidden: bibs start at 0; names 184, team 664, values from 1144, 72 apart.
    const Op* points = findText(texts, QStringLiteral("Pkt"));
    ASSERT_TRUE(points);
    EXPECT_EQ(points->font.height, 25);
    const Op* value = findText(texts, QStringLiteral("100"));
    ASSERT_TRUE(value);
    // "100" is 3 × 15 = 45 wide and is centred in its 72 column: 1144 + 144 + 13 = 1301.
    EXPECT_EQ(value->x1, 1144 + 2 * 72 + (72 - 3 * 15) / 2);
    EXPECT_TRUE(findText(texts, QStringLiteral("ersprungener")));
    EXPECT_FALSE(findText(texts, QStringLiteral("1. Versuch")));
    // The line before the summary column is double width, in the header and in every row.
    int doubles = 0;
    for (const Op& op : canvas.ops(Op::Line)) {
        if (op.penWidth == 6) {
            ++doubles;
            // The double line sits after the three value columns, at 1144 + 216.
            EXPECT_EQ(op.x1, 1144 + 3 * 72);
        }
    }
    // One double line in the header and one in each of the two rows.
    EXPECT_EQ(doubles, 3);
    EXPECT_EQ(TStepLineRenderer::summaryCaption(ResultFormat::Heights).first(),
              QStringLiteral("Maximale"));
}

TEST(CompetitionList, BlankListHasNoBarcodeNoHeatAndNoPageNumbers) {
    RecordingCanvas canvas(2870, 2000);
    TPrintManager manager(canvas, QStringLiteral("Weitsprung"));
    // A blank list with 5 empty rows.
    DisciplineListPrint::printBlank(manager, longJump(), 5, kEvent);
    EXPECT_TRUE(barcodes(canvas).isEmpty());
    const QList<Op> texts = canvas.ops(Op::Text);
    EXPECT_TRUE(findText(texts, QStringLiteral("Blankoliste - ")));
    for (const Op& op : texts) {
        EXPECT_FALSE(op.text.contains(QStringLiteral("Seite"))) << op.text.toStdString();
        EXPECT_FALSE(op.text.startsWith(QStringLiteral("Gruppe")));
    }
    int blanks = 0;
    for (const Op& op : texts)
        blanks += op.text.startsWith(QStringLiteral("___")) ? 1 : 0;
    EXPECT_EQ(blanks, 5 * 3);  // the narrow first column holds not even "..."
    // The manager keeps page numbering on even though the blank list prints no page numbers.
    EXPECT_TRUE(manager.pageNumbering());
}

}  // namespace
}  // namespace plj::client
