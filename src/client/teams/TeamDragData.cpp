#include "client/teams/TeamDragData.h"

#include <QMimeData>

namespace plj::client {

QString TeamDragData::mimeType() {
    return QStringLiteral("application/x-pellora-team-ids");
}

QByteArray TeamDragData::encode(const QList<int>& teamIds) {
    QByteArray bytes;
    for (int id : teamIds) {
        if (!bytes.isEmpty())
            bytes.append(',');
        bytes.append(QByteArray::number(id));
    }
    return bytes;
}

QList<int> TeamDragData::decode(const QMimeData* data) {
    QList<int> ids;
    if (data == nullptr || !data->hasFormat(mimeType()))
        return ids;
    for (const QByteArray& piece : data->data(mimeType()).split(',')) {
        bool ok = false;
        const int id = piece.toInt(&ok);
        if (ok && id > 0)
            ids.append(id);
    }
    return ids;
}

}  // namespace plj::client
