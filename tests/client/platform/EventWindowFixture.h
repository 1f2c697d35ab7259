#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "ServerProcess.h"
#include "TestClient.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::test {

// Window tests against the real server: one server and service client per suite, and for each
// test a fresh event made current with the error window adopted. Derive as
// `class MyTest : public EventWindowFixture<MyTest>`, call openEvent in SetUp and closeEvent
// in TearDown.
template <typename Suite>
class EventWindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server_->start()) << server_->output().toStdString();
        client_ = std::make_unique<TestClient>(server_->baseUrl());
    }
    static void TearDownTestSuite() {
        client_.reset();
        server_.reset();
    }

    // A new event named prefix and a running number, current for the windows.
    void openEvent(const QString& prefix) {
        ASSERT_TRUE(server_ && server_->port() > 0);
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
        static int events = 0;
        const ws::CompetitionType event =
            client_->create(QStringLiteral("%1 %2").arg(prefix).arg(++events));
        event_ = event.ID;
        CurrentCompetition::instance().set(event);
        auto errors = std::make_unique<TExceptionForm>();
        errors_ = errors.get();
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::move(errors));
    }
    void closeEvent() {
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    static inline std::unique_ptr<ServerProcess> server_;
    static inline std::unique_ptr<TestClient> client_;
    int event_ = 0;
    TExceptionForm* errors_ = nullptr;
};

}  // namespace plj::client::test
