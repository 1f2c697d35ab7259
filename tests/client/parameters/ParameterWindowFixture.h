/*
 * Gives each window test a running server and a fresh event. SetUp points the client's URL holder
 * at the suite's server, creates an event named after the running test, makes it the current
 * competition and registers an exception window whose list tests check for errors. Tests adopt
 * their forms into the window registry and drive them. They call waitIdle or waitFor until
 * asynchronous requests finish, then read the server back through the TestClient. TearDown waits
 * for running requests, clears the registry and unsets the current competition, so form pointers
 * returned by adopt are valid only until then.
 */
#pragma once

// Shared by the window tests: the real server, an event made for each test and chosen as the
// open one, the exception window, and a caller of the server to set up and compare.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

template <class Suite>
class ParameterWindowFixture : public ServerTestSuite<Suite> {
protected:
    using Base = ServerTestSuite<Suite>;

    void SetUp() override {
        // Without a running server every later call would fail, so the test stops here with a
        // clear message.
        ASSERT_TRUE(Base::server) << "the server did not start";
        plj::client::TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(Base::server->port()));
        client = std::make_unique<TestClient>(Base::server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        event = client->create(name).ID;
        open(event, name);
        auto errorForm = std::make_unique<plj::client::TExceptionForm>();
        errors = errorForm.get();
        plj::client::WindowRegistry::instance().adopt(plj::client::roles::ExceptionForm,
                                                      std::move(errorForm));
    }

    void TearDown() override {
        // Requests still running are waited for before the registry clears the windows that issued
        // them.
        waitIdle();
        plj::client::WindowRegistry::instance().clear();
        plj::client::CurrentCompetition::instance().set(std::nullopt);
    }

    static void open(int eventId, const QString& name) {
        plj::ws::CompetitionType competition;
        competition.ID = eventId;
        competition.Name = name;
        plj::client::CurrentCompetition::instance().set(competition);
    }

    template <class Form>
    Form* adopt(plj::client::WindowRole role, std::unique_ptr<Form> form) {
        // The raw pointer is taken before ownership moves to the registry, and labels are replaced
        // while the form is still held here.
        Form* raw = form.get();
        raw->replaceLanguageLables();
        plj::client::WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }

    static void waitIdle() {
        ASSERT_TRUE(
            waitFor([] { return plj::client::TCommunicationThread::RunningRequests() == 0; }));
    }

    // A missing key records a failure and returns -1, so a comparison with an expected value fails
    // as well.
    double parameter(int eventId, const QString& key) {
        for (const auto& p : client->drs().getGlobalParameters(eventId)) {
            if (p.Key == key)
                return p.Value;
        }
        ADD_FAILURE() << "no parameter " << key.toStdString();
        return -1;
    }
    bool hasParameter(int eventId, const QString& key) {
        for (const auto& p : client->drs().getGlobalParameters(eventId)) {
            if (p.Key == key)
                return true;
        }
        return false;
    }
    // Matches the trimmed cell text and returns -1 when no top-level row fits.
    static int rowOf(QTreeWidget* view, const QString& text, int column = 0) {
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            if (view->topLevelItem(i)->text(column).trimmed() == text)
                return i;
        }
        return -1;
    }

    std::unique_ptr<TestClient> client;
    int event = 0;
    plj::client::TExceptionForm* errors = nullptr;
};
