// The competition list tree built from a participant list: labels and free slots, team
// members, where a drop lands, new heat numbers, what a drag carries, and the heats a print
// takes in place and time order.
#include <gtest/gtest.h>

#include <QMimeData>
#include <memory>

#include "client/lists/ListPrintSelection.h"
#include "client/lists/ParticipantTreeModel.h"
#include "client/participants/DragIds.h"

namespace plj::client {
namespace {

using namespace plj::ws;

AthleteType athlete(int id, const QString& given, const QString& sur, int teamId = 0,
                    const QString& team = {}, int squadId = 0, int order = 0) {
    AthleteType a;
    a.AthleteID = id;
    a.Name = AthleteNameType{given, sur};
    a.Bib = {id * 10};
    if (teamId != 0) {
        TeamType t;
        t.TeamID = teamId;
        t.Name = team;
        t.SquadID = squadId;
        if (squadId != 0)
            t.SquadInfo = SquadInfoDataType{order, QString()};
        a.Team = t;
    }
    return a;
}

VersionedParticipantsType single(const AthleteType& a) {
    VersionedParticipantsType p;
    p.Athlete = a;
    return p;
}

HeatParticipantsType heat(int number, std::vector<VersionedParticipantsType> entries) {
    return HeatParticipantsType{number, std::move(entries)};
}

// Heat 1: A..F; heat 3: a free slot, an entry without participant, Gustav of team 4a.
getDisciplinParticipantsResponse sample() {
    getDisciplinParticipantsResponse list;
    std::vector<VersionedParticipantsType> first;
    int id = 1;
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        first.push_back(single(athlete(id++, QStringLiteral("Vor"), QString::fromLatin1(name))));
    list.HeatList.push_back(heat(1, first));
    list.HeatList.push_back(
        heat(3, {single(athlete(0, {}, {})), VersionedParticipantsType{},
                 single(athlete(20, QStringLiteral("Gustav"), QStringLiteral("Gans"), 7,
                                QStringLiteral("4a"), 9, 2))}));
    return list;
}

QModelIndex child(const ParticipantTreeModel& m, const QModelIndex& parent, int row) {
    return m.index(row, 0, parent);
}

TEST(ParticipantTreeModelTest, TheTreeShowsHeatsEntriesFreeSlotsAndTheirPositions) {
    ParticipantTreeModel m;
    m.load(QStringLiteral("50 m Klasse 3"), sample());
    const QModelIndex root = m.rootIndex();
    EXPECT_EQ(m.data(root).toString(), QStringLiteral("50 m Klasse 3"));
    EXPECT_EQ(m.heatNumbers(), (QList<int>{1, 3}));
    const QModelIndex third = m.heatIndex(3);
    EXPECT_EQ(m.data(third).toString(), QStringLiteral("Lauf/Gruppe 3"));
    // The entry without participant adds no node but counts for the positions.
    ASSERT_EQ(m.rowCount(third), 2);
    EXPECT_EQ(m.data(child(m, third, 0)).toString(), QStringLiteral("FREI"));
    const TTreeNodeInformation* gustav = m.info(child(m, third, 1));
    EXPECT_EQ(gustav->label, QStringLiteral("Gans, Gustav (4a)"));
    EXPECT_EQ(gustav->position, 3);
    EXPECT_EQ(gustav->squadText, QStringLiteral("2"));

    // Where a drop lands: heat 0 and position 0 for the root and empty space, the heat's
    // number and no position on a heat, the sibling position on an entry.
    EXPECT_EQ(m.heatNoAt({}), 0);
    EXPECT_EQ(m.heatNoAt(root), 0);
    EXPECT_EQ(m.posNoAt(root), 0);
    EXPECT_EQ(m.heatNoAt(third), 3);
    EXPECT_EQ(m.posNoAt(third), 0);
    EXPECT_EQ(m.posNoAt(child(m, third, 1)), 2);
}

TEST(ParticipantTreeModelTest, EntriesDroppedOnAnEntryOfTheirOwnHeatEndBeforeIt) {
    ParticipantTreeModel m;
    m.load(QStringLiteral("50 m"), sample());
    const QModelIndex first = m.heatIndex(1);
    const QModelIndex e = child(m, first, 4);
    // B and C dropped on E: the heat without them is A D E F, so they take 3 and 4.
    EXPECT_EQ(m.dropPosition(e, {2, 3}), 3);
    // Newcomers dropped on the fourth take 4, 5, 6; on the first entry, 1.
    EXPECT_EQ(m.dropPosition(child(m, first, 3), {100, 101, 102}), 4);
    EXPECT_EQ(m.dropPosition(child(m, first, 0), {5}), 1);
    // Dragged from below the target: the target's place stays.
    EXPECT_EQ(m.dropPosition(child(m, first, 1), {6}), 2);
    EXPECT_EQ(m.dropPosition(first, {2}), 0);
}

TEST(ParticipantTreeModelTest, TeamMembersAreShownButNeitherDraggedNorRemovedOnTheirOwn) {
    getDisciplinParticipantsResponse list;
    VersionedParticipantsType team;
    TeamWithAthletesType t;
    TeamType info;
    info.TeamID = 70;
    info.Name = QStringLiteral("Staffel 4a");
    t.Team = info;
    t.Athletes = {athlete(21, QStringLiteral("Ida"), QStringLiteral("Igel"), 70),
                  athlete(22, QStringLiteral("Jan"), QStringLiteral("Jäger"), 70)};
    team.Team = t;
    list.HeatList.push_back(heat(2, {single(athlete(0, {}, {})), team}));
    ParticipantTreeModel m;
    m.load(QStringLiteral("Staffel"), list);
    const QModelIndex teamNode = child(m, m.heatIndex(2), 1);
    EXPECT_TRUE(m.info(teamNode)->team);
    EXPECT_EQ(m.info(teamNode)->bibs, (QList<int>{210, 220}));
    const QModelIndex member = child(m, teamNode, 1);
    EXPECT_EQ(m.data(member).toString(), QStringLiteral("Jäger, Jan"));
    EXPECT_EQ(m.posNoAt(member), 2);
    EXPECT_EQ(m.heatNoAt(member), 2);
    // Members and free slots carry nothing; the team carries itself, once.
    const QModelIndexList chosen{member, teamNode, child(m, m.heatIndex(2), 0), teamNode};
    EXPECT_EQ(m.dragIds(chosen), (QList<int>{70}));
    std::unique_ptr<QMimeData> data(m.mimeData(chosen));
    ASSERT_TRUE(data);
    EXPECT_EQ(DragIds::decode(data.get(), ParticipantTreeModel::mimeType()), (QList<int>{70}));
    EXPECT_FALSE(m.flags(member) & Qt::ItemIsDragEnabled);
}

TEST(ParticipantTreeModelTest, ANewHeatTakesTheSmallestFreeNumberInItsPlace) {
    getDisciplinParticipantsResponse list;
    for (int n : {4, 1, 2})
        list.HeatList.push_back(
            heat(n, {single(athlete(n, QStringLiteral("X"), QStringLiteral("Y")))}));
    ParticipantTreeModel m;
    m.load(QStringLiteral("Lauf"), list);
    EXPECT_EQ(m.heatNumbers(), (QList<int>{1, 2, 4}));
    EXPECT_EQ(m.addHeat(), 3);
    EXPECT_EQ(m.heatNumbers(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(m.addHeat(), 5);
    EXPECT_EQ(m.heatNumbers(), (QList<int>{1, 2, 3, 4, 5}));
    ParticipantTreeModel empty;
    EXPECT_EQ(empty.addHeat(), 0);
}

// Heats of squads 9 and 8 with their schedule entries.
struct Scheduled {
    ParticipantTreeModel model;
    std::map<int, SquadSchedule> schedule;
    Scheduled(const std::vector<std::pair<int, int>>& heatSquads) {
        getDisciplinParticipantsResponse list;
        int id = 100;
        for (const auto& [heatNo, squad] : heatSquads) {
            list.HeatList.push_back(
                heat(heatNo, {single(athlete(++id, QStringLiteral("A"), QStringLiteral("B"),
                                             squad + 1000, QStringLiteral("T"), squad, squad))}));
        }
        model.load(QStringLiteral("Weit"), list);
    }
};

TEST(ListPrintSelectionTest, HeatsSortByPlaceThenTimeThenNumberAndAnUnclearHeatStopsTheSort) {
    getDisciplineScheduleResponse schedule(1);
    const auto item = [](int squad, QTime time, int place, const QString& name) {
        ScheduleItemType s;
        s.Time = time;
        SquadType sq;
        sq.SquadID = squad;
        s.Squad = sq;
        PlaceOfDisciplineType p;
        DisciplinePlaceType where;
        where.DisciplinePlaceId = place;
        where.Name = name;
        p.Place = where;
        s.DisciplinePlace = p;
        return s;
    };
    // Squad 8 appears twice: the later item counts.
    schedule[0].ScheduleItems = {item(8, QTime(9, 0), 1, QStringLiteral("Grube B")),
                                 item(9, QTime(10, 0), 2, QStringLiteral("Grube A")),
                                 item(8, QTime(10, 0), 2, QStringLiteral("Grube A")),
                                 item(7, QTime(8, 0), 2, QStringLiteral("Grube A"))};
    const auto map = ListPrintSelection::scheduleMap(schedule);
    EXPECT_EQ(map.at(8).placeName, QStringLiteral("Grube A"));

    Scheduled s({{1, 9}, {2, 8}, {3, 7}});
    QList<PrintHeat> heats;
    for (int h : s.model.heatNumbers())
        heats.append(ListPrintSelection::heatOf(s.model, h, map));
    EXPECT_EQ(heats[0].squadText, QStringLiteral("Riege 9"));
    EXPECT_TRUE(ListPrintSelection::sortByPlaceAndTime(heats).isEmpty());
    QList<int> order;
    for (const PrintHeat& h : heats)
        order.append(h.heatNo);
    // Heat 3 (08:00) first; heats 1 and 2 share place and time, so their numbers decide.
    EXPECT_EQ(order, (QList<int>{3, 1, 2}));

    // A heat whose squads have different entries names itself.
    getDisciplinParticipantsResponse mixed;
    mixed.HeatList.push_back(heat(5, {single(athlete(1, QStringLiteral("A"), QStringLiteral("B"), 1,
                                                     QStringLiteral("T"), 7, 7)),
                                      single(athlete(2, QStringLiteral("C"), QStringLiteral("D"), 2,
                                                     QStringLiteral("U"), 9, 9))}));
    ParticipantTreeModel m;
    m.load(QStringLiteral("Weit"), mixed);
    QList<PrintHeat> one{ListPrintSelection::heatOf(m, 5, map)};
    EXPECT_EQ(one[0].squadText, QStringLiteral("Riege 7, 9"));
    EXPECT_EQ(ListPrintSelection::sortByPlaceAndTime(one),
              QStringLiteral("Keine eindeutige Zeitplanzuordnung für Lauf/Gruppe 5"));

    // The reasons a print takes nothing.
    ParticipantTreeModel none;
    EXPECT_EQ(ListPrintSelection::emptyReason(none, 0), QStringLiteral("Keine Disziplin geladen"));
    none.load(QStringLiteral("Leer"), {});
    EXPECT_EQ(ListPrintSelection::emptyReason(none, 0),
              QStringLiteral("Disziplin hat noch keine Läufe/Gruppen"));
    none.addHeat();
    EXPECT_EQ(ListPrintSelection::emptyReason(none, 0),
              QStringLiteral("Lauf/Gruppe hat noch keine Teilnehmer"));
}

}  // namespace
}  // namespace plj::client
