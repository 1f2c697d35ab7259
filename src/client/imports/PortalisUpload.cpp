/*
 * Prepares a portal export for upload and sends it. fromFile picks the stream format and text from
 * the file's bytes. execute, on the command thread, casts the request back to a PortalisUpload and
 * passes its format and stream to importParticipants.
 */
#include "client/imports/PortalisUpload.h"

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "core/CsvEncoding.h"
#include "protocol/CompetitionManagementPortType.h"

namespace plj::client {

PortalisUpload PortalisUpload::fromFile(const QString& fileName, const QByteArray& bytes) {
    PortalisUpload upload;
    // PK 03 04 is the zip local file header signature; a .zip name in any letter case also counts.
    const bool zip = bytes.startsWith(QByteArrayLiteral("PK\x03\x04")) ||
                     fileName.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
    if (zip) {
        upload.format = plj::ws::ParticipantsImportStreamFormatType::Portalis_ZIP;
        // Base64 output is ASCII, so the Latin-1 conversion keeps it unchanged.
        upload.stream = QString::fromLatin1(bytes.toBase64());
    } else {
        upload.format = plj::ws::ParticipantsImportStreamFormatType::Portalis;
        // The encoding is detected on the full bytes, byte order mark included, and the text is
        // decoded without the mark.
        upload.stream = CsvEncoding::decode(CsvEncoding::withoutByteOrderMark(bytes),
                                            CsvEncoding::detect(bytes));
    }
    return upload;
}

void PortalisUpload::execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                             std::unique_ptr<TCommResponse>& response, TSoapThread* curThread) {
    // The empty response is set before the thread check, so it exists even when nothing is sent.
    response = std::make_unique<TCommResponse>();
    if (curThread == nullptr)
        return;
    const auto& upload = static_cast<const PortalisUpload&>(*request);
    const int event = getCompetitionId(true);
    GetCompetitionManagementPortType(false, TCompetitionUrlHolder::instance().getFullUrl(CMS),
                                     httprio)
        ->importParticipants(event, upload.format, upload.stream);
}

}  // namespace plj::client
