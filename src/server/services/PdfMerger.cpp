#include "server/services/PdfMerger.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace plj::server {
namespace {

// The PDF header may follow up to 1024 bytes of other data.
constexpr qsizetype kHeaderWindow = 1024;

}  // namespace

std::variant<QByteArray, PdfMerger::Failure> PdfMerger::merge(
    const std::vector<QByteArray>& documents) {
    // The sources stay open until the result is written: copied pages read their streams then.
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF target;
    target.setSuppressWarnings(true);
    target.emptyPDF();
    QPDFPageDocumentHelper targetPages(target);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const QByteArray& data = documents[i];
        if (!data.left(kHeaderWindow).contains("%PDF-")) {
            return Failure{int(i), QStringLiteral("kein PDF-Dokument")};
        }
        try {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processMemoryFile("document", data.constData(), std::size_t(data.size()));
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages()) {
                targetPages.addPage(page, false);
            }
            sources.push_back(std::move(source));
        } catch (const std::exception& e) {
            return Failure{int(i), QString::fromUtf8(e.what())};
        }
    }
    try {
        QPDFWriter writer(target);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                          qsizetype(out->getSize()));
    } catch (const std::exception& e) {
        // A page whose content breaks only while it is copied out.
        return Failure{int(documents.size()) - 1, QString::fromUtf8(e.what())};
    }
}

}  // namespace plj::server
