#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace plj::client {

// What a box dragged from an aggregator tree carries: node id, display name and node type.
struct AggregatorDragData {
    static inline const QString kMimeType = QStringLiteral("application/x-plj-aggregator-node");

    int id = 0;
    QString name;
    int type = 0;

    void writeTo(QMimeData& mime) const;
    // Nothing when the data holds no node.
    static std::optional<AggregatorDragData> readFrom(const QMimeData& mime);
};

}  // namespace plj::client
