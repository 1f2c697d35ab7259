/*
 * A gtest fixture template for the team window tests, run against a server shared by the suite.
 * Each test gets a competition chosen by `Suite::eventFor`, which by default creates one named
 * after the test and makes it current. The team, club, squad and automatic squad forms are adopted
 * into the window registry beside the error window. `SentLog` objects wrap the command threads of
 * the team, club and squad forms and record each request before the real command executor runs it.
 * Helpers create age classes, teams, clubs and athletes through the test client and pick tree rows
 * by the id kept in column 0 under Qt::UserRole. `TearDown` waits until no request runs before it
 * clears the registry and the current competition.
 */
#pragma once

// One real server per suite; per test a new event (or the demo event), the team, club, squad
// and automatic squad windows with the error window in the window registry, and the kinds and
// force flags of what the windows send.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <mutex>

#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/ClubCommands.h"
#include "client/teams/SquadCommands.h"
#include "client/teams/TClubForm.h"
#include "client/teams/TClubRequest.h"
#include "client/teams/TSquadCreateForm.h"
#include "client/teams/TSquadForm.h"
#include "client/teams/TSquadRequest.h"
#include "client/teams/TTeamForm.h"
#include "client/teams/TTeamRequest.h"
#include "client/teams/TeamCommands.h"

namespace plj::client {

// (kind, force flags, transaction mode) of every request a window's command thread ran.
class SentLog {
public:
    // Compared as a whole by the defaulted ==, so tests can check a whole list of entries with
    // EXPECT_EQ.
    struct Entry {
        int kind = 0;
        unsigned flags = 0;
        TTransactionMode mode = tm_None;
        bool operator==(const Entry&) const = default;
    };
    // Request must be the concrete type of every request the thread sends, because the callback
    // casts it without a check; execute gets the same four arguments afterwards.
    template <class Request, class Execute>
    void attach(TCommunicationThread* thread, Execute execute) {
        thread->setCommandCallback(
            [this, execute](plj::ws::HttpTransport* http, const TCommRequest* request,
                            std::unique_ptr<TCommResponse>& response, TSoapThread* worker) {
                // Only calls that come with a worker thread are recorded; the others are still
                // executed.
                if (worker != nullptr) {
                    const auto& r = static_cast<const Request&>(*request);
                    // The callback runs on the command thread while the test reads with ofKind, so
                    // both sides take the mutex.
                    std::lock_guard<std::mutex> guard(lock_);
                    entries_.push_back({r.data.kind, r.data.forceFlags, r.transactionMode});
                }
                execute(http, request, response, worker);
            });
    }
    // Returns a copy, taken under the lock, of the matching entries in the order they were
    // recorded.
    std::vector<Entry> ofKind(int kind) {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<Entry> out;
        for (const Entry& e : entries_) {
            if (e.kind == kind)
                out.push_back(e);
        }
        return out;
    }

private:
    std::mutex lock_;
    std::vector<Entry> entries_;
};

template <class Suite>
class TeamWindowsFixture : public ServerTestSuite<Suite> {
protected:
    using Base = ServerTestSuite<Suite>;

    void SetUp() override {
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Named through Suite, so a suite that declares its own static eventFor (for example one
        // returning the demo event) replaces the default below.
        event = Suite::eventFor(*client, name);
        plj::ws::CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        CurrentCompetition::instance().set(competition);

        WindowRegistry& registry = WindowRegistry::instance();
        registry.adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
        teams = adopt<TTeamForm>(roles::TeamForm);
        clubs = adopt<TClubForm>(roles::ClubForm);
        squads = adopt<TSquadForm>(roles::SquadForm);
        creation = adopt<TSquadCreateForm>(roles::SquadCreateForm);
        // The logs are attached after the forms exist, because each hooks into its own form's
        // communication thread.
        teamLog.attach<TTeamRequest>(teams->communicationThread(), &TeamCommands::execute);
        clubLog.attach<TClubRequest>(clubs->communicationThread(), &ClubCommands::execute);
        squadLog.attach<TSquadRequest>(squads->communicationThread(), &SquadCommands::execute);
    }

    void TearDown() override {
        // Waiting first keeps requests from still running while the registry destroys the windows
        // they belong to.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    static int eventFor(TestClient& c, const QString& name) { return c.create(name).ID; }

    template <class Form>
    Form* adopt(WindowRole role) {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        // Labels are set before the registry takes ownership; raw stays valid because the registry
        // keeps the form until clear().
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    static void waitIdle() {
        // An ASSERT inside a helper only leaves this function, but a timeout still marks the test
        // as failed.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // Makes the row of id the only selected one.
    static void select(QTreeWidget* list, int id) {
        // If no row carries the id, nothing stays selected; if several do, all are selected and
        // the last becomes current.
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->data(0, Qt::UserRole).toInt() == id) {
                list->setCurrentItem(item);
                item->setSelected(true);
            }
        }
    }
    // Returns the first row whose UserRole in column 0 equals id, or nullptr.
    static QTreeWidgetItem* row(QTreeWidget* list, int id) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                return list->topLevelItem(i);
        }
        return nullptr;
    }

    plj::ws::AgeClassType ageClass(const QString& name) {
        plj::ws::AgeClassInfoType info;
        info.Name = name;
        info.MaxTeamMembers = -1;
        // Created on the server for the current event; the age class from the response is
        // returned.
        return *client->cms().createAgeClass(info, event).AgeClass;
    }
    plj::ws::TeamType team(const QString& name, int ageClassId, int clubId = 0) {
        return *client->das().addTeam(plj::ws::TeamInfoDataType{name}, ageClassId, clubId).Team;
    }
    plj::ws::ClubType club(const QString& name) {
        plj::ws::ClubInfoDataType info;
        info.Name = name;
        return *client->das().addClub(event, info).Club;
    }
    plj::ws::AthleteType athlete(const QString& given, int teamId, int clubId = 0) {
        plj::ws::AthleteInfoDataType info;
        // Every athlete gets the surname "Test"; only the given name varies.
        info.Name = plj::ws::AthleteNameType{given, QStringLiteral("Test")};
        return *client->das().addAthlete(info, teamId, event, false, clubId).Athlete;
    }
    plj::ws::TeamType findTeam(int id) { return *client->drs().getTeamInfo(id, 0, 0).Team; }

    std::unique_ptr<TestClient> client;
    int event = 0;
    TTeamForm* teams = nullptr;
    TClubForm* clubs = nullptr;
    TSquadForm* squads = nullptr;
    TSquadCreateForm* creation = nullptr;
    SentLog teamLog;
    SentLog clubLog;
    SentLog squadLog;
};

}  // namespace plj::client
