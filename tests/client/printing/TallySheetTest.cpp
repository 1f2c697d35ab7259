/*
 * Drives tally sheet printing against a RecordingCanvas and reads the result back from the
 * recorded drawing operations. The helpers build one discipline and one heat. They then pick texts
 * by page, by the text that follows a label on the same baseline, by where a text ends under the
 * canvas's width rule, and by the barcode texts printed under the bars. Through these views the
 * tests check sheets printed per heat, blank sheets, a single sheet page rendered at an offset,
 * long team member lists, a malformed table row and the protocol page.
 */
#include <gtest/gtest.h>

#include "client/printing/RecordingCanvas.h"
#include "client/printing/TTallyProtocolPage.h"
#include "client/printing/TTallySheetPage.h"
#include "client/printing/TTallySheetPrintBody.h"
#include "client/printing/TallySheetPrint.h"
#include "client/results/BarcodeTexts.h"
#include "client/shell/Language.h"

namespace plj::client {
namespace {

using Op = RecordingCanvas::Op;

// Builds the discipline every test prints. Barcode 903 comes back as the first field of each
// decoded tally barcode. resultsPerRow carries the attempt count, so targetThrow(2) yields two
// sheets per participant.
TDisciplineInfo targetThrow(int attempts, bool team = false) {
    TDisciplineInfo discipline;
    discipline.disciplineId = 12;
    discipline.barcode = 903;
    discipline.name = QStringLiteral("Zielwurf");
    discipline.fullName = QStringLiteral("Zielwurf Klasse 5");
    discipline.resultsPerRow = attempts;
    discipline.team = team;
    discipline.resultFormat = ResultFormat::Points;
    return discipline;
}

// Participant i gets the name "Werfer i", the team "5c" and the number 700 + i, which reappears as
// the second field of its tally barcode (701 for the first).
SheetHeat heatOf(int participants) {
    SheetHeat heat;
    heat.heatNo = 2;
    for (int i = 1; i <= participants; ++i)
        heat.entries.append({i, {40 + i}, {QStringLiteral("Werfer %1").arg(i)}, "5c", 700 + i});
    return heat;
}

const SheetEvent kEvent{QStringLiteral("Spielfest"), QDate(2026, 5, 4), {}};

QStringList textsOnPage(const RecordingCanvas& canvas, int page) {
    QStringList texts;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.page == page)
            texts << op.text;
    }
    return texts;
}

// The value written after a label: the next text on the same line.
QString valueAfter(const RecordingCanvas& canvas, int page, const QString& label) {
    const QList<Op> texts = canvas.ops(Op::Text);
    for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i].page == page && texts[i].text == label && texts[i + 1].y1 == texts[i].y1)
            return texts[i + 1].text;
    }
    return QStringLiteral("<none>");
}

// Where a recorded text ends on the right (the canvas's width rule in the text's font).
int rightEnd(const Op& op) {
    // For example, a 4-character text at height 23 measures 4 * 23 * 3 / 5 = 55 after integer
    // division.
    return op.x1 + int(op.text.size()) * op.font.height * 3 / 5;
}

// The "T" barcodes under the bars, one per page.
QList<TallyBarcode> tallyBarcodes(const RecordingCanvas& canvas) {
    QList<TallyBarcode> codes;
    for (const Op& op : canvas.ops(Op::Text)) {
        // Height 30 and a leading 'T' pick out the readable text under each tally barcode; any
        // other height-30 text starting with 'T' would be taken for one too.
        if (op.font.height == 30 && op.text.startsWith(QLatin1Char('T')))
            codes << decodeTallyBarcode(op.text);
    }
    return codes;
}

TEST(TallySheets, EveryAttemptOfEveryParticipantGetsAPageInOrderWithItsBarcode) {
    RecordingCanvas canvas(2000, 2970);
    // jobTitle builds the title from the discipline's short name, while protocolJobTitle further
    // down uses fullName.
    TPrintManager manager(canvas, TallySheetPrint::jobTitle(targetThrow(2)));
    EXPECT_EQ(manager.title(), QStringLiteral("Zielwurf - Zonenstrichliste"));
    // Three participants times two attempts give six pages; the 6 passed here comes back as the
    // last field of every barcode.
    TallySheetPrint::print(manager, targetThrow(2), {heatOf(3)}, 6, kEvent);
    ASSERT_EQ(canvas.pageCount(), 6);

    const QList<TallyBarcode> codes = tallyBarcodes(canvas);
    ASSERT_EQ(codes.size(), 6);
    // Pages run participant by participant with attempts innermost, so page p belongs to
    // participant p / 2 + 1.
    const QList<std::pair<int, int>> order = {{701, 1}, {701, 2}, {702, 1},
                                              {702, 2}, {703, 1}, {703, 2}};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(codes[page], (TallyBarcode{903, order[page].first, order[page].second, 6}));
        EXPECT_EQ(valueAfter(canvas, page, QStringLiteral("Versuch")),
                  QString::number(order[page].second));
        EXPECT_EQ(valueAfter(canvas, page, QStringLiteral("Name")),
                  QStringLiteral("Werfer %1").arg(page / 2 + 1));
        // The team label comes from the language table rather than a literal; the page's texts are
        // attached to help diagnose a miss.
        EXPECT_EQ(valueAfter(canvas, page, getLanguageString(lcTeam)), QStringLiteral("5c"))
            << textsOnPage(canvas, page).join('|').toStdString();
        const QStringList texts = textsOnPage(canvas, page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Strichliste")));
        // Zone numbers on every sheet stop at 15: "15" is printed and "16" is not.
        EXPECT_TRUE(texts.contains(QStringLiteral("15")));
        EXPECT_FALSE(texts.contains(QStringLiteral("16")));
    }
}

TEST(TallySheets, WithoutAttemptsOnePagePerParticipantAndBlankSheetsCarryNoBarcode) {
    RecordingCanvas canvas(2000, 2970);
    TPrintManager manager(canvas, QStringLiteral("T"));
    // With zero attempts each participant gets one page with the attempt field left as a line. Its
    // barcode carries 0 for the attempt and for the last field.
    TallySheetPrint::print(manager, targetThrow(0), {heatOf(2)}, 0, kEvent);
    ASSERT_EQ(canvas.pageCount(), 2);
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(valueAfter(canvas, page, QStringLiteral("Versuch")), QStringLiteral("____"));
    const QList<TallyBarcode> codes = tallyBarcodes(canvas);
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[1], (TallyBarcode{903, 702, 0, 0}));

    RecordingCanvas blank(2000, 2970);
    TPrintManager blankManager(blank, QStringLiteral("T"));
    // printBlank takes the page count directly and prints no barcode text, so no sheet is tied to
    // a participant.
    TallySheetPrint::printBlank(blankManager, targetThrow(3), 3, kEvent);
    ASSERT_EQ(blank.pageCount(), 3);
    EXPECT_TRUE(tallyBarcodes(blank).isEmpty());
    // The name field of a blank sheet is a line of 23 underscores.
    const QString line(23, QLatin1Char('_'));
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(valueAfter(blank, page, QStringLiteral("Versuch")), QStringLiteral("____"));
        EXPECT_EQ(valueAfter(blank, page, QStringLiteral("Name")), line);
        EXPECT_TRUE(textsOnPage(blank, page).contains(QStringLiteral("Blankoliste - ")));
        EXPECT_FALSE(textsOnPage(blank, page).join('|').contains(QStringLiteral("Wettkampfstart")));
    }
}

TEST(TallySheets, TheZoneTableFollowsTheSheetGeometry) {
    // A one-row table taken from a heat. The 120 and 15 given to the page match the row step and
    // the zone count the expectations below rely on.
    auto table = std::make_shared<TPrintTable>(TPrintTable::fromHeat(
        heatOf(1), QStringLiteral("Bahn"), false, 1, ws::ResultValueType::Distance, true));
    TTallySheetPage page(120, 1, 15, 0, table, std::make_shared<TDisciplinePrintContext>());
    EXPECT_EQ(page.getHeight(), 2400);
    RecordingCanvas canvas(2000, 2970);
    // Rendered at x 100 and y -500; rows further down get smaller y values.
    page.renderToPage(100, -500, nullptr, canvas, 2000);
    // x moves 200 right; the table starts 240 below the top, zone d another d rows lower.
    const int x = 300;
    const int header = -500 - 240;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.text == QStringLiteral("7")) {
            EXPECT_TRUE(op.font.italic);
            EXPECT_EQ(rightEnd(op), x + 240) << "right-aligned";
            // Zone 7's number sits in the seventh 120 band under the caption row: with header -740
            // its y1 lies in (-1700, -1580].
            EXPECT_LE(op.y1, header - 7 * 120);
            EXPECT_GT(op.y1, header - 8 * 120);
        }
    }
    int bottomLines = 0;
    for (const Op& op : canvas.ops(Op::Line)) {
        // Full-width horizontal lines from x to x + 1150 mark the bottom of the caption row and of
        // each of the 15 zones, sixteen in all.
        if (op.y1 == op.y2 && op.x1 == x && op.x2 == x + 1150)
            ++bottomLines;
        // Every line, horizontal or not, ends at or above header - 16 * 120 = -2660.
        EXPECT_GE(op.y2, header - 16 * 120);
    }
    EXPECT_EQ(bottomLines, 16) << "below the caption row and every zone";
    // Rendering leaves the canvas in a bold height-40 font.
    EXPECT_EQ(canvas.font().height, 40);
    EXPECT_TRUE(canvas.font().bold);
}

TEST(TallySheets, ATeamsLongMemberListIsBrokenAtCommasAndCut) {
    SheetHeat heat;
    heat.heatNo = 1;
    QStringList members;
    // Sixty names cannot fit on one line at the page width, which forces the wrapped and cut
    // layout.
    for (int i = 0; i < 60; ++i)
        members << QStringLiteral("Mitglied%1").arg(i);
    heat.entries.append({1, {1, 2}, members, "Staffel A", 801});
    heat.entries.append({2, {3}, {QStringLiteral("Kurz, Kim")}, "Staffel B", 802});
    RecordingCanvas canvas(2000, 2970);
    TPrintManager manager(canvas, QStringLiteral("T"));
    TallySheetPrint::print(manager, targetThrow(1, true), {heat}, 0, kEvent);
    ASSERT_EQ(canvas.pageCount(), 2);
    EXPECT_TRUE(textsOnPage(canvas, 0).contains(QStringLiteral("Namen")));

    QList<Op> lines;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.page == 0 && op.text.startsWith(QStringLiteral("Mitglied")))
            lines << op;
    }
    ASSERT_GE(lines.size(), 2);
    // The lines stay within the page less the room right of the values; ",..." may pass it.
    const int limit = 2000 - (manager.originX() + 200) - 515;
    for (const Op& line : lines) {
        // Wrapped lines use 7/12 of the normal height 40, which is 23 after integer division.
        EXPECT_EQ(line.font.height, 40 * 7 / 12);
        const int width = rightEnd(line) - line.x1;
        // A line ending in ",..." is allowed its four extra characters: they measure 4 * 23 * 3 /
        // 5 = 55, covered by subtracting 4 * 14 = 56.
        EXPECT_LT(line.text.endsWith(QStringLiteral(",...")) ? width - 4 * 14 : width, limit);
    }
    EXPECT_TRUE(lines.last().text.endsWith(QStringLiteral(",...")));
    // The first and last wrapped lines are at most 120, one row height, apart.
    EXPECT_LE(lines.first().y1 - lines.last().y1, 120) << "within one row height";
    // The short list of the second team stays on one line in the normal size.
    EXPECT_EQ(valueAfter(canvas, 1, QStringLiteral("Namen")), QStringLiteral("Kurz, Kim"));
}

TEST(TallySheets, ARowWithTooFewCellsPrintsTheInternalErrorAndPrintingGoesOn) {
    TPrintTable table;
    table.attempts = 1;
    // The first row has three cells, one fewer than the four of the second row; each row makes its
    // own page.
    table.rows = {TPrintRow{{"1", "2", "3"}, 5}, TPrintRow{{"1", "", "5a", "Ida"}, 6}};
    RecordingCanvas canvas(2000, 2970);
    TPrintManager manager(canvas, QStringLiteral("T"));
    // The body set next is built straight from the hand-made table and rendered on its own.
    TallySheetPrint::print(manager, targetThrow(1), {}, 0, kEvent);  // sets up the page
    manager.setContent(std::make_shared<TTallySheetPrintBody>(
        table, 15, std::make_shared<TDisciplinePrintContext>(), 120));
    manager.render();
    ASSERT_EQ(canvas.pageCount(), 2);
    // The short row yields the error text in place of its sheet, and the next row still prints on
    // page 1.
    EXPECT_TRUE(textsOnPage(canvas, 0).contains(TTallySheetPage::kModelError));
    EXPECT_FALSE(textsOnPage(canvas, 0).contains(QStringLiteral("Strichliste")));
    EXPECT_EQ(valueAfter(canvas, 1, QStringLiteral("Name")), QStringLiteral("Ida"));
}

TEST(TallySheets, TheProtocolShowsTheCountsAndBothSums) {
    TallySheetPrint::Protocol protocol;
    protocol.discipline = targetThrow(2, true);
    protocol.squadText = QStringLiteral("Rot (3)");
    protocol.heatNo = 1;
    // Ten counts as strings, empty where nothing was tallied; only entries 2 and 9 hold a count.
    protocol.counts = {"", "", "2", "", "", "", "", "", "", "1"};
    protocol.computedTotal = 16;
    // The computed 16 differs from the stored 15, so each sum can be found by its own text.
    protocol.storedPoints = 15;
    protocol.teamName = QStringLiteral("Staffel A");
    protocol.attempt = 2;
    RecordingCanvas canvas(2000, 2970);
    TPrintManager manager(canvas, TallySheetPrint::protocolJobTitle(protocol.discipline));
    // The protocol title uses fullName, unlike jobTitle above.
    EXPECT_EQ(manager.title(), QStringLiteral("Zielwurf Klasse 5 - Strichlistenprotokoll"));
    TallySheetPrint::printProtocol(manager, protocol, kEvent);
    ASSERT_EQ(canvas.pageCount(), 1);
    const QStringList texts = textsOnPage(canvas, 0);
    EXPECT_EQ(valueAfter(canvas, 0, QStringLiteral("Versuch")), QStringLiteral("2"));
    EXPECT_FALSE(texts.contains(QStringLiteral("Namen"))) << "no participant name: no line";
    EXPECT_TRUE(texts.contains(QStringLiteral("Riege Rot (3) - ")));
    EXPECT_TRUE(texts.join('|').contains(QStringLiteral("Strichlistenprotokoll")));

    // Returns the first upright text op matching text, and also height when that is non-zero. A
    // miss yields a default Op, so the expectations fail rather than reading a wrong op.
    const auto textOp = [&](const QString& text, int height = 0) {
        for (const Op& op : canvas.ops(Op::Text)) {
            // Zone numbers are italic; counts and sums are not.
            if (op.text == text && !op.font.italic && (height == 0 || op.font.height == height))
                return op;
        }
        return Op{};
    };
    // Height 72 singles out the printed count "2" from other upright "2" texts, such as the
    // attempt value.
    const Op count = textOp(QStringLiteral("2"), 72);
    const Op computed = textOp(QStringLiteral("Berechnete Gesamtpunkte:"));
    const Op stored = textOp(QStringLiteral("Erfasste Punkte:"));
    const Op total = textOp(QStringLiteral("16"));
    const Op points = textOp(QStringLiteral("15"));
    EXPECT_FALSE(computed.font.bold);
    EXPECT_TRUE(stored.font.bold);
    // The stored points line sits one row, 120, below the computed total, and each sum shares its
    // label's baseline.
    EXPECT_EQ(stored.y1, computed.y1 - 120);
    EXPECT_EQ(total.y1, computed.y1);
    EXPECT_EQ(points.y1, stored.y1);
    // The counts end at x + 940, the sums at x + 1130 (x = left + 200).
    const int x = manager.originX() + 200;
    EXPECT_EQ(rightEnd(count), x + 940);
    EXPECT_EQ(rightEnd(total), x + 1130);
    EXPECT_EQ(rightEnd(computed), x + 930);
}

}  // namespace
}  // namespace plj::client
