/*
 * Test fixture for the athletes window against the suite's real server. SetUp points the client at
 * that server, creates an event named after the running test, makes it current, puts the error
 * window, the team member warning form and the athletes form into the window registry, and
 * attaches the request log to the athletes form's communication thread. Helpers build event data
 * through the service calls and read it back, while other helpers read the windows' rows. showForm
 * and choose end by waiting until no request runs, and TearDown does the same before it clears the
 * registry and the current competition.
 */
#pragma once

// One real server per suite; per test a new event, the athletes window with the error window
// and the team member check in the window registry, and a log of what the athletes window
// sends.
#include "RequestLog.h"
#include "ScriptedBatchAsker.h"
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"

#include "client/backend/TCompetitionUrlHolder.h"
#include "client/participants/TAthleteForm.h"
#include "client/participants/TAthleteListItem.h"
#include "client/participants/TAthleteListView.h"
#include "client/participants/TTeamMemberWarningForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeWidget>

namespace plj::client {

template <class Suite>
class ParticipantServerFixture : public ServerTestSuite<Suite> {
protected:
    using Base = ServerTestSuite<Suite>;

    void SetUp() override {
        // Base::server belongs to the whole suite, so only its port is read here, once per test.
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Each test gets its own event under its own test name, so data made by one test is not
        // mixed into another test's event.
        event = client->create(name).ID;
        plj::ws::CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        // The same ID and name become the current competition; TearDown resets it to nullopt.
        CurrentCompetition::instance().set(competition);

        WindowRegistry& registry = WindowRegistry::instance();
        auto errorForm = std::make_unique<TExceptionForm>();
        // The raw pointers are taken before ownership moves to the registry, and the fixture uses
        // them only until TearDown clears the registry.
        errors = errorForm.get();
        registry.adopt(roles::ExceptionForm, std::move(errorForm));
        auto warningForm = std::make_unique<TTeamMemberWarningForm>();
        warnings = warningForm.get();
        warnings->replaceLanguageLables();
        registry.adopt(roles::TeamMemberWarningForm, std::move(warningForm));
        auto athleteForm = std::make_unique<TAthleteForm>();
        form = athleteForm.get();
        form->replaceLanguageLables();
        registry.adopt(roles::AthleteForm, std::move(athleteForm));
        // Attached after the form exists, so requests the form's thread runs from here on pass
        // through the log.
        log.attach(form->communicationThread());
    }

    void TearDown() override {
        // Waiting before the registry is cleared means no request is still running when the
        // windows are removed.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    static void waitIdle() {
        // ASSERT inside this void helper ends only the helper on failure, not the calling test.
        // RunningRequests is called statically, with no thread named.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    void showForm() {
        form->show();
        waitIdle();
    }

    // ---- the event, through the services ----

    plj::ws::AthleteType athlete(const QString& given, const QString& sur,
                                 const std::vector<int>& bibs = {}, int teamId = 0,
                                 plj::ws::GenderType gender = plj::ws::GenderType::NotSpecified) {
        plj::ws::AthleteInfoDataType info;
        info.Bib = bibs;
        info.Name = plj::ws::AthleteNameType{given, sur};
        info.Gender = gender;
        // The bibs, name and gender go into the info; teamId and the event are passed on as given,
        // and the returned athlete carries the server's ID for later calls.
        return *client->das().addAthlete(info, teamId, event, false, 0).Athlete;
    }
    plj::ws::AgeClassType ageClass(const QString& name, int minMembers = 0, int maxMembers = -1,
                                   int maleLessThan = 0) {
        plj::ws::AgeClassInfoType info;
        info.Name = name;
        info.MinTeamMembers = minMembers;
        info.MaxTeamMembers = maxMembers;
        info.MaleMembersLessThan = maleLessThan;
        return *client->cms().createAgeClass(info, event).AgeClass;
    }
    plj::ws::TeamType team(const QString& name, int ageClassId) {
        return *client->das().addTeam(plj::ws::TeamInfoDataType{name}, ageClassId, 0).Team;
    }
    plj::ws::ClubType club(const QString& name) {
        plj::ws::ClubInfoDataType info;
        info.Name = name;
        return *client->das().addClub(event, info).Club;
    }
    plj::ws::DisciplinType discipline(
        const QString& name, int ageClassId = 0, bool team = false,
        plj::ws::ResultAssignmentType assignment = plj::ws::ResultAssignmentType::byAthleteOrTeam) {
        plj::ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = assignment;
        info.ResultTableType = plj::ws::ResultTableType{team, 3, QString()};
        info.AgeClassID = ageClassId;
        return *client->cms().createDisciplin(info, event).Disciplin;
    }
    plj::ws::DisciplinType bibDiscipline(const QString& name) {
        // A discipline with no age class and no team table whose results are given by bib, as
        // resultByBib does.
        return discipline(name, 0, false, plj::ws::ResultAssignmentType::byBib);
    }
    void enter(int disciplineId, int participantId) {
        client->dss().assignAthleteToHeat(participantId, disciplineId, 1, false);
    }
    static plj::ws::ResultType distance(double metres) {
        plj::ws::ResultType r;
        r.Type_ = plj::ws::ResultValueType::Distance;
        r.DistanceInMeter = metres;
        return r;
    }
    void resultOf(int disciplineId, int athleteId, double metres) {
        // The athlete is named by ID, with bib 0 and the flag false; resultByBib below passes the
        // bib with the flag true and athlete 0 instead.
        client->das().setResult(disciplineId, 0, false, std::nullopt, athleteId, 0,
                                distance(metres), 1);
    }
    void resultByBib(int disciplineId, int bib, double metres) {
        client->das().setResult(disciplineId, bib, true, std::nullopt, 0, 0, distance(metres), 1);
    }

    plj::ws::AthleteType find(int athleteId) {
        return *client->drs().getAthleteInfo(athleteId, 0, 0, 0).Athlete;
    }
    bool exists(int athleteId) {
        // An athlete counts as existing only when faultId of the lookup returns -1.
        return faultId([&] { find(athleteId); }) == -1;
    }
    std::optional<plj::ws::AthleteType> byName(const QString& givenName) {
        // A linear scan over all of the event's athletes; the first one with that given name is
        // returned, and athletes without a name are skipped.
        for (const plj::ws::AthleteType& a :
             client->drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0)) {
            if (a.Name && a.Name->givenName == givenName)
                return a;
        }
        return std::nullopt;
    }
    std::vector<int> participants(int disciplineId) {
        std::vector<int> ids;
        // IDs are flattened over all heats in the order the server lists them; a participant
        // without an athlete is kept as 0, so the count still matches.
        for (const auto& heat : client->drs().getDisciplinParticipants(disciplineId, 0).HeatList) {
            for (const auto& p : heat.VersionedParticipants)
                ids.push_back(p.Athlete ? p.Athlete->AthleteID : 0);
        }
        return ids;
    }
    int resultCount(int disciplineId) {
        return int(client->drs().getResultTable(disciplineId).Results.size());
    }

    // ---- the windows ----

    QList<int> listedIds() const {
        QList<int> ids;
        // The order is that of the list view's rows, so tests can check the sort order as well.
        for (const TAthleteListItem* row : form->listView()->rows()) {
            ids.append(row->athleteId());
        }
        return ids;
    }
    void choose(QComboBox* box, int id) {
        // findData matches the item data, not the shown text. An id missing from the box ends this
        // helper with a failure naming the id and leaves the box as it was.
        const int index = box->findData(id);
        ASSERT_GE(index, 0) << "no item " << id;
        box->setCurrentIndex(index);
        // Changing the index can make the window send requests, hence the wait.
        waitIdle();
    }
    int errorRows() const { return errors->listView()->topLevelItemCount(); }
    QString errorRow(int row, int column = 0) const {
        // The caller must keep row below errorRows(), because topLevelItem returns null for a row
        // out of range.
        return errors->listView()->topLevelItem(row)->text(column);
    }
    QList<QStringList> warningRows() const {
        QList<QStringList> rows;
        QTreeWidget* list = warnings->listView();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            // Each row becomes the texts of all its columns; for example, two rows in a
            // three-column list give two lists of three strings.
            for (int c = 0; c < list->columnCount(); ++c)
                cells.append(list->topLevelItem(i)->text(c));
            rows.append(cells);
        }
        return rows;
    }

    std::unique_ptr<TestClient> client;
    int event = 0;
    TAthleteForm* form = nullptr;
    TTeamMemberWarningForm* warnings = nullptr;
    TExceptionForm* errors = nullptr;
    test::RequestLog log;
};

}  // namespace plj::client
