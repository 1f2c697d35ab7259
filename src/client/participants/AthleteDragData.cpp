/*
 * Wraps the shared drag id encoding and decoding with one fixed MIME type for dragging athlete
 * ids.
 */
#include "client/participants/AthleteDragData.h"

#include "client/participants/DragIds.h"

namespace plj::client {

QString AthleteDragData::mimeType() {
    return QStringLiteral("application/x-pellora-athlete-ids");
}

QByteArray AthleteDragData::encode(const QList<int>& athleteIds) {
    return DragIds::encode(athleteIds);
}

QList<int> AthleteDragData::decode(const QMimeData* data) {
    return DragIds::decode(data, mimeType());
}

}  // namespace plj::client
