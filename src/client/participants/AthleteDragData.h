#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

namespace plj::client {

// What a drag from the athlete list carries: the athletes' ids under a type of our own, so
// that only the participant windows take the drop.
class AthleteDragData {
public:
    static QString mimeType();
    static QByteArray encode(const QList<int>& athleteIds);
    // The ids of a drop; empty when it does not come from the athlete list.
    static QList<int> decode(const QMimeData* data);
};

}  // namespace plj::client
