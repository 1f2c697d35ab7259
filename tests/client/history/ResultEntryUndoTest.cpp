// Result entry reaching the result history: a typo typed into the grid is undone with Ctrl+Z on
// its cell, the server holds the earlier value again and the grid shows it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/history/ResultChangeModel.h"
#include "client/history/TResultCellHistoryForm.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ResultGridModel.h"
#include "client/results/TResultDialog.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

// Starts its own server and registers the error and cell-history windows, so the grid can reach
// the history through the registry.
TEST(ResultEntryUndoTest, CtrlZOnACellPutsTheValueBeforeItsNewestChangeBack) {
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient client(server.baseUrl());
    TCommunicationThread::InitComm();
    TCompetitionUrlHolder::instance().setServerUrl(
        QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    const ws::CompetitionType event = client.create(QStringLiteral("Rückgängig"));
    CurrentCompetition::instance().set(event);
    WindowRegistry& windows = WindowRegistry::instance();
    windows.adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
    windows.adopt(roles::ResultCellHistoryForm, std::make_unique<TResultCellHistoryForm>());
    PrompterScript prompter;

    ws::DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    info.ResultAssignment = ws::ResultAssignmentType::byAthleteOrTeam;
    info.ResultTableType = ws::ResultTableType{false, 3, QString()};
    const int jump = client.cms().createDisciplin(info, event.ID).Disciplin->DisciplinID;
    // Sets the result type and format UI entries of the discipline to distance and the default
    // format before the dialog loads it.
    client.cms().setUiInfo(TDisciplineInfo::kResultTypeKey,
                           ResultValueTypeToUIInfo(ws::ResultValueType::Distance), jump, false);
    client.cms().setUiInfo(TDisciplineInfo::kResultFormatKey,
                           ResultFormatToUIInfo(ResultFormat::Default), jump, false);
    ws::AthleteInfoDataType athlete;
    athlete.Name = ws::AthleteNameType{QStringLiteral("Clara"), QStringLiteral("Ludwig")};
    const int a = client.das().addAthlete(athlete, 0, event.ID, false, 0).Athlete->AthleteID;
    client.dss().assignAthleteToHeat(a, jump, 1, false);
    // Returns the distance of the first stored result, or -1 while there is none. Only one athlete
    // and one attempt are ever written.
    const auto stored = [&] {
        const auto results = client.drs().getResultTable(jump).Results;
        return results.empty() ? -1.0 : results.front().DistanceInMeter;
    };

    {
        // Scoped so the dialog is destroyed before the registry is cleared and the current event
        // is reset.
        TResultDialog form;
        // Waits until the dialog has no request outstanding.
        const auto idle = [&] { return waitFor([&] { return form.pendingRequests() == 0; }); };
        form.showAndLoadDisciplin(jump, 1, 0, std::nullopt);
        ASSERT_TRUE(idle());
        auto& model = *static_cast<ResultGridModel*>(form.grid()->model());
        // Row 0 is the only athlete; columnOf(1) maps attempt 1 to its grid column.
        const QModelIndex cell = model.index(0, model.columnOf(1));
        const auto type = [&](const QString& text) {
            form.grid()->setCurrentIndex(cell);
            form.grid()->edit(cell);
            // The editor is found by its object name among the grid's children. Pressing Return
            // commits the text, which sends it to the server.
            auto* editor = form.grid()->findChild<QLineEdit*>(QStringLiteral("ResultEditor"));
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_TRUE(idle());
        };
        // The values are typed with a decimal comma, as a user would type them; the second entry
        // overwrites the first in the same cell.
        type(QStringLiteral("3,40"));
        type(QStringLiteral("3,04"));
        ASSERT_DOUBLE_EQ(stored(), 3.04);

        // Ctrl+Z acts on the current cell, so the cell is selected again first, and the
        // confirmation is answered Yes.
        form.grid()->setCurrentIndex(cell);
        prompter->expect(QStringLiteral("Verlauf des Ergebnisses"), Prompter::Answer::Yes);
        QTest::keyClick(form.grid(), Qt::Key_Z, Qt::ControlModifier);
        // The server is checked first, then the grid, whose cell text is polled until it starts
        // with the restored value.
        ASSERT_TRUE(waitFor([&] { return stored() == 3.40; }));
        ASSERT_TRUE(waitFor([&] {
            return model.index(0, model.columnOf(1)).data().toString().startsWith(u"3,40");
        })) << model.index(0, model.columnOf(1)).data().toString().toStdString();
        EXPECT_EQ(prompter->pending(), 0);

        auto* history =
            static_cast<TResultCellHistoryForm*>(windows.form(roles::ResultCellHistoryForm));
        history->showCellHistory(jump, a, 0, 1, QStringLiteral("Ludwig"));
        // The two typed values plus the undo give three changes for the cell.
        ASSERT_TRUE(waitFor([&] { return history->model()->rowCount() == 3; }));
        // No request may still be running when the dialog goes out of scope.
        ASSERT_TRUE(idle());
    }
    windows.clear();
    CurrentCompetition::instance().set(std::nullopt);
}

}  // namespace
}  // namespace plj::client::test
