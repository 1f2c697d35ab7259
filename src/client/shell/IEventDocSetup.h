#pragma once

#include <QString>
#include <functional>

namespace plj::client {

// A set-up window of a document linked to an event (receipts: role BillingDocSetupForm; running
// orders: role TeamScheduleDocSetupForm) as other windows reach it through the window registry.
// Progress arrives through the status callback with the statuses below; type is the running
// order's kind ("TEAM"/"SQUAD", empty for receipts).
class IEventDocSetup {
public:
    enum Status {
        PathLoaded = 0,
        SavingPath = 1,
        PathSaved = 2,
        RemovingPath = 3,
        PathRemoved = 4,
        SavingFailed = 5,
        RemovingFailed = 6,
    };
    using StatusCallback =
        std::function<void(int status, const QString& path, const QString& type, int eventId)>;

    virtual ~IEventDocSetup() = default;

    // Where the calls below report; the caller keeps it set while it lives.
    virtual void setEventDocStatusCallback(StatusCallback callback) = 0;
    // Shows the set-up window modally for this event.
    virtual void showEventDocSetup(const QString& eventName, int eventId) = 0;
    // Reads the stored document path (status 0).
    virtual void loadEventDocPath(int eventId) = 0;
    // Stores the empty path (statuses 3, then 4 or 6).
    virtual void removeEventDocPath(int eventId) = 0;
};

}  // namespace plj::client
