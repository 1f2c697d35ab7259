/*
 * Checks the barcode text codecs. It covers the two integer encodings of BarcodeUtils, the four
 * barcode kinds built on them, the rejection each window returns for a malformed scan, and the CSV
 * list of blank barcodes. Calls that throw are compared by message through errorOf. The read*
 * functions are checked through the value or the rejection they return.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <limits>

#include "client/results/BarcodeTexts.h"
#include "client/results/BarcodeUtils.h"
#include "client/results/BlankBarcodeList.h"
#include "client/results/EBarcodeError.h"

namespace plj::client {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Runs call and returns the EBarcodeError message, or "(no error)" so that a missing throw shows
// as a readable mismatch. Exceptions of other types pass through to the test framework.
QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EBarcodeError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

TEST(BarcodeNumbers, EncodeAndDecode) {
    struct Case {
        qint64 value;
        const char* terminated;
        const char* varLength;
    };
    // The cases show base-32 digits 0-9 and A-V. For example, 100 = 3 * 32 + 4 gives "34X", with X
    // ending the number. The var-length form writes digits least significant first and puts X
    // before each digit but the last, so 100 gives "X43".
    const Case cases[] = {
        {0, "X", "0"},
        {3, "3X", "3"},
        {31, "VX", "V"},
        {32, "10X", "X01"},
        {100, "34X", "X43"},
        {1000, "V8X", "X8V"},
        {kIntMax, "1VVVVVVX", "XVXVXVXVXVXV1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BarcodeUtils::EncodeIntegerCharTerminated(c.value), c.terminated);
        EXPECT_EQ(BarcodeUtils::EncodeIntegerVarLength(c.value), c.varLength);
        qsizetype pos = 0;
        EXPECT_EQ(BarcodeUtils::DecodeIntegerCharTerminated(c.terminated, pos), c.value);
        // pos ends just past the consumed text, so decoding can go on with a following field.
        EXPECT_EQ(pos, qstrlen(c.terminated));
        pos = 0;
        EXPECT_EQ(BarcodeUtils::DecodeIntegerVarLength(c.varLength, pos), c.value);
        EXPECT_EQ(pos, qstrlen(c.varLength));
    }
    // Terminated numbers carry no sign.
    EXPECT_EQ(BarcodeUtils::EncodeIntegerCharTerminated(-1000), "V8X");
}

TEST(BarcodeNumbers, RefusesWhatDoesNotDecode) {
    struct Case {
        const char* text;
        bool varLength;
        const char* message;
    };
    // Each text must be refused with exactly the message shown; pos starts at 0 for every case.
    const Case cases[] = {
        {"", false, "Invalid Barcode: Index out of bounds"},
        {"", true, "Invalid Barcode: Index out of bounds"},
        {"12", false, "Terminator character not found"},
        {"X", true, "Invalid Barcode: corrupt var length integer"},
        {"X4", true, "Invalid Barcode: corrupt var length integer ending"},
        {"1a", false, "Decoding: Invalid Character: a"},
        {"W", true, "Decoding: Invalid Character: W"},
        {"XX1", true, "Decoding: Invalid Character: X"},
        // One more than an int holds: refused, not wrapped around to a valid-looking number.
        {"2000000X", false, "Terminator character not found"},
        {"VVVVVVVVVVVVX", false, "Terminator character not found"},
        {"X0X0X0X0X0X02", true, "Invalid Barcode: corrupt var length integer"},
        {"X0X0X0X0X0X0X0X01", true, "Invalid Barcode: corrupt var length integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qsizetype pos = 0;
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(errorOf([&] {
                      c.varLength ? BarcodeUtils::DecodeIntegerVarLength(text, pos)
                                  : BarcodeUtils::DecodeIntegerCharTerminated(text, pos);
                  }),
                  c.message);
    }
    // 32 is the first value outside the digit range; -1 is refused by the var-length encoder,
    // unlike the terminated one above.
    EXPECT_EQ(errorOf([] { BarcodeUtils::byteTochar39(32); }),
              "Encoding: Only digits<32 allowed, used 32");
    EXPECT_EQ(errorOf([] { BarcodeUtils::EncodeIntegerVarLength(-1); }),
              "Encoding: Only digits<32 allowed, used -1");
}

TEST(BarcodeTexts, KnownTexts) {
    EXPECT_EQ(decodeListBarcode("L1X000"), (ListBarcode{1, 1, 0, 0}));
    const ListBarcode page = decodeListBarcode("L2X1X213");
    EXPECT_EQ(page, (ListBarcode{2, 2, 34, 3}));
    EXPECT_EQ(page.rowToFocus(), 4);
    EXPECT_EQ(encodeAthleteBarcode(1000), "AV8X");
    // framedBarcodeText wraps the text in '!' on both sides, the form the CSV list below holds.
    EXPECT_EQ(framedBarcodeText(encodeAthleteBarcode(1000)), "!AV8X!");
    EXPECT_EQ(encodeBlankBarcode(5), "B5X");
    EXPECT_EQ(encodeTallyBarcode({7, 1000, 2, 100}), "T7XV8X2X43");
}

TEST(BarcodeTexts, RoundTripOfAllFourKinds) {
    // The extremes put kIntMax in every field that takes it; decode* and read* must both give back
    // the original.
    const ListBarcode pages[] = {{1, 1, 0, 0}, {12345, 40, 77, 31}, {kIntMax, 33, kIntMax, 1024}};
    for (const ListBarcode& b : pages) {
        const QString text = encodeListBarcode(b);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith('L'));
        EXPECT_EQ(decodeListBarcode(text), b);
        EXPECT_EQ(readListBarcode(text).value, b);
    }
    const TallyBarcode sheets[] = {
        {1, 0, 1, 0}, {500, 123456, 6, 40}, {kIntMax, kIntMax, 99, kIntMax}};
    for (const TallyBarcode& b : sheets) {
        const QString text = encodeTallyBarcode(b);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith('T'));
        EXPECT_EQ(decodeTallyBarcode(text), b);
        EXPECT_EQ(readTallyBarcode(text).value, b);
    }
    // Athlete and blank barcodes each carry a single number.
    for (const int id : {0, 1, 1000, 999999, kIntMax}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(readAthleteBarcode(encodeAthleteBarcode(id)).value, id);
        EXPECT_EQ(readBlankBarcode(encodeBlankBarcode(id)).value, id);
        EXPECT_EQ(readBlankBarcodeForAssignment(encodeBlankBarcode(id)).value, id);
    }
    // A heat below 1 has no encoding.
    EXPECT_THROW(encodeListBarcode({1, 0, 0, 0}), EBarcodeError);
}

TEST(BarcodeTexts, WindowsRejectMalformedScans) {
    // Each reader has its own message and caption; the athlete texts keep the placeholder
    // %lcAth_joinedSubPrefix% as it stands.
    const BarcodeRejection list{"Ungültiger Wettkampflistenbarcode", "Barcode scannen"};
    const BarcodeRejection tally{"Ungültiger Strichlistenbarcode", "Barcode scannen"};
    const BarcodeRejection athlete{"Ungültiger %lcAth_joinedSubPrefix%barcode", "Barcode scannen"};
    const BarcodeRejection blank{"Ungültiger %lcAth_joinedSubPrefix%barcode (Nachmeldung)",
                                 "Barcode scannen"};
    const BarcodeRejection assignment{"Ungültiges Barcodeformat", "Barcode zuordnen"};

    // Cut-off fields, a wrong terminator and a lowercase kind letter all fail.
    for (const char* text : {"L", "L1X", "L1X00", "L1X0X", "L1Y000", "l1X000"}) {
        SCOPED_TRACE(text);
        const ScannedBarcode<ListBarcode> scan = readListBarcode(text);
        EXPECT_FALSE(scan);
        EXPECT_EQ(scan.rejection, list);
    }
    for (const char* text : {"T1X", "T1X2X", "T1X2X3", "T1X2X3XX", "TV8X8000000X10"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readTallyBarcode(text).rejection, tally);
    }
    // "A2000000X" is one past the int range and is refused like the bare and invalid-character
    // cases.
    for (const char* text : {"A12", "A", "Aa1X", "AW1X", "A2000000X"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readAthleteBarcode(text).rejection, athlete);
    }
    EXPECT_EQ(readBlankBarcode("B12").rejection, blank);
    // The assignment reader accepts only a bare blank barcode: an athlete code, a B with no number
    // and the framed form all fail.
    EXPECT_EQ(readBlankBarcodeForAssignment("A5X").rejection, assignment);
    EXPECT_EQ(readBlankBarcodeForAssignment("B").rejection, assignment);
    EXPECT_EQ(readBlankBarcodeForAssignment("!B5X!").rejection, assignment);

    EXPECT_EQ(unknownBarcodeRejection(),
              (BarcodeRejection{"Ungültiger Barcode", "Barcode-Leser-Eingabe"}));
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(BlankBarcodeList, WritesTheRangeAsCsv) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Barcodes.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 500 bytes of old content check that the list replaces the file rather than overwriting
        // only its start.
        old.write(QByteArray(500, 'z'));
    }
    ASSERT_TRUE(writeBarcodeListCsv(path, 5, 7));
    // A header line, then one framed blank barcode for each number from 5 to 7 inclusive, each
    // ended by CRLF.
    EXPECT_EQ(readAll(path), "Codes\r\n!B5X!\r\n!B6X!\r\n!B7X!\r\n");

    ASSERT_TRUE(writeBarcodeListCsv(path, 1000, 1000));
    EXPECT_EQ(readAll(path), "Codes\r\n!BV8X!\r\n");

    // A path inside a missing folder returns false and leaves the list written earlier untouched.
    EXPECT_FALSE(writeBarcodeListCsv(dir.filePath("missing/Barcodes.csv"), 1, 2));
    EXPECT_EQ(readAll(path), "Codes\r\n!BV8X!\r\n");
}

}  // namespace
}  // namespace plj::client
