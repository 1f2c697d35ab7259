#pragma once

#include <QStyledItemDelegate>

namespace plj::client {

// Draws a schedule cell from the model's roles: place, discipline and "hh:nn" on three lines;
// a new entry green and bold, a changed place or time bold, a stored entry whose place was
// taken away "Entfernt" in red bold; the current cell white on grey.
class ScheduleCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace plj::client
