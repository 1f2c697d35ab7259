#pragma once

#include <QString>

namespace plj::client {

// The list of blank barcodes reserved for late registrations, as CSV for a spreadsheet or a
// label printer: the line "Codes", then one framed blank barcode per id from startId to endId
// inclusive ("!B5X!"). Windows-1252, lines end in CR LF; the file is replaced as a whole or
// not at all. False when it could not be written.
bool writeBarcodeListCsv(const QString& fileName, int startId, int endId);

}  // namespace plj::client
