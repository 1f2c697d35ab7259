// Aggregator collections of the real server, and what happens to an event's whole set-up on
// rollback and on removal.
#include <gtest/gtest.h>

#include "EventBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

// Uses the shared server of ServerTestSuite, which each test reaches through server->baseUrl().
class CollectionTest : public ServerTestSuite<CollectionTest> {
protected:
};

// An event with two disciplines, two aggregators on them and one collection of all four.
struct CertificateEvent {
    // Builds the set-up in order: an age class, two disciplines on it, a parameter, then two
    // aggregators, so that every id exists before the collection lists them.
    explicit CertificateEvent(TestClient& c, const QString& name) : e(c, name) {
        ageClass = e.ageClass(QStringLiteral("M10")).AgeClassID;
        run = e.discipline(QStringLiteral("50m"), ageClass, QStringLiteral("Time")).DisciplinID;
        jump = e.discipline(QStringLiteral("Weitsprung"), ageClass, QStringLiteral("Distance"))
                   .DisciplinID;
        e.parameter(QStringLiteral("Anzahl"), 1);
        bestJump = e.aggregator(1, {jump});
        rank = e.aggregator(3, {run}, {QStringLiteral("1")});
        // The name carries surrounding spaces, and the providers mix disciplines with aggregators.
        // The first test expects the stored name trimmed and the four ids kept in this order.
        AggregatorCollectionInfoType info{
            QStringLiteral(" Urkunde M10 "), {run, bestJump, rank, jump}, {}};
        // Stored for the event with cup 0. The overview of all collections later shows this
        // collection with its competition set and no cup.
        collection = *c.uis().storeAggregatorCollection(e.event(), 0, info).newAggregatorCollection;
        // A UI info keyed by the collection's id. The tests expect it to be listed with the
        // collection and to read back empty once the event is removed.
        c.cms().setUiInfo(QStringLiteral("AggColl_CertDocPath"),
                          QStringLiteral("/tmp/urkunde.docx"), collection.Id, false);
    }
    EventBuilder e;
    int ageClass = 0, run = 0, jump = 0, bestJump = 0, rank = 0;
    aggregatorCollectionType collection;
};

}  // namespace

TEST_F(CollectionTest, CollectionsKeepTheirProvidersAndSortOrder) {
    TestClient c(server->baseUrl());
    CertificateEvent s(c, QStringLiteral("Urkunden"));
    EXPECT_GT(s.collection.Id, 1);
    EXPECT_EQ(s.collection.Name, QStringLiteral("Urkunde M10"));
    EXPECT_EQ(s.collection.AggIds, (std::vector<int>{s.run, s.bestJump, s.rank, s.jump}));
    EXPECT_TRUE(s.collection.SpecialOrderIndices.empty());

    // Sort by the rank, then the best jump; 0 (a name column) and ids outside the collection
    // name no provider position and are left out.
    c.uis().modifyAggregatorCollectionSortOrder(s.collection.Id,
                                                {s.rank, 0, 987654, s.bestJump, s.rank});
    // The provider positions are run 0, bestJump 1, rank 2 and jump 3. The name column 0, the
    // unknown id 987654 and the repeated rank drop out, leaving the order {2, 1}.
    auto list = c.uir().getAggregatorCollection(s.e.event(), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].SpecialOrderIndices, (std::vector<int>{2, 1}));

    // The certificate window saves name and providers only: the sort order follows the providers.
    AggregatorCollectionInfoType edited{
        QStringLiteral("Urkunde"), {s.rank, s.bestJump, s.jump}, {}};
    // The new providers are rank, bestJump, jump, so rank moves to position 0 and bestJump to 1.
    // The kept sort order {rank, bestJump} thus becomes {0, 1}.
    c.uis().modifyAggregatorCollection(s.collection.Id, edited);
    list = c.uir().getAggregatorCollection(s.e.event(), 0);
    EXPECT_EQ(list[0].Name, QStringLiteral("Urkunde"));
    EXPECT_EQ(list[0].AggIds, (std::vector<int>{s.rank, s.bestJump, s.jump}));
    EXPECT_EQ(list[0].SpecialOrderIndices, (std::vector<int>{0, 1}));

    // A removed aggregator leaves the collection and its sort order.
    c.cms().removeResultAggregator(s.bestJump, false);
    list = c.uir().getAggregatorCollection(s.e.event(), 0);
    EXPECT_EQ(list[0].AggIds, (std::vector<int>{s.rank, s.jump}));
    EXPECT_EQ(list[0].SpecialOrderIndices, std::vector<int>{0});

    // Order indices given with the collection are positions in its list.
    const auto second =
        *c.uis()
             .storeAggregatorCollection(s.e.event(), 0,
                                        AggregatorCollectionInfoType{
                                            QStringLiteral("Ergebnisliste"), {s.jump, s.rank}, {1}})
             .newAggregatorCollection;
    EXPECT_EQ(second.SpecialOrderIndices, std::vector<int>{1});

    bool found = false;
    // Only the first collection is examined. It must be listed with its competition, no cup, and
    // exactly the one UI info set in CertificateEvent.
    for (const IDCollectionItemType& item : c.uir().getAllCollections()) {
        if (item.IdCollection->Id != s.collection.Id)
            continue;
        found = true;
        ASSERT_TRUE(item.Competition);
        EXPECT_EQ(item.Competition->ID, s.e.event());
        EXPECT_FALSE(item.Cup);
        ASSERT_EQ(item.UIInfos.size(), 1u);
        EXPECT_EQ(item.UIInfos[0].Key->Key, QStringLiteral("AggColl_CertDocPath"));
        EXPECT_EQ(item.UIInfos[0].Value, QStringLiteral("/tmp/urkunde.docx"));
    }
    EXPECT_TRUE(found);

    // Once the first collection is removed, only the second remains. A second removal and a
    // sort-order change on the gone id both fail with 221.
    c.uis().removeAggregatorCollection(s.collection.Id);
    EXPECT_EQ(c.uir().getAggregatorCollection(s.e.event(), 0).size(), 1u);
    EXPECT_EQ(faultId([&] { c.uis().removeAggregatorCollection(s.collection.Id); }), 221);
    EXPECT_EQ(
        faultId([&] { c.uis().modifyAggregatorCollectionSortOrder(s.collection.Id, {s.rank}); }),
        221);
}

TEST_F(CollectionTest, ACollectionTakesOnlyProvidersOfItsEvent) {
    TestClient c(server->baseUrl());
    CertificateEvent s(c, QStringLiteral("Urkunden geprüft"));
    CertificateEvent other(c, QStringLiteral("Urkunden anderswo"));
    // Wraps a store call and returns its fault id, so each refused variant fits on one line.
    auto store = [&](int competition, int cup, AggregatorCollectionInfoType info) {
        return faultId([&] { c.uis().storeAggregatorCollection(competition, cup, info); });
    };
    // Each call carries one flaw in otherwise valid input: 217 is a provider of another event, 13
    // an unknown provider id, 227 an order index past a single-provider list, 206 a blank name, 80
    // an unknown cup and 203 an unknown event.
    EXPECT_EQ(store(s.e.event(), 0, {QStringLiteral("X"), {s.run, other.run}, {}}), 217);
    EXPECT_EQ(store(s.e.event(), 0, {QStringLiteral("X"), {s.run, 987654}, {}}), 13);
    EXPECT_EQ(store(s.e.event(), 0, {QStringLiteral("X"), {s.run}, {1}}), 227);
    EXPECT_EQ(store(s.e.event(), 0, {QStringLiteral("  "), {s.run}, {}}), 206);
    EXPECT_EQ(store(0, 4711, {QStringLiteral("Cup"), {}, {}}), 80);
    EXPECT_EQ(store(987654, 0, {QStringLiteral("X"), {}, {}}), 203);
    AggregatorCollectionInfoType foreign{QStringLiteral("X"), {other.run}, {}};
    // Modifying is checked against the event too, so a foreign provider is refused with 217 there
    // as well.
    EXPECT_EQ(faultId([&] { c.uis().modifyAggregatorCollection(s.collection.Id, foreign); }), 217);
    EXPECT_EQ(c.uir().getAggregatorCollection(s.e.event(), 0).size(), 1u)
        << "nothing stored by the refused calls";
}

TEST_F(CollectionTest, ARolledBackTransactionLeavesNothingBehind) {
    TestClient c(server->baseUrl());
    const int event = c.create(QStringLiteral("Zurückgerollt")).ID;
    // Counted before begin, so the final check compares against a state holding nothing from the
    // transaction.
    const auto collectionsBefore = c.uir().getAllCollections().size();

    c.begin();
    // Two new events are created inside the transaction. The set-up that follows goes into the
    // event that existed before it, to show that rollback also undoes changes to older rows.
    EventBuilder inside(c, QStringLiteral("Im Wizard angelegt"));
    CertificateEvent s(c, QStringLiteral("Ebenfalls im Wizard"));
    // The same set-up in the event that exists outside the transaction.
    const AgeClassInfoType ageClass = EventBuilder::ageClassInfo(QStringLiteral("W12"));
    const int w12 = c.cms().createAgeClass(ageClass, event).AgeClass->AgeClassID;
    DisciplinInfoType info;
    info.Name = QStringLiteral("Sprint");
    info.AgeClassID = w12;
    const int sprint = c.cms().createDisciplin(info, event).Disciplin->DisciplinID;
    c.cms().setGlobalParameter(event, {{QStringLiteral("Faktor"), 3}});
    const int best = c.cms()
                         .assignResultAggregator(ResultAggregatorInstanceInfoType{1, {sprint}, {}})
                         .CreatedResultAggregator->ID;
    c.uis().storeAggregatorCollection(
        event, 0, AggregatorCollectionInfoType{QStringLiteral("Liste"), {best}, {}});
    c.rollback();
    // After the rollback the client is switched out of transactional mode by hand, so the checks
    // below run outside any transaction.
    c.transactional = false;

    EXPECT_FALSE(c.competitionNames().contains(QStringLiteral("Im Wizard angelegt")));
    EXPECT_FALSE(c.competitionNames().contains(QStringLiteral("Ebenfalls im Wizard")));
    EXPECT_TRUE(c.drs().getAgeClasses(event, std::nullopt).empty());
    EXPECT_TRUE(c.drs().getDisciplines(event, std::nullopt, 0).empty());
    EXPECT_TRUE(c.drs().getGlobalParameters(event).empty());
    EXPECT_TRUE(c.drs().getResultAggregatorTree(0, event).empty());
    // Objects made inside the rolled-back transaction are unknown afterwards: 22 for the
    // aggregator and 13 for the discipline of the vanished event.
    EXPECT_EQ(faultId([&] { c.drs().getResultAggregatorInfo(best); }), 22);
    EXPECT_EQ(faultId([&] { c.drs().getDisciplineInfo(s.run, 0, 0); }), 13);
    EXPECT_EQ(c.uir().getAllCollections().size(), collectionsBefore);
}

TEST_F(CollectionTest, RemovingAnEventRemovesItsWholeSetUp) {
    TestClient c(server->baseUrl());
    CertificateEvent s(c, QStringLiteral("Wird gelöscht"));
    CertificateEvent stays(c, QStringLiteral("Bleibt"));
    // Only the first event is removed. The second keeps an identical set-up to show that removal
    // stays within one event.
    c.cms().removeCompetition(s.e.event());

    // Each kind of object of the removed event is now unknown, each with its own fault id.
    EXPECT_EQ(faultId([&] { c.drs().getAgeClassInfo(s.ageClass, 0, 0); }), 220);
    EXPECT_EQ(faultId([&] { c.drs().getDisciplineInfo(s.jump, 0, 0); }), 13);
    EXPECT_EQ(faultId([&] { c.drs().getResultAggregatorInfo(s.rank); }), 22);
    EXPECT_EQ(faultId([&] { c.uis().removeAggregatorCollection(s.collection.Id); }), 221);
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("AggColl_CertDocPath"), s.collection.Id).Value,
              QString());
    // No listed collection may still point at the removed event.
    for (const IDCollectionItemType& item : c.uir().getAllCollections()) {
        EXPECT_NE(item.Competition->ID, s.e.event());
    }

    // The surviving event keeps its two disciplines, its one parameter and an aggregator tree
    // whose first node still has one output connection.
    EXPECT_EQ(c.drs().getDisciplines(stays.e.event(), std::nullopt, 0).size(), 2u);
    EXPECT_EQ(c.drs().getGlobalParameters(stays.e.event()).size(), 1u);
    EXPECT_EQ(c.drs().getResultAggregatorTree(0, stays.e.event())[0].OutputConnections.size(), 1u);
}
