/*
 * Reads the published data of events for the live pages. An event is published when its kEventKey
 * switch is on, and a compilation when its kCollectionKey switch is on; both are held as UI infos.
 * Most checks go through a Calls object, whose proxies send SOAP requests in process to the
 * SoapEndpoint under one shared session. switchesOn reads both switches directly from storage in a
 * read transaction instead. table() builds a compilation's rows the way the compilation view
 * orders them and returns captions and rows as compact JSON.
 */
#include "server/live/LiveSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

#include "client/certificates/DataViewTable.h"
#include "client/results/AggregatorResultFormat.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/PljFault.h"
#include "protocol/SessionHeader.h"
#include "protocol/UiRetrievalPortType.h"
#include "server/http/InProcessTransport.h"
#include "server/storage/ConnectionPool.h"
#include "server/storage/Database.h"
#include "server/storage/UiInfoStore.h"

namespace plj::server {

using namespace plj::ws;

// The proxies of one read, on a transport that carries the pages' shared session.
class LiveSource::Calls {
public:
    // Each Calls object has its own transport; only the session id is shared between them, guarded
    // by sessionMutex_.
    explicit Calls(const LiveSource& source) : source_(source), transport_(source.endpoint_) {
        // Every outgoing request carries the current shared session id.
        transport_.setBeforeSend([this](SoapEnvelope& request) {
            SessionHeader header;
            std::lock_guard lock(source_.sessionMutex_);
            header.setSessionId(source_.session_);
            header.write(request, false);
        });
        // An answer that names a session replaces the shared one; an answer without one leaves it
        // unchanged, so later requests keep the last session the endpoint handed out.
        transport_.setAfterReceive([this](SoapEnvelope& response) {
            SessionHeader header;
            header.read(response);
            std::lock_guard lock(source_.sessionMutex_);
            if (!header.sessionId().isEmpty())
                source_.session_ = header.sessionId();
        });
        drs = GetDataRetrievalPortType(false, QStringLiteral("DataRetrievalService/"), &transport_);
        uir = GetUiRetrievalPortType(false, QStringLiteral("UiRetrievalService/"), &transport_);
    }

    // Which of the ids have the switch key set to "true".
    std::vector<int> switchedOn(const char* key, const std::vector<int>& ids) {
        // An empty id list sends no request.
        if (ids.empty())
            return {};
        std::vector<UiInfoKey> keys;
        for (int id : ids)
            keys.push_back(UiInfoKey{QLatin1String(key), id});
        std::vector<int> on;
        for (const UiInfoKeyValuePair& pair : drs->getUiInfos(keys)) {
            // Only pairs for the requested key whose value passes isOn count, and the ids come
            // back in the order of the answer.
            if (pair.Key && pair.Key->Key == QLatin1String(key) && isOn(pair.Value))
                on.push_back(pair.Key->AssotiatedId);
        }
        return on;
    }

    decltype(GetDataRetrievalPortType(false, QString(), nullptr)) drs;
    decltype(GetUiRetrievalPortType(false, QString(), nullptr)) uir;

private:
    const LiveSource& source_;
    InProcessTransport transport_;
};

namespace {

// The column caption as the compilation window shows it: the source disciplines, "#", the
// result's name ("Leistungen" for a discipline's own results).
QString captionOf(DataRetrievalPortType& drs, int providerId) {
    const auto disciplines = drs.getToplevelSourceDisciplines(providerId);
    QStringList names;
    QStringList fullNames;
    // oneAgeClass is false when there are no disciplines, and turns false when a discipline has
    // age class 0 or differs from the first. For example, age classes 4,4 join the short names,
    // while 4,5 join the full names.
    bool oneAgeClass = !disciplines.empty();
    for (const DisciplinType& d : disciplines) {
        names << d.Name;
        fullNames << d.FullName;
        if (d.AgeClassID == 0 || d.AgeClassID != disciplines.front().AgeClassID)
            oneAgeClass = false;
    }
    const QString source = (oneAgeClass ? names : fullNames).join(QStringLiteral(", "));
    // A provider that is its own single source discipline shows its own results as "Leistungen".
    // Otherwise the caption uses the provider's Label UI info, then the aggregator's name, else an
    // empty string.
    const bool ownResults =
        disciplines.size() == 1 && disciplines.front().DisciplinID == providerId;
    QString resultName = QStringLiteral("Leistungen");
    if (!ownResults) {
        resultName = drs.getUiInfo(QStringLiteral("Label"), providerId).Value;
        if (resultName.isEmpty()) {
            const auto info = drs.getResultAggregatorInfo(providerId);
            resultName = info.ResultAggregator ? info.ResultAggregator->Name : QString();
        }
    }
    // For example, short names "A, B" with the label "Sum" give "A, B#Sum".
    return source + QLatin1Char('#') + resultName;
}

QJsonArray strings(const QStringList& list) {
    QJsonArray out;
    for (const QString& s : list)
        out.append(s);
    return out;
}

}  // namespace

LiveSource::LiveSource(const SoapEndpoint& endpoint, ConnectionPool& pool)
    : endpoint_(endpoint), pool_(pool) {}

bool LiveSource::switchesOn(int eventId, int collectionId) const {
    // The read transaction is committed on success. On any exception it is rolled back and the
    // connection is returned to the pool before the exception is rethrown, so the connection goes
    // back either way.
    std::unique_ptr<Database> db = pool_.begin(TxMode::Read);
    bool on = false;
    try {
        UiInfoStore ui(*db);
        // The event's switch and the compilation's switch must both be on.
        on = isOn(ui.get(QLatin1String(kEventKey), eventId).value_or(QString())) &&
             isOn(ui.get(QLatin1String(kCollectionKey), collectionId).value_or(QString()));
        db->commit();
    } catch (...) {
        db->rollback();
        pool_.release(std::move(db));
        throw;
    }
    pool_.release(std::move(db));
    return on;
}

std::vector<LiveSource::Event> LiveSource::publishedEvents() const {
    Calls calls(*this);
    // All competitions are fetched, then all their switches in one getUiInfos call; the result
    // keeps the competitions' order.
    const auto events = calls.drs->getCompetitions();
    std::vector<int> ids;
    for (const CompetitionType& c : events)
        ids.push_back(c.ID);
    const std::vector<int> on = calls.switchedOn(kEventKey, ids);
    std::vector<Event> out;
    for (const CompetitionType& c : events) {
        if (std::find(on.cbegin(), on.cend(), c.ID) != on.cend())
            out.push_back(Event{c.ID, c.Name, c.Date});
    }
    return out;
}

std::optional<LiveSource::Event> LiveSource::publishedEvent(int eventId) const {
    // Non-positive ids are refused without any request.
    if (eventId <= 0)
        return std::nullopt;
    Calls calls(*this);
    // The switch is checked before the competition list is fetched; an event whose switch is on
    // but which is not among the competitions yields nothing.
    if (calls.switchedOn(kEventKey, {eventId}).empty())
        return std::nullopt;
    for (const CompetitionType& c : calls.drs->getCompetitions()) {
        if (c.ID == eventId)
            return Event{c.ID, c.Name, c.Date};
    }
    return std::nullopt;
}

std::vector<LiveSource::Collection> LiveSource::publishedCollections(int eventId) const {
    if (eventId <= 0)
        return {};
    Calls calls(*this);
    if (calls.switchedOn(kEventKey, {eventId}).empty())
        return {};
    // Only compilations whose own switch is on are returned, in the order the service lists them;
    // an unpublished event returns an empty list.
    const auto collections = calls.uir->getAggregatorCollection(eventId, 0);
    std::vector<int> ids;
    for (const aggregatorCollectionType& c : collections)
        ids.push_back(c.Id);
    const std::vector<int> on = calls.switchedOn(kCollectionKey, ids);
    std::vector<Collection> out;
    for (const aggregatorCollectionType& c : collections) {
        if (std::find(on.cbegin(), on.cend(), c.Id) != on.cend())
            out.push_back(Collection{c.Id, c.Name});
    }
    return out;
}

std::optional<QByteArray> LiveSource::table(int eventId, int collectionId) const {
    if (eventId <= 0 || collectionId <= 0)
        return std::nullopt;
    Calls calls(*this);
    // Both switches are checked before any table data is read.
    if (calls.switchedOn(kEventKey, {eventId}).empty() ||
        calls.switchedOn(kCollectionKey, {collectionId}).empty()) {
        return std::nullopt;
    }
    const auto collections = calls.uir->getAggregatorCollection(eventId, 0);
    const auto found =
        std::find_if(collections.cbegin(), collections.cend(),
                     [&](const aggregatorCollectionType& c) { return c.Id == collectionId; });
    // A compilation id that does not belong to this event yields nothing, even when its switch is
    // on.
    if (found == collections.cend())
        return std::nullopt;

    // A provider that is gone (removed since the compilation was saved) is left out, as the
    // compilation window leaves it out.
    std::vector<plj::client::TAggInfo> providers;
    std::vector<getResultTableResponse> results;
    std::vector<plj::client::ResultFormat> formats;
    for (int id : found->AggIds) {
        // The three vectors stay parallel: a provider is pushed into each only after its caption,
        // table and format have all been obtained. A PljFault skips the provider; any other
        // exception leaves table().
        try {
            plj::client::TAggInfo info;
            info.providerId = id;
            info.caption = captionOf(*calls.drs, id);
            getResultTableResponse result = calls.drs->getResultTable(id);
            const plj::client::ResultFormat format =
                plj::client::getResultFormatForAgg(*calls.drs, id);
            providers.push_back(std::move(info));
            results.push_back(std::move(result));
            formats.push_back(format);
        } catch (const PljFault&) {
        }
    }
    // The view gets only the providers that succeeded, so its provider index i matches results[i]
    // and formats[i].
    plj::client::DataViewTable view(providers);
    view.setAthletes(calls.drs->getAthletes(eventId, 0, 0, 0, std::nullopt, std::nullopt, 0));
    for (std::size_t i = 0; i < providers.size(); ++i)
        view.addResults(int(i), results[i], formats[i]);
    // The order of the compilation view: the chosen result columns, then the team.
    std::vector<int> primary;
    // Each special order index is an offset from the certificate column: with certificateColumn 2
    // and indices {1,3}, the view sorts by columns 3 and then 5.
    for (int index : found->SpecialOrderIndices)
        primary.push_back(view.certificateColumn() + index);
    // Without chosen indices, the certificate column alone sets the order.
    if (primary.empty())
        primary.push_back(view.certificateColumn());
    view.sort(primary, {0}, false);

    // The team members have rows of their own: the page shows the columns up to them.
    const int shown = view.firstMemberColumn();
    // Rows and captions are both cut to shown entries, so every row has as many cells as there are
    // captions.
    QJsonArray rows;
    for (const plj::client::DataViewRow& row : view.rows())
        rows.append(strings(row.cells.mid(0, shown)));
    // Ids are written as strings, for example
    // {"id":"5","event":"7","name":…,"captions":[…],"rows":[[…]]}.
    const QJsonObject out{{QStringLiteral("id"), QString::number(collectionId)},
                          {QStringLiteral("event"), QString::number(eventId)},
                          {QStringLiteral("name"), found->Name},
                          {QStringLiteral("captions"), strings(view.captions().mid(0, shown))},
                          {QStringLiteral("rows"), rows}};
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

}  // namespace plj::server
