/*
 * Paints each column header of the schedule view from the model's header roles. The display text
 * comes first, then the athletes and age class lines when they are not empty, on a grey box with a
 * border. A bold green check mark is added in the lower right when CompleteRole is true. The
 * height is fixed at 52 pixels.
 */
#include "client/schedule/ScheduleHeaderView.h"

#include <QPainter>

#include "client/schedule/ScheduleModel.h"

namespace plj::client {

namespace {
constexpr int kHeight = 52;
}

ScheduleHeaderView::ScheduleHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setDefaultSectionSize(130);
}

QSize ScheduleHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(kHeight);
    return size;
}

void ScheduleHeaderView::paintSection(QPainter* painter, const QRect& rect,
                                      int logicalIndex) const {
    // Without a model there are no header roles to read, so nothing is painted.
    if (model() == nullptr)
        return;
    const auto value = [&](int role) {
        return model()->headerData(logicalIndex, Qt::Horizontal, role);
    };
    // Saving and restoring keeps the bold font and pens from reaching the next section painted.
    painter->save();
    painter->fillRect(rect, QColor(224, 224, 224));
    painter->setPen(QColor(160, 160, 160));
    // Shrinking by one pixel keeps the right and bottom border lines inside the section.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    QStringList lines{value(Qt::DisplayRole).toString()};
    if (const QString athletes = value(ScheduleModel::AthletesRole).toString(); !athletes.isEmpty())
        lines << athletes;
    if (const QString ageClass = value(ScheduleModel::AgeClassRole).toString(); !ageClass.isEmpty())
        lines << ageClass;
    painter->setPen(Qt::black);
    painter->drawText(rect.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop,
                      lines.join(QLatin1Char('\n')));
    if (value(ScheduleModel::CompleteRole).toBool()) {
        QFont bold = painter->font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(QColor(0, 160, 0));
        painter->drawText(rect.adjusted(3, 1, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                          QString(QChar(0x2714)));
    }
    painter->restore();
}

}  // namespace plj::client
