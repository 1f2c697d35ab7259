/*
 * Gives each schedule-window test a fresh event on the suite's shared server. SetUp points the
 * client's URL holder at that server, creates an event named after the test, makes it the current
 * competition and registers an error form under its role. TearDown waits for running requests
 * before it clears the registry and the current competition. Tests adopt forms with adopt, build
 * disciplines, places, squads, pairings and schedule items through TestClient's service calls,
 * find and select rows by id, and compare the window's work with storedSchedule.
 */
#pragma once

// One real server per suite; per test a new event, the place and schedule windows with the
// error window in the window registry, and helpers that build disciplines, places and squads
// through the service.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <map>

#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {

template <class Suite>
class ScheduleWindowsFixture : public ServerTestSuite<Suite> {
protected:
    using Base = ServerTestSuite<Suite>;

    void SetUp() override {
        // The URL holder gets host and port without a scheme, while TestClient is built from the
        // server's baseUrl.
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test's own name gives each event a name of its own, since all tests of the suite
        // share one server.
        event = client->create(name).ID;
        plj::ws::CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        CurrentCompetition::instance().set(competition);
        // The error form is registered anew for each test; TearDown's clear removes it together
        // with every adopted window.
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
    }

    void TearDown() override {
        // Requests still running are awaited before the windows they belong to leave the registry.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    template <class Form>
    Form* adopt(WindowRole role) {
        // The raw pointer is taken before ownership moves into the registry and stays usable until
        // TearDown clears it.
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    static void waitIdle() {
        // ASSERT_TRUE in this void helper returns only from waitIdle, not from the calling test;
        // the failure is still recorded.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // Looks only at top-level rows and compares the id stored in column 0 under Qt::UserRole; an
    // unknown id gives nullptr.
    static QTreeWidgetItem* row(QTreeWidget* list, int id) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                return list->topLevelItem(i);
        }
        return nullptr;
    }
    // Ids without a row are skipped; setCurrentItem with Select adds each row to the selection,
    // and the last one found also becomes the current item.
    static void select(QTreeWidget* list, const QList<int>& ids) {
        list->clearSelection();
        for (int id : ids) {
            if (QTreeWidgetItem* item = row(list, id))
                list->setCurrentItem(item, 0, QItemSelectionModel::Select);
        }
    }

    int discipline(const QString& name) {
        plj::ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = plj::ws::ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = plj::ws::ResultTableType{false, 3, QString()};
        info.SquadAssignment = plj::ws::SquadAssignmentType::teamDistributed;
        // Returns the discipline id the server gave the new discipline of the test event.
        return client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    }
    int place(const QString& name, const std::vector<int>& disciplines) {
        return client->cms()
            .createDisciplinePlace(plj::ws::DisciplinePlaceInfoDataType{name, QString()},
                                   disciplines, event)
            .DisciplinePlace->DisciplinePlaceId;
    }
    // A squad (numbered in creation order) assigned to the disciplines.
    int squad(const std::vector<int>& disciplines) {
        const int id =
            client->das()
                .addSquad(event, plj::ws::SquadInfoDataType{0, QString()}, 0, {}, false, false)
                .Squad->SquadID;
        // Each discipline gets its own assignment call carrying only this squad.
        for (int d : disciplines)
            client->dss().assignSquadsToDisc(plj::ws::AssignmentType::ASSIGN, d, {id}, false,
                                             false);
        return id;
    }
    // The pairing of the discipline at the place.
    int pairing(int placeId, int disciplineId) {
        // Only the first entry of the answer is searched, and 0 comes back when the place and
        // discipline are not paired there.
        const auto possible = client->drs().getPossibleDisciplinePlaces(event, {});
        for (const plj::ws::PlaceOfDisciplineType& p : possible.at(0).DisciplinePlaces) {
            if (p.Place->DisciplinePlaceId == placeId && p.Discipline->DisciplinID == disciplineId)
                return p.Id;
        }
        return 0;
    }
    int scheduleItem(int squadId, int pairingId, QTime time) {
        plj::ws::ScheduleItemInfoDataType info;
        info.Time = time;
        // Only the time is set in the info; squad and pairing go as separate arguments, and the
        // server's id of the new item is returned.
        return client->cms().setScheduleItem(info, squadId, pairingId).ScheduleItemId;
    }
    // Squad id → ("place/discipline", "hh:mm") of each stored item, in the order answered.
    std::map<int, std::vector<std::pair<QString, QString>>> storedSchedule() {
        std::map<int, std::vector<std::pair<QString, QString>>> out;
        for (const plj::ws::SquadScheduleItemType& s : client->drs().getSquadSchedule(event, 0)) {
            // operator[] makes an empty list for a squad with no items, so such squads still
            // appear as keys.
            auto& items = out[s.Squad->SquadID];
            for (const plj::ws::ScheduleItemType& i : s.ScheduleItems) {
                // Example: one item of squad 5 at place Halle, discipline Sprint, time 09:30 gives
                // out[5] = [("Halle/Sprint", "09:30")]; the map orders squads by id.
                items.emplace_back(i.DisciplinePlace->Place->Name + QLatin1Char('/') +
                                       i.DisciplinePlace->Discipline->Name,
                                   i.Time.toString(QStringLiteral("hh:mm")));
            }
        }
        return out;
    }

    std::unique_ptr<TestClient> client;
    // Stays 0 until SetUp stores the id of the event it created.
    int event = 0;
};

}  // namespace plj::client
