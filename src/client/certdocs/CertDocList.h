#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "protocol/types/AggregatorTypes.h"

namespace plj::client {

// The existing certificate documents the set-up window offers as templates: one row per
// evaluation whose stored document path names a file on this computer.
struct CertDocRow {
    QString name;    // "Auswertung"
    QString type;    // "Veranstaltung", "Cup" or "Unbekannt"
    QString origin;  // the event's or cup's name
    QString path;
    bool currentEvent = false;  // belongs to the open event (directly or through its cup)
};

namespace CertDocList {

inline const QString kPathKey = QStringLiteral("AggColl_CertDocPath");

// Rows from the answer of getAllCollections; exists tells whether a path is a file here.
QList<CertDocRow> rowsOf(const std::vector<ws::IDCollectionItemType>& collections,
                         int currentEventId, const std::function<bool(const QString&)>& exists);
// The first order of the list: the open event's rows first, then by type descending, origin
// ascending, name ascending (German order, case-insensitive).
void sortInitial(QList<CertDocRow>& rows);

}  // namespace CertDocList

}  // namespace plj::client
