#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

namespace plj::client {

// The payload of a drag between our own lists: object ids, comma-separated, under a MIME type
// of the list's kind (athletes, teams, ...), so a window takes only the drops it understands.
class DragIds {
public:
    static QByteArray encode(const QList<int>& ids);
    // The positive ids under mimeType; empty when the drop carries no such type.
    static QList<int> decode(const QMimeData* data, const QString& mimeType);
};

}  // namespace plj::client
