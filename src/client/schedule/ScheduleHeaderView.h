#pragma once

#include <QHeaderView>

namespace plj::client {

// The squads' column headers on light grey: the squad, its athletes and age class, and a
// green check mark in the lower right corner when the column is complete.
class ScheduleHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit ScheduleHeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace plj::client
