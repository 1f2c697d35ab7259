#pragma once

#include "protocol/types/ParticipantTypes.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace plj::client {

// The open event of the whole client. The choose-competition window decides which event is
// open; every part reads its identifier (command handlers on worker threads too), and the
// windows that depend on the event subscribe to its change.
class CurrentCompetition {
public:
    // A change handler (a method without parameters), called on the user-interface thread.
    using TcompChangeEvent = std::function<void()>;

    static CurrentCompetition& instance();

    std::optional<plj::ws::CompetitionType> competition() const;
    int id() const;        // 0 when none is open
    QString name() const;  // empty when none is open

    // Replaces the open event (none: std::nullopt) without telling the subscribers.
    void set(std::optional<plj::ws::CompetitionType> competition);

    // Appends a handler. An owner (may be null) ends its subscriptions when destroyed.
    void addNofitication(QObject* owner, TcompChangeEvent handler);
    void removeNotifications(QObject* owner);
    // Calls every handler in the order of subscription.
    void NotifySubscriber();

    CurrentCompetition(const CurrentCompetition&) = delete;
    CurrentCompetition& operator=(const CurrentCompetition&) = delete;

private:
    CurrentCompetition() = default;
    ~CurrentCompetition() = default;

    struct Subscription {
        QPointer<QObject> owner;
        bool hasOwner = false;
        TcompChangeEvent handler;
    };

    mutable std::mutex lock_;
    std::optional<plj::ws::CompetitionType> competition_;
    QList<Subscription> subscriptions_;  // user-interface thread only
};

// The open event's identifier, or 0. With raiseExIfNull and no open event it throws the
// application's fault (plj::ws::PljFault) with exception id -1 and "Keine Veranstaltung
// geladen", so that a request made without an event fails with that id.
int getCompetitionId(bool raiseExIfNull);
// The open event's name, or empty.
QString getCompetitionName();
// Makes competition the open event (none: std::nullopt), tells the subscribers and stores its
// identifier (0 for none) as the last event opened ("Competition"/"currentCompetition").
void SetCompetitionId(std::optional<plj::ws::CompetitionType> competition);

}  // namespace plj::client
