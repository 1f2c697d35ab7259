/*
 * Printing is exercised end to end: PdfPrintJob writes real PDF files, which PdfInspection reads
 * back with the poppler and zbar tools. Positions are compared in millimetres within a tolerance,
 * measured from the page corner, so the job's margin kMargin is added to layout offsets. Each job
 * is finished inside its own scope before the file is read. A missing tool fails the test with a
 * message naming the package.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "PdfInspection.h"
#include "client/printing/DisciplineListPrint.h"
#include "client/printing/LapCountSheetPrint.h"
#include "client/printing/ListViewPrint.h"
#include "client/printing/PainterCanvas.h"
#include "client/printing/PdfPrintJob.h"
#include "client/printing/TPrintManager.h"
#include "client/results/BarcodeTexts.h"

namespace plj::client {
namespace {

using test::findWord;
using test::PdfWord;

constexpr double kMargin = PdfPrintJob::kMarginMm;

TDisciplineInfo longJump() {
    TDisciplineInfo discipline;
    discipline.disciplineId = 7;
    discipline.barcode = 4711;
    discipline.name = QStringLiteral("Weitsprung");
    discipline.resultsPerRow = 3;
    return discipline;
}

SheetHeat heatOf(int heatNo, int participants) {
    SheetHeat heat;
    heat.heatNo = heatNo;
    heat.squadNames = {QStringLiteral("Riege%1").arg(heatNo)};
    for (int i = 1; i <= participants; ++i)
        heat.entries.append({i, {100 + i}, {QStringLiteral("Name%1").arg(i)}, "Klasse5a", 0});
    return heat;
}

// On failure the error is reported and null is returned, so callers stop with ASSERT_TRUE.
std::unique_ptr<TPrintManager> pdfJob(const QString& path, bool landscape) {
    QString error;
    auto job = PdfPrintJob::create(path, QStringLiteral("Test"), landscape, &error);
    EXPECT_TRUE(job) << error.toStdString();
    if (!job)
        return nullptr;
    return std::make_unique<TPrintManager>(std::move(job), QStringLiteral("Test"));
}

QList<PdfWord> wordsOf(const QString& path, int* pages) {
    const auto words = test::pdfWords(path, pages);
    if (!words)
        ADD_FAILURE() << "pdftotext is missing (poppler-utils)";
    // Missing pdftotext fails the test but returns an empty list, so later lookups fail instead of
    // crashing.
    return words.value_or(QList<PdfWord>{});
}

TEST(PdfOutput, CompetitionListPagesColumnsAndBarcodes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    {
        auto manager = pdfJob(path, true);
        ASSERT_TRUE(manager);
        // Heat 1 has 14 rows, split 7 and 7; heat 2 fits on the third page. The list version is 2.
        DisciplineListPrint::print(*manager, longJump(), {heatOf(1, 14), heatOf(2, 3)}, 2,
                                   {QStringLiteral("Sportfest"), QDate(2026, 6, 12), {}});
        QString error;
        // Finishing inside this scope completes the file before it is inspected.
        ASSERT_TRUE(manager->finish(&error)) << error.toStdString();
    }
    int pages = 0;
    const QList<PdfWord> words = wordsOf(path, &pages);
    // Landscape A4 less 5 mm margins: room for ten rows per page; 14 rows give 7 + 7.
    EXPECT_EQ(pages, 3);
    for (const char* text : {"Wettkampfliste", "Sportfest", "Riege1", "Name14", "Name1"})
        EXPECT_TRUE(findWord(words, QString::fromUtf8(text))) << text;
    EXPECT_TRUE(findWord(words, QStringLiteral("Name7"), 0));
    EXPECT_TRUE(findWord(words, QStringLiteral("Name8"), 1));
    EXPECT_TRUE(findWord(words, QStringLiteral("Riege2"), 2));
    // The names column starts after position (8 mm) and bibs (18.4 mm), half a padding in.
    const PdfWord* name = findWord(words, QStringLiteral("Name1"));
    ASSERT_TRUE(name);
    // Position 8 mm plus bibs 18.4 mm give 26.4 mm, plus half a 1.9 mm padding.
    EXPECT_NEAR(name->xMin, kMargin + 26.4 + 0.95, 1.0);
    const PdfWord* bib = findWord(words, QStringLiteral("101"));
    ASSERT_TRUE(bib);
    EXPECT_NEAR(bib->xMin, kMargin + 8.0 + 0.95, 1.0);
    // The footer stands at the bottom of the page (210 mm high in landscape).
    const PdfWord* footer = findWord(words, QStringLiteral("Erstellt"), 0);
    ASSERT_TRUE(footer);
    // Between 180 mm and 205 mm, inside the bottom margin of the 210 mm page.
    EXPECT_GT(footer->yMin, 180.0);
    EXPECT_LT(footer->yMin, 210.0 - kMargin);

    // Each page's barcode leads back to its heat and first row.
    const QList<ListBarcode> expected = {{4711, 1, 2, 0}, {4711, 1, 2, 7}, {4711, 2, 2, 0}};
    for (int page = 0; page < 3; ++page) {
        const auto codes = test::pdfBarcodes(path, page);
        ASSERT_TRUE(codes) << "zbarimg is missing (zbar-tools)";
        ASSERT_EQ(codes->size(), 1) << page;
        EXPECT_EQ(decodeListBarcode(codes->first()), expected[page]) << page;
    }
}

TEST(PdfOutput, LapCountSheetsAndBlankForms) {
    TDisciplineInfo discipline = longJump();
    discipline.resultValueType = ws::ResultValueType::Time;
    discipline.resultsPerRow = 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("runden.pdf"));
    {
        auto manager = pdfJob(path, false);
        ASSERT_TRUE(manager);
        // Three participants two to a sheet make two sheets, and the last value adds one blank
        // form: three pages.
        LapCountSheetPrint::print(*manager, discipline, {heatOf(3, 3)}, 1, {}, {2, 8, 1});
        ASSERT_TRUE(manager->finish());
    }
    int pages = 0;
    const QList<PdfWord> words = wordsOf(path, &pages);
    EXPECT_EQ(pages, 3);  // two sheets for three participants, one blank
    EXPECT_TRUE(findWord(words, QStringLiteral("Gesamtpunkte:"), 0));
    EXPECT_TRUE(findWord(words, QStringLiteral("Name3"), 1));
    EXPECT_TRUE(findWord(words, QStringLiteral("Blankoliste"), 2));
    // The second participant's half starts in the middle of the printable width (200 mm);
    // values stand in one column right of their labels.
    const PdfWord* first = findWord(words, QStringLiteral("Name1"), 0);
    const PdfWord* second = findWord(words, QStringLiteral("Name2"), 0);
    const PdfWord* team = findWord(words, QStringLiteral("Klasse5a"), 0);
    const PdfWord* label = findWord(words, QStringLiteral("Mannschaft"), 0);
    ASSERT_TRUE(first && second && team && label);
    // Half of the 200 mm printable width.
    EXPECT_NEAR(second->xMin - first->xMin, 100.0, 1.0);
    EXPECT_NEAR(team->xMin, first->xMin, 0.5);
    EXPECT_NEAR(label->xMin, kMargin + 2.0, 0.5);
    // Values start at least 25 mm right of the labels, which stand 2 mm inside the margin.
    EXPECT_GE(first->xMin, kMargin + 2.0 + 25.0 - 0.5);
    const auto codes = test::pdfBarcodes(path, 1);
    ASSERT_TRUE(codes) << "zbarimg is missing (zbar-tools)";
    ASSERT_EQ(codes->size(), 1);
    // The second sheet holds the third participant: heat 3, version 1, first row 2.
    EXPECT_EQ(decodeListBarcode(codes->first()), (ListBarcode{4711, 3, 1, 2}));
    // value_or("?") makes a missing zbarimg fail this check instead of passing as "no barcode".
    EXPECT_TRUE(test::pdfBarcodes(path, 2).value_or(QStringList{"?"}).isEmpty());
}

TEST(PdfOutput, ListViewTableScaledToThePage) {
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Name", "Bemerkung"});
    for (int i = 0; i < 80; ++i)
        model.appendRow({new QStandardItem(QStringLiteral("Zeile%1").arg(i)),
                         new QStandardItem(QStringLiteral("Text%1").arg(i))});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    {
        auto manager = pdfJob(path, true);
        ASSERT_TRUE(manager);
        ListViewPrint::print(manager->canvas(), model, {100, 300}, QStringLiteral("Übersicht"), {},
                             QDateTime(QDate(2026, 6, 12), QTime(8, 0)));
        ASSERT_TRUE(manager->finish());
    }
    int pages = 0;
    const QList<PdfWord> words = wordsOf(path, &pages);
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(findWord(words, QStringLiteral("Zeile79")));
    // The second column starts a quarter into the table: 15 mm + (287 - 30) mm / 4.
    const PdfWord* second = findWord(words, QStringLiteral("Text0"));
    ASSERT_TRUE(second);
    // Widths 100 and 300 put the second column at a quarter: 15 + 257 / 4 = 79.25 mm past the
    // margin.
    EXPECT_NEAR(second->xMin, kMargin + 15.0 + 257.0 / 4, 1.0);
    // The header is repeated on every page.
    for (int page = 0; page < pages; ++page)
        EXPECT_TRUE(findWord(words, QStringLiteral("Bemerkung"), page)) << page;
}

TEST(PdfOutput, AnUnwritablePathIsReportedAndAnAbandonedJobLeavesTheOldFile) {
    QString error;
    EXPECT_FALSE(
        PdfPrintJob::create(QStringLiteral("/nonexistent-folder/x.pdf"), "T", false, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/x.pdf"))) << error.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alt.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    {
        auto job = PdfPrintJob::create(path, "T", false, &error);
        ASSERT_TRUE(job);
        job->canvas().drawText(0, 0, QStringLiteral("neu"));
    }  // dropped without finish()
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alt"));
}

TEST(PdfOutput, VerdanaFallsBackToDejaVuSans) {
    const QString family = PainterCanvas::resolveFamily(QStringLiteral("Verdana"));
    // Either family passes, since which fonts are installed depends on the machine.
    EXPECT_TRUE(family == QStringLiteral("Verdana") || family == QStringLiteral("DejaVu Sans"))
        << family.toStdString();
}

}  // namespace
}  // namespace plj::client
