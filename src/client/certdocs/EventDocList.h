#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "protocol/types/AggregatorTypes.h"
#include "protocol/types/ParticipantTypes.h"

namespace plj::client {

// A row of a set-up window's list of existing documents: the texts of its columns, the
// document's path last.
struct DocRow {
    QStringList cells;
    QString path() const { return cells.isEmpty() ? QString() : cells.last(); }
};

// The documents linked per event (receipts, running orders) that the set-up windows offer as
// templates to every event.
namespace EventDocList {

// The keys asking for key's value of every event.
std::vector<ws::UiInfoKey> keys(const ws::getCompetitionsResponse& events, const QString& key);
// One row ("Veranstaltung", "Pfad") per event, in the events' order, whose stored value under
// key names a file on this computer (exists).
QList<DocRow> rowsOf(const ws::getCompetitionsResponse& events, const ws::getUiInfosResponse& infos,
                     const QString& key, const std::function<bool(const QString&)>& exists);

}  // namespace EventDocList

}  // namespace plj::client
