// Result entry with a discipline of 1,000 participants in 50 heats, against a server on
// loopback started from the build:
//   - the service calls of opening the discipline, made bare, next to opening it in the window
//     (request sent until the grid is filled); goal: the window at most 2x the bare calls;
//   - 1,000 results typed into the grid and committed with Enter, until the server confirmed
//     every one: results per second.
// Usage: bench_result_entry [--rounds N]
#include <curl/curl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/results/ResultGridModel.h"
#include "client/results/TResultDialog.h"
#include "client/shell/CurrentCompetition.h"
#include "protocol/AllPortTypes.h"
#include "protocol/CurlTransport.h"

using namespace plj;

namespace {

constexpr int kHeats = 50;
constexpr int kPerHeat = 20;

// Sleeps in the event loop until the answer arrives: a loop that polls would take one of the
// machine's cores from the server and the request thread it is waiting for.
bool waitUntil(const std::function<bool()>& done, int boundMs = 120000) {
    QElapsedTimer t;
    t.start();
    QTimer tick;  // wakes the loop now and then for the time bound
    tick.start(20);
    while (!done() && t.elapsed() < boundMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 9;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QTemporaryDir dir;
    QProcess server;
    server.start(QStringLiteral(PLJ_SERVER_BINARY),
                 {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                  QStringLiteral("0"), QStringLiteral("--no-discovery"),
                  QStringLiteral("--log-level"), QStringLiteral("warning"), QStringLiteral("--db"),
                  dir.path() + QStringLiteral("/bench.sqlite")});
    QByteArray out;
    while (!out.contains("listening on") && server.waitForReadyRead(10000))
        out += server.readAllStandardOutput();
    const int at = int(out.indexOf("listening on "));
    if (at < 0) {
        std::fprintf(stderr, "server did not start\n");
        return 1;
    }
    const QString url =
        QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(out.mid(at + 13).trimmed());
    const QString base = url + QStringLiteral("/PelloraRorare/services/");
    ws::CurlTransport transport{ws::WriteMode::OmitEmpty};
    auto cms = ws::GetCompetitionManagementPortType(
        false, base + QStringLiteral("CompetitionManagementService/"), &transport);
    auto drs = ws::GetDataRetrievalPortType(false, base + QStringLiteral("DataRetrievalService/"),
                                            &transport);
    auto das = ws::GetDataAquisitionPortType(false, base + QStringLiteral("DataAquisitionService/"),
                                             &transport);
    auto dss = ws::GetDisciplinSetupPortType(false, base + QStringLiteral("DisciplinSetupService/"),
                                             &transport);

    // The event: one time discipline, 1,000 athletes in 50 heats of 20.
    ws::CompetitionInfoType eventInfo;
    eventInfo.Name = QStringLiteral("Bench Leistungserfassung");
    eventInfo.Date = QDate(2026, 6, 12);
    const ws::CompetitionType event = *cms->createCompetition(eventInfo).Competition;
    ws::DisciplinInfoType info;
    info.Name = QStringLiteral("50 m");
    info.ResultTableType = ws::ResultTableType{false, 1, QString()};
    const ws::DisciplinType sprint = *cms->createDisciplin(info, event.ID).Disciplin;
    cms->setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Time"),
                   sprint.DisciplinID, false);
    for (int i = 0; i < kHeats * kPerHeat; ++i) {
        ws::AthleteInfoDataType a;
        a.Name = ws::AthleteNameType{QStringLiteral("Läufer"), QString::number(i)};
        const int id = das->addAthlete(a, 0, event.ID, false, 0).Athlete->AthleteID;
        dss->assignAthleteToHeat(id, sprint.DisciplinID, i / kPerHeat + 1, false);
    }

    client::TCommunicationThread::InitComm();
    client::TCompetitionUrlHolder::instance().setServerUrl(url);
    client::CurrentCompetition::instance().set(event);
    client::TResultDialog window;

    // The bare service calls of one load, as the window makes them, and the window's load,
    // taken in turns so that both meet the same load of a shared machine; the best of each.
    QElapsedTimer timer;
    double bareMs = 1e12;
    double windowMs = 1e12;
    for (int r = 0; r < rounds; ++r) {
        timer.start();
        drs->getDisciplines(event.ID, std::nullopt, 0);
        drs->getMissingResults({}, event.ID);
        drs->getDisciplineInfo(sprint.DisciplinID, 0, 0);
        drs->getDisciplinParticipants(sprint.DisciplinID, 0);
        drs->getResultTable(sprint.DisciplinID);
        drs->getUiInfos({{QStringLiteral("Disciplin_ResultType"), sprint.DisciplinID},
                         {QStringLiteral("Disciplin_ResultFormat"), sprint.DisciplinID},
                         {QStringLiteral("Disciplin_HeightList"), sprint.DisciplinID}});
        bareMs = std::min(bareMs, double(timer.nsecsElapsed()) / 1e6);

        timer.start();
        window.showAndLoadDisciplin(sprint.DisciplinID, 1, 0, std::nullopt);
        if (!waitUntil([&] { return window.pendingRequests() == 0; })) {
            std::fprintf(stderr, "the window did not load\n");
            return 1;
        }
        windowMs = std::min(windowMs, double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("open a discipline of %d participants in %d heats (best of %d)\n",
                kHeats * kPerHeat, kHeats, rounds);
    std::printf("  bare service calls   %8.1f ms\n", bareMs);
    std::printf("  result entry window  %8.1f ms  (%.2fx, goal <= 2x)\n", windowMs,
                windowMs / bareMs);

    // 1,000 results typed and committed with Enter, heat by heat.
    auto* model = static_cast<client::ResultGridModel*>(window.grid()->model());
    timer.start();
    for (int heat = 1; heat <= kHeats; ++heat) {
        if (heat != 1) {
            window.showAndLoadDisciplin(sprint.DisciplinID, heat, 0, std::nullopt);
            waitUntil([&] { return window.pendingRequests() == 0; });
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, model->columnOf(1));
            window.grid()->setCurrentIndex(cell);
            window.grid()->edit(cell);
            auto* editor = window.grid()->findChild<QLineEdit*>(QStringLiteral("ResultEditor"));
            if (!editor) {
                std::fprintf(stderr, "no editor in heat %d row %d (visible %d, rows %d)\n", heat,
                             row, int(window.grid()->isVisible()), model->rowCount());
                continue;
            }
            // In the user's number format, as typed.
            editor->setText(QLocale().toString(8 + (row % 4) + (row % 100) / 100.0, 'f', 2));
            emit editor->textEdited(editor->text());
            QTest::keyClick(editor, Qt::Key_Return);
        }
        waitUntil([&] { return window.pendingRequests() == 0; });
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const std::size_t stored = drs->getResultTable(sprint.DisciplinID).Results.size();
    std::printf("commit %zu typed results (with the reload of each heat): %.1f s, %.0f results/s\n",
                stored, seconds, double(stored) / seconds);
    server.terminate();
    server.waitForFinished(5000);
    return stored == std::size_t(kHeats * kPerHeat) ? 0 : 1;
}
