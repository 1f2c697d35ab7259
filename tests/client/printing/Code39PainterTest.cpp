/*
 * Tests check the Code 39 encoder against a table of published module strings, and Code39Painter's
 * drawing as recorded by a RecordingCanvas. published and publishedSymbol build the expected
 * module string, while modulesOf flattens encoder elements and modulesDrawn reads filled
 * rectangles back into the same '1'/'0' notation. Encoder and painter are therefore judged against
 * one reference. The painter tests also pin down the reserved width, the centred text under the
 * bars and the restoring of the caller's font.
 */
#include "client/printing/Code39Painter.h"

#include <gtest/gtest.h>

#include "client/printing/RecordingCanvas.h"
#include "client/results/Code39.h"
#include "client/results/EBarcodeError.h"

namespace plj::client {
namespace {

// Modules of Code 39 characters as the symbology publishes them: "1" a bar module, "0" a
// space module, a wide element two modules.
QString published(QChar c) {
    struct Entry {
        char c;
        const char* modules;
    };
    static const Entry table[] = {
        {'0', "101001101101"}, {'1', "110100101011"}, {'2', "101100101011"}, {'3', "110110010101"},
        {'4', "101001101011"}, {'5', "110100110101"}, {'6', "101100110101"}, {'7', "101001011011"},
        {'8', "110100101101"}, {'9', "101100101101"}, {'A', "110101001011"}, {'B', "101101001011"},
        {'C', "110110100101"}, {'L', "101101010011"}, {'T', "101011011001"}, {'V', "100110101011"},
        {'X', "100101101011"}, {'-', "100101011011"}, {'*', "100101101101"},
    };
    // Linear search over a small table. An unknown character records a non-fatal failure and
    // returns an empty string, so the comparison that uses it fails instead of the test crashing.
    for (const Entry& e : table) {
        if (c == QLatin1Char(e.c))
            return QString::fromLatin1(e.modules);
    }
    ADD_FAILURE() << "no published modules for " << c.toLatin1();
    return {};
}

// The whole symbol: start, characters and stop, each followed by a narrow space but the last.
QString publishedSymbol(const QString& text) {
    // With empty text the result is start, one '0' and stop, which is the expected symbol for the
    // "" case in EncodesAsPublished.
    QString modules = published('*');
    for (const QChar c : text)
        modules += QLatin1Char('0') + published(c);
    return modules + QLatin1Char('0') + published('*');
}

QString modulesOf(const std::vector<Code39::Element>& elements) {
    QString modules;
    for (const Code39::Element& e : elements) {
        // A wide element writes its digit twice and a narrow one once. Six narrow plus three wide
        // elements therefore give the twelve modules of each table entry.
        modules += QString(e.wide ? 2 : 1, e.bar ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return modules;
}

TEST(Code39, EncodesAsPublished) {
    // The empty string is included so that a symbol of only start and stop characters is checked
    // too.
    for (const char* text : {"", "0123456789", "ABC", "AV8X", "L2X1X213", "T-1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(modulesOf(Code39::encode(text)), publishedSymbol(text));
    }
}

TEST(Code39, EveryCharacterHasThreeWideElements) {
    // Digits, letters, the symbols, the space and '*' are each checked for exactly three wide
    // elements out of nine.
    const QString set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");
    for (const QChar c : set) {
        const auto pattern = Code39::widePattern(c);
        ASSERT_TRUE(pattern) << c.toLatin1();
        EXPECT_EQ(std::count(pattern->begin(), pattern->end(), true), 3) << c.toLatin1();
    }
    // Lowercase has no pattern. Text containing '*' is rejected like any other unencodable
    // character, because '*' only appears as start and stop.
    EXPECT_FALSE(Code39::widePattern('a'));
    EXPECT_THROW(Code39::encode("A!B"), EBarcodeError);
    EXPECT_THROW(Code39::encode("A*B"), EBarcodeError);
}

// Bars are drawn as filled rectangles: read the module string back from them.
QString modulesDrawn(const QList<RecordingCanvas::Op>& fills, int left, int width) {
    // Starts all spaces, width / kNarrow modules long. Each kNarrow step inside a fill marks one
    // module, so an 8-wide bar marks two. The fills must lie between left and left + width.
    QString modules(width / Code39Painter::kNarrow, QLatin1Char('0'));
    for (const RecordingCanvas::Op& fill : fills) {
        for (int x = fill.rect.left; x < fill.rect.right; x += Code39Painter::kNarrow) {
            modules[(x - left) / Code39Painter::kNarrow] = QLatin1Char('1');
        }
    }
    return modules;
}

TEST(Code39Painter, DrawsBarsAndTextInTenthsOfMillimetres) {
    RecordingCanvas canvas;
    const PrintFont bodyFont{QStringLiteral("Verdana"), 42, true, false, false};
    canvas.setFont(bodyFont);
    const int left = 100;
    // y decreases downward here: each bar runs from top to top - barHeight.
    const int top = -200;
    const int barHeight = 150;

    const int reserved = Code39Painter::paint(canvas, left, top, barHeight, "AV8X");

    // Six characters of 6 narrow and 3 wide elements, five narrow gaps, plus one.
    const int width = 6 * (6 * 4 + 3 * 8) + 5 * 4;
    // 6 × (24 + 24) + 20 = 308 drawn; the reserved width is one more.
    EXPECT_EQ(reserved, width + 1);
    EXPECT_EQ(Code39Painter::reservedWidth("AV8X"), reserved);

    const QList<RecordingCanvas::Op> fills = canvas.ops(RecordingCanvas::Op::Fill);
    // Each character has five bars and four spaces, so six characters (start, four letters, stop)
    // give 30 fills.
    ASSERT_EQ(fills.size(), 6 * 5);
    for (const RecordingCanvas::Op& fill : fills) {
        EXPECT_EQ(fill.rect.top, top);
        EXPECT_EQ(fill.rect.bottom, top - barHeight);
        EXPECT_EQ(fill.color, 0x000000u);
        EXPECT_TRUE(fill.rect.width() == 4 || fill.rect.width() == 8);
    }
    EXPECT_EQ(fills.front().rect.left, left);
    EXPECT_EQ(fills.back().rect.right, left + width);
    // Reading the fills back must reproduce the whole published symbol, gaps included.
    EXPECT_EQ(modulesDrawn(fills, left, width), publishedSymbol("AV8X"));

    // The text without start and stop characters, centred under the bars.
    const QList<RecordingCanvas::Op> texts = canvas.ops(RecordingCanvas::Op::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, "AV8X");
    EXPECT_EQ(texts[0].font.height, Code39Painter::kTextHeight);
    EXPECT_FALSE(texts[0].font.bold);
    EXPECT_EQ(texts[0].y1, top - barHeight - Code39Painter::kTextGap);
    // The RecordingCanvas is assumed to measure each character at 3/5 of the font height. Centring
    // gives x = left + (308 - textWidth) / 2.
    const int textWidth = 4 * Code39Painter::kTextHeight * 3 / 5;
    EXPECT_EQ(texts[0].x1, left + (width - textWidth) / 2);
    // The painter switches to its own text font and must leave the caller's bold body font set
    // afterwards.
    EXPECT_EQ(canvas.font(), bodyFont);
}

TEST(Code39Painter, BarsOnly) {
    RecordingCanvas canvas;
    // The last argument false suppresses the text. "B5X" plus start and stop is five characters,
    // so 25 fills.
    Code39Painter::paint(canvas, 0, 0, 80, "B5X", false);
    EXPECT_TRUE(canvas.ops(RecordingCanvas::Op::Text).isEmpty());
    EXPECT_EQ(canvas.ops(RecordingCanvas::Op::Fill).size(), 5 * 5);
}

}  // namespace
}  // namespace plj::client
