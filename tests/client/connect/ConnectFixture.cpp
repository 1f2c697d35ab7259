/*
 * Implements the shared set-up of the connect tests: one server process and one service client per
 * suite, and per test a reset of communication, the current event, two settings sections and the
 * connect dialog's local defaults. makeWindows hands each window to the registry and keeps raw
 * pointers; TearDown clears the registry and nulls those pointers, so no test sees another's
 * windows. takeErrors reads the error dialog's rows and empties it, so each test checks only the
 * errors it caused.
 */
#include "ConnectFixture.h"

#include "WaitFor.h"
#include "client/connect/ServerVersionInfo.h"
#include "client/platform/Settings.h"
#include "client/shell/TForm10.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QTest>
#include <QUuid>

namespace plj::client::test {

bool waitUntil(const std::function<bool()>& condition, int boundMs) {
    return waitFor(condition, boundMs);
}

void ConnectTest::SetUpTestSuite() {
    server_ = std::make_unique<ServerProcess>();
    // A failed start stops the suite set-up, and the message carries the process output to show
    // why.
    ASSERT_TRUE(server_->start()) << server_->output().toStdString();
    client_ = std::make_unique<TestClient>(server_->baseUrl());
}

void ConnectTest::TearDownTestSuite() {
    // Reset in the reverse order of creation.
    client_.reset();
    server_.reset();
}

QString ConnectTest::serverUrl() {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->port());
}

void ConnectTest::SetUp() {
    // Stops each test early when the suite set-up did not bring the server up.
    ASSERT_TRUE(server_ && server_->port() > 0);
    TCommunicationThread::InitComm();
    CurrentCompetition::instance().set(std::nullopt);
    ResetIniSection(QStringLiteral("Connections"));
    ResetIniSection(QStringLiteral("Competition"));
    TChooseCompetitionForm::setLocalServerAddress(QStringLiteral("localhost"));
    TChooseCompetitionForm::setServerStartWaitMs(14000);
    ServerVersionInfo::reset();
    TCompetitionUrlHolder::instance().setServerUrl(serverUrl());
}

void ConnectTest::TearDown() {
    // Hidden first; the registry is cleared next and the raw pointers into it are dropped.
    if (choose != nullptr) {
        choose->hide();
    }
    WindowRegistry::instance().clear();
    CurrentCompetition::instance().set(std::nullopt);
    main = nullptr;
    choose = nullptr;
    errors = nullptr;
}

void ConnectTest::makeWindows() {
    WindowRegistry& registry = WindowRegistry::instance();
    auto mainForm = std::make_unique<TestMainForm>();
    main = mainForm.get();
    registry.adopt(roles::MainForm, std::move(mainForm));
    auto chooseForm = std::make_unique<TestChooseForm>();
    choose = chooseForm.get();
    registry.adopt(roles::ChooseCompetitionForm, std::move(chooseForm));
    auto errorForm = std::make_unique<TExceptionForm>();
    errors = errorForm.get();
    registry.adopt(roles::ExceptionForm, std::move(errorForm));
    registry.adopt(roles::Form10, std::make_unique<TForm10>());
    // The main window is told of each change of the current event.
    CurrentCompetition::instance().addNofitication(main, [this] { main->onCompetitionChange(); });
}

QStringList ConnectTest::takeErrors() {
    QStringList rows;
    if (errors == nullptr) {
        return rows;
    }
    for (int i = 0; i < errors->listView()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = errors->listView()->topLevelItem(i);
        // Each row as caption (column 1), then ": ", then message (column 0), the form the tests
        // compare against.
        rows.append(item->text(1) + QStringLiteral(": ") + item->text(0));
    }
    errors->ClearMessages();
    errors->hide();
    return rows;
}

void ConnectTest::connectTo(const QString& address) {
    choose->PopulateServers();
    // No entry selected, so only the typed address is in the combo when the selection handler
    // runs.
    choose->serverCombo()->setCurrentIndex(-1);
    choose->serverCombo()->setEditText(address);
    choose->ComboBox1Select(false);
}

QStringList ConnectTest::listRows() const {
    QStringList rows;
    for (int i = 0; i < choose->competitionList()->count(); ++i) {
        rows.append(choose->competitionList()->item(i)->text());
    }
    return rows;
}

plj::ws::CompetitionType ConnectTest::createEvent(const QString& name) {
    // The default name adds the first eight hex digits of a fresh UUID, keeping events of
    // different tests apart on the shared server.
    return client_->create(name.isEmpty() ? QStringLiteral("Sportfest ") +
                                                QUuid::createUuid().toString(QUuid::Id128).left(8)
                                          : name);
}

}  // namespace plj::client::test
