#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace plj::server {

class LiveSource;

// Tells the open live pages of an event what changed. Every committed write pokes it; at most
// once per interval it rebuilds the published tables of the events that someone watches,
// compares them with the last build and sends each viewer of an event one small notice
// {"event","list","compilations":[ids]} naming the changed tables ("list": the event's list
// of compilations changed). The tables it built serve the pages' fetches, so a change costs
// one build however many viewers there are. An event that is no longer published gets the
// notice {"event","gone":"true"} and its viewers are let go.
class LiveNotifier {
public:
    // One viewer (an open event stream). Notices to it merge while it has not taken them.
    class Viewer {
    public:
        explicit Viewer(int eventId) : eventId_(eventId) {}
        int eventId() const { return eventId_; }
        // The next notice, or nothing when none came within the wait; closed() then tells
        // whether the viewer was let go.
        std::optional<QByteArray> wait(std::chrono::milliseconds wait);
        bool closed() const;

    private:
        friend class LiveNotifier;
        void post(bool listChanged, const std::set<int>& collections);
        void close(bool gone);

        const int eventId_;
        mutable std::mutex mutex_;
        std::condition_variable wake_;
        bool pending_ = false;
        bool listChanged_ = false;
        std::set<int> collections_;
        bool gone_ = false;
        bool closed_ = false;
    };

    LiveNotifier(const LiveSource& source, int maxViewers,
                 std::chrono::milliseconds interval = std::chrono::milliseconds(500));
    ~LiveNotifier();
    LiveNotifier(const LiveNotifier&) = delete;
    LiveNotifier& operator=(const LiveNotifier&) = delete;

    void start();
    // Lets every viewer go and ends the worker.
    void stop();

    // A write was committed (called on the committing thread: only marks the work).
    void poke();

    // A new viewer of the event; nullptr when the server already serves its most viewers.
    std::shared_ptr<Viewer> watch(int eventId);
    void unwatch(const std::shared_ptr<Viewer>& viewer);
    int viewerCount() const;

    // The table of a watched event as last built; nothing when not held.
    std::optional<QByteArray> cachedTable(int eventId, int collectionId) const;
    // Keeps a table a page fetch has built, unless a newer build is held. generation: the
    // value of generation() read before the build began.
    void keepTable(int eventId, int collectionId, const QByteArray& json, quint64 generation);
    quint64 generation() const;

private:
    struct Cached {
        QByteArray json;
        quint64 generation = 0;
    };
    struct EventCache {
        QByteArray list;  // the published compilations (ids and names) as last seen
        std::map<int, Cached> tables;
    };

    void run();
    void refresh();
    void refreshEvent(int eventId, quint64 generation);

    const LiveSource& source_;
    const int maxViewers_;
    const std::chrono::milliseconds interval_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool dirty_ = false;
    bool stopping_ = false;
    quint64 generation_ = 0;
    std::multimap<int, std::shared_ptr<Viewer>> viewers_;
    std::map<int, EventCache> cache_;
    std::thread worker_;
};

}  // namespace plj::server
