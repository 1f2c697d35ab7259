#include "client/participants/AthleteDragData.h"

#include <QMimeData>

namespace plj::client {

QString AthleteDragData::mimeType() {
    return QStringLiteral("application/x-pellora-athlete-ids");
}

QByteArray AthleteDragData::encode(const QList<int>& athleteIds) {
    QByteArray bytes;
    for (int id : athleteIds) {
        if (!bytes.isEmpty())
            bytes.append(',');
        bytes.append(QByteArray::number(id));
    }
    return bytes;
}

QList<int> AthleteDragData::decode(const QMimeData* data) {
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
