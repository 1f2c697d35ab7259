/*
 * Carries a dragged aggregator node through drag-and-drop mime data. writeTo and readFrom must
 * keep the same field order and widths: id as qint32, then name as QString, then type as qint32.
 * The name is also set as plain text.
 */
#include "client/evaluation/AggregatorDragData.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace plj::client {

void AggregatorDragData::writeTo(QMimeData& mime) const {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(id) << name << qint32(type);
    mime.setData(kMimeType, bytes);
    mime.setText(name);
}

std::optional<AggregatorDragData> AggregatorDragData::readFrom(const QMimeData& mime) {
    if (!mime.hasFormat(kMimeType))
        return std::nullopt;
    // Returns nothing when the format is missing or the stream reports an error, such as truncated
    // data, so a partly read node is never handed out.
    QDataStream in(mime.data(kMimeType));
    qint32 id = 0;
    qint32 type = 0;
    AggregatorDragData data;
    in >> id >> data.name >> type;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    data.id = id;
    data.type = type;
    return data;
}

}  // namespace plj::client
