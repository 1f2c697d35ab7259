#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "client/shell/ITimingConnector.h"

namespace plj::client {

// A record of an exchange or run file that could not be read.
struct TTimingIssue {
    int line = 0;
    QString text;
    QString message() const;
};

// One run split from the exchange file into the run folder.
struct TTimingImportHeat {
    int timingId = 0;
    int heatNo = 0;
    QString title;
    bool imported = false;
    QDateTime runTime;
    QString path;
    QList<TTimingExportParticipant> participants;
    QList<TTimingIssue> issues;  // records of the run file that could not be read
};

}  // namespace plj::client
