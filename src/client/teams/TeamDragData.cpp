/*
 * Gives team drags a MIME type of their own and leaves the encoding of the ids to DragIds, which
 * decodes by that type.
 */
#include "client/teams/TeamDragData.h"

#include "client/participants/DragIds.h"

namespace plj::client {

QString TeamDragData::mimeType() {
    return QStringLiteral("application/x-pellora-team-ids");
}

QByteArray TeamDragData::encode(const QList<int>& teamIds) {
    return DragIds::encode(teamIds);
}

QList<int> TeamDragData::decode(const QMimeData* data) {
    return DragIds::decode(data, mimeType());
}

}  // namespace plj::client
