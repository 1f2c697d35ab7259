/*
 * Holds the one open event of the process behind a mutex, so that worker threads can read its id
 * and name, while the change handlers sit in a list that carries no lock. SetCompetitionId is the
 * full change path: it replaces the value, then calls the subscribers, then writes the id to the
 * settings. set alone changes the value without telling anyone. getCompetitionId turns "no event
 * open" into a thrown fault only when the caller asks for it.
 */
#include "client/shell/CurrentCompetition.h"

#include "client/platform/Settings.h"
#include "client/shell/SettingsKeys.h"
#include "protocol/PljFault.h"

namespace plj::client {

CurrentCompetition& CurrentCompetition::instance() {
    // Never destroyed: worker threads still finishing while the process exits may read it.
    static CurrentCompetition* const current = new CurrentCompetition;
    return *current;
}

std::optional<plj::ws::CompetitionType> CurrentCompetition::competition() const {
    const std::lock_guard guard(lock_);
    // Returns a copy taken under the lock, so the caller keeps a snapshot even if another thread
    // changes the event right after.
    return competition_;
}

int CurrentCompetition::id() const {
    const std::lock_guard guard(lock_);
    return competition_ ? competition_->ID : 0;
}

QString CurrentCompetition::name() const {
    const std::lock_guard guard(lock_);
    return competition_ ? competition_->Name : QString();
}

void CurrentCompetition::set(std::optional<plj::ws::CompetitionType> competition) {
    const std::lock_guard guard(lock_);
    competition_ = std::move(competition);
}

void CurrentCompetition::addNofitication(QObject* owner, TcompChangeEvent handler) {
    // hasOwner is needed because a QPointer alone cannot tell a subscription made without an
    // owner, which stays until removeNotifications(nullptr), from one whose owner was destroyed,
    // which is dropped.
    subscriptions_.append({owner, owner != nullptr, std::move(handler)});
}

void CurrentCompetition::removeNotifications(QObject* owner) {
    subscriptions_.removeIf([owner](const Subscription& s) { return s.owner == owner; });
}

void CurrentCompetition::NotifySubscriber() {
    // Drops the subscriptions whose owner has been destroyed since the last change.
    subscriptions_.removeIf([](const Subscription& s) { return s.hasOwner && s.owner.isNull(); });
    // A handler may subscribe further handlers; those are called from the next change on.
    const QList<Subscription> current = subscriptions_;
    for (const Subscription& subscription : current) {
        // An owner destroyed by an earlier handler in this same round is skipped rather than
        // called.
        if (subscription.hasOwner && subscription.owner.isNull()) {
            continue;
        }
        subscription.handler();
    }
}

int getCompetitionId(bool raiseExIfNull) {
    const int id = CurrentCompetition::instance().id();
    // Without raiseExIfNull a missing event simply yields 0.
    if (id == 0 && raiseExIfNull) {
        throw plj::ws::PljFault(QStringLiteral("Keine Veranstaltung geladen"), -1);
    }
    return id;
}

QString getCompetitionName() {
    return CurrentCompetition::instance().name();
}

}  // namespace plj::client

namespace plj::client {

void SetCompetitionId(std::optional<plj::ws::CompetitionType> competition) {
    // The id is read before the move, since the event's contents move into the singleton.
    const int id = competition ? competition->ID : 0;
    // The value is set before notifying, so handlers that read CurrentCompetition see the new
    // event.
    CurrentCompetition::instance().set(std::move(competition));
    CurrentCompetition::instance().NotifySubscriber();
    WriteIniInteger(QString::fromLatin1(settings::kCompetition),
                    QString::fromLatin1(settings::kCurrentCompetition), id);
}

}  // namespace plj::client
