#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The texts of the four barcodes: a prefix letter and numbers in the digits of BarcodeUtils.
//   "L" competition list page: discipline barcode, heat - 1, list version, first row index
//   "T" tally sheet: discipline barcode, participant barcode, attempt, list version
//   "A" athlete: the athlete's barcode
//   "B" blank barcode for a late registration: the blank barcode id
// Barcodes (discipline, participant, athlete, blank id) are terminated numbers, the other
// fields variable-length numbers.
namespace plj::client {

struct ListBarcode {
    int disciplineBarcode = 0;
    int heatNo = 1;         // from 1
    int listVersion = 0;    // participant list version the page was printed from
    int firstRowIndex = 0;  // from 0
    int rowToFocus() const { return firstRowIndex + 1; }
    bool operator==(const ListBarcode&) const = default;
};

struct TallyBarcode {
    int disciplineBarcode = 0;
    int participantBarcode = 0;  // of the athlete or team
    int attempt = 0;
    int listVersion = 0;
    bool operator==(const TallyBarcode&) const = default;
};

inline constexpr QChar kListBarcodePrefix = QLatin1Char('L');
inline constexpr QChar kTallyBarcodePrefix = QLatin1Char('T');
inline constexpr QChar kAthleteBarcodePrefix = QLatin1Char('A');
inline constexpr QChar kBlankBarcodePrefix = QLatin1Char('B');

// Encoders; they throw EBarcodeError for a negative variable-length field.
QString encodeListBarcode(const ListBarcode& barcode);
QString encodeTallyBarcode(const TallyBarcode& barcode);
QString encodeAthleteBarcode(int athleteBarcode);
QString encodeBlankBarcode(int blankBarcodeId);
// "!AV8X!": an athlete or blank barcode written into documents and lists; the "!" frame is
// not part of what the scanner hands on.
QString framedBarcodeText(const QString& barcodeText);

// Decoders: the fields from the second character on (the prefix is not looked at; whatever
// follows the last field is ignored). They throw EBarcodeError.
ListBarcode decodeListBarcode(const QString& text);
TallyBarcode decodeTallyBarcode(const QString& text);
int decodeAthleteBarcode(const QString& text);
int decodeBlankBarcode(const QString& text);

// What a window tells the user about a scanned text it cannot read.
struct BarcodeRejection {
    QString message;  // may hold localisation placeholders
    QString caption;
    bool operator==(const BarcodeRejection&) const = default;
};

template <class T>
struct ScannedBarcode {
    std::optional<T> value;
    BarcodeRejection rejection;  // when there is no value
    explicit operator bool() const { return value.has_value(); }
};

// A scanned text as the windows read it: the prefix must match and every field decode, else
// the window's rejection.
ScannedBarcode<ListBarcode> readListBarcode(const QString& text);
ScannedBarcode<TallyBarcode> readTallyBarcode(const QString& text);
ScannedBarcode<int> readAthleteBarcode(const QString& text);
ScannedBarcode<int> readBlankBarcode(const QString& text);
// A blank barcode being assigned to an athlete in the athlete window.
ScannedBarcode<int> readBlankBarcodeForAssignment(const QString& text);

// A scanned text that no window accepted.
BarcodeRejection unknownBarcodeRejection();

}  // namespace plj::client
