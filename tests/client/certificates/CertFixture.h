/*
 * Test base that gives each test a fresh event on the shared server, named after the test and made
 * the current competition. It then registers an error window, a compilation window and a data view
 * in the window registry. Subclasses create athletes, teams, results and compilations through the
 * test client, wait for the windows' background requests, and read what the windows show. TearDown
 * waits until no request is running before it clears the registry and the current competition.
 */
#pragma once

// A real server (with the demo event) for the certificate windows: one event per test made
// current, the error window, the compilation window and the compilation view adopted by the
// registry.
#include "EventBuilder.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certificates/TCertForm.h"
#include "client/certificates/TDataViewForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QTreeWidget>
#include <memory>

namespace plj::client {

template <class Suite>
class CertFixture : public ServerTestSuite<Suite> {
public:
    // The suite's server starts with the demo event seeded.
    static QStringList serverArguments() { return {QStringLiteral("--seed-demo")}; }

protected:
    using Base = ServerTestSuite<Suite>;

    void SetUp() override {
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The builder is named after the running test, so each test gets its own event and the
        // competition carries the test's name.
        builder = std::make_unique<EventBuilder>(*client, name);
        event = builder->event();
        ws::CompetitionType competition;
        competition.ID = event;
        competition.Name = name;
        competition.Date = QDate(2026, 6, 12);
        CurrentCompetition::instance().set(competition);
        auto errorForm = std::make_unique<TExceptionForm>();
        // The raw pointer is taken before the registry takes ownership; errorCount reads the
        // window's list through it.
        errors = errorForm.get();
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::move(errorForm));
        certForm = adopt(roles::CertForm, std::make_unique<TCertForm>());
        dataView = adopt(roles::DataViewForm, std::make_unique<TDataViewForm>());
    }

    void TearDown() override {
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    // Fills in the form's language labels before the registry takes ownership, and returns a
    // pointer that stays valid until TearDown clears the registry.
    template <class Form>
    Form* adopt(WindowRole role, std::unique_ptr<Form> form) {
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    static void waitIdle() {
        // The test fails if requests are still running when waitFor gives up.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }
    // Each top-level row in the error window counts as one error.
    int errorCount() const { return errors->listView()->topLevelItemCount(); }

    // The compilation window shown with its lists loaded.
    void showCertForm() {
        certForm->show();
        // Loaded means no request in flight and the form no longer loading; on failure the message
        // adds how many errors are shown.
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 && !certForm->loading();
        })) << "errors: "
            << errorCount();
    }
    void waitCertForm() {
        ASSERT_TRUE(waitFor(
            [&] { return TCommunicationThread::RunningRequests() == 0 && !certForm->loading(); }));
    }
    void waitDataView() {
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 && !dataView->loading();
        })) << "errors: "
            << errorCount();
    }

    // Creates an athlete in the event and returns its id; a bib of 0 leaves the athlete without
    // one.
    int athlete(const QString& given, const QString& surname, int teamId = 0, int bib = 0) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, surname};
        if (bib != 0)
            info.Bib = {bib};
        return client->das().addAthlete(info, teamId, event, false, 0).Athlete->AthleteID;
    }
    int team(const QString& name, int ageClassId) {
        ws::TeamInfoDataType info;
        info.Name = name;
        return client->das().addTeam(info, ageClassId, 0).Team->TeamID;
    }
    // Stores a distance result in metres for the athlete, by default as the first attempt.
    void result(int disciplineId, int athleteId, double metres, int attempt = 1) {
        ws::ResultType r;
        r.Type_ = ws::ResultValueType::Distance;
        r.DistanceInMeter = metres;
        client->das().setResult(disciplineId, 0, false, std::nullopt, athleteId, 0, r, attempt);
    }
    // Stores a new compilation for the event with its providers in the given order, and returns
    // the new id.
    int collection(const QString& name, std::vector<int> providers) {
        ws::AggregatorCollectionInfoType info{name, std::move(providers), {}};
        return client->uis().storeAggregatorCollection(event, 0, info).newAggregatorCollection->Id;
    }
    // Looks the id up among the event's stored compilations; an unknown id yields a
    // default-constructed value.
    ws::aggregatorCollectionType storedCollection(int id) {
        for (const ws::aggregatorCollectionType& c :
             client->uir().getAggregatorCollection(event, 0)) {
            if (c.Id == id)
                return c;
        }
        return {};
    }
    // The shown table: one list of cells per row, in view order.
    QList<QStringList> shownRows() const {
        QList<QStringList> rows;
        // Reads each cell's display text through the view's model, row by row.
        const QAbstractItemModel* model = dataView->listView()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells;
        }
        return rows;
    }

    std::unique_ptr<TestClient> client;
    std::unique_ptr<EventBuilder> builder;
    int event = 0;
    // The three form pointers are owned by the window registry, not by the fixture.
    TExceptionForm* errors = nullptr;
    TCertForm* certForm = nullptr;
    TDataViewForm* dataView = nullptr;
};

}  // namespace plj::client
