#pragma once

#include <QByteArray>
#include <QString>

#include "client/backend/TCommunicationThread.h"
#include "protocol/types/EnumTypes.h"

namespace plj::client {

// A registration portal export on its way to the server: the plain table as text, or the zip
// archive the portal packs it in, Base64-encoded because the operation takes text.
class PortalisUpload : public TCommRequest {
public:
    // Larger files are refused before anything is sent; portal exports of a school event are
    // a few hundred kilobytes.
    static constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

    plj::ws::ParticipantsImportStreamFormatType format =
        plj::ws::ParticipantsImportStreamFormatType::Portalis;
    QString stream;

    // The upload of a file's bytes: a zip archive (by its signature or a ".zip" name) is sent
    // packed, anything else as a table in the spreadsheet's encoding (UTF-8 or Windows-1252).
    static PortalisUpload fromFile(const QString& fileName, const QByteArray& bytes);

    // Sends it with importParticipants into the current event (command thread).
    static void execute(plj::ws::HttpTransport* httprio, const TCommRequest* request,
                        std::unique_ptr<TCommResponse>& response, TSoapThread* curThread);
};

}  // namespace plj::client
