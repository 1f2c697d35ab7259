#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace plj::client::test {

// A word of a PDF page as pdftotext -bbox reports it, positions in millimetres from the
// page's top-left corner.
struct PdfWord {
    int page = 0;  // from 0
    QString text;
    double xMin = 0;
    double yMin = 0;
};

// The words of every page, or std::nullopt when pdftotext is not installed or failed.
std::optional<QList<PdfWord>> pdfWords(const QString& pdfPath, int* pageCount = nullptr);
// The barcodes on one page (from 0), rendered at 300 dpi and read with zbarimg; std::nullopt
// when the tools are missing.
std::optional<QStringList> pdfBarcodes(const QString& pdfPath, int page);
// The document title pdfinfo reports, or std::nullopt when pdfinfo is missing.
std::optional<QString> pdfTitle(const QString& pdfPath);
// The first word with this text, or null.
const PdfWord* findWord(const QList<PdfWord>& words, const QString& text, int page = -1);

}  // namespace plj::client::test
