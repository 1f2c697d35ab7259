// The PDF merge tool of the real server: pages of the given documents in order, and a clear
// fault for anything that is not a PDF document.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

class ToolingTest : public ServerTestSuite<ToolingTest> {};

// A PDF document with one empty page per width (in points), written out by hand.
QByteArray pdf(const std::vector<int>& widths) {
    // Objects are numbered from 1 in the order of object() calls: catalog 1, page tree 2, pages
    // from 3. offsets keeps each object's byte position for the xref table; for widths {200, 250},
    // kids is "3 0 R 4 0 R " and four objects are written.
    QByteArray out = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    const auto object = [&](const QByteArray& body) {
        offsets.push_back(out.size());
        out += QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (std::size_t i = 0; i < widths.size(); ++i)
        kids += QByteArray::number(qsizetype(i) + 3) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " +
           QByteArray::number(qsizetype(widths.size())) + " >>");
    for (const int w : widths) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(w) + " 100] >>");
    }
    // The xref table must give exact byte offsets: entry 0 is the free list head, then one
    // 10-digit padded offset per object, so /Size is the object count plus one.
    const qsizetype xref = out.size();
    out +=
        "xref\n0 " + QByteArray::number(qsizetype(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype at : offsets)
        out += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size()) + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

QString base64(const QByteArray& data) {
    return QString::fromLatin1(data.toBase64());
}

// The widths of the pages of a PDF document, in order.
std::vector<int> pageWidths(const QByteArray& document) {
    QPDF doc;
    doc.setSuppressWarnings(true);
    // The data is parsed from memory; if it is not a readable PDF, qpdf throws and the test fails
    // there.
    doc.processMemoryFile("merged", document.constData(), std::size_t(document.size()));
    std::vector<int> widths;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(doc).getAllPages()) {
        // Each MediaBox is [0 0 w 100], so array item 2 is the page width.
        widths.push_back(int(page.getMediaBox().getArrayItem(2).getNumericValue()));
    }
    return widths;
}

}  // namespace

TEST_F(ToolingTest, MergedDocumentHoldsThePagesOfAllDocumentsInOrder) {
    TestClient c(server->baseUrl());
    // Confirms the hand-built document parses to the expected width before any merge result is
    // trusted.
    ASSERT_EQ(pageWidths(pdf({300})), std::vector<int>{300});
    const QString merged =
        c.tos()
            .mergePDF({base64(pdf({300})), base64(pdf({200, 250})), base64(pdf({300}))})
            .pdfDocBase64;
    // The strict mode makes the result false on any character outside the alphabet, so the merged
    // answer must be pure Base64.
    const auto bytes =
        QByteArray::fromBase64Encoding(merged.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes.decoded.startsWith("%PDF-"));
    EXPECT_EQ(pageWidths(*bytes), (std::vector<int>{300, 200, 250, 300}));

    // Base64 with line breaks, as some encoders write it.
    QString wrapped = base64(pdf({120}));
    // Puts a CRLF at position 40; the server has to skip it, while the test's lenient fromBase64
    // below needs no such care.
    wrapped.insert(40, QStringLiteral("\r\n"));
    const QString one = c.tos().mergePDF({wrapped}).pdfDocBase64;
    EXPECT_EQ(pageWidths(QByteArray::fromBase64(one.toLatin1())), std::vector<int>{120});
}

TEST_F(ToolingTest, InputThatIsNotAPdfDocumentIsRefusedNamingTheDocument) {
    TestClient c(server->baseUrl());
    const QString good = base64(pdf({100}));
    QByteArray cut = pdf({100, 100});
    cut.truncate(20);
    // Each bad input goes second after a valid document, so every fault must name document "2".
    // The cut case keeps 20 bytes: the 9-byte header and the start of object 1.
    const std::pair<const char*, QString> cases[] = {
        {"text", base64("Das ist kein PDF")},
        {"not Base64", QStringLiteral("%%%kein-base64%%%")},
        {"header only", base64(cut)},
        {"empty", QString()},
    };
    for (const auto& [label, bad] : cases) {
        try {
            c.tos().mergePDF({good, bad});
            // Reaching this line means mergePDF returned normally for a bad input.
            ADD_FAILURE() << label << ": accepted";
        } catch (const PljFault& f) {
            EXPECT_EQ(f.exceptionId(), 260) << label;
            ASSERT_FALSE(f.parameters().empty()) << label;
            EXPECT_EQ(f.parameters()[0], QStringLiteral("2")) << label;
            EXPECT_TRUE(f.message().startsWith(
                QStringLiteral("Das 2. Dokument ist kein gültiges PDF-Dokument")))
                << label << ": " << f.message().toStdString();
        }
    }
    // An empty document list is a separate case with its own fault id.
    EXPECT_EQ(faultId([&] { c.tos().mergePDF({}); }), 261);
}
