/*
 * Joins local PDF files into one document with a single server call. The files are read and
 * Base64-encoded, mergePDF is called on a transport that carries the access-key ticket for the
 * address, and the Base64 answer is decoded and checked.
 */
#include "client/wizard/TDocumentationMerger.h"

#include <QFile>

#include "client/backend/AccessKeyGate.h"
#include "client/templates/expressions/TemplateErrors.h"
#include "protocol/CurlTransport.h"
#include "protocol/ToolingPortType.h"

namespace plj::client::wizard {

QByteArray TDocumentationMerger::merge(const QStringList& files, const QString& address) {
    ws::pagesBase64Types pages;
    // All files are read before any request is sent, so one unreadable file throws before the
    // server is called.
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            throw templates::ETemplateError(
                QStringLiteral("Dokumentation %1 konnte nicht gelesen werden: %2")
                    .arg(name, file.errorString()));
        }
        // Base64 output is plain ASCII, so Latin-1 converts it to text without loss.
        pages.push_back(QString::fromLatin1(file.readAll().toBase64()));
    }
    ws::CurlTransport transport(ws::WriteMode::Explicit);
    // The ticket for this address is attached before the port is built on this transport.
    AccessKeyGate::attach(transport, AccessKeyGate::instance().ticket(address));
    const ws::mergePDFResponse merged =
        ws::GetToolingPortType(false, address, &transport)->mergePDF(pages);
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        merged.pdfDocBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // With AbortOnBase64DecodingErrors, any invalid character makes the result false. An answer
    // that decodes but does not begin with the PDF header "%PDF" is rejected the same way.
    if (!decoded || !decoded.decoded.startsWith("%PDF")) {
        throw templates::ETemplateError(
            QStringLiteral("Der Server hat keine gültige Dokumentation geliefert."));
    }
    return decoded.decoded;
}

}  // namespace plj::client::wizard
