/*
 * Tests the two single-byte code pages, Windows-1252 and DOS 850, through decode and encode. The
 * checks are: listed byte/character pairs in both directions; all 256 bytes decoding to 256
 * distinct characters with ASCII unchanged and encoding back to the same bytes; whole and empty
 * strings; and characters the page cannot hold becoming the given replacement byte. That last
 * group includes characters outside the Basic Multilingual Plane and lone surrogates.
 */
#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <QSet>

#include <array>

namespace plj {
namespace {

// One expected pair. pageName only labels the trace; page is the object under test.
struct ByteChar {
    const CodePage* page;
    const char* pageName;
    unsigned char byte;
    char16_t ch;
};

TEST(CodePage, MapsBytesToCharactersBothWays) {
    const CodePage* cp1252 = &CodePage::windows1252();
    const CodePage* cp850 = &CodePage::dos850();
    const ByteChar cases[] = {
        {cp1252, "1252", 0x41, u'A'},
        {cp1252, "1252", 0x80, u'€'},
        {cp1252, "1252", 0x84, u'„'},
        {cp1252, "1252", 0x8A, u'Š'},
        {cp1252, "1252", 0x96, u'–'},
        {cp1252, "1252", 0x9F, u'Ÿ'},
        {cp1252, "1252", 0xA0, u'\u00A0'},
        {cp1252, "1252", 0xC4, u'Ä'},
        {cp1252, "1252", 0xD6, u'Ö'},
        {cp1252, "1252", 0xDC, u'Ü'},
        {cp1252, "1252", 0xDF, u'ß'},
        {cp1252, "1252", 0xE4, u'ä'},
        {cp1252, "1252", 0xF6, u'ö'},
        {cp1252, "1252", 0xFC, u'ü'},
        {cp1252, "1252", 0xFF, u'ÿ'},
        // The bytes Windows-1252 leaves undefined stand for the C1 controls.
        {cp1252, "1252", 0x81, u'\u0081'},
        {cp1252, "1252", 0x8D, u'\u008D'},
        {cp1252, "1252", 0x8F, u'\u008F'},
        {cp1252, "1252", 0x90, u'\u0090'},
        {cp1252, "1252", 0x9D, u'\u009D'},
        {cp850, "850", 0x41, u'A'},
        {cp850, "850", 0x81, u'ü'},
        {cp850, "850", 0x84, u'ä'},
        {cp850, "850", 0x8E, u'Ä'},
        {cp850, "850", 0x94, u'ö'},
        {cp850, "850", 0x99, u'Ö'},
        {cp850, "850", 0x9A, u'Ü'},
        {cp850, "850", 0xE1, u'ß'},
        {cp850, "850", 0x9C, u'£'},
        {cp850, "850", 0xD5, u'ı'},
        {cp850, "850", 0xB3, u'│'},
        {cp850, "850", 0xC4, u'─'},
        {cp850, "850", 0xDA, u'┌'},
        {cp850, "850", 0xD9, u'┘'},
        {cp850, "850", 0xC9, u'╔'},
        {cp850, "850", 0xCD, u'═'},
        {cp850, "850", 0xB0, u'░'},
        {cp850, "850", 0xDB, u'█'},
        {cp850, "850", 0xFF, u'\u00A0'},
    };
    // Each pair is checked both ways: decoding the single byte gives exactly that character, and
    // encoding the character gives exactly that byte.
    for (const ByteChar& c : cases) {
        // Tags every failure in this iteration with the page and hex byte, such as "cp850 byte
        // 0x81".
        SCOPED_TRACE(testing::Message()
                     << "cp" << c.pageName << " byte 0x" << std::hex << int(c.byte));
        // The cast to char keeps the bit pattern, so bytes above 0x7F reach QByteArrayView
        // unchanged.
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(c.page->decode(QByteArrayView(&byte, 1)), QString(QChar(c.ch)));
        EXPECT_EQ(c.page->encode(QString(QChar(c.ch))), QByteArray(1, byte));
    }
}

TEST(CodePage, EveryByteSurvivesDecodeAndEncode) {
    QByteArray all;
    // Bytes 0 to 255 in ascending order, so index b of the decoded text belongs to byte b.
    for (int b = 0; b < 256; ++b) {
        all.append(static_cast<char>(b));
    }
    for (const CodePage* page : {&CodePage::windows1252(), &CodePage::dos850()}) {
        const QString text = page->decode(all);
        ASSERT_EQ(text.size(), 256);
        // 256 distinct characters means no two bytes share a character, which is what lets encode
        // invert decode.
        QSet<QChar> distinct(text.begin(), text.end());
        EXPECT_EQ(distinct.size(), 256);
        for (int b = 0; b < 0x80; ++b) {
            EXPECT_EQ(text[b].unicode(), b) << "ASCII byte " << b;
        }
        // Passing '#' as the replacement shows it is never used here, since every decoded
        // character has its own byte.
        EXPECT_EQ(page->encode(text, '#'), all);
    }
}

TEST(CodePage, DecodesAndEncodesWholeStrings) {
    // The literal is split after \xDF so the following 'e' is not read as part of the hex escape.
    // The length 18 counts the single bytes: 4 for "Gr" plus two escapes, then "e: 5 ", the euro
    // byte, ", M", \xFC and "ller".
    const QByteArray bytes1252(
        "Gr\xF6\xDF"
        "e: 5 \x80, M\xFCller",
        18);
    EXPECT_EQ(CodePage::windows1252().decode(bytes1252), u"Größe: 5 €, Müller");
    EXPECT_EQ(CodePage::windows1252().encode(u"Größe: 5 €, Müller"), bytes1252);
    EXPECT_EQ(CodePage::dos850().encode(u"Weiß ┌─┐"), QByteArray("Wei\xE1 \xDA\xC4\xBF"));
    // Empty views give empty results on both sides.
    EXPECT_EQ(CodePage::windows1252().decode(QByteArrayView()), QString());
    EXPECT_EQ(CodePage::windows1252().encode(QStringView()), QByteArray());
}

TEST(CodePage, ReplacesCharactersOutsideTheSet) {
    struct Case {
        const CodePage* page;
        QString text;
        char replacement;
        QByteArray expected;
    };
    // Each case names its own replacement byte, so the output shows where each unmappable
    // character went. The euro sign has a byte in 1252 but not in 850, and Š the other way round.
    const Case cases[] = {
        {&CodePage::windows1252(), QStringLiteral("Ω=1"), '?', "?=1"},
        {&CodePage::windows1252(), QStringLiteral("a─b"), '?', "a?b"},
        {&CodePage::windows1252(), QStringLiteral("Ā"), '*', "*"},
        {&CodePage::dos850(), QStringLiteral("5 €"), '?', "5 ?"},
        {&CodePage::dos850(), QStringLiteral("Š"), '_', "_"},
        // A character outside the Basic Multilingual Plane is one character, one byte.
        {&CodePage::windows1252(), QStringLiteral("x\U0001F3C3y"), '?', "x?y"},
        {&CodePage::dos850(), QStringLiteral("\U0001F3C3"), '?', "?"},
        // Lone surrogates.
        {&CodePage::windows1252(), QString(QChar(0xD83C)) + u'a', '?', "?a"},
        {&CodePage::windows1252(), u'a' + QString(QChar(0xDFC3)), '?', "a?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A surrogate pair counts as one character and yields one replacement byte. A surrogate
        // without its partner is replaced on its own, and the neighbouring letter is kept.
        EXPECT_EQ(c.page->encode(c.text, c.replacement), c.expected);
    }
}

}  // namespace
}  // namespace plj
