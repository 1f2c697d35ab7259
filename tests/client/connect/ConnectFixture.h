#pragma once

// Shared set-up of the connect tests: the real server on loopback, the shell's error and wait
// dialogs, the main window and the choose-competition dialog in the window registry, each
// test with a clean settings section and no open event.

#include "ServerProcess.h"
#include "TestClient.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/connect/TChooseCompetitionForm.h"
#include "client/mainwindow/TMainForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTreeWidget>

#include <memory>

namespace plj::client::test {

// The main window without ending the test program when it closes.
class TestMainForm : public TMainForm {
public:
    int ended = 0;

protected:
    void endApplication() override { ++ended; }
};

// The choose-competition dialog without ending the test program.
class TestChooseForm : public TChooseCompetitionForm {
public:
    int terminated = 0;

protected:
    void terminateApplication() override { ++terminated; }
};

class ConnectTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static ServerProcess& server() { return *server_; }
    static QString serverUrl();
    static TestClient& client() { return *client_; }

    // Makes the windows the tests use and registers them.
    void makeWindows();
    // The texts of the error dialog's rows ("caption: message"), and clears it.
    QStringList takeErrors();
    // Points the dialog at a typed server address and loads its event list.
    void connectTo(const QString& address);
    // The rows of the event list.
    QStringList listRows() const;
    // Creates an event on the server (a unique name when none given).
    plj::ws::CompetitionType createEvent(const QString& name = QString());

    TestMainForm* main = nullptr;
    TestChooseForm* choose = nullptr;
    TExceptionForm* errors = nullptr;

private:
    static inline std::unique_ptr<ServerProcess> server_;
    static inline std::unique_ptr<TestClient> client_;
};

// Runs the event loop until condition holds (a hang guard, not a speed requirement).
bool waitUntil(const std::function<bool()>& condition, int boundMs = 15000);

}  // namespace plj::client::test
