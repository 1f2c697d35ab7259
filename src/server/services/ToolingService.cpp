/*
 * Registers the mergePDF operation: each Base64 text is stripped of blanks and line breaks,
 * decoded strictly, and the decoded documents go in their given order to PdfMerger::merge, whose
 * bytes return Base64-encoded. Every fault names the offending document by its position counted
 * from 1.
 */
#include "server/services/ToolingService.h"

#include "protocol/ToolingPortType.h"
#include "server/services/PdfMerger.h"
#include "server/services/ServiceHost.h"

namespace plj::server {

using namespace plj::ws;

void ToolingService::install(ServiceHost& host) {
    // Needs no storage.
    host.raw<tos::mergePDF>([](CallContext&, const pagesBase64Types& pages) {
        // An empty list is refused before anything is decoded.
        if (pages.empty())
            FaultCatalog::raise(FaultCatalog::NoPdfDocuments);
        std::vector<QByteArray> documents;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Line breaks and blanks some encoders put into Base64 text carry nothing.
            QByteArray text = pages[i].toLatin1();
            text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
            auto decoded =
                QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
            // With AbortOnBase64DecodingErrors one bad character fails the whole call; the third
            // text, i = 2, is reported as document 3.
            if (!decoded) {
                FaultCatalog::raise(
                    FaultCatalog::InvalidPdf,
                    {QString::number(i + 1), QStringLiteral("ungültige Base64-Kodierung")});
            }
            documents.push_back(std::move(*decoded));
        }
        auto merged = PdfMerger::merge(documents);
        // A Failure carries a zero-based index that is made one-based like the decode fault above.
        if (const auto* failure = std::get_if<PdfMerger::Failure>(&merged)) {
            FaultCatalog::raise(FaultCatalog::InvalidPdf,
                                {QString::number(failure->index + 1), failure->reason});
        }
        // Reached only after the Failure check, so the variant is read as the merged bytes.
        return mergePDFResponse{QString::fromLatin1(std::get<QByteArray>(merged).toBase64())};
    });
}

}  // namespace plj::server
