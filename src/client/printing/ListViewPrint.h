#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "client/printing/PrintCanvas.h"

class QAbstractItemModel;

namespace plj::client {

// Prints what a list view shows as a table, scaled to the page width: the title with the
// time, the column captions, and every top-level row of the model in its order, with page
// breaks, the header repeated on each page and the footer line at the bottom.
class ListViewPrint {
public:
    static constexpr int kTopOffset = 200;
    static constexpr int kSideMargin = 150;
    static constexpr int kBottomReserve = 400;

    // columnWidths: the view's column widths (hidden columns 0); their sum may be 0, then
    // only the title is printed.
    static void print(PrintCanvas& canvas, const QAbstractItemModel& model,
                      const QList<int>& columnWidths, const QString& title, const QString& subtitle,
                      const QDateTime& printTime);

    // The text as it fits into width: shortened from its end with "..." appended, or empty
    // when not even "..." fits.
    static QString fitText(const PrintCanvas& canvas, const QString& text, int width);
};

}  // namespace plj::client
