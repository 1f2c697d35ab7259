/*
 * Turns the four barcode records into their texts and back, and wraps the decoders for the scanner
 * windows. Each encoder writes the prefix letter followed by fields written with BarcodeUtils.
 * Each decoder starts at the second character, and BarcodeUtils advances one shared position field
 * by field, so fields must be read in the order they were written. The read functions combine the
 * prefix check, the decoder and a window-specific rejection into one ScannedBarcode.
 */
#include "client/results/BarcodeTexts.h"

#include "client/results/BarcodeUtils.h"
#include "client/results/EBarcodeError.h"

namespace plj::client {

namespace {

using B = BarcodeUtils;

// The prefix letter sits at index 0, so the fields start at index 1.
constexpr qsizetype kFirstField = 1;

const QString kScanCaption = QStringLiteral("Barcode scannen");

// Shared by all read functions. The result has a value only when the text starts with the prefix
// and the decoder returns without EBarcodeError; any other exception from the decoder passes on to
// the caller. Without a value, the caller's rejection is moved into the result, so a
// ScannedBarcode never carries both.
template <class T, class Decoder>
ScannedBarcode<T> readScanned(const QString& text, QChar prefix, Decoder decode,
                              BarcodeRejection rejection) {
    ScannedBarcode<T> scanned;
    try {
        if (text.startsWith(prefix))
            scanned.value = decode(text);
    } catch (const EBarcodeError&) {
    }
    if (!scanned.value)
        scanned.rejection = std::move(rejection);
    return scanned;
}

}  // namespace

QString encodeListBarcode(const ListBarcode& b) {
    // Heat numbers start at 1 but are written one lower, so heat 1 costs a single digit "0".
    // Example: discipline 5, heat 3, version 100 and first row 0 give "L" + "5X" + "2" + "X43" +
    // "0" = "L5X2X430".
    return kListBarcodePrefix + B::EncodeIntegerCharTerminated(b.disciplineBarcode) +
           B::EncodeIntegerVarLength(qint64(b.heatNo) - 1) +
           B::EncodeIntegerVarLength(b.listVersion) + B::EncodeIntegerVarLength(b.firstRowIndex);
}

QString encodeTallyBarcode(const TallyBarcode& b) {
    return kTallyBarcodePrefix + B::EncodeIntegerCharTerminated(b.disciplineBarcode) +
           B::EncodeIntegerCharTerminated(b.participantBarcode) +
           B::EncodeIntegerVarLength(b.attempt) + B::EncodeIntegerVarLength(b.listVersion);
}

QString encodeAthleteBarcode(int athleteBarcode) {
    return kAthleteBarcodePrefix + B::EncodeIntegerCharTerminated(athleteBarcode);
}

QString encodeBlankBarcode(int blankBarcodeId) {
    return kBlankBarcodePrefix + B::EncodeIntegerCharTerminated(blankBarcodeId);
}

// Only for printing; the read functions expect the text without the frame.
QString framedBarcodeText(const QString& barcodeText) {
    return QLatin1Char('!') + barcodeText + QLatin1Char('!');
}

// Each decode call moves pos past its field, and a missing or malformed field throws EBarcodeError
// from BarcodeUtils.
ListBarcode decodeListBarcode(const QString& text) {
    qsizetype pos = kFirstField;
    ListBarcode b;
    b.disciplineBarcode = B::DecodeIntegerCharTerminated(text, pos);
    // Undoes the minus one of encodeListBarcode: the stored 2 of "L5X2X430" becomes heat 3.
    b.heatNo = B::DecodeIntegerVarLength(text, pos) + 1;
    b.listVersion = B::DecodeIntegerVarLength(text, pos);
    b.firstRowIndex = B::DecodeIntegerVarLength(text, pos);
    return b;
}

TallyBarcode decodeTallyBarcode(const QString& text) {
    qsizetype pos = kFirstField;
    TallyBarcode b;
    b.disciplineBarcode = B::DecodeIntegerCharTerminated(text, pos);
    b.participantBarcode = B::DecodeIntegerCharTerminated(text, pos);
    b.attempt = B::DecodeIntegerVarLength(text, pos);
    b.listVersion = B::DecodeIntegerVarLength(text, pos);
    return b;
}

// The prefix is not checked here; readAthleteBarcode does that before calling.
int decodeAthleteBarcode(const QString& text) {
    qsizetype pos = kFirstField;
    return B::DecodeIntegerCharTerminated(text, pos);
}

int decodeBlankBarcode(const QString& text) {
    qsizetype pos = kFirstField;
    return B::DecodeIntegerCharTerminated(text, pos);
}

ScannedBarcode<ListBarcode> readListBarcode(const QString& text) {
    return readScanned<ListBarcode>(
        text, kListBarcodePrefix, decodeListBarcode,
        {QStringLiteral("Ungültiger Wettkampflistenbarcode"), kScanCaption});
}

ScannedBarcode<TallyBarcode> readTallyBarcode(const QString& text) {
    return readScanned<TallyBarcode>(
        text, kTallyBarcodePrefix, decodeTallyBarcode,
        {QStringLiteral("Ungültiger Strichlistenbarcode"), kScanCaption});
}

ScannedBarcode<int> readAthleteBarcode(const QString& text) {
    return readScanned<int>(
        text, kAthleteBarcodePrefix, decodeAthleteBarcode,
        {QStringLiteral("Ungültiger %lcAth_joinedSubPrefix%barcode"), kScanCaption});
}

ScannedBarcode<int> readBlankBarcode(const QString& text) {
    return readScanned<int>(
        text, kBlankBarcodePrefix, decodeBlankBarcode,
        {QStringLiteral("Ungültiger %lcAth_joinedSubPrefix%barcode (Nachmeldung)"), kScanCaption});
}

// Decodes exactly like readBlankBarcode; only the rejection text and caption differ, for assigning
// a blank barcode in the athlete window.
ScannedBarcode<int> readBlankBarcodeForAssignment(const QString& text) {
    return readScanned<int>(
        text, kBlankBarcodePrefix, decodeBlankBarcode,
        {QStringLiteral("Ungültiges Barcodeformat"), QStringLiteral("Barcode zuordnen")});
}

BarcodeRejection unknownBarcodeRejection() {
    return {QStringLiteral("Ungültiger Barcode"), QStringLiteral("Barcode-Leser-Eingabe")};
}

}  // namespace plj::client
