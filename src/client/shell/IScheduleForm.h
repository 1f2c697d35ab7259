#pragma once

#include <QString>

namespace plj::client {

// The schedule window (role ScheduleForm) as the running-order document set-up reaches it
// through the window registry.
class IScheduleForm {
public:
    // The set-up's progress for an event's document: 0 path loaded, 1 saving, 2 saved (the
    // document is then filled and opened), 3 removing, 4 removed, 5 saving failed, 6 removing
    // failed. type is "TEAM" or "SQUAD". Reports for another event than the current one are
    // ignored.
    enum DocumentStatus {
        PathLoaded = 0,
        SavingPath = 1,
        PathSaved = 2,
        RemovingPath = 3,
        PathRemoved = 4,
        SavingFailed = 5,
        RemovingFailed = 6,
    };

    virtual ~IScheduleForm() = default;

    virtual void documentStatusChanged(int status, const QString& path, const QString& type,
                                       int eventId) = 0;
};

}  // namespace plj::client
