#pragma once

#include <QStyledItemDelegate>

namespace plj::client {

// Draws each evaluation of the analysis window's box filled with its node colour; the
// highlighted one in that colour mixed 30 % towards dark blue, with white text.
class ProviderColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace plj::client
