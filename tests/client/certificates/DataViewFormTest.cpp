// The compilation view against the real server, offscreen: the demo event's ranking, the
// cells of several results and of team results, sorting and the stored sort order, CSV, the
// HTML page in a real browser, and the certificate actions.
#include "CertFixture.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>

#include "client/certificates/DataViewModel.h"
#include "client/shell/ICertDocSetup.h"
#include "core/CodePage.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using test::RecordingShellOpener;

// Aggregator kinds given as the first argument of builder->aggregator; the tests name them by how
// they use them.
constexpr int kBest = 1;
constexpr int kRank = 3;
constexpr int kTeamScore = 8;

// Fixture over the running server with the compilation and data view windows; CertFixture takes
// the derived class as its parameter.
class DataViewFormTest : public CertFixture<DataViewFormTest> {
protected:
    // Starts loading a compilation into the data view and waits until it is shown. The fixed 0 and
    // false arguments are the same for every call made through here.
    void showData(const QString& name, int collectionId, const std::vector<TAggInfo>& providers,
                  bool testData = false, const std::vector<int>& order = {}) {
        dataView->ShowData(name, collectionId, 0, false, testData, order, providers);
        waitDataView();
    }
    // The caption is "source#result", which the view shows as the column heading, for example
    // "Ball#Leistungen".
    static TAggInfo provider(int id, const QString& source, const QString& result) {
        return TAggInfo{id, source + QLatin1Char('#') + result, false, result, source};
    }
    // Shown rows carry the surname in column 2. This returns -1 when no row matches, and callers
    // index with the result directly.
    int rowOf(const QString& surname) const {
        const QList<QStringList> rows = shownRows();
        for (int r = 0; r < rows.size(); ++r) {
            if (rows[r].value(2) == surname)
                return r;
        }
        return -1;
    }
    // The style sheet from the source tree, which publishing needs; a missing one stops the
    // export.
    static QString styleSheet() {
        return QStringLiteral(PLJ_SOURCE_DIR "/data/Templates/resultList.css");
    }
};

// The pupils of the demo event, after their long jump was entered, come out in the order the
// evaluation ranks them.
TEST_F(DataViewFormTest, TheDemoEventsCompilationListsThePupilsInRankOrder) {
    // Stays 0 unless the server's seed holds the demo event, which the assert then reports.
    int demo = 0;
    for (const CompetitionType& c : client->drs().getCompetitions()) {
        if (c.Name == QStringLiteral("Sportfest Musterschule"))
            demo = c.ID;
    }
    ASSERT_NE(demo, 0) << "the server seeds the demo event";
    // Points the fixture's event at the demo so later helper calls work on it.
    event = demo;
    CompetitionType current;
    current.ID = demo;
    current.Name = QStringLiteral("Sportfest Musterschule");
    CurrentCompetition::instance().set(current);

    DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    // A non-team result table for the discipline.
    info.ResultTableType = ResultTableType{false, 2, QString()};
    const int jump = client->cms().createDisciplin(info, demo).Disciplin->DisciplinID;
    client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Distance"),
                            jump, false);
    const std::vector<AthleteType> pupils =
        client->drs().getAthletes(demo, 0, 0, 0, std::nullopt, std::nullopt, 0);
    ASSERT_GE(pupils.size(), 8u);
    // Best jumps in an order that is neither the list's nor alphabetical; a second, weaker
    // attempt for some.
    const std::vector<double> best{3.05, 2.40, 3.70, 2.95, 3.45, 2.15, 3.20, 2.80};
    std::vector<std::pair<double, QString>> expected;
    for (std::size_t i = 0; i < best.size(); ++i) {
        result(jump, pupils[i].AthleteID, best[i], 1);
        // Pupils 0, 3 and 6 get a second attempt 0.5 shorter, for example 2.55 after 3.05, which
        // must not change their rank.
        if (i % 3 == 0)
            result(jump, pupils[i].AthleteID, best[i] - 0.5, 2);
        expected.emplace_back(best[i], pupils[i].Name->surName);
    }
    // Descending by best jump, so the expected surnames run from 3.70 (pupil 2) down to 2.15
    // (pupil 5).
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    const int bestJump = builder->aggregator(kBest, {jump});
    // A rank aggregator over the jump, with a single parameter "0".
    const int rank = builder->aggregator(kRank, {jump}, {QStringLiteral("0")});

    // Set up in the compilation window, shown from there.
    showCertForm();
    // Adds the rank and best-jump aggregators to the compilation; -1 is passed as the insert
    // position.
    certForm->insertAvailable({rank, bestJump}, -1);
    certForm->nameEdit()->setText(QStringLiteral("Urkunden/Weitsprung"));
    // Saving must give the compilation an ID before its data can be shown.
    certForm->saveAsNewCompilation();
    waitCertForm();
    ASSERT_NE(certForm->currentId(), 0);
    certForm->showDataButton()->click();
    waitDataView();
    ASSERT_EQ(errorCount(), 0);
    EXPECT_TRUE(dataView->isVisible());
    EXPECT_EQ(dataView->windowTitle(), QStringLiteral("Urkunden/Weitsprung - Daten anzeigen"));

    const QList<QStringList> rows = shownRows();
    ASSERT_EQ(rows.size(), int(expected.size()));
    for (int r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][2], expected[std::size_t(r)].second) << "row " << r;
        // Strips everything but digits from the rank cell, so "1." reads 1, and expects ranks 1,
        // 2, 3… by row.
        EXPECT_EQ(QString(rows[r][4]).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toInt(),
                  r + 1)
            << "rank of row " << r << ": " << rows[r][4].toStdString();
        EXPECT_FALSE(rows[r][5].isEmpty());
    }
    const QAbstractItemModel* model = dataView->listView()->model();
    // Column 4 is the rank provider, headed "…#Platzierung".
    EXPECT_TRUE(
        model->headerData(4, Qt::Horizontal).toString().endsWith(QStringLiteral("#Platzierung")));
}

TEST_F(DataViewFormTest, CellsHoldEveryAttemptAndTheTeamResultOfEveryMember) {
    const int u10 = builder->ageClass(QStringLiteral("U10")).AgeClassID;
    const int jump =
        builder->discipline(QStringLiteral("Weitsprung"), u10, QStringLiteral("Distance"))
            .DisciplinID;
    // Anna and Ben share class 3a; Carl has no team.
    const int classA = team(QStringLiteral("3a"), u10);
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), classA, 1);
    const int ben = athlete(QStringLiteral("Ben"), QStringLiteral("Cramer"), classA, 2);
    const int carl = athlete(QStringLiteral("Carl"), QStringLiteral("Dorn"), 0, 3);
    athlete(QStringLiteral("Dana"), QStringLiteral("Ohne"), 0, 4);  // no result: no row
    result(jump, anna, 3.10, 1);
    // Anna's second attempt, 3.25, is her best and both attempts must appear in her cell.
    result(jump, anna, 3.25, 2);
    result(jump, ben, 2.90, 1);
    result(jump, carl, 2.50, 1);
    const int best = builder->aggregator(kBest, {jump});
    // The team score is built over each athlete's best jump, with parameters "0" and "1".
    const int teamScore =
        builder->aggregator(kTeamScore, {best}, {QStringLiteral("0"), QStringLiteral("1")});
    const int id = collection(QStringLiteral("Klassen"), {jump, teamScore});

    showData(QStringLiteral("Klassen"), id,
             {provider(jump, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen")),
              provider(teamScore, QStringLiteral("Weitsprung"), QStringLiteral("Team"))});
    ASSERT_EQ(errorCount(), 0);
    QList<QStringList> rows = shownRows();
    ASSERT_EQ(rows.size(), 3);
    const QStringList annaRow = rows[rowOf(QStringLiteral("Berg"))];
    const QStringList benRow = rows[rowOf(QStringLiteral("Cramer"))];
    const QStringList carlRow = rows[rowOf(QStringLiteral("Dorn"))];
    // Two attempts separated by ", ", with the German decimal comma in "3,25".
    EXPECT_EQ(annaRow[4].split(QStringLiteral(", ")).size(), 2) << annaRow[4].toStdString();
    EXPECT_TRUE(annaRow[4].contains(QStringLiteral("3,25"))) << annaRow[4].toStdString();
    EXPECT_FALSE(annaRow[5].isEmpty());
    // The team result is repeated on each member's row.
    EXPECT_EQ(benRow[5], annaRow[5]) << "the team's result on every member";
    EXPECT_TRUE(carlRow[5].isEmpty());
    EXPECT_EQ(annaRow[0], QStringLiteral("3a"));
    // Column 6 names Anna's teammate; column 0 her team.
    EXPECT_EQ(annaRow[6], QStringLiteral("Ben Cramer"));
    EXPECT_EQ(carlRow[3], QStringLiteral("-"));

    // A header click sorts by that column first, a second one turns the order round.
    dataView->headerClicked(2);
    EXPECT_EQ(shownRows().front()[2], QStringLiteral("Berg"));
    dataView->headerClicked(2);
    EXPECT_EQ(shownRows().front()[2], QStringLiteral("Dorn"));

    // A chosen order is stored with the compilation: provider columns only.
    dataView->toggleColumnChoice();
    EXPECT_TRUE(dataView->columnChoice());
    EXPECT_EQ(dataView->sortButton()->text(), QStringLiteral("Sortieren"));
    dataView->headerClicked(5);
    dataView->headerClicked(2);
    dataView->toggleColumnChoice();
    // The collected order: team score column 5, then surname column 2.
    EXPECT_EQ(dataView->primaryColumns(), (std::vector<int>{5, 2}));
    waitIdle();
    EXPECT_EQ(dataView->statusLabel()->text(), QStringLiteral("Sortierreihenfolge gespeichert."));
    // Only provider columns are stored, as provider indices. Column 5 is provider 1 and the
    // surname column is dropped.
    EXPECT_EQ(storedCollection(id).SpecialOrderIndices, std::vector<int>{1});
    rows = shownRows();
    // Carl has no team score and ends up last under the team-score-first order.
    EXPECT_EQ(rows.back()[2], QStringLiteral("Dorn")) << "no team result sorts last";
    EXPECT_EQ(rows.front()[2], QStringLiteral("Berg"));

    // The stored order comes back with the compilation.
    showData(QStringLiteral("Klassen"), id,
             {provider(jump, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen")),
              provider(teamScore, QStringLiteral("Weitsprung"), QStringLiteral("Team"))},
             false, storedCollection(id).SpecialOrderIndices);
    EXPECT_EQ(dataView->primaryColumns(), std::vector<int>{5});

    // CSV of the table as shown.
    QTemporaryDir dir;
    // The file dialog is scripted to answer with this path.
    const QString file = dir.filePath(QStringLiteral("Klassen.csv"));
    {
        PrompterScript prompts;
        prompts->expectFile(QStringLiteral("Speichern unter"), file);
        EXPECT_TRUE(dataView->exportCsv(false));
    }
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file is decoded as Windows-1252 and split at CRLF, giving the header plus one line per
    // shown row: 1 + 3 = 4.
    const QStringList lines = CodePage::windows1252()
                                  .decode(csv.readAll())
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Weitsprung#Team")));
    // The certificate placement column appears only in the certificate data file, checked in the
    // certificate test below.
    EXPECT_FALSE(lines[0].contains(QStringLiteral("Urkundenplatzierung")));
}

TEST_F(DataViewFormTest, SampleRowsInsteadOfData) {
    const int jump = builder->discipline(QStringLiteral("Weitsprung")).DisciplinID;
    const int id = collection(QStringLiteral("Probe"), {jump});
    // testData true shows sample rows instead of loading data.
    showData(QStringLiteral("Probe"), id,
             {provider(jump, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen"))}, true);
    const QList<QStringList> rows = shownRows();
    ASSERT_EQ(rows.size(), 2);
    // The sample rows carry "2" and "3" in the provider column.
    EXPECT_EQ(rows[0][4], QStringLiteral("2"));
    EXPECT_EQ(rows[1][4], QStringLiteral("3"));
    EXPECT_TRUE(dataView->csvAction()->isEnabled());
    // CSV export works on sample rows; publishing as HTML does not.
    EXPECT_FALSE(dataView->htmlAction()->isEnabled()) << "sample rows are not published";
}

TEST_F(DataViewFormTest, AnEarlierLoadNeverOverwritesTheLaterOneAndAFailedLoadLeavesNoRows) {
    const int jump =
        builder->discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance"))
            .DisciplinID;
    const int ball =
        builder->discipline(QStringLiteral("Ball"), 0, QStringLiteral("Distance")).DisciplinID;
    result(jump, athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), 0, 1), 3.1);
    result(ball, athlete(QStringLiteral("Ben"), QStringLiteral("Cramer"), 0, 2), 20.5);
    // The second compilation is asked for before the first one's answer is there.
    dataView->ShowData(
        QStringLiteral("Sprung"), 0, 0, false, false, {},
        {provider(jump, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen"))});
    showData(QStringLiteral("Wurf"), 0,
             {provider(ball, QStringLiteral("Ball"), QStringLiteral("Leistungen"))});
    // Lets the first request's answer arrive too; it must not replace the second one's rows.
    waitIdle();
    EXPECT_EQ(dataView->windowTitle(), QStringLiteral("Wurf - Daten anzeigen"));
    const QList<QStringList> rows = shownRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][2], QStringLiteral("Cramer"));
    EXPECT_EQ(dataView->listView()->model()->headerData(4, Qt::Horizontal).toString(),
              QStringLiteral("Ball#Leistungen"));

    // A provider the server does not know: the fault is shown, the table stays empty.
    showData(QStringLiteral("Kaputt"), 0,
             {provider(987654, QStringLiteral("Weg"), QStringLiteral("Leistungen"))});
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_TRUE(dataView->isVisible());
    EXPECT_FALSE(dataView->loading());
}

// The published page, opened in headless Chromium: user text is text, names beyond Latin-1
// arrive intact.
TEST_F(DataViewFormTest, TheHtmlPageShowsEveryNameAsTextInABrowser) {
    QString chromium;
    // Takes the first of the two executable names found.
    for (const char* name : {"chromium", "chromium-browser"}) {
        if (chromium.isEmpty())
            chromium = QStandardPaths::findExecutable(QLatin1String(name));
    }
    const int u14 = builder->ageClass(QStringLiteral("U14")).AgeClassID;
    const int jump =
        builder->discipline(QStringLiteral("Weitsprung"), u14, QStringLiteral("Distance"))
            .DisciplinID;
    // A given name that would be a script element if written into the page unescaped.
    const int evil =
        athlete(QStringLiteral("<script>alert(1)</script>"), QStringLiteral("Böse"), 0, 1);
    const int lukasz = athlete(QStringLiteral("Łukasz"), QStringLiteral("Żółć"), 0, 2);
    // A surname with a backslash, an ampersand and double quotes, checked for escaping.
    const int back = athlete(QStringLiteral("Jo"), QStringLiteral("O\\Brien & \"Söhne\""), 0, 3);
    result(jump, evil, 3.0);
    result(jump, lukasz, 3.5);
    result(jump, back, 2.5);
    const int id = collection(QStringLiteral("Urkunden/U14"), {jump});
    showData(QStringLiteral("Urkunden/U14"), id,
             {provider(jump, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen"))});
    ASSERT_TRUE(dataView->htmlAction()->isEnabled());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("U14.html"));
    RecordingShellOpener* opener = RecordingShellOpener::install();
    // With a style sheet path that does not exist, publishing shows a message about the style
    // information, fails and writes no file.
    dataView->setStyleSheetPath(dir.filePath(QStringLiteral("fehlt.css")));
    {
        PrompterScript prompts;
        prompts->expectMessage(QStringLiteral("Ergebnisse exportieren"),
                               QStringLiteral("Styleinformation"));
        EXPECT_FALSE(dataView->publishHtml());
    }
    EXPECT_FALSE(QFile::exists(file));
    dataView->setStyleSheetPath(styleSheet());
    {
        PrompterScript prompts;
        prompts->expectFile(QStringLiteral("Speichern unter"), file);
        EXPECT_TRUE(dataView->publishHtml());
        ASSERT_FALSE(prompts->asked().isEmpty());
        // The suggested file name is the part of the compilation name after the slash, plus
        // ".html".
        EXPECT_EQ(prompts->asked().last().text, QStringLiteral("U14.html"));
    }
    // After publishing, the folder holding the page is opened.
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.front().toLocalFile(), dir.path());

    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(
        QStringLiteral("<title>U14 - TheHtmlPageShowsEveryNameAsTextInABrowser</title>")))
        << html.left(400).toStdString();
    // A backslash becomes &#92;, an ampersand &amp; and quotes &quot;.
    EXPECT_TRUE(html.contains(QStringLiteral("O&#92;Brien &amp; &quot;Söhne&quot;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Veranstaltungsdatum: 12.06.2026")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));

    // The browser part needs Chromium. Everything above already ran without it.
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps)";
    QProcess browser;
    // A headless run with a throwaway profile in the temporary folder; --dump-dom prints the DOM
    // as loaded.
    browser.start(chromium,
                  {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                   QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                   QStringLiteral("--disable-background-networking"),
                   QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                   QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                   QStringLiteral("--dump-dom"), QUrl::fromLocalFile(file).toString()});
    // It allows 30 s to start and 90 s to finish.
    if (!browser.waitForStarted(30000))
        GTEST_SKIP() << "chromium could not be started: " << browser.errorString().toStdString();
    ASSERT_TRUE(browser.waitForFinished(90000));
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    // The table's class must be in the DOM; otherwise the browser's error output is shown.
    ASSERT_TRUE(dom.contains(QStringLiteral("resultTable")))
        << QString::fromUtf8(browser.readAllStandardError()).toStdString();
    // The browser made no element of the name: it is text in its cell.
    EXPECT_FALSE(dom.contains(QStringLiteral("<script")));
    // The name arrives in its cell as escaped text, not as an element.
    EXPECT_TRUE(
        dom.contains(QStringLiteral("<td class=\"\">&lt;script&gt;alert(1)&lt;/script&gt;</td>")))
        << dom.toStdString();
    // Names beyond Latin-1 come through unchanged in adjacent cells.
    EXPECT_TRUE(dom.contains(QStringLiteral("<td class=\"\">Łukasz</td><td class=\"\">Żółć</td>")));
    // When the DOM is serialized, only the ampersand is escaped; the quotes and backslash show as
    // plain text.
    EXPECT_TRUE(dom.contains(QStringLiteral("O\\Brien &amp; \"Söhne\"")));
}

// Stands in for the certificate document set-up window: records what it was asked and lets
// the test report its progress.
class FakeCertDocSetup final : public TPLJForm, public ICertDocSetup {
public:
    void reloadData() override {}
    // Kept so the test can report the set-up window's progress back to the data view.
    void setCertStatusCallback(StatusCallback callback) override { status = std::move(callback); }
    // Records the call as "name|ID|cup flag"; the cup flag prints as 0 or 1.
    void showCertDocSetup(const QString& name, int collectionId, bool isCup) override {
        shown = QStringLiteral("%1|%2|%3").arg(name).arg(collectionId).arg(isCup);
    }
    void loadCertDocPath(int) override {}
    // Records which compilation's document link was asked to be removed; 0 means none.
    void removeCertDocPath(int collectionId) override { removed = collectionId; }

    StatusCallback status;
    QString shown;
    int removed = 0;
};

TEST_F(DataViewFormTest, CertificateActionsWriteTheDataFileBesideTheDocumentAndOpenIt) {
    // Registers the fake under the set-up window's role, so the data view reaches it.
    auto* setup = adopt(roles::CertDocSetupForm, std::make_unique<FakeCertDocSetup>());
    const int jump =
        builder->discipline(QStringLiteral("Weitsprung"), 0, QStringLiteral("Distance"))
            .DisciplinID;
    result(jump, athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), 0, 1), 3.1);
    result(jump, athlete(QStringLiteral("Ben"), QStringLiteral("Cramer"), 0, 2), 2.9);
    const int best = builder->aggregator(kBest, {jump});
    const QString name = QStringLiteral("U14/Mehrkampf");
    // Provider 0 is the best-jump aggregator, provider 1 the raw jump.
    const int id = collection(name, {best, jump});
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("U14 Urkunde.docx"));
    {
        // A placeholder document next to which the data file is written.
        QFile file(doc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("docx");
    }
    // Links the document to the compilation; the data view reads it when showing.
    client->cms().setUiInfo(QStringLiteral("AggColl_CertDocPath"), doc, id, false);
    RecordingShellOpener* opener = RecordingShellOpener::install();

    showData(name, id,
             {provider(best, QStringLiteral("Weitsprung"), QStringLiteral("Bester Versuch")),
              provider(jump, QStringLiteral("Weitsprung"), QStringLiteral("Leistungen"))});
    // A linked, existing document enables print and discard, disables set-up and shows the link
    // label.
    EXPECT_EQ(dataView->certDocPath(), doc);
    EXPECT_TRUE(dataView->printAction()->isEnabled());
    EXPECT_TRUE(dataView->discardAction()->isEnabled());
    EXPECT_FALSE(dataView->setupAction()->isEnabled());
    EXPECT_TRUE(dataView->linkLabel()->isVisibleTo(dataView));
    EXPECT_FALSE(dataView->missingLabel()->isVisibleTo(dataView));

    // The data file lies beside the document and is named after the compilation, with "/" turned
    // into "_".
    const QString dataFile = dir.filePath(QStringLiteral("U14_Mehrkampf.csv"));
    EXPECT_EQ(dataView->certDataFile(), dataFile);
    // Printing writes the data file and opens the document.
    EXPECT_TRUE(dataView->printCertificates());
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.front().toLocalFile(), doc);
    QFile csv(dataFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = CodePage::windows1252()
                                  .decode(csv.readAll())
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Header plus one line per athlete: 1 + 2.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Urkundenplatzierung")));
    // Closed before the discard step below deletes the file.
    csv.close();

    // No program for the document.
    opener->succeed = false;
    {
        PrompterScript prompts;
        prompts->expectMessage(QStringLiteral("Urkunden anzeigen"),
                               QStringLiteral(".docx-Dateien"));
        EXPECT_FALSE(dataView->printCertificates());
    }
    opener->succeed = true;

    // "einrichten" hands the compilation to the set-up window; its saved path prints at once.
    setup->status = nullptr;
    dataView->setupCertDoc();
    // The compilation is handed over as a non-cup (0).
    EXPECT_EQ(setup->shown, QStringLiteral("U14/Mehrkampf|%1|0").arg(id));
    ASSERT_TRUE(setup->status);
    setup->status(ICertDocSetup::SavingPath, QString());
    // A saved path prints at once, bringing the opener's count to 3.
    setup->status(ICertDocSetup::PathSaved, doc);
    EXPECT_EQ(opener->opened.size(), 3);

    // Discarding with the files: the link goes first, the files once it is gone.
    {
        PrompterScript prompts;
        // Cancel removes nothing; Yes, with the prompt mentioning both files, asks the set-up
        // window to remove the link.
        prompts->expect(QStringLiteral("Urkundenvorlage verwerfen"), Prompter::Answer::Cancel);
        dataView->discardCertDoc();
        EXPECT_EQ(setup->removed, 0);
        prompts->expect(QStringLiteral("Urkundenvorlage verwerfen"), Prompter::Answer::Yes,
                        QStringLiteral("Daten(csv)- und Urkundendatei"));
        dataView->discardCertDoc();
    }
    EXPECT_EQ(setup->removed, id);
    // While removing, discard is disabled and the files stay put.
    setup->status(ICertDocSetup::RemovingPath, QString());
    EXPECT_FALSE(dataView->discardAction()->isEnabled());
    EXPECT_TRUE(QFile::exists(doc));
    // Only once the link is gone are the document and the data file deleted, the path cleared, and
    // set-up enabled in place of print.
    setup->status(ICertDocSetup::PathRemoved, QString());
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_FALSE(QFile::exists(dataFile));
    EXPECT_TRUE(dataView->certDocPath().isEmpty());
    EXPECT_TRUE(dataView->setupAction()->isEnabled());
    EXPECT_FALSE(dataView->printAction()->isEnabled());

    // A document linked on another computer.
    const QString elsewhere = QStringLiteral("/nirgends/Urkunde.docx");
    // A path that does not exist on this computer: the missing label replaces the link, and print
    // is disabled with a text saying the path was not found.
    setup->status(ICertDocSetup::PathLoaded, elsewhere);
    EXPECT_TRUE(dataView->missingLabel()->isVisibleTo(dataView));
    EXPECT_FALSE(dataView->linkLabel()->isVisibleTo(dataView));
    EXPECT_FALSE(dataView->printAction()->isEnabled());
    EXPECT_EQ(dataView->printAction()->text(), QStringLiteral("Urkundenpfad nicht gefunden"));
    setup->removed = 0;
    {
        PrompterScript prompts;
        // Answering No to the not-found prompt keeps the link and removes nothing.
        prompts->expect(QStringLiteral("Urkundenvorlage verwerfen"), Prompter::Answer::No,
                        QStringLiteral("nicht gefunden"));
        dataView->discardCertDoc();
    }
    EXPECT_EQ(setup->removed, 0);
    EXPECT_EQ(dataView->certDocPath(), elsewhere);
}

TEST_F(DataViewFormTest, ACompilationWithoutProvidersHasNothingToPrint) {
    // Sample rows with no providers at all.
    dataView->ShowData(QStringLiteral("Leer"), 0, 0, false, true, {}, {});
    waitDataView();
    PrompterScript prompts;
    // Printing warns that there are no valid evaluations and does nothing.
    prompts->expectMessage(QStringLiteral("Urkunden anlegen"),
                           QStringLiteral("Keine gültigen Wertungen"));
    EXPECT_FALSE(dataView->printCertificates());
}

}  // namespace
}  // namespace plj::client
