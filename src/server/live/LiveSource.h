#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <mutex>
#include <optional>
#include <vector>

namespace plj::server {

class ConnectionPool;
class SoapEndpoint;

// What the live result pages may show, read through the services as a client reads it. Only
// published data leave this class: an event whose UI information "Comp_LivePublished" is
// "true", and of such an event the compilations whose "Collection_LivePublished" is "true".
class LiveSource {
public:
    static constexpr char kEventKey[] = "Comp_LivePublished";
    static constexpr char kCollectionKey[] = "Collection_LivePublished";

    struct Event {
        int id = 0;
        QString name;
        QDate date;
    };
    struct Collection {
        int id = 0;
        QString name;
    };

    LiveSource(const SoapEndpoint& endpoint, ConnectionPool& pool);

    // Whether a stored switch value means "published".
    static bool isOn(const QString& value) { return value == QLatin1String("true"); }

    std::vector<Event> publishedEvents() const;
    // The event when it is published.
    std::optional<Event> publishedEvent(int eventId) const;
    // The published compilations of a published event (empty otherwise), in stored order.
    std::vector<Collection> publishedCollections(int eventId) const;
    // The compilation's table as compact JSON when the event and the compilation are
    // published: {"id","name","captions":[…],"rows":[[…],…]}, every value a string.
    std::optional<QByteArray> table(int eventId, int collectionId) const;
    // Whether both switches are on, read straight from the store: the cheap check before a
    // fetch is answered with a table built earlier for this event and compilation.
    bool switchesOn(int eventId, int collectionId) const;

private:
    class Calls;

    const SoapEndpoint& endpoint_;
    ConnectionPool& pool_;
    // One server session for all of the pages' reads (a call without one would open a new
    // session each time).
    mutable std::mutex sessionMutex_;
    mutable QString session_;
};

}  // namespace plj::server
