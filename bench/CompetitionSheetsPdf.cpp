// 500 competition sheets of 20 rows each (one heat per sheet set, three attempts, barcodes)
// printed into one PDF file: the time from the first page to the finished file and the
// pages per second (goal: under 5 s). Usage: bench_competition_sheets [--keep FILE]
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "client/printing/DisciplineListPrint.h"
#include "client/printing/PdfPrintJob.h"
#include "client/printing/TPrintManager.h"

using namespace plj::client;

namespace {

// Together these give 500 * 20 = 10,000 entries, with bibs running from 1 to 10,000.
constexpr int kHeats = 500;
constexpr int kRows = 20;
constexpr double kGoalSeconds = 5.0;

// Builds the heats: heat h starts at 9:00 plus h minutes (heat 1 at 9:01, heat 500 at 17:20) and
// uses pit h % 3 + 1 and class h % 10 + 5. The bib keeps counting across heats, so heat 2 starts
// at bib 21, and each entry's name is drawn from bib % 7 and bib % 8.
QList<SheetHeat> heats() {
    const char* given[] = {"Anna", "Ben", "Clara", "David", "Emma", "Felix", "Greta", "Hannes"};
    const char* sur[] = {"Albers", "Brandt", "Conrad", "Dietz", "Ernst", "Fuchs", "Möller"};
    QList<SheetHeat> result;
    int bib = 1;
    for (int h = 1; h <= kHeats; ++h) {
        SheetHeat heat;
        heat.heatNo = h;
        heat.squadNames = {QStringLiteral("Riege %1").arg(h)};
        heat.placeName = QStringLiteral("Grube %1").arg(h % 3 + 1);
        heat.plannedStart = QTime(9, 0).addSecs(h * 60);
        for (int r = 1; r <= kRows; ++r, ++bib) {
            heat.entries.append({r,
                                 {bib},
                                 {QStringLiteral("%1, %2").arg(QString::fromUtf8(sur[bib % 7]),
                                                               QString::fromUtf8(given[bib % 8]))},
                                 QStringLiteral("Klasse %1").arg(h % 10 + 5),
                                 bib});
        }
        result.append(heat);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString keep;
    const QStringList args = app.arguments();
    const qsizetype keepAt = args.indexOf(QStringLiteral("--keep"));
    // Index 0 is the program itself, so only a later --keep followed by a value counts.
    if (keepAt > 0 && keepAt + 1 < args.size())
        keep = args[keepAt + 1];

    TDisciplineInfo discipline;
    discipline.disciplineId = 1;
    discipline.barcode = 4711;
    discipline.name = QStringLiteral("Weitsprung");
    discipline.resultsPerRow = 3;
    const QList<SheetHeat> sheets = heats();
    const SheetEvent event{QStringLiteral("Sportfest Musterschule"), QDate(2026, 6, 12), {}};

    QTemporaryDir dir;
    // Without --keep the PDF goes into the temporary directory and is removed at exit; with it the
    // file stays for inspection.
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("sheets.pdf")) : keep;
    QElapsedTimer timer;
    // Timing starts before the job is created, so opening the file and finishing it are both
    // counted.
    timer.start();
    QString error;
    auto job =
        PdfPrintJob::create(path, QStringLiteral("Weitsprung - Wettkampfliste"), true, &error);
    // A null job means the file could not be set up; the error text is printed and the bench exits
    // with 1.
    if (!job) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TPrintManager manager(std::move(job), QStringLiteral("Weitsprung - Wettkampfliste"));
    DisciplineListPrint::print(manager, discipline, sheets, 1, event);
    const int pages = manager.pagesPrinted();
    // finish completes the file; a failure there also exits with 1 and no rate is printed.
    if (!manager.finish(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The size is read from the finished file and divided by 1e6, so MB here means a million
    // bytes.
    std::printf("%d heats x %d rows: %d pages, %.2f s, %.0f pages/s, %.1f MB (goal < %.0f s: %s)\n",
                kHeats, kRows, pages, seconds, pages / seconds, QFileInfo(path).size() / 1e6,
                kGoalSeconds, seconds < kGoalSeconds ? "met" : "missed");
    return 0;
}
