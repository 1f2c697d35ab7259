#pragma once

#include <QChar>
#include <QString>

namespace plj::client {

// The digits of barcode texts: numbers in base 32 written "0"-"9", "A"-"V" (upper case only).
// "X" is never a digit; it terminates a number or marks a continued group. All characters are
// in the Code 39 character set, so every barcode text can be printed as it stands.
//
// The decoders read from `pos` and leave it after what they read; they throw EBarcodeError.
// Decoded values are non-negative and fit an int: a text whose digits would overflow is
// refused rather than wrapped around.
class BarcodeUtils {
public:
    BarcodeUtils() = delete;

    static QChar byteTochar39(int digit);
    static int char39ToByte(QChar c);

    // Most significant digit first, without leading zeros, then "X"; zero is "X" alone.
    // Negative values are written as their absolute value.
    static QString EncodeIntegerCharTerminated(qint64 value);
    static int DecodeIntegerCharTerminated(const QString& text, qsizetype& pos);

    // 5-bit groups, least significant first; every group but the last is preceded by "X"
    // (100 is "X43"). Only non-negative values.
    static QString EncodeIntegerVarLength(qint64 value);
    static int DecodeIntegerVarLength(const QString& text, qsizetype& pos);

    static constexpr QChar kTerminator = QLatin1Char('X');
};

}  // namespace plj::client
