/*
 * Sets up each test of an evaluation suite against the suite's server. SetUp points the client
 * backend at that server, creates an event named after the running test through a TestClient and
 * makes it the current competition. It also registers an error window, whose list the tests read
 * through errorCount and errorText. Tests then build their data with the helpers, which call the
 * server directly and return the new IDs, and hand their windows to the registry through adopt.
 * TearDown waits for outstanding requests, lets the registry destroy the windows and then clears
 * the current competition.
 */
#pragma once

// A real server with one event per test, the current event set, the error window and the
// windows of the evaluation adopted by the registry.
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QTreeWidget>

namespace plj::client {

template <class Suite>
class EvaluationFixture : public ServerTestSuite<Suite> {
protected:
    using Base = ServerTestSuite<Suite>;

    void SetUp() override {
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Naming the event after the test gives each test its own event on the shared server.
        event = client->create(name).ID;
        ws::CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        CurrentCompetition::instance().set(competition);
        auto errorForm = std::make_unique<TExceptionForm>();
        // Kept as a raw pointer while the registry owns the form. It stays valid until TearDown
        // clears the registry.
        errors = errorForm.get();
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::move(errorForm));
    }

    void TearDown() override {
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    template <class Form>
    Form* adopt(WindowRole role, std::unique_ptr<Form> form) {
        // The pointer is taken before the move hands ownership to the registry, and the labels are
        // replaced before adoption.
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // Counts the top-level items in the error window's list; tests use it to assert that nothing
    // was reported.
    int errorCount() const { return errors->listView()->topLevelItemCount(); }
    QString errorText(int row) const { return errors->listView()->topLevelItem(row)->text(0); }

    int discipline(const QString& name, int attempts = 3) {
        ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultTableType = ws::ResultTableType{false, attempts, QString()};
        return client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    }
    int athlete(const QString& given, const QString& surname, int bib) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, surname};
        info.Bib = {bib};
        return client->das().addAthlete(info, 0, event, false, 0).Athlete->AthleteID;
    }
    void result(int disciplineId, int athleteId, double metres, int attempt) {
        ws::ResultType r;
        r.Type_ = ws::ResultValueType::Distance;
        r.DistanceInMeter = metres;
        // Records a result by athlete for the given attempt: bib 0, athlete id in the fifth
        // argument.
        client->das().setResult(disciplineId, 0, false, std::nullopt, athleteId, 0, r, attempt);
    }
    int aggregator(int templateId, std::vector<int> inputs, std::vector<QString> parameters = {}) {
        ws::ResultAggregatorInstanceInfoType info;
        info.TemplateID = templateId;
        info.ConnectedAggregators = std::move(inputs);
        info.Parameters = std::move(parameters);
        // Returns the ID of the created aggregator instance. inputs are the discipline or
        // aggregator IDs it is connected to.
        return client->cms().assignResultAggregator(info).CreatedResultAggregator->ID;
    }
    QString uiInfo(const QString& key, int id) { return client->drs().getUiInfo(key, id).Value; }

    std::unique_ptr<TestClient> client;
    int event = 0;
    TExceptionForm* errors = nullptr;
};

}  // namespace plj::client
