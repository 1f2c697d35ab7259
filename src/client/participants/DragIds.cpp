/*
 * Encodes ids as a comma-separated byte list and parses them back; for example, {3, 12} becomes
 * "3,12".
 */
#include "client/participants/DragIds.h"

#include <QMimeData>

namespace plj::client {

QByteArray DragIds::encode(const QList<int>& ids) {
    QByteArray bytes;
    for (int id : ids) {
        if (!bytes.isEmpty())
            bytes.append(',');
        bytes.append(QByteArray::number(id));
    }
    return bytes;
}

QList<int> DragIds::decode(const QMimeData* data, const QString& mimeType) {
    QList<int> ids;
    if (data == nullptr || !data->hasFormat(mimeType))
        return ids;
    for (const QByteArray& piece : data->data(mimeType).split(',')) {
        bool ok = false;
        const int id = piece.toInt(&ok);
        // Pieces that do not parse, and ids of 0 or below, are dropped, so "3,x,-1,12" decodes to
        // {3, 12}.
        if (ok && id > 0)
            ids.append(id);
    }
    return ids;
}

}  // namespace plj::client
