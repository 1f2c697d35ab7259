// Event export and import on the real server: a whole event survives export and import under a
// new name with every id renumbered, a template leaves the participants out, and files that are
// not event files are refused without leaving anything behind.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "HistoryCaller.h"
#include "ParticipantBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "TestDatabase.h"
#include "protocol/PljFault.h"
#include "protocol/XmlDocument.h"
#include "protocol/XmlNodes.h"
#include "server/exchange/EventImporter.h"
#include "server/exchange/ExchangeSchema.h"
#include "server/storage/Database.h"
#include "server/storage/Schema.h"

using namespace plj::ws;
namespace xml = plj::ws::xml;

namespace {

class ExchangeTest : public ServerTestSuite<ExchangeTest> {};

// An event with everything a sports day has: structure, evaluation, participants, results.
struct RichEvent {
    // The steps run in dependency order: disciplines need the age classes, aggregators their
    // inputs, the collection its members, the squad its team, and the schedule item both the squad
    // and the place.
    RichEvent(TestClient& c, const QString& name) : e(c, name), p(e) {
        m10 = e.ageClass(QStringLiteral("M10"), QStringLiteral("ext-7")).AgeClassID;
        w10 = e.ageClass(QStringLiteral("W10")).AgeClassID;
        run = e.discipline(QStringLiteral("50 m"), m10, QStringLiteral("Time")).DisciplinID;
        jump =
            e.discipline(QStringLiteral("Weitsprung"), m10, QStringLiteral("Distance")).DisciplinID;
        relay = e.discipline(QStringLiteral("Staffel"), m10, QStringLiteral("Time"),
                             QStringLiteral("Default"), true, 1)
                    .DisciplinID;
        // This discipline takes results by bib, so its result below is entered by bib 9, which
        // belongs to Mia.
        throwing = p.bibDiscipline(QStringLiteral("Ballwurf"), w10).DisciplinID;
        // Anzahl is then used by name as the sum aggregator's parameter, so a stored aggregator
        // refers to a global parameter.
        e.parameter(QStringLiteral("Anzahl"), 2);
        e.parameter(QStringLiteral("Faktor"), 0.1);
        best = e.aggregator(1, {jump});
        sum = e.aggregator(2, {jump}, {QStringLiteral("Anzahl")});
        rank = e.aggregator(3, {run}, {QStringLiteral("1")});
        // The rank-sum aggregator starts from run alone; the connect call below adds best as its
        // second provider.
        places = e.aggregator(11, {run});
        c.cms().connectProviderToResultAggregator(places, best);
        // The collection lists run, best and rank; the sort-order call then stores its own order,
        // rank before best.
        AggregatorCollectionInfoType info{QStringLiteral("Urkunde M10"), {run, best, rank}, {}};
        collection =
            c.uis().storeAggregatorCollection(e.event(), 0, info).newAggregatorCollection->Id;
        c.uis().modifyAggregatorCollectionSortOrder(collection, {rank, best});
        // UI values hang on the collection, the event, an aggregator and an age class, so ui_info
        // holds rows owned by several kinds of object.
        c.cms().setUiInfo(QStringLiteral("AggColl_CertDocPath"),
                          QStringLiteral("/tmp/urkunde.docx"), collection, false);
        c.cms().setUiInfo(QStringLiteral("MetaData_CompetitionLocation"),
                          QStringLiteral("Sportplatz"), e.event(), false);
        c.cms().setUiInfo(QStringLiteral("ResAgg_VisAnalysis"), QStringLiteral("1"), sum, false);
        // The final true marks the value as an object id; import renumbers such a value to the
        // copy's aggregator, which the first test checks through getToplevelSourceDisciplines.
        c.cms().setUiInfo(QStringLiteral("SpecialResultMapping_A_3_Bester"), QString::number(best),
                          m10, true);
        c.cms().setBillingPrice(e.event(), 2.5);

        // Carriage return, line feed and XML special characters in the comment must come back
        // unchanged after export and import.
        club = p.club(QStringLiteral("TSV"), QStringLiteral("Zeile 1\r\nZeile 2 <&> \"x\"")).ClubId;
        team = p.team(QStringLiteral("4a"), m10, club).TeamID;
        // A UI value owned by a team; the template export must drop it along with the team.
        c.cms().setUiInfo(QStringLiteral("Team_Coach"), QStringLiteral("Frau Berg"), team, false);
        squad = c.das()
                    .addSquad(e.event(), SquadInfoDataType{0, QStringLiteral("Rot")}, m10, {team},
                              false, false)
                    .Squad->SquadID;
        // Leon holds bibs 7 and 8 and belongs to the team and the club; Mia has bib 9 and no team.
        leon = p.athlete(QStringLiteral("Leon"), QStringLiteral("Weber"), {7, 8}, team,
                         GenderType::MALE, club)
                   .AthleteID;
        mia = p.athlete(QStringLiteral("Mia"), QStringLiteral("Roth"), {9}, 0, GenderType::FEMALE)
                  .AthleteID;
        c.das().allocateBlancAthleteBarcode(e.event(), 5);
        p.enter(run, leon);
        p.enter(jump, leon);
        p.enter(relay, team);
        p.byAthlete(run, leon, 9.4);
        p.byAthlete(jump, leon, 3.12, 1);
        p.byBib(jump, 8, 3.4, 2);  // held by Leon, kept with the bib it was entered with
        p.byTeam(relay, team, 41.5);
        p.byBib(throwing, 9, 22.5);
        // Assigning the squad and locking the list give rows to squad_discipline and
        // participant_list_lock, two of the tables a template must leave out.
        c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, relay, {squad}, false, false);
        c.dss().setParticipantListLock(relay, LockType::LOCKED);
        place = c.cms()
                    .createDisciplinePlace(
                        DisciplinePlaceInfoDataType{QStringLiteral("Bahn"), QStringLiteral("Süd")},
                        {run, relay}, e.event())
                    .DisciplinePlace->DisciplinePlaceId;
        // The id of the relay's pairing with the place is read back from the server;
        // possible.at(0) throws if no entry comes back.
        const auto possible = c.drs().getPossibleDisciplinePlaces(e.event(), {});
        for (const PlaceOfDisciplineType& pairing : possible.at(0).DisciplinePlaces) {
            if (pairing.Discipline->DisciplinID == relay)
                c.cms().setScheduleItem(ScheduleItemInfoDataType{QTime(9, 30)}, squad, pairing.Id);
        }
    }
    // p is built from e in the initializer list, so e must stay declared before p: members are
    // constructed in declaration order.
    EventBuilder e;
    ParticipantBuilder p;
    int m10 = 0, w10 = 0, run = 0, jump = 0, relay = 0, throwing = 0;
    int best = 0, sum = 0, rank = 0, places = 0, collection = 0;
    int club = 0, team = 0, squad = 0, leon = 0, mia = 0, place = 0;
};

// An event file in a form that does not depend on ids: object ids become their position in the
// file's object list, row ids drop out, rows of a table are sorted. The event's name is left out.
struct Normalized {
    std::vector<QString> event;
    std::vector<QString> objects;
    std::map<QString, std::vector<QString>> tables;
    QSet<qint64> ids;  // the object ids of the file, the event's included
    // Equality leaves ids out, since an import gives every object a new id; the first test
    // compares ids separately.
    bool operator==(const Normalized& o) const {
        return event == o.event && objects == o.objects && tables == o.tables;
    }
};

// Ids are renamed by position: the event becomes E and takes the first map entry, so the first
// object becomes #1, the second #2. A ref="id" column whose value is no object of the file shows
// as ? plus the number, and a ref="row" column shows only row.
Normalized normalize(const QString& file) {
    const XmlDocument doc = XmlDocument::parse(file.toUtf8());
    Normalized n;
    QHash<QString, QString> ids;
    const xmlNode* root = doc.root();
    const xmlNode* event = xml::findChild(root, "competition");
    ids.insert(xml::attribute(event, "id"), QStringLiteral("E"));
    n.ids.insert(xml::attribute(event, "id").toLongLong());
    for (const xmlNode* o : xml::children(xml::findChild(root, "objects"))) {
        ids.insert(xml::attribute(o, "id"), QStringLiteral("#%1").arg(ids.size()));
        n.ids.insert(xml::attribute(o, "id").toLongLong());
    }
    // A column renders as local name, t attribute in brackets and value, as in date[]=2026-06-12,
    // the form the first test edits.
    const auto column = [&](const xmlNode* c) {
        const QString ref = xml::attribute(c, "ref");
        QString value = xml::text(c);
        if (ref == QLatin1String("id"))
            value = ids.value(value, QStringLiteral("?") + value);
        if (ref == QLatin1String("row"))
            value = QStringLiteral("row");
        return QString::fromUtf8(xml::localName(c)) + QLatin1Char('[') + xml::attribute(c, "t") +
               QLatin1String("]=") + value;
    };
    for (const xmlNode* c : xml::children(event)) {
        if (!xml::hasName(c, "name"))
            n.event.push_back(column(c));
    }
    // An object is listed as kind/owner with the owner in position form; an owner that is no
    // object of the file gives an empty owner.
    for (const xmlNode* o : xml::children(xml::findChild(root, "objects"))) {
        n.objects.push_back(xml::attribute(o, "kind") + u'/' +
                            ids.value(xml::attribute(o, "owner")));
    }
    for (const xmlNode* t : xml::children(root)) {
        if (!xml::hasName(t, "table"))
            continue;
        // Tables of one name add to one list; sorting makes the rows' order in the file
        // irrelevant.
        std::vector<QString>& rows = n.tables[xml::attribute(t, "name")];
        for (const xmlNode* r : xml::children(t)) {
            QStringList columns;
            for (const xmlNode* c : xml::children(r))
                columns << column(c);
            rows.push_back(columns.join(u' '));
        }
        std::sort(rows.begin(), rows.end());
    }
    return n;
}

// Adds distance, time and rank of each result row into one number and sorts the list, so tables of
// two events compare without regard to ids or row order.
std::vector<double> values(TestClient& c, int provider) {
    std::vector<double> out;
    for (const AssignedResultType& r : c.drs().getResultTable(provider).Results) {
        out.push_back(r.DistanceInMeter + r.TimeInSeconds + r.Rank);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The id of the event's first discipline with that name, or 0 when none has it.
int idOf(TestClient& c, int event, const QString& name) {
    for (const DisciplinType& d : c.drs().getDisciplines(event, std::nullopt, 0)) {
        if (d.Name == name)
            return d.DisciplinID;
    }
    return 0;
}

}  // namespace

TEST_F(ExchangeTest, AnExportedEventComesBackUnderANewNameWithEveryIdRenumbered) {
    TestClient c(server->baseUrl());
    RichEvent s(c, QStringLiteral("Sportfest 2026"));
    // The entry PC that typed the results, named after them: the event learns it too.
    HistoryCaller(c, server->baseUrl())->setStationName(QStringLiteral("Zielgerade"));
    // false asks for the whole event; the template test passes true.
    const QString file = c.cms().exportCompetition(s.e.event(), false).XmlStream;
    ASSERT_TRUE(file.startsWith(QLatin1String("<?xml")));

    // The client reads name and date itself.
    const XmlDocument doc = XmlDocument::parse(file.toUtf8());
    const xmlNode* event = xml::findChild(doc.root(), "competition");
    EXPECT_EQ(xml::text(xml::findChild(event, "name")), QStringLiteral("Sportfest 2026"));
    EXPECT_EQ(xml::text(xml::findChild(event, "date")), QStringLiteral("2026-06-12"));

    // The name is given with spaces around it; the copy is stored as "Kopie".
    const int copy =
        c.cms().importCompetition(QStringLiteral(" Kopie "), QDate(2027, 5, 3), file).CompetitionID;
    EXPECT_NE(copy, s.e.event());
    const QString again = c.cms().exportCompetition(copy, false).XmlStream;
    const Normalized before = normalize(file);
    const Normalized after = normalize(again);
    // Same content; only the date differs, as asked for.
    Normalized expected = before;
    // The import date replaces only the date column of the expected form; every other column of
    // the event must match.
    std::replace(expected.event.begin(), expected.event.end(), QStringLiteral("date[]=2026-06-12"),
                 QStringLiteral("date[]=2027-05-03"));
    EXPECT_EQ(after.event, expected.event);
    EXPECT_EQ(after.objects, expected.objects);
    EXPECT_EQ(after.tables, expected.tables);
    // Every table of the schema holds rows of the rich event, so the round trip covers each
    // of them: a table added later fails here until the rich event fills it.
    {
        // ExchangeSchema lists the tables that take part in the exchange; each must have rows in
        // the first file.
        const auto db = plj::server::Database::open(server->databasePath());
        const plj::server::ExchangeSchema schema(*db);
        for (const plj::server::ExchangeSchema::Table& table : schema.tables()) {
            EXPECT_TRUE(before.tables.count(table.name)) << table.name.toStdString();
        }
    }
    // No object id of the copy is one of the source.
    EXPECT_TRUE(QSet<qint64>(before.ids).intersect(after.ids).isEmpty());

    // The copy works on its own: names, date, texts and the evaluation over its own objects.
    bool found = false;
    for (const CompetitionType& ev : c.drs().getCompetitions()) {
        if (ev.ID != copy)
            continue;
        found = true;
        EXPECT_EQ(ev.Name, QStringLiteral("Kopie"));
        EXPECT_EQ(ev.Date, QDate(2027, 5, 3));
    }
    EXPECT_TRUE(found);
    const auto clubs = c.drs().getClubs(copy);
    ASSERT_EQ(clubs.size(), 1U);
    EXPECT_EQ(clubs[0].Comment, QStringLiteral("Zeile 1\r\nZeile 2 <&> \"x\""));
    EXPECT_FLOAT_EQ(c.drs().getBillingPrice(copy, PriceType::PER_ATHLETE).billingPrice, 2.5F);
    const int newAgeClass = c.drs().getAgeClasses(copy, std::nullopt).at(0).AgeClassID;
    // The mapping was stored with the id flag, so the copy holds its own aggregator id, and that
    // aggregator's one source is the copy's long jump.
    const int mapped =
        c.drs()
            .getUiInfo(QStringLiteral("SpecialResultMapping_A_3_Bester"), newAgeClass)
            .Value.toInt();
    EXPECT_NE(mapped, s.best);
    const int newJump = idOf(c, copy, QStringLiteral("Weitsprung"));
    const auto sources = c.drs().getToplevelSourceDisciplines(mapped);
    ASSERT_EQ(sources.size(), 1U);
    EXPECT_EQ(sources[0].DisciplinID, newJump);
    // Leon's 3.12 m and 3.4 m arrive in the copy, the one entered by bib included.
    EXPECT_EQ(values(c, newJump), values(c, s.jump));
    EXPECT_EQ(values(c, newJump).size(), 2U);
    EXPECT_EQ(values(c, idOf(c, copy, QStringLiteral("Ballwurf"))), values(c, s.throwing));
    EXPECT_EQ(c.drs().getAthletes(copy, 0, 0, 0, std::nullopt, std::nullopt, 0).size(), 2U);
    const auto squads = c.drs().getSquads(copy, 0, 0).Squads;
    ASSERT_EQ(squads.size(), 1U);
    EXPECT_NE(squads[0].SquadID, s.squad);
    EXPECT_EQ(squads[0].CustomName, QStringLiteral("Rot"));
    ASSERT_EQ(squads[0].AssignedTeams.size(), 1U);
    EXPECT_NE(squads[0].AssignedTeams[0].TeamID, s.team);
    EXPECT_EQ(squads[0].AssignedTeams[0].SquadID, squads[0].SquadID);
    const auto schedule = c.drs().getSquadSchedule(copy, 0);
    ASSERT_EQ(schedule.size(), 1U);
    ASSERT_EQ(schedule[0].ScheduleItems.size(), 1U);
    const ScheduleItemType& item = schedule[0].ScheduleItems[0];
    EXPECT_EQ(item.Time, QTime(9, 30));
    EXPECT_EQ(item.DisciplinePlace->Discipline->DisciplinID,
              idOf(c, copy, QStringLiteral("Staffel")));
    EXPECT_NE(item.DisciplinePlace->Place->DisciplinePlaceId, s.place);
    EXPECT_EQ(item.DisciplinePlace->Place->Comment, QStringLiteral("Süd"));

    // Changing the copy leaves the source alone.
    c.cms().removeCompetition(copy);
    EXPECT_EQ(values(c, s.jump).size(), 2U);
}

// Two mapping values carry the id flag: one names a discipline of the exported event, the other
// one of event B, which the file does not hold, so it is imported as 0 and the first as the copy's
// new id.
TEST_F(ExchangeTest, AValueStoredAsIdThatNamesNoObjectOfTheEventBecomesNone) {
    TestClient c(server->baseUrl());
    EventBuilder a(c, QStringLiteral("Quelle A"));
    EventBuilder b(c, QStringLiteral("Fremd B"));
    const int ageClass = a.ageClass(QStringLiteral("M8")).AgeClassID;
    const int own = a.discipline(QStringLiteral("Lauf")).DisciplinID;
    const int foreign = b.discipline(QStringLiteral("Lauf")).DisciplinID;
    c.cms().setUiInfo(QStringLiteral("SpecialResultMapping_A_1_x"), QString::number(own), ageClass,
                      true);
    c.cms().setUiInfo(QStringLiteral("SpecialResultMapping_A_2_y"), QString::number(foreign),
                      ageClass, true);
    // Not marked as an id: a number stays what it is.
    c.cms().setUiInfo(QStringLiteral("Disciplin_HeightList"), QString::number(own), own, false);

    const int copy = c.cms()
                         .importCompetition(QStringLiteral("Quelle A2"), QDate(2026, 1, 1),
                                            c.cms().exportCompetition(a.event(), false).XmlStream)
                         .CompetitionID;
    const int newAgeClass = c.drs().getAgeClasses(copy, std::nullopt).at(0).AgeClassID;
    const int newOwn = idOf(c, copy, QStringLiteral("Lauf"));
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("SpecialResultMapping_A_1_x"), newAgeClass).Value,
              QString::number(newOwn));
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("SpecialResultMapping_A_2_y"), newAgeClass).Value,
              QStringLiteral("0"));
    // Without the flag the value keeps the old number, although it equals a discipline id.
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("Disciplin_HeightList"), newOwn).Value,
              QString::number(own));
}

// An event moves from a server on SQLite to a server on PostgreSQL and back: each import
// exports again to the same content, only the ids are new, and the evaluation gives the same
// values on the other engine.
TEST_F(ExchangeTest, AnEventMovesBetweenTheEnginesUnchanged) {
    // Needs the fixture's server on PostgreSQL and a second server, started here, on SQLite; in
    // any other run the test is skipped.
    if (!TestDatabase::postgresRequested())
        GTEST_SKIP() << "needs both engines: runs in the PostgreSQL variant (pg.*)";
    ServerProcess sqlite({}, TestDatabase::Engine::Sqlite);
    ASSERT_TRUE(sqlite.start()) << sqlite.output().toStdString();
    TestClient from(sqlite.baseUrl());
    RichEvent s(from, QStringLiteral("Kreissportfest"));
    const QString file = from.cms().exportCompetition(s.e.event(), false).XmlStream;
    const Normalized original = normalize(file);

    TestClient to(server->baseUrl());
    const int moved =
        to.cms()
            .importCompetition(QStringLiteral("Kreissportfest"), QDate(2026, 6, 12), file)
            .CompetitionID;
    const QString again = to.cms().exportCompetition(moved, false).XmlStream;
    const Normalized onPostgres = normalize(again);
    EXPECT_EQ(onPostgres.event, original.event);
    EXPECT_EQ(onPostgres.objects, original.objects);
    EXPECT_EQ(onPostgres.tables, original.tables);
    EXPECT_EQ(values(to, idOf(to, moved, QStringLiteral("Weitsprung"))), values(from, s.jump));

    // The PostgreSQL export goes back into the SQLite server, and its export must again equal the
    // original.
    const int back = from.cms()
                         .importCompetition(QStringLiteral("Zurück"), QDate(2026, 6, 12), again)
                         .CompetitionID;
    const Normalized home = normalize(from.cms().exportCompetition(back, false).XmlStream);
    EXPECT_EQ(home.event, original.event);
    EXPECT_EQ(home.objects, original.objects);
    EXPECT_EQ(home.tables, original.tables);
}

TEST_F(ExchangeTest, ATemplateKeepsTheStructureAndLeavesTheParticipantsOut) {
    TestClient c(server->baseUrl());
    RichEvent s(c, QStringLiteral("Vorlagenquelle"));
    const QString file = c.cms().exportCompetition(s.e.event(), true).XmlStream;
    Normalized t = normalize(file);
    for (const QString& o : t.objects) {
        for (const char* kind : {"athlete/", "team/", "club/", "result/"}) {
            EXPECT_FALSE(o.startsWith(QLatin1String(kind))) << o.toStdString();
        }
    }
    for (const char* table : {"club", "team", "athlete", "athlete_bib", "participant",
                              "participant_list", "result", "result_history", "participant_plan",
                              "participant_list_lock", "squad_discipline", "schedule_item"}) {
        EXPECT_EQ(t.tables.count(QLatin1String(table)), 0U) << table;
    }
    // The ui_info table stays, but without the team's coach value.
    for (const QString& row : t.tables.at(QStringLiteral("ui_info"))) {
        EXPECT_FALSE(row.contains(QLatin1String("Team_Coach"))) << row.toStdString();
    }

    const int fresh = c.cms()
                          .importCompetition(QStringLiteral("Aus Vorlage"), QDate(2026, 9, 1), file)
                          .CompetitionID;
    EXPECT_TRUE(c.drs().getAthletes(fresh, 0, 0, 0, std::nullopt, std::nullopt, 0).empty());
    EXPECT_TRUE(c.drs().getTeams(fresh, 0, std::nullopt, 0).empty());
    EXPECT_TRUE(c.drs().getClubs(fresh).empty());
    // Four disciplines (run, long jump, relay, throw), one collection, and the two parameters
    // Anzahl and Faktor.
    EXPECT_EQ(c.drs().getDisciplines(fresh, std::nullopt, 0).size(), 4U);
    EXPECT_EQ(c.uir().getAggregatorCollection(fresh, 0).size(), 1U);
    EXPECT_EQ(c.drs().getGlobalParameters(fresh).size(), 2U);
    // The places stay with the structure; the schedule leaves with the squads.
    ASSERT_EQ(c.drs().getDisciplinePlaces(fresh, 0, 0).size(), 1U);
    EXPECT_EQ(c.drs().getDisciplinePlaces(fresh, 0, 0)[0].AssociatedDisciplines.size(), 2U);
    EXPECT_TRUE(c.drs().getSquadSchedule(fresh, 0).empty());
    EXPECT_TRUE(values(c, idOf(c, fresh, QStringLiteral("Weitsprung"))).empty());

    // The new event goes on being built: new structure and participants get numbers of their own.
    DisciplinInfoType info;
    info.Name = QStringLiteral("Hochsprung");
    info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
    info.ResultTableType = ResultTableType{false, 3, QString()};
    info.SquadAssignment = SquadAssignmentType::teamDistributed;
    const DisciplinType added = *c.cms().createDisciplin(info, fresh).Disciplin;
    // A discipline added after the import gets a barcode that is not 0 and differs from every
    // imported one.
    EXPECT_NE(added.Barcode, 0);
    for (const DisciplinType& d : c.drs().getDisciplines(fresh, std::nullopt, 0)) {
        if (d.DisciplinID != added.DisciplinID) {
            EXPECT_NE(d.Barcode, added.Barcode);
        }
    }
    const AthleteType first =
        *c.das()
             .addAthlete(
                 ParticipantBuilder::info(QStringLiteral("Ida"), QStringLiteral("Lang"), {7}), 0,
                 fresh, false, 0)
             .Athlete;
    EXPECT_EQ(first.Barcode, 1);
}

TEST_F(ExchangeTest, TheShortFormKeepsNameAndDateAndRefusesANameInUse) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Kreisfinale"));
    e.ageClass(QStringLiteral("U12"));
    const QString file = c.cms().exportCompetition(e.event(), false).XmlStream;
    // The one-argument import takes name and date from the file; while an event called Kreisfinale
    // exists it is refused with fault 2, also when the name comes with spaces, and a blank name
    // gives fault 206.
    EXPECT_EQ(faultId([&] { c.cms().importCompetition(file); }), 2);
    EXPECT_EQ(
        faultId([&] { c.cms().importCompetition(QStringLiteral(" Kreisfinale "), QDate(), file); }),
        2);
    EXPECT_EQ(faultId([&] { c.cms().importCompetition(QStringLiteral("   "), QDate(), file); }),
              206);

    CompetitionInfoType renamed;
    renamed.Name = QStringLiteral("Kreisfinale alt");
    renamed.Date = QDate(2026, 6, 12);
    // Once the source is renamed the file's name is free, and the import brings back name and date
    // from the file.
    c.cms().modifyCompetition(e.event(), renamed);
    const int back = c.cms().importCompetition(file).CompetitionID;
    for (const CompetitionType& ev : c.drs().getCompetitions()) {
        if (ev.ID != back)
            continue;
        EXPECT_EQ(ev.Name, QStringLiteral("Kreisfinale"));
        EXPECT_EQ(ev.Date, QDate(2026, 6, 12));
    }
    EXPECT_EQ(c.drs().getAgeClasses(back, std::nullopt).size(), 1U);
}

TEST_F(ExchangeTest, FilesThatAreNoEventFilesAreRefusedAndLeaveNothingBehind) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Echt"));
    const int ageClass = e.ageClass(QStringLiteral("M9")).AgeClassID;
    const QString file = c.cms().exportCompetition(e.event(), false).XmlStream;
    QString tampered = file;
    // Every element text equal to the age class id becomes an id no object of the file has.
    tampered.replace(QStringLiteral(">%1<").arg(ageClass), QStringLiteral(">999999999<"));
    QString newer = file;
    newer.replace(QStringLiteral("formatVersion=\"1\""), QStringLiteral("formatVersion=\"2\""));
    QString foreignRow = file;
    // A row that points at an object the file does not hold.
    foreignRow.replace(
        QStringLiteral("</xmlCompetition>"),
        QStringLiteral("<table name=\"global_parameter\"><row><owner_id t=\"i\">%1</owner_id>"
                       "<key>x</key><value t=\"r\">1</value></row></table></xmlCompetition>")
            .arg(e.event() + 100000));
    QString cycle = file;
    // Two objects that own each other and not the event.
    cycle.replace(QStringLiteral("</objects>"),
                  QStringLiteral("<object id=\"900000001\" kind=\"age_class\" owner=\"900000002\"/>"
                                 "<object id=\"900000002\" kind=\"age_class\" owner=\"900000001\"/>"
                                 "</objects>"));
    QString misspelt = file;
    // A column name the schema does not know, in place of billing_price.
    misspelt.replace(QStringLiteral("billing_price"), QStringLiteral("billing_prize"));
    QString badDate = file;
    // February 30 is written in date form but is no date.
    badDate.replace(QStringLiteral(">2026-06-12<"), QStringLiteral(">2026-02-30<"));
    QString badValue = file;
    // The billing price column is retyped as integer and its value starts with x.
    badValue.replace(QStringLiteral("<billing_price t=\"r\">"),
                     QStringLiteral("<billing_price t=\"i\">x"));

    const QStringList names = c.competitionNames();
    // Each case, from plain text and entity expansion to one broken row inside a valid file, must
    // end in fault 222 with one non-empty parameter.
    const std::pair<const char*, QString> cases[] = {
        {"not XML", QStringLiteral("Das ist keine Veranstaltung")},
        {"another XML", QStringLiteral("<?xml version=\"1.0\"?><DisciplinTemplate/>")},
        {"entities",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE xmlCompetition [<!ENTITY a \"aaaa\">"
                        "<!ENTITY b \"&a;&a;&a;&a;\">]><xmlCompetition formatVersion=\"1\" "
                        "schemaVersion=\"1\"><competition id=\"5\"><name>&b;</name>"
                        "</competition></xmlCompetition>")},
        {"external entity",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE x SYSTEM \"http://127.0.0.1:1/x.dtd\">"
                        "<xmlCompetition/>")},
        {"no event", QStringLiteral("<xmlCompetition formatVersion=\"1\" schemaVersion=\"1\"/>")},
        {"newer format", newer},
        {"unknown object", tampered},
        {"ownership cycle", cycle},
        {"foreign reference", foreignRow},
        {"bad value", badValue},
        {"column the schema does not have", misspelt},
        {"impossible date", badDate},
    };
    for (const auto& [label, text] : cases) {
        const CallFault f =
            faultOf([&] { c.cms().importCompetition(QStringLiteral("Neu"), QDate(), text); });
        EXPECT_EQ(f.id, 222) << label;
        ASSERT_EQ(f.parameters.size(), 1U) << label;
        EXPECT_FALSE(f.parameters[0].isEmpty()) << label;
    }
    // The list of events is unchanged, so no refused import leaves a partial event behind.
    EXPECT_EQ(c.competitionNames(), names);
    // Exporting an id that names no event gives fault 203.
    EXPECT_EQ(faultId([&] { c.cms().exportCompetition(999999999, false); }), 203);
}

// The importer runs directly on a migrated test database with a limit of 100; the document is 16 +
// 200 + 17 = 233 characters, so it is refused with fault 222 and a message containing "zu groß".
TEST(EventImporterTest, AFileAboveTheSizeLimitIsNotParsed) {
    TestDatabase target;
    ASSERT_TRUE(target.unavailable().isEmpty()) << target.unavailable().toStdString();
    const auto db = plj::server::Database::open(target.target());
    plj::server::Schema::migrate(*db);
    const plj::server::ExchangeSchema schema(*db);
    plj::server::EventImporter importer(*db, schema, 100);
    const QString big = QStringLiteral("<xmlCompetition>") + QString(200, u' ') +
                        QStringLiteral("</xmlCompetition>");
    try {
        importer.read(big);
        FAIL() << "accepted";
    } catch (const PljFault& f) {
        EXPECT_EQ(f.exceptionId(), 222);
        EXPECT_TRUE(f.message().contains(QStringLiteral("zu groß"))) << f.message().toStdString();
    }
}

// Publishing an event on the live result pages is the organiser's choice on each server: a
// copy made from a file starts unpublished, event and compilations alike, while the other UI
// information of both comes along.
TEST_F(ExchangeTest, AnImportedEventIsNotPublishedLive) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Sportfest live"));
    const int run = e.discipline(QStringLiteral("Lauf")).DisciplinID;
    AggregatorCollectionInfoType info{QStringLiteral("Ergebnisse"), {run}, {}};
    const int collection =
        c.uis().storeAggregatorCollection(e.event(), 0, info).newAggregatorCollection->Id;
    // Four UI values: the two live-publishing flags and one ordinary value each on event and
    // collection.
    c.cms().setUiInfo(QStringLiteral("Comp_LivePublished"), QStringLiteral("true"), e.event(),
                      false);
    c.cms().setUiInfo(QStringLiteral("Collection_LivePublished"), QStringLiteral("true"),
                      collection, false);
    c.cms().setUiInfo(QStringLiteral("MetaData_CompetitionLocation"), QStringLiteral("Sportplatz"),
                      e.event(), false);
    c.cms().setUiInfo(QStringLiteral("AggColl_CertDocPath"), QStringLiteral("/tmp/u.docx"),
                      collection, false);

    const int copy = c.cms()
                         .importCompetition(QStringLiteral("Sportfest Kopie"), QDate(2026, 7, 1),
                                            c.cms().exportCompetition(e.event(), false).XmlStream)
                         .CompetitionID;
    // The copy's collection has a new id, read back through the collection list.
    const auto collections = c.uir().getAggregatorCollection(copy, 0);
    ASSERT_EQ(collections.size(), 1U);
    const int newCollection = collections.at(0).Id;
    // Both publishing flags come back empty in the copy, while the two ordinary values are copied.
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("Comp_LivePublished"), copy).Value, QString());
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("Collection_LivePublished"), newCollection).Value,
              QString());
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("MetaData_CompetitionLocation"), copy).Value,
              QStringLiteral("Sportplatz"));
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("AggColl_CertDocPath"), newCollection).Value,
              QStringLiteral("/tmp/u.docx"));
    // The source stays published.
    EXPECT_EQ(c.drs().getUiInfo(QStringLiteral("Comp_LivePublished"), e.event()).Value,
              QStringLiteral("true"));
}
