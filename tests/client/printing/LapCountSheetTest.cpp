/*
 * Lap count sheets from LapCountSheetPrint are checked on a portrait RecordingCanvas 2000 × 2870.
 * run builds a timed discipline whose resultsPerRow is the number of runs. The tests check how
 * many participants share a sheet, the lap rows, each participant's half of the page, the barcode
 * per sheet, wrapped team names and blank forms. textsOnPage collects both plain and clipped texts
 * of one page.
 */
#include <gtest/gtest.h>

#include "client/printing/LapCountSheetPrint.h"
#include "client/printing/RecordingCanvas.h"
#include "client/results/BarcodeTexts.h"

namespace plj::client {
namespace {

using Op = RecordingCanvas::Op;

TDisciplineInfo run(int attempts, bool team = false) {
    TDisciplineInfo discipline;
    discipline.disciplineId = 3;
    discipline.barcode = 815;
    discipline.name = QStringLiteral("Ausdauerlauf");
    discipline.resultValueType = ws::ResultValueType::Time;
    discipline.resultsPerRow = attempts;
    discipline.team = team;
    return discipline;
}

SheetHeat heatOf(int participants) {
    SheetHeat heat;
    heat.heatNo = 1;
    for (int i = 1; i <= participants; ++i)
        heat.entries.append({i, {20 + i}, {QStringLiteral("Läuferin %1").arg(i)}, "6b", 0});
    return heat;
}

QStringList textsOnPage(const RecordingCanvas& canvas, int page) {
    QStringList texts;
    for (const Op& op : canvas.ops()) {
        // Clipped texts are included, since table cells may be drawn clipped to their box.
        if (op.page == page && (op.kind == Op::Text || op.kind == Op::ClippedText))
            texts << op.text;
    }
    return texts;
}

TEST(LapCountSheets, TwoParticipantsPerSheetSideBySideWithLapsAndBarcodes) {
    RecordingCanvas canvas(2000, 2870);
    TPrintManager manager(canvas, LapCountSheetPrint::jobTitle(run(2)));
    EXPECT_EQ(manager.title(), QStringLiteral("Ausdauerlauf - Rundenzählblatt"));
    // In {2, 8, 0} the 8 is points per lap, as the lap-19 value 152 shows, and no blank form is
    // added here.
    LapCountSheetPrint::print(manager, run(2), {heatOf(3)}, 4, {}, {2, 8, 0});
    ASSERT_EQ(canvas.pageCount(), 2);

    // Content 2870 - 190 - 150 - 330 - 30 = 2170: (2170 - 7 * 80) / 80 - 1 = 19 laps.
    const QStringList first = textsOnPage(canvas, 0);
    // 19 × 8 = 152 is printed; a 20th lap, 160, must not be.
    EXPECT_TRUE(first.contains(QStringLiteral("152")));  // lap 19 at 8 points
    EXPECT_FALSE(first.contains(QStringLiteral("160")));
    EXPECT_TRUE(first.contains(QStringLiteral("Zeit 2. Lauf")));
    // One total per participant: two on the first sheet.
    EXPECT_EQ(first.count(QStringLiteral("Gesamtpunkte:")), 2);
    // Each participant's table stays within its half: boxes and clipped texts.
    for (const Op& op : canvas.ops()) {
        if (op.page != 0 || (op.kind != Op::Rect && op.kind != Op::ClippedText))
            continue;
        const bool left = op.rect.left < 1000;
        // The page is split at 1000: every box and clipped text must end inside its own half.
        EXPECT_LE(op.rect.right, left ? 1000 : 2000) << op.text.toStdString();
    }
    // The second participant starts half a page to the right.
    int secondName = -1;
    // The second participant's name stands at 1000 + 20 + 360 + 30 = 1410.
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.text == QStringLiteral("Läuferin 2"))
            secondName = op.x1;
    }
    // Values stand 250 right of the labels, or 30 after the widest label ("Mannschaft",
    // 10 characters of 36).
    EXPECT_EQ(secondName, 1000 + 20 + 10 * 36 + 30);

    QStringList codes;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.font.height == 30 && op.text.startsWith('L'))
            codes << op.text;
    }
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(decodeListBarcode(codes[0]).firstRowIndex, 0);
    // The second sheet's code starts at row index 2 and carries list version 4.
    EXPECT_EQ(decodeListBarcode(codes[1]).firstRowIndex, 2);  // the third participant
    EXPECT_EQ(decodeListBarcode(codes[1]).listVersion, 4);
}

TEST(LapCountSheets, MoreThanTwoRunsLeaveRoomForOneParticipantOnly) {
    // With three runs only one participant fits, so two participants need two sheets.
    EXPECT_FALSE(LapCountSheetPrint::fitsOnSheet(run(3), 2));
    EXPECT_TRUE(LapCountSheetPrint::fitsOnSheet(run(3), 1));
    RecordingCanvas canvas(2000, 2870);
    TPrintManager manager(canvas, QStringLiteral("T"));
    LapCountSheetPrint::print(manager, run(3), {heatOf(2)}, 0, {}, {2, 8, 0});
    EXPECT_EQ(canvas.pageCount(), 2);
}

TEST(LapCountSheets, TeamNamesWrapSmallerAndBlankFormsCarryNoBarcode) {
    SheetHeat heat;
    heat.heatNo = 1;
    QStringList members;
    for (int i = 0; i < 30; ++i)
        members << QStringLiteral("Mitglied%1").arg(i);
    heat.entries.append({1, {1, 2}, members, "Staffel", 0});
    RecordingCanvas canvas(2000, 2870);
    TPrintManager manager(canvas, QStringLiteral("T"));
    // One team sheet plus two blank forms make the three pages.
    LapCountSheetPrint::print(manager, run(1, true), {heat}, 0, {}, {1, 8, 2});
    ASSERT_EQ(canvas.pageCount(), 3);
    bool cut = false;
    for (const Op& op : canvas.ops(Op::Text)) {
        if (op.text.startsWith(QStringLiteral("Mitglied"))) {
            // Team names use 60 × 7 / 12 = 35.
            EXPECT_EQ(op.font.height, 60 * 7 / 12);
            cut = cut || op.text.endsWith(QStringLiteral(",..."));
        }
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(textsOnPage(canvas, 0).contains(QStringLiteral("Namen")));
    for (int page = 1; page < 3; ++page) {
        const QStringList texts = textsOnPage(canvas, page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Blankoliste - "))) << page;
        for (const QString& text : texts) {
            // Blank forms carry neither a barcode text for this discipline nor a page number.
            EXPECT_FALSE(text.startsWith(QStringLiteral("L8"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("Seite"))) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace plj::client
