/*
 * Paints each schedule cell from the state and text roles of ScheduleModel, not with the default
 * item look. The state decides the font weight, the ink and whether the three-line text or the
 * word "Entfernt" is drawn. A focused or selected cell gets a grey fill with white ink that
 * overrides the state's colours. The painter is saved before drawing and restored after it.
 */
#include "client/schedule/ScheduleCellDelegate.h"

#include <QPainter>

#include "client/schedule/ScheduleModel.h"

namespace plj::client {

void ScheduleCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    using State = ScheduleModel::CellState;
    const auto state = index.data(ScheduleModel::StateRole).value<State>();
    // Focus and selection both count as the current cell.
    const bool current = (option.state & QStyle::State_HasFocus) != 0 ||
                         (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->fillRect(option.rect, current ? QColor(128, 128, 128) : option.palette.base().color());
    QFont font = option.font;
    QColor ink = current ? QColor(Qt::white) : option.palette.text().color();
    QString text;
    switch (state) {
        case State::Empty:
            break;
        case State::Removed:
            font.setBold(true);
            // Red and green apply only off the current cell, so the current cell's text stays
            // white.
            if (!current)
                ink = QColor(Qt::red);
            text = QStringLiteral("Entfernt");
            break;
        case State::New:
            font.setBold(true);
            if (!current)
                ink = QColor(0, 128, 0);
            break;
        case State::PlaceChanged:
        case State::TimeChanged:
            font.setBold(true);
            break;
        case State::Stored:
            break;
    }
    // Removed keeps its "Entfernt" and Empty draws no text; both still get the fill and the
    // border.
    if (state != State::Empty && state != State::Removed) {
        text = index.data(ScheduleModel::PlaceNameRole).toString() + QLatin1Char('\n') +
               index.data(ScheduleModel::DisciplineNameRole).toString() + QLatin1Char('\n') +
               index.data(ScheduleModel::TimeTextRole).toString();
    }
    painter->setFont(font);
    painter->setPen(ink);
    // The text is inset 3 px at the sides and 1 px at the top and bottom.
    painter->drawText(option.rect.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop, text);
    painter->setPen(QColor(192, 192, 192));
    // Shrinking by one pixel keeps the right and bottom edges of the border inside the cell.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

}  // namespace plj::client
