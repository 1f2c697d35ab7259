/*
 * Tests CsvReader, which splits raw bytes into rows of byte cells with ';' as separator and double
 * quotes for quoting, and CsvEncoding, which chooses between UTF-8 and Windows-1252 before
 * decoding. The reader tests cover line ends, empty cells, quoting rules, byte pass-through and
 * empty input. On malformed input the result carries a German message, with the row number where
 * known, and no rows at all. A 20 MiB single line checks that size alone does not split a row.
 */
#include "core/CsvReader.h"

#include <gtest/gtest.h>

#include "core/CsvEncoding.h"

namespace plj {
namespace {

using Rows = QList<CsvReader::Row>;

// name labels the failure; rows is the exact expected list of rows of cells.
struct ReadCase {
    const char* name;
    QByteArray input;
    Rows rows;
};

TEST(CsvReader, ReadsCellsAndRowsAsSpreadsheetsWriteThem) {
    // A separator before a line end yields a final empty cell, but one before the end of input
    // does not: "a;;b;\n" gives four cells, while ";x;" gives two.
    const ReadCase cases[] = {
        {"plain rows, CRLF", "a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"last row without line end", "a;b\nc", {{"a", "b"}, {"c"}}},
        {"empty cells are kept, a trailing empty one is not",
         "a;;b;\n;x;",
         {{"a", "", "b", ""}, {"", "x"}}},
        {"an empty line is a row of one empty cell", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"quoted separator, line end and doubled quote",
         "\"x;y\";\"1\n2\";\"sa\"\"gt\"\n",
         {{"x;y", "1\n2", "sa\"gt"}}},
        {"quote inside an unquoted cell is a plain byte", "ab\"c;d\n", {{"ab\"c", "d"}}},
        {"closing quote then CRLF", "\"a\"\r\n\"b\"", {{"a"}, {"b"}}},
        {"file ends right after a closing quote", "x;\"last\"", {{"x", "last"}}},
        {"CR inside quotes is kept", "\"a\rb\"\n", {{"a\rb"}}},
        {"bytes are kept as they are", "M\xFCller;\xE4\n", {{"M\xFCller", "\xE4"}}},
        {"nothing at all", "", {}},
    };
    // Each case must report ok() with the error printed if not, and must return exactly the
    // expected rows.
    for (const ReadCase& c : cases) {
        const CsvReader::Result result = CsvReader::read(c.input);
        EXPECT_TRUE(result.ok()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.rows, c.rows) << c.name;
    }
}

struct ErrorCase {
    const char* name;
    QByteArray input;
    QString message;
};

TEST(CsvReader, RefusesMalformedTextWithTheRowAndDropsEverything) {
    const QString afterQuote =
        QStringLiteral("Nach einem \"-Quote-Ende muss ein \";\" oder Absatz folgen");
    const QString unclosed =
        QStringLiteral("Fehler Leim lesen der CSV-Datei: Nicht abgeschlossenes \"-Quote am Ende.");
    // Row numbers count lines from 1, so a fault on the third line reports Zeile 3; the
    // unterminated-quote message has no row. The NUL input needs its explicit length of 6 because
    // the literal's NUL would otherwise end the array early.
    const ErrorCase cases[] = {
        {"quote followed by a letter in row 3", "h\nok;1\n\"Anna\"x;2\n",
         QStringLiteral("Fehler beim Lesen der CSV-Datei in Zeile 3: ") + afterQuote},
        {"quote followed by a blank in row 1", "\"a\" ;b",
         QStringLiteral("Fehler beim Lesen der CSV-Datei in "
                        "Zeile 1: ") +
             afterQuote},
        {"unterminated quote", "a;b\n\"open;c\n", unclosed},
        {"unterminated quote right at its start", "\"", unclosed},
        {"NUL byte in row 2", QByteArray("a\nb\0c\n", 6),
         QStringLiteral("Fehler beim Lesen der CSV-Datei in Zeile 2: Die Datei enthält ein "
                        "Null-Byte und ist keine Textdatei.")},
    };
    // Rows must be empty on error, so the rows read before the fault, such as the first two of the
    // first case, are not returned.
    for (const ErrorCase& c : cases) {
        const CsvReader::Result result = CsvReader::read(c.input);
        EXPECT_EQ(result.error, c.message) << c.name;
        EXPECT_TRUE(result.rows.isEmpty()) << c.name;
    }
}

TEST(CsvReader, ReadsOneHugeLineAsOneRow) {
    // 20 MiB of 'x' with one separator at index 100 gives a first cell of 100 bytes and a second
    // holding the rest: 20*1024*1024 - 101 bytes, where 101 covers the first cell and its
    // separator.
    QByteArray line(20 * 1024 * 1024, 'x');
    line[100] = ';';
    const CsvReader::Result result = CsvReader::read(line);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.rows.size(), 1);
    ASSERT_EQ(result.rows[0].size(), 2);
    EXPECT_EQ(result.rows[0][1].size(), line.size() - 101);
}

TEST(CsvEncoding, TellsSpreadsheetUtf8FromTheWindowsCodePage) {
    struct Case {
        const char* name;
        QByteArray file;
        CsvEncoding::Kind kind;
    };
    const Case cases[] = {
        {"Windows-1252 umlaut", "M\xFCller;J\xF6rg\r\n", CsvEncoding::Windows1252},
        {"UTF-8 umlaut", "M\xC3\xBCller;J\xC3\xB6rg\r\n", CsvEncoding::Utf8},
        {"UTF-8 with mark, ASCII only", "\xEF\xBB\xBFVorname;Name\r\n", CsvEncoding::Utf8},
        {"ASCII only", "Vorname;Name\r\n", CsvEncoding::Windows1252},
        {"1252 bytes that start a UTF-8 sequence", "\xC3\x28", CsvEncoding::Windows1252},
        {"overlong UTF-8 form", "\xC0\xAF", CsvEncoding::Windows1252},
        {"cut UTF-8 sequence at the end", "ab\xE2\x82", CsvEncoding::Windows1252},
    };
    // In these cases UTF-8 wins when there is a byte order mark or a valid multibyte sequence.
    // Plain ASCII and sequences that are invalid, overlong or cut off at the end read as
    // Windows-1252.
    for (const Case& c : cases)
        EXPECT_EQ(CsvEncoding::detect(c.file), c.kind) << c.name;

    // Windows-1252 decoding turns 0x80 into the euro sign, as in the code page tests.
    EXPECT_EQ(CsvEncoding::decode("M\xFCller \x80", CsvEncoding::Windows1252),
              QStringLiteral("Müller €"));
    EXPECT_EQ(CsvEncoding::decode("M\xC3\xBCller", CsvEncoding::Utf8), QStringLiteral("Müller"));
    // The mark is removed only when present; without it the input comes back unchanged.
    EXPECT_EQ(CsvEncoding::withoutByteOrderMark("\xEF\xBB\xBFx"), QByteArrayView("x"));
    EXPECT_EQ(CsvEncoding::withoutByteOrderMark("x"), QByteArrayView("x"));
}

}  // namespace
}  // namespace plj
