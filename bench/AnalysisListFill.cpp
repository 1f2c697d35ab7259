// The analysis list of an evaluation of 2,000 athletes: the time to fill it from the server's
// answer and the time of a sort by the result column (goal: both under 100 ms).
//   fill = the rows built from the result table and the participants (worker thread in the
//          window) + the list taking them over and painting once (user-interface thread);
//   sort = a click on the "1." header, painted once.
// The median of several rounds is printed. Usage: bench_analysis_list [--rounds N]
#include "client/evaluation/AnalyseRows.h"
#include "client/evaluation/TAnalyseListModel.h"
#include "client/shell/ListViewSortModel.h"
#include "client/shell/ListViewTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace plj::client;
using namespace plj::ws;

namespace {

// Also the row count the list must hold after the last round; the fill makes one athlete and one
// first-attempt result per index.
constexpr int kAthletes = 2000;
constexpr double kGoalMs = 100.0;

// Takes the vector by value, so sorting leaves the caller's per-round order intact, which the
// per-round sums below rely on; with 7 rounds it returns index 3, the fourth smallest, and with an
// even count the upper middle value; an empty vector is never passed because rounds is at least 1.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The comparison is strict, so a time of exactly the goal prints MISSED.
void print(const char* what, double ms) {
    std::printf("%-44s %8.1f ms   goal < %.0f ms   %s\n", what, ms, kGoalMs,
                ms < kGoalMs ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    // Points the per-user config directory at the temporary directory, so any settings the list
    // writes during the run land there and vanish with config.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // A platform chosen by the caller is kept; otherwise offscreen lets the bench run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 7;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
        at >= 0 && at + 1 < args.size()) {
        // A missing or non-numeric value makes toInt return 0, which max raises to 1; a trailing
        // --rounds with no value is ignored and 7 stays.
        rounds = std::max(1, args.at(at + 1).toInt());
    }

    getAthletesResponse athletes;
    AssignedResultTypes results;
    for (int i = 0; i < kAthletes; ++i) {
        AthleteType a;
        a.AthleteID = 1000 + i;
        a.Bib = {i + 1};
        a.Name = AthleteNameType{QStringLiteral("Vorname%1").arg(i % 37),
                                 QStringLiteral("Nachname%1").arg(i % 211)};
        a.Team = TeamType{};
        a.Team->Name = QStringLiteral("Klasse %1").arg(5 + i % 6);
        athletes.push_back(a);
        AssignedResultType r;
        r.Type_ = ResultValueType::Distance;
        // Values run from 100 to 999 and repeat every 900 athletes; for example i = 30 gives 30 *
        // 37 = 1110, 1110 % 900 = 210, so 310.
        r.DistanceInMeter = 100 + (i * 37) % 900;  // points
        r.AthleteId = a.AthleteID;
        r.Attempt = 1;
        results.push_back(r);
    }
    const QString pattern = QStringLiteral("$(.0) $P");

    QWidget window;
    window.setObjectName(QStringLiteral("AnalyseForm"));
    auto* list = new QTreeView(&window);
    list->setObjectName(QStringLiteral("ListView1"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    auto* model = new TAnalyseListModel(&window);
    auto* sorter = new ListViewSortModel(&window);
    sorter->setSourceModel(model);
    list->setModel(sorter);
    initListView(list);
    (new QVBoxLayout(&window))->addWidget(list);
    window.resize(820, 600);
    window.show();
    // Lets the window lay out and paint once before any timing, so the first round does not pay
    // for it.
    QApplication::processEvents();

    const QStringList captions = AnalyseRows::captions(false, 1);
    std::vector<double> build, take, sort;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts from an empty model; the processEvents afterwards keeps the events the
        // clear posts out of the timed span.
        model->clear();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        // Runs on this thread here, but is timed alone as the part the window does on its worker
        // thread.
        std::vector<AnalyseRow> rows = AnalyseRows::build(
            false, results, AnalyseRows::ofAthletes(athletes), ResultFormat::Default, pattern);
        build.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        model->replace(captions, std::move(rows));
        // repaint paints at once, so the painting cost falls inside the timing; a deferred update
        // would escape it.
        list->viewport()->repaint();
        take.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        SortListView(list, 4, true);
        list->viewport()->repaint();
        sort.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Only the last round's model is checked; a shortfall exits with 1 before any timing is
    // printed.
    if (model->rowCount() != kAthletes) {
        std::fprintf(stderr, "the list holds %d rows, not %d\n", model->rowCount(), kAthletes);
        return 1;
    }
    std::vector<double> fill;
    // The median of per-round sums is not the sum of the medians: build {1,2,9} and take {9,2,1}
    // give sums {10,4,10}, median 10, while the medians add up to 4.
    for (std::size_t i = 0; i < build.size(); ++i)
        fill.push_back(build[i] + take[i]);
    std::printf("analysis list, %d athletes, median of %d rounds\n", kAthletes, rounds);
    print("fill from the answer (rows + list)", median(fill));
    std::printf("  rows built (worker thread)                 %8.1f ms\n", median(build));
    std::printf("  list takes them over, paints (UI)          %8.1f ms\n", median(take));
    print("sort by the result column", median(sort));
    return 0;
}
