#pragma once

#include <QByteArray>

class QTreeView;
class QWidget;

namespace plj::client {

// The CSV export of a cup item window: the completed list, then the pending list, each in its
// row order and with the participation filter applied. With the event entries every cup item
// is followed by its entries and the rows carry the completion mark; without them the
// "Veranstaltung" column is left out.
class CupItemsExport {
public:
    static QByteArray csv(const QTreeView& completed, const QTreeView& pending, bool withEntries);
    // Asks for the file ("Cup-Teilnehmer.csv" proposed), writes it and opens it when asked.
    static bool save(QWidget* parent, const QTreeView& completed, const QTreeView& pending,
                     bool withEntries, bool executeAfterwards);
};

}  // namespace plj::client
