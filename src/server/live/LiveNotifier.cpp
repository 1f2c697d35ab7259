/*
 * Runs one worker thread that turns commit pokes into change notices for each viewer. poke() sets
 * dirty_ and raises generation_; run() wakes, calls refresh(), then sleeps for interval_ so that
 * bursts of commits merge. refreshEvent asks the LiveSource for the event's published compilations
 * and tables, compares them with cache_ under mutex_, and posts the changed ids to every Viewer of
 * that event. Each Viewer merges posts until wait() takes them. Page fetches read the same cache
 * through cachedTable and add to it through keepTable, and generation numbers decide which build
 * wins.
 */
#include "server/live/LiveNotifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <exception>

#include "server/live/LiveSource.h"

Q_LOGGING_CATEGORY(lcLive, "plj.server.live")

namespace plj::server {

// ---- Viewer ----------------------------------------------------------------------------------

std::optional<QByteArray> LiveNotifier::Viewer::wait(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // Waits at most the given time. A close without gone leaves no pending notice, so such a
    // viewer returns nothing and closed() then reports true.
    wake_.wait_for(lock, wait, [this] { return pending_ || closed_; });
    if (!pending_)
        return std::nullopt;
    // Ids and flags are written as strings, for example
    // {"event":"7","list":"false","compilations":["3","5"]}.
    QJsonObject notice{{QStringLiteral("event"), QString::number(eventId_)}};
    if (gone_) {
        notice.insert(QStringLiteral("gone"), QStringLiteral("true"));
    } else {
        QJsonArray ids;
        for (int id : collections_)
            ids.append(QString::number(id));
        notice.insert(QStringLiteral("list"),
                      listChanged_ ? QStringLiteral("true") : QStringLiteral("false"));
        notice.insert(QStringLiteral("compilations"), ids);
    }
    // Taking the notice resets the merged state, so the next notice holds only later changes.
    pending_ = false;
    listChanged_ = false;
    collections_.clear();
    return QJsonDocument(notice).toJson(QJsonDocument::Compact);
}

bool LiveNotifier::Viewer::closed() const {
    std::lock_guard lock(mutex_);
    // A viewer whose gone notice is still pending counts as open until wait() has handed that
    // notice out.
    return closed_ && !pending_;
}

void LiveNotifier::Viewer::post(bool listChanged, const std::set<int>& collections) {
    {
        std::lock_guard lock(mutex_);
        // Once closed, a viewer takes no more posts.
        if (closed_)
            return;
        pending_ = true;
        // Posts merge by OR-ing the list flag and joining the ids: posts {3} and then {5} give one
        // notice with ["3","5"].
        listChanged_ = listChanged_ || listChanged;
        collections_.insert(collections.cbegin(), collections.cend());
    }
    wake_.notify_all();
}

void LiveNotifier::Viewer::close(bool gone) {
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        closed_ = true;
        // Only a gone close leaves a notice to deliver. stop() closes with false, which wakes the
        // waiter with nothing.
        if (gone) {
            gone_ = true;
            pending_ = true;
        }
    }
    wake_.notify_all();
}

// ---- LiveNotifier ----------------------------------------------------------------------------

LiveNotifier::LiveNotifier(const LiveSource& source, int maxViewers,
                           std::chrono::milliseconds interval)
    : source_(source), maxViewers_(maxViewers), interval_(interval) {}

LiveNotifier::~LiveNotifier() {
    stop();
}

void LiveNotifier::start() {
    std::lock_guard lock(mutex_);
    if (worker_.joinable())
        return;
    stopping_ = false;
    // stopping_ is reset under the lock before the thread starts; a second start while the worker
    // runs does nothing.
    worker_ = std::thread([this] { run(); });
}

void LiveNotifier::stop() {
    std::multimap<int, std::shared_ptr<Viewer>> viewers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The viewers are moved out under the lock and closed after it is released, so mutex_ is
        // never held while a viewer's mutex is taken.
        viewers.swap(viewers_);
    }
    wake_.notify_all();
    for (auto& [event, viewer] : viewers)
        viewer->close(false);
    // notify_all wakes the worker in either of its waits; it sees stopping_ and returns, so the
    // join ends.
    if (worker_.joinable())
        worker_.join();
}

void LiveNotifier::poke() {
    {
        std::lock_guard lock(mutex_);
        dirty_ = true;
        // generation_ counts pokes. refresh stamps its builds with the value read when it starts,
        // and keepTable compares against those stamps.
        ++generation_;
    }
    wake_.notify_one();
}

std::shared_ptr<LiveNotifier::Viewer> LiveNotifier::watch(int eventId) {
    std::lock_guard lock(mutex_);
    // Returns null while stopping or when full; maxViewers_ limits the viewers of all events
    // together.
    if (stopping_ || int(viewers_.size()) >= maxViewers_)
        return nullptr;
    auto viewer = std::make_shared<Viewer>(eventId);
    viewers_.emplace(eventId, viewer);
    return viewer;
}

void LiveNotifier::unwatch(const std::shared_ptr<Viewer>& viewer) {
    std::lock_guard lock(mutex_);
    auto [from, to] = viewers_.equal_range(viewer->eventId());
    for (auto it = from; it != to; ++it) {
        if (it->second == viewer) {
            // Several viewers of one event share the key, so only this viewer's entry is removed.
            viewers_.erase(it);
            break;
        }
    }
    // When the last viewer of an event leaves, the event's cached list and tables are dropped.
    if (viewers_.count(viewer->eventId()) == 0)
        cache_.erase(viewer->eventId());
}

int LiveNotifier::viewerCount() const {
    std::lock_guard lock(mutex_);
    return int(viewers_.size());
}

quint64 LiveNotifier::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

std::optional<QByteArray> LiveNotifier::cachedTable(int eventId, int collectionId) const {
    std::lock_guard lock(mutex_);
    const auto event = cache_.find(eventId);
    if (event == cache_.end())
        return std::nullopt;
    const auto table = event->second.tables.find(collectionId);
    if (table == event->second.tables.end())
        return std::nullopt;
    return table->second.json;
}

void LiveNotifier::keepTable(int eventId, int collectionId, const QByteArray& json,
                             quint64 generation) {
    std::lock_guard lock(mutex_);
    if (viewers_.count(eventId) == 0)
        return;  // nobody watches: nothing would keep the copy current
    Cached& cached = cache_[eventId].tables[collectionId];
    // A table is replaced only when none is held or the held one is from an older generation. For
    // example, a worker build at generation 4 stays when a fetch stamped 3 arrives; equal
    // generations keep the held copy.
    if (cached.json.isNull() || cached.generation < generation)
        cached = Cached{json, generation};
}

void LiveNotifier::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait(lock, [this] { return dirty_ || stopping_; });
        if (stopping_)
            break;
        // dirty_ is cleared before unlocking, so a poke that arrives during refresh() sets it
        // again and causes another round. The source is queried without mutex_, so watch, poke and
        // page fetches are not held up by a rebuild.
        dirty_ = false;
        lock.unlock();
        refresh();
        lock.lock();
        // Bursts of commits become one notice per interval.
        wake_.wait_for(lock, interval_, [this] { return stopping_; });
    }
}

void LiveNotifier::refresh() {
    std::set<int> events;
    // Every event is rebuilt under one generation snapshot. A poke during the rebuild raises
    // generation_ and dirty_, so its change is picked up in the next round.
    quint64 generation = 0;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : viewers_)
            events.insert(entry.first);
        generation = generation_;
    }
    // A failure in one event does not stop the rebuild of the others.
    for (int eventId : events) {
        try {
            refreshEvent(eventId, generation);
        } catch (const std::exception& e) {
            // The next commit tries again; a viewer keeps what it shows meanwhile.
            qCWarning(lcLive) << "live tables of event" << eventId << "not rebuilt:" << e.what();
        }
    }
}

void LiveNotifier::refreshEvent(int eventId, quint64 generation) {
    // An event that is not published loses all its viewers and its cache, and each of those
    // viewers gets a gone notice.
    if (!source_.publishedEvent(eventId)) {
        std::vector<std::shared_ptr<Viewer>> gone;
        {
            std::lock_guard lock(mutex_);
            auto [from, to] = viewers_.equal_range(eventId);
            for (auto it = from; it != to; ++it)
                gone.push_back(it->second);
            viewers_.erase(eventId);
            cache_.erase(eventId);
        }
        for (const auto& viewer : gone)
            viewer->close(true);
        return;
    }
    // The list joins id and name of each collection, one per line, for example
    // "3\nTeam\n5\nSingle\n"; a rename or a change in which collections are published changes the
    // string.
    const std::vector<LiveSource::Collection> collections = source_.publishedCollections(eventId);
    QByteArray list;
    std::map<int, QByteArray> built;
    for (const LiveSource::Collection& c : collections) {
        list += QByteArray::number(c.id) + '\n' + c.name.toUtf8() + '\n';
        // A collection for which the source returns no table is left out of built, and so out of
        // the new cache.
        if (std::optional<QByteArray> table = source_.table(eventId, c.id))
            built[c.id] = *table;
    }

    std::set<int> changed;
    bool listChanged = false;
    std::vector<std::shared_ptr<Viewer>> viewers;
    {
        std::lock_guard lock(mutex_);
        auto [from, to] = viewers_.equal_range(eventId);
        for (auto it = from; it != to; ++it)
            viewers.push_back(it->second);
        // If every viewer left during the rebuild, the build is dropped and no cache is created.
        if (viewers.empty())
            return;
        EventCache& cache = cache_[eventId];
        // The first build of an event reports no list change, since there is nothing to compare
        // with; all of its tables still count as changed.
        listChanged = !cache.list.isNull() && cache.list != list;
        cache.list = list;
        std::map<int, Cached> tables;
        for (auto& [id, json] : built) {
            const auto old = cache.tables.find(id);
            // A table that a page fetch kept at a newer generation beats this build and is not
            // reported as changed.
            if (old != cache.tables.end() && old->second.generation > generation) {
                tables[id] = old->second;  // a page fetch built a newer one meanwhile
                continue;
            }
            // An id is reported only when its table is new or its JSON differs, so identical bytes
            // after a poke produce no notice.
            if (old == cache.tables.end() || old->second.json != json)
                changed.insert(id);
            tables[id] = Cached{json, generation};
        }
        // The swap also drops the tables of collections that were not built this time.
        cache.tables.swap(tables);
    }
    if (!listChanged && changed.empty())
        return;
    // Posting happens outside mutex_, to the viewers collected above.
    for (const auto& viewer : viewers)
        viewer->post(listChanged, changed);
}

}  // namespace plj::server
