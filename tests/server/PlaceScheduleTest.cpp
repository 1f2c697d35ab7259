// Discipline places and the schedule on the real server: places hold disciplines through
// pairings the schedule refers to, a squad has one item per pairing, removals that would take
// schedule items ask first and take them when forced, and bad calls are refused by name.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "EventBuilder.h"
#include "ServerProcess.h"
#include "ServerTestSuite.h"
#include "TestClient.h"

using namespace plj::ws;

namespace {

class PlaceScheduleTest : public ServerTestSuite<PlaceScheduleTest> {};

// Only name and comment are set; the default comment is an empty string.
DisciplinePlaceInfoDataType placeInfo(const QString& name, const QString& comment = {}) {
    return DisciplinePlaceInfoDataType{name, comment};
}

// Only Time is set, with seconds at zero.
ScheduleItemInfoDataType at(int hour, int minute) {
    ScheduleItemInfoDataType info;
    info.Time = QTime(hour, minute);
    return info;
}

// Adds a squad with zeroed info and no members and returns its id.
int addSquad(TestClient& c, int event) {
    return c.das()
        .addSquad(event, SquadInfoDataType{0, QString()}, 0, {}, false, false)
        .Squad->SquadID;
}

// The pairing id of the discipline at the place, found through the event's possible places.
int pairing(TestClient& c, int event, int place, int discipline) {
    // With an event id and no squads, the answer's first entry covers the whole event, and its
    // DisciplinePlaces are the pairings; the function returns 0 if the place does not hold the
    // discipline.
    const auto possible = c.drs().getPossibleDisciplinePlaces(event, {});
    for (const PlaceOfDisciplineType& p : possible.at(0).DisciplinePlaces) {
        if (p.Place->DisciplinePlaceId == place && p.Discipline->DisciplinID == discipline)
            return p.Id;
    }
    return 0;
}

std::vector<int> idsOf(const std::vector<DisciplinePlaceType>& places) {
    std::vector<int> out;
    for (const DisciplinePlaceType& p : places)
        out.push_back(p.DisciplinePlaceId);
    return out;
}

std::vector<int> disciplinesOf(const DisciplinePlaceType& place) {
    std::vector<int> out;
    for (const DisciplinType& d : place.AssociatedDisciplines)
        out.push_back(d.DisciplinID);
    return out;
}

// Squad id → (pairing id, "hh:mm") of each of its items, in the order answered.
std::map<int, std::vector<std::pair<int, QString>>> scheduleOf(TestClient& c, int event) {
    std::map<int, std::vector<std::pair<int, QString>>> out;
    for (const SquadScheduleItemType& s : c.drs().getSquadSchedule(event, 0)) {
        // operator[] creates an entry for each squad even when it has no items, so such squads
        // still count in size() and give an empty list from at().
        auto& items = out[s.Squad->SquadID];
        for (const ScheduleItemType& i : s.ScheduleItems)
            items.emplace_back(i.DisciplinePlace->Id, i.Time.toString(QStringLiteral("hh:mm")));
    }
    return out;
}

// Searches the XML export for kind="...", so it shows whether any record of that kind is still
// stored.
bool exportHasKind(TestClient& c, int event, const char* kind) {
    return c.cms()
        .exportCompetition(event, false)
        .XmlStream.contains(QStringLiteral("kind=\"%1\"").arg(QLatin1String(kind)));
}

}  // namespace

TEST_F(PlaceScheduleTest, PlacesHoldDisciplinesAndASquadHasOneItemPerPairing) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Anlagen"));
    const int jump = e.discipline(QStringLiteral("Weitsprung")).DisciplinID;
    // Run is a time discipline; ball is never given a place.
    const int run = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    const int ball = e.discipline(QStringLiteral("Ballwurf")).DisciplinID;

    // Name trimmed, comment kept, a discipline given twice held once.
    const DisciplinePlaceType pit =
        *c.cms()
             .createDisciplinePlace(placeInfo(QStringLiteral(" Grube "), QStringLiteral("Nord")),
                                    {jump, run, jump}, e.event())
             .DisciplinePlace;
    EXPECT_EQ(pit.Name, QStringLiteral("Grube"));
    EXPECT_EQ(pit.Comment, QStringLiteral("Nord"));
    // jump was sent twice and is held once, in first-seen order.
    EXPECT_EQ(disciplinesOf(pit), (std::vector<int>{jump, run}));
    const int track =
        c.cms()
            .createDisciplinePlace(placeInfo(QStringLiteral("Bahn")), {run}, e.event())
            .DisciplinePlace->DisciplinePlaceId;

    // These lookups filter by event or by discipline, one key at a time: run sits at both places,
    // jump only at the pit.
    EXPECT_EQ(idsOf(c.drs().getDisciplinePlaces(e.event(), 0, 0)),
              (std::vector<int>{pit.DisciplinePlaceId, track}));
    EXPECT_EQ(idsOf(c.drs().getDisciplinePlaces(0, run, 0)),
              (std::vector<int>{pit.DisciplinePlaceId, track}));
    EXPECT_EQ(idsOf(c.drs().getDisciplinePlaces(0, jump, 0)),
              (std::vector<int>{pit.DisciplinePlaceId}));

    // The whole event: every pairing, and the discipline that has no place.
    const auto all = c.drs().getPossibleDisciplinePlaces(e.event(), {});
    // An event-wide request gives one entry with no squad, holding three pairings (pit with jump,
    // pit with run, track with run) and ball, which no place holds.
    ASSERT_EQ(all.size(), 1U);
    EXPECT_FALSE(all[0].Squad);
    EXPECT_EQ(all[0].DisciplinePlaces.size(), 3U);
    ASSERT_EQ(all[0].DisciplinesWithoutPlaces.size(), 1U);
    EXPECT_EQ(all[0].DisciplinesWithoutPlaces[0].DisciplinID, ball);

    // A squad: the places of the disciplines it is assigned to.
    const int squad = addSquad(c, e.event());
    const int other = addSquad(c, e.event());
    // squad gets only jump and ball, so its possible places are the pit for jump, with ball left
    // without a place; other has no disciplines and so no pairings.
    c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, jump, {squad}, false, false);
    c.dss().assignSquadsToDisc(AssignmentType::ASSIGN, ball, {squad}, false, false);
    const auto own = c.drs().getPossibleDisciplinePlaces(0, {squad, other});
    ASSERT_EQ(own.size(), 2U);
    EXPECT_EQ(own[0].Squad->SquadID, squad);
    ASSERT_EQ(own[0].DisciplinePlaces.size(), 1U);
    EXPECT_EQ(own[0].DisciplinePlaces[0].Place->DisciplinePlaceId, pit.DisciplinePlaceId);
    EXPECT_EQ(own[0].DisciplinePlaces[0].Discipline->DisciplinID, jump);
    ASSERT_EQ(own[0].DisciplinesWithoutPlaces.size(), 1U);
    EXPECT_TRUE(own[1].DisciplinePlaces.empty());
    EXPECT_EQ(idsOf(c.drs().getDisciplinePlaces(0, 0, squad)),
              (std::vector<int>{pit.DisciplinePlaceId}));

    // Setting an item again for the same squad and pairing moves it; the seconds are dropped.
    const int pitJump = pairing(c, e.event(), pit.DisciplinePlaceId, jump);
    // Pairing ids differ for each place and discipline pair: the pit has two, and run has one at
    // each place.
    const int pitRun = pairing(c, e.event(), pit.DisciplinePlaceId, run);
    const int trackRun = pairing(c, e.event(), track, run);
    const ScheduleItemType first = c.cms().setScheduleItem(at(10, 0), squad, pitJump);
    ScheduleItemInfoDataType withSeconds;
    withSeconds.Time = QTime(9, 30, 45);
    // Same squad and pairing as first, so the 10:00 item is moved instead of added: 9:30:45 comes
    // back as 9:30 under first's id.
    const ScheduleItemType moved = c.cms().setScheduleItem(withSeconds, squad, pitJump);
    EXPECT_EQ(moved.ScheduleItemId, first.ScheduleItemId);
    EXPECT_EQ(moved.Time, QTime(9, 30));
    EXPECT_EQ(moved.Squad->SquadID, squad);
    c.cms().setScheduleItem(at(11, 0), squad, trackRun);
    c.cms().setScheduleItem(at(9, 0), other, pitRun);
    c.cms().setScheduleItem(at(9, 30), other, pitJump);

    // By start time, every squad of the event, also those without items.
    addSquad(c, e.event());
    // The third squad has no items but still adds a key, which makes three.
    const auto schedule = scheduleOf(c, e.event());
    EXPECT_EQ(schedule.size(), 3U);
    // Each squad's items come back by start time: squad has 09:30 before 11:00, other has 09:00
    // before 09:30.
    EXPECT_EQ(schedule.at(squad),
              (std::vector<std::pair<int, QString>>{{pitJump, QStringLiteral("09:30")},
                                                    {trackRun, QStringLiteral("11:00")}}));
    EXPECT_EQ(schedule.at(other),
              (std::vector<std::pair<int, QString>>{{pitRun, QStringLiteral("09:00")},
                                                    {pitJump, QStringLiteral("09:30")}}));

    // A discipline's schedule, as the competition lists read it: every item of it, per place.
    const auto runs = c.drs().getDisciplineSchedule(0, run, 0);
    // run has items at two places: the pit, which holds only other's 09:00 item, then the track
    // with squad's 11:00 item; ball has no place and so no entry.
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].DisciplinePlace->DisciplinePlaceId, pit.DisciplinePlaceId);
    ASSERT_EQ(runs[0].ScheduleItems.size(), 1U);
    EXPECT_EQ(runs[0].ScheduleItems[0].Squad->SquadID, other);
    EXPECT_EQ(runs[1].DisciplinePlace->DisciplinePlaceId, track);
    EXPECT_EQ(c.drs().getDisciplineSchedule(0, ball, 0).size(), 0U);

    // Leaves squad with its track item only; removing the same id a second time is refused as
    // unknown.
    c.cms().removeScheduleItem(first.ScheduleItemId);
    EXPECT_EQ(scheduleOf(c, e.event()).at(squad).size(), 1U);
    EXPECT_EQ(faultId([&] { c.cms().removeScheduleItem(first.ScheduleItemId); }), 361);
}

TEST_F(PlaceScheduleTest, RemovalsThatTakeScheduleItemsAskFirstAndTakeThemWhenForced) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Zeitplan entfernen"));
    const int jump = e.discipline(QStringLiteral("Weitsprung")).DisciplinID;
    const int run = e.discipline(QStringLiteral("50 m"), 0, QStringLiteral("Time")).DisciplinID;
    const int pit =
        c.cms()
            .createDisciplinePlace(placeInfo(QStringLiteral("Grube")), {jump, run}, e.event())
            .DisciplinePlace->DisciplinePlaceId;
    const int track =
        c.cms()
            .createDisciplinePlace(placeInfo(QStringLiteral("Bahn")), {run}, e.event())
            .DisciplinePlace->DisciplinePlaceId;
    const int a = addSquad(c, e.event());
    const int b = addSquad(c, e.event());
    const int pitJump = pairing(c, e.event(), pit, jump);
    const int pitRun = pairing(c, e.event(), pit, run);
    const int trackRun = pairing(c, e.event(), track, run);
    // a holds both pit pairings and b the track pairing; before is the state that every refused
    // call must leave.
    c.cms().setScheduleItem(at(9, 0), a, pitJump);
    c.cms().setScheduleItem(at(9, 30), a, pitRun);
    c.cms().setScheduleItem(at(10, 0), b, trackRun);
    // Each call below would take an item: removing the track takes b's, dropping jump from the pit
    // takes a's 09:00 item, and removing b or jump takes theirs.
    const auto before = scheduleOf(c, e.event());

    // Each asks and changes nothing.
    EXPECT_EQ(faultId([&] { c.cms().removeDisciplinePlace(track, false); }), 153);
    EXPECT_EQ(faultId([&] {
                  c.cms().modifyDisciplinePlace(pit, placeInfo(QStringLiteral("Neu")), {run},
                                                false);
              }),
              169);
    EXPECT_EQ(faultId([&] { c.cms().removeSquad(b, false, false); }), 151);
    EXPECT_EQ(faultId([&] { c.cms().removeDisciplin(jump, false, false); }), 168);
    EXPECT_EQ(scheduleOf(c, e.event()), before);
    // The refused modify did not rename the pit either.
    EXPECT_EQ(c.drs().getDisciplinePlaces(0, jump, 0).at(0).Name, QStringLiteral("Grube"));

    // A change that keeps the scheduled pairings keeps their items (and ids).
    c.cms().modifyDisciplinePlace(pit, placeInfo(QStringLiteral("Grube 1")), {run, jump}, false);
    // The same two disciplines in another order keep both pairing ids, and so the items too.
    EXPECT_EQ(pairing(c, e.event(), pit, jump), pitJump);
    EXPECT_EQ(scheduleOf(c, e.event()), before);

    // Forced: the dropped pairing's items go, the others stay.
    c.cms().modifyDisciplinePlace(pit, std::nullopt, {run}, true);
    // Forced with no place info: only run stays, so a's 09:00 pit–jump item goes, while the name
    // Grube 1 set before is kept.
    EXPECT_EQ(scheduleOf(c, e.event()).at(a),
              (std::vector<std::pair<int, QString>>{{pitRun, QStringLiteral("09:30")}}));
    EXPECT_EQ(c.drs().getDisciplinePlaces(e.event(), 0, 0).at(0).Name, QStringLiteral("Grube 1"));
    // The forced removal takes b's 10:00 track item.
    c.cms().removeDisciplinePlace(track, true);
    EXPECT_TRUE(scheduleOf(c, e.event()).at(b).empty());
    EXPECT_EQ(idsOf(c.drs().getDisciplinePlaces(e.event(), 0, 0)), (std::vector<int>{pit}));
    // Removing a takes its last item, so the export holds no schedule item at all.
    c.cms().removeSquad(a, false, true);
    EXPECT_FALSE(exportHasKind(c, e.event(), "schedule_item"));

    // A discipline removed with its items takes its pairings along; the place stays.
    c.cms().setScheduleItem(at(12, 0), b, pitRun);
    // b's only item is on pit–run; removing run with force takes that item and the pairing, which
    // leaves the pit with no discipline, since jump was dropped earlier.
    c.cms().removeDisciplin(run, false, true);
    EXPECT_TRUE(scheduleOf(c, e.event()).at(b).empty());
    EXPECT_TRUE(c.drs().getDisciplinePlaces(e.event(), 0, 0).at(0).AssociatedDisciplines.empty());
    EXPECT_FALSE(exportHasKind(c, e.event(), "schedule_item"));
    EXPECT_FALSE(exportHasKind(c, e.event(), "place_of_discipline"));
    // Without items nothing asks.
    c.cms().removeDisciplinePlace(pit, false);
    EXPECT_TRUE(c.drs().getDisciplinePlaces(e.event(), 0, 0).empty());
}

TEST_F(PlaceScheduleTest, BadCallsAreRefusedByNameAndChangeNothing) {
    TestClient c(server->baseUrl());
    EventBuilder e(c, QStringLiteral("Falsche Anlagen"));
    // A second event supplies a discipline and a squad that must be refused as belonging
    // elsewhere.
    EventBuilder other(c, QStringLiteral("Andere Anlagen"));
    const int jump = e.discipline(QStringLiteral("Weitsprung")).DisciplinID;
    const int foreignJump = other.discipline(QStringLiteral("Weitsprung")).DisciplinID;
    const int pit =
        c.cms()
            .createDisciplinePlace(placeInfo(QStringLiteral("Grube")), {jump}, e.event())
            .DisciplinePlace->DisciplinePlaceId;
    const int pitJump = pairing(c, e.event(), pit, jump);
    const int squad = addSquad(c, e.event());
    const int foreignSquad = addSquad(c, other.event());
    // Has no time set, which setScheduleItem refuses with the same fault as missing info.
    ScheduleItemInfoDataType noTime;

    struct Case {
        const char* what;
        std::function<void()> call;
        int fault;
    };
    // Each call is expected to fail with the listed fault id; the last cases show that place ids
    // and pairing ids are separate, since the pit's own id is refused as a pairing.
    const std::vector<Case> cases{
        {"empty name",
         [&] { c.cms().createDisciplinePlace(placeInfo(QStringLiteral("  ")), {}, e.event()); },
         363},
        {"no place info", [&] { c.cms().createDisciplinePlace(std::nullopt, {}, e.event()); }, 363},
        {"discipline of another event",
         [&] {
             // foreignJump exists but belongs to the other event, so its fault differs from the
             // one for an unknown discipline id.
             c.cms().createDisciplinePlace(placeInfo(QStringLiteral("X")), {foreignJump},
                                           e.event());
         },
         364},
        {"unknown discipline",
         [&] {
             // An id that does not exist draws a discipline fault rather than the foreign-event
             // fault above.
             c.cms().createDisciplinePlace(placeInfo(QStringLiteral("X")), {999999}, e.event());
         },
         13},
        {"unknown event",
         [&] { c.cms().createDisciplinePlace(placeInfo(QStringLiteral("X")), {}, 999999); }, 203},
        {"renamed to blank",
         [&] { c.cms().modifyDisciplinePlace(pit, placeInfo(QString()), {jump}, false); }, 363},
        {"modify unknown place",
         [&] { c.cms().modifyDisciplinePlace(999999, placeInfo(QStringLiteral("X")), {}, false); },
         360},
        {"remove unknown place", [&] { c.cms().removeDisciplinePlace(999999, true); }, 360},
        {"item without time", [&] { c.cms().setScheduleItem(noTime, squad, pitJump); }, 366},
        {"item without info", [&] { c.cms().setScheduleItem(std::nullopt, squad, pitJump); }, 366},
        {"squad of another event",
         [&] { c.cms().setScheduleItem(at(9, 0), foreignSquad, pitJump); }, 365},
        {"unknown squad", [&] { c.cms().setScheduleItem(at(9, 0), 999999, pitJump); }, 270},
        {"unknown pairing", [&] { c.cms().setScheduleItem(at(9, 0), squad, 999999); }, 362},
        {"a place id is no pairing", [&] { c.cms().setScheduleItem(at(9, 0), squad, pit); }, 362},
        {"unknown item", [&] { c.cms().removeScheduleItem(999999); }, 361},
    };
    // Every case runs even after a mismatch, and the failure message names the case.
    for (const Case& k : cases)
        EXPECT_EQ(faultId(k.call), k.fault) << k.what;
    // None of the refused calls changed the place's name, its disciplines or the schedule.
    const auto places = c.drs().getDisciplinePlaces(e.event(), 0, 0);
    ASSERT_EQ(places.size(), 1U);
    EXPECT_EQ(places[0].Name, QStringLiteral("Grube"));
    EXPECT_EQ(disciplinesOf(places[0]), (std::vector<int>{jump}));
    // at(0) is squad, the only squad of this event, and its item list must still be empty.
    EXPECT_TRUE(c.drs().getSquadSchedule(e.event(), 0).at(0).ScheduleItems.empty());
}
