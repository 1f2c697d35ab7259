#pragma once

#include <QList>
#include <QString>

#include "client/shell/ITimingConnector.h"

namespace plj::client {

class ParticipantTreeModel;

// The heats of a competition list as the timing system gets them: every heat with entries,
// titled with the discipline's full name and "heat/highest heat"; each entry at its 1-based
// position, with its last bib and the further bibs after the surname.
QList<TTimingExportHeat> timingHeats(const ParticipantTreeModel& model, const QString& fullName);
// The highest heat number of the list.
int highestHeat(const ParticipantTreeModel& model);

}  // namespace plj::client
