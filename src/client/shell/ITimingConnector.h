#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "protocol/types/ResultTypes.h"

namespace plj::client {

// One line of a start list or of a run: the position is the lane.
struct TTimingExportParticipant {
    int position = 0;
    int bib = 0;
    QString givenName;
    QString surName;
    QString teamName;
    std::optional<ws::ResultType> result;  // only when read from a run
    int line = 0;                          // the record's line in the file it was read from
};

struct TTimingExportHeat {
    int heatNo = 0;
    QString title;
    QList<TTimingExportParticipant> participants;
};

// The connection to the timing system's exchange folder as other windows reach it through the
// window registry (role TimingSettingsForm).
class ITimingConnector {
public:
    virtual ~ITimingConnector() = default;

    virtual QString exchangeFolder() const = 0;
    // Appends the heats to the start list file, all or none; false with the reason.
    virtual bool exportTimingList(int timingId, int highestHeat,
                                  const QList<TTimingExportHeat>& heats, QString* error) = 0;
    virtual bool pollingEnabled() const = 0;
    // Called with the new state whenever polling is switched.
    virtual void setPollingListener(std::function<void(bool enabled)> listener) = 0;
    // An import holds polling so that its run file is not rewritten meanwhile.
    virtual void holdPolling() = 0;
    virtual void releasePolling() = 0;
    // Why the last look at the exchange file failed; empty when it did not.
    virtual QString lastProblem() const = 0;
};

}  // namespace plj::client
