/*
 * Writes and reads the base-32 numbers that make up barcode texts. byteTochar39 and char39ToByte
 * map single digits to and from characters. The two encoders build strings from them, and the two
 * decoders parse from a caller's position, advancing it past what they read so several fields can
 * be read in a row. Every failure (a bad character, a missing terminator or a value beyond the int
 * range) is thrown as EBarcodeError.
 */
#include "client/results/BarcodeUtils.h"

#include <algorithm>
#include <limits>

#include "client/results/EBarcodeError.h"

namespace plj::client {

namespace {

// Upper bound for decoded values, held as qint64 so the checks compare before any conversion to
// int.
constexpr qint64 kMaxValue = std::numeric_limits<int>::max();

[[noreturn]] void fail(const char* message) {
    throw EBarcodeError(QString::fromLatin1(message));
}

// Refuses an empty text or a position at or past its end before the first character is read.
void checkStart(const QString& text, qsizetype pos) {
    if (pos < 0 || pos >= text.size())
        fail("Invalid Barcode: Index out of bounds");
}

}  // namespace

QChar BarcodeUtils::byteTochar39(int digit) {
    if (digit < 0 || digit >= 32) {
        throw EBarcodeError(QStringLiteral("Encoding: Only digits<32 allowed, used ") +
                            QString::number(digit));
    }
    // Example: 7 gives "7", 10 gives "A", 31 gives "V".
    return digit < 10 ? QChar(u'0' + digit) : QChar(u'A' + digit - 10);
}

int BarcodeUtils::char39ToByte(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - u'0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('V'))
        return c.unicode() - u'A' + 10;
    throw EBarcodeError(QStringLiteral("Decoding: Invalid Character: ") + c);
}

QString BarcodeUtils::EncodeIntegerCharTerminated(qint64 value) {
    // The magnitude is taken in unsigned arithmetic so the most negative qint64 has one too; a
    // zero value skips the loop and yields "X" alone.
    quint64 rest = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString digits;
    // Example: 100 = 3 * 32 + 4, so the loop prepends "4", then "3", and the result is "34X".
    while (rest > 0) {
        digits.prepend(byteTochar39(int(rest % 32)));
        rest /= 32;
    }
    return digits + kTerminator;
}

int BarcodeUtils::DecodeIntegerCharTerminated(const QString& text, qsizetype& pos) {
    checkStart(text, pos);
    qint64 value = 0;
    for (;;) {
        if (pos >= text.size())
            fail("Terminator character not found");
        const QChar c = text[pos++];
        if (c == kTerminator)
            return int(value);
        // Digits come most significant first, so each new digit shifts the earlier ones up by one
        // base-32 place.
        value = value * 32 + char39ToByte(c);
        // A valid text ends before its number leaves the range of an int.
        if (value > kMaxValue)
            fail("Terminator character not found");
    }
}

QString BarcodeUtils::EncodeIntegerVarLength(qint64 value) {
    QString out;
    // Each pass emits the low five bits behind an "X" marker, and the last group, below 32, has
    // none. Example: 100 writes "X4", leaves 3 and ends as "X43".
    while (value >= 32) {
        out += kTerminator;
        out += byteTochar39(int(value & 31));
        value >>= 5;
    }
    // A negative value ends up here and is refused as a digit.
    out += byteTochar39(int(std::max<qint64>(value, std::numeric_limits<int>::min())));
    return out;
}

int BarcodeUtils::DecodeIntegerVarLength(const QString& text, qsizetype& pos) {
    checkStart(text, pos);
    qint64 value = 0;
    int shift = 0;
    for (;;) {
        // An "X" means the group after it is followed by more; an "X" with nothing after it is
        // refused.
        const bool continued = text[pos] == kTerminator;
        if (continued && pos + 1 >= text.size())
            fail("Invalid Barcode: corrupt var length integer");
        if (continued)
            ++pos;
        const qint64 group = char39ToByte(text[pos++]);
        // More groups than an int holds: refused, not wrapped around.
        if (shift > 30 || (group << shift) > kMaxValue - value) {
            fail("Invalid Barcode: corrupt var length integer");
        }
        value += group << shift;
        shift += 5;
        if (!continued)
            return int(value);
        // The group just read was marked as continued, so a further character must exist.
        if (pos >= text.size())
            fail("Invalid Barcode: corrupt var length integer ending");
    }
}

}  // namespace plj::client
