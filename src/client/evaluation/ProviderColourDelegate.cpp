/*
 * Paints list items that carry a background colour: it fills the item rect, then draws the display
 * text 3 pixels in from each side in black, or in white when the item is selected. The selected
 * fill comes from TUiAggregator::mix with a fixed target colour and share. Items without a colour
 * use the default style painting.
 */
#include "client/evaluation/ProviderColourDelegate.h"

#include <QPainter>

#include "client/evaluation/TUiAggregator.h"

namespace plj::client {

namespace {

const QColor kSelectedTarget{0, 0, 112};
constexpr double kSelectedShare = 0.3;

}  // namespace

void ProviderColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QVariant colour = index.data(Qt::BackgroundRole);
    // Items whose background is not a colour keep the standard painting, including its selection
    // look.
    if (!colour.canConvert<QColor>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QColor fill =
        selected ? TUiAggregator::mix(colour.value<QColor>(), kSelectedTarget, kSelectedShare)
                 : colour.value<QColor>();
    // save and restore keep the pen change from leaking into items painted later with the same
    // painter.
    painter->save();
    painter->fillRect(option.rect, fill);
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

}  // namespace plj::client
