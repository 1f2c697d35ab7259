#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

namespace plj::client {

// What a drag from a team list carries: the teams' ids under a type of our own.
class TeamDragData {
public:
    static QString mimeType();
    static QByteArray encode(const QList<int>& teamIds);
    // The ids of a drop; empty when it does not come from a team list.
    static QList<int> decode(const QMimeData* data);
};

}  // namespace plj::client
