// The athletes list with 2,000 athletes: the time to fill it from a load's answer and the
// time of a sort by name (goal: both under 100 ms).
//   fill = the rows built from the answer (done on the worker thread in the window) + the
//          list taking them over, fitting its columns and painting once (user-interface
//          thread);
//   sort = a click on the "Nachname" header (either direction), painted once.
// The median of several rounds is printed. Usage: bench_athlete_list [--rounds N]
#include "client/participants/AthleteListTexts.h"
#include "client/participants/TAthleteListItem.h"
#include "client/participants/TAthleteListView.h"
#include "client/shell/ListViewTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace plj::client;
using namespace plj::ws;

namespace {

// Also the row count checked after the last round.
constexpr int kAthletes = 2000;
constexpr double kGoalMs = 100.0;

// Builds one answer of count athletes with varied names: given names cycle every 16, surnames take
// index (i * 7) % 21 plus the number i % 97; for example i = 5 gives Felix Peters5. The umlaut
// surnames are read with fromUtf8, so the sort also meets non-ASCII text.
getAthletesResponse answerOf(int count) {
    const char* given[] = {"Anna", "Ben",   "Clara", "David", "Emma", "Felix", "Greta", "Hannes",
                           "Ida",  "Jonas", "Klara", "Lukas", "Mia",  "Noah",  "Olga",  "Paul"};
    const char* sur[] = {"Albers", "Brandt", "Conrad",  "Dietz", "Ernst",  "Fuchs",   "Graf",
                         "Hahn",   "Jung",   "Keller",  "Lang",  "Möller", "Neumann", "Otto",
                         "Peters", "Roth",   "Schäfer", "Thiel", "Ulrich", "Vogel",   "Winter"};
    getAthletesResponse athletes;
    athletes.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        AthleteType a;
        a.AthleteID = 1000 + i;
        a.Barcode = 50000 + i;
        a.Bib = {i + 1};
        a.Name = AthleteNameType{QString::fromUtf8(given[i % 16]),
                                 QString::fromUtf8(sur[(i * 7) % 21]) + QString::number(i % 97)};
        a.Gender = i % 2 == 0 ? GenderType::FEMALE : GenderType::MALE;
        a.YearOfBirth = 2008 + i % 8;
        TeamType team;
        team.TeamID = 10 + i % 60;
        // For example i = 7 gives 5 + 7 % 6 = 6 and 'a' + 7 % 4 = 'd', so the name is Klasse 6d.
        team.Name = QStringLiteral("Klasse %1%2").arg(5 + i % 6).arg(QChar(u'a' + i % 4));
        a.Team = team;
        ClubShortType club;
        club.ClubId = 1 + i % 12;
        club.Name = QStringLiteral("Schule %1").arg(1 + i % 12);
        a.Club = club;
        athletes.push_back(a);
    }
    return athletes;
}

// Same rule as in the analysis bench: 7 rounds yield the fourth smallest, and rounds of at least 1
// keep the vector non-empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const char* what, double ms) {
    std::printf("%-44s %8.1f ms   goal < %.0f ms   %s\n", what, ms, kGoalMs,
                ms < kGoalMs ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // The sort state goes to a settings file of its own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Offscreen only when the caller has not chosen a platform, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int rounds = 7;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
        at >= 0 && at + 1 < args.size()) {
        // toInt returns 0 for a bad value and max raises it to 1; a --rounds with no value after
        // it leaves 7.
        rounds = std::max(1, args.at(at + 1).toInt());
    }

    QWidget window;
    window.setObjectName(QStringLiteral("AthleteForm"));
    auto* list = new TAthleteListView(&window);
    list->setObjectName(QStringLiteral("ListView1"));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(&window))->addWidget(list);
    initListView(list);
    window.resize(820, 600);
    window.show();
    // The first layout and paint happen here, outside every timed span.
    QApplication::processEvents();

    // Built once and kept const, so the rounds time only the conversion into rows, not the making
    // of the answer.
    const getAthletesResponse answer = answerOf(kAthletes);
    std::vector<double> build, take, sort;
    for (int round = 0; round < rounds; ++round) {
        // Empties the list so each round fills from nothing; processEvents drains what the
        // clearing posted before the clock starts.
        list->clearRows();
        QApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        // Runs on this thread here but stands for the worker-thread part and is timed alone.
        std::vector<TAthleteListItem> rows = TAthleteListItem::rowsOf(answer);
        build.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        list->replaceRows(std::move(rows));
        // Fitting each column to its contents is counted in the list's share, so wide name columns
        // cost time here.
        for (int column = 0; column < list->header()->count(); ++column) {
            list->resizeColumnToContents(column);
        }
        // A synchronous repaint puts the paint inside the timing.
        list->viewport()->repaint();
        take.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        SortListView(list, AthleteListTexts::colSurName, true);
        list->viewport()->repaint();
        sort.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Checks only the final round's list; too few or too many rows exit with 1 and print nothing.
    if (list->rowCount() != kAthletes) {
        std::fprintf(stderr, "the list holds %d rows, not %d\n", list->rowCount(), kAthletes);
        return 1;
    }

    const double buildMs = median(build);
    const double takeMs = median(take);
    std::printf("athletes list, %d athletes, median of %d rounds\n", kAthletes, rounds);
    // Sums build and take per round and prints the median of those sums, which can differ from
    // adding the two medians printed below it.
    print("fill from the answer (rows + list)", median([&] {
              std::vector<double> sums;
              for (std::size_t i = 0; i < build.size(); ++i) {
                  sums.push_back(build[i] + take[i]);
              }
              return sums;
          }()));
    std::printf("  rows built (worker thread)                 %8.1f ms\n", buildMs);
    std::printf("  list takes them over, fits, paints (UI)    %8.1f ms\n", takeMs);
    print("sort by name (header click)", median(sort));
    return 0;
}
