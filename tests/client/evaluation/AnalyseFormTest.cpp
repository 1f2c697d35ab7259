// The analysis window against the real server, offscreen: the evaluations it offers for a
// discipline, the rows of a result list, and the CSV file written from them.
#include "../printing/PdfChooser.h"
#include "EvaluationFixture.h"
#include "PdfInspection.h"
#include "RecordingShellOpener.h"

#include "client/bibs/TBibAmbiguousWarningForm.h"
#include "client/evaluation/TAnalyseForm.h"
#include "client/shell/WindowRoles.h"
#include "core/CodePage.h"
#include "core/UserLocale.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>

namespace plj::client {
namespace {

using namespace plj::ws;

// Template IDs handed to aggregator() in the tests below; kBest is also the value a provider's
// type is compared with in the first test.
constexpr int kBest = 1;
constexpr int kBestSum = 2;
constexpr int kLinearPoints = 4;

// Each test gets a fresh event from EvaluationFixture and an analysis window adopted under
// roles::AnalyseForm, so the registry owns the window and destroys it when TearDown clears the
// registry.
class AnalyseFormTest : public EvaluationFixture<AnalyseFormTest> {
protected:
    void SetUp() override {
        EvaluationFixture::SetUp();
        form = adopt(roles::AnalyseForm, std::make_unique<TAnalyseForm>());
    }

    // Shows the list of the provider and waits until it is there.
    void showList(int disciplineId, int providerId) {
        // ShowAndLoad starts an asynchronous load. The wait needs all four conditions, because an
        // idle request queue or a finished load alone could still belong to the previously shown
        // provider, or the list could still be hidden.
        form->ShowAndLoad(disciplineId, providerId);
        ASSERT_TRUE(waitFor([&] {
            return TCommunicationThread::RunningRequests() == 0 && !form->loading() &&
                   form->providerId() == providerId && form->listView()->isVisible();
        })) << "errors: "
            << errorCount();
    }
    // The list as shown: captions, then the rows in view order.
    QList<QStringList> shownRows() const {
        // Row 0 holds the column captions and rows 1..n the cells as the view's model returns
        // them, so a list of two participants yields three rows. csvRows produces the same layout,
        // which lets the tests compare the two entry by entry.
        QList<QStringList> rows;
        const QAbstractItemModel* model = form->listView()->model();
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c)
            captions << model->headerData(c, Qt::Horizontal).toString();
        rows << captions;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows << cells;
        }
        return rows;
    }
    static QList<QStringList> csvRows(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is decoded as Windows-1252 and split into lines at CRLF, with empty parts
        // dropped so a final line break adds no row. Each line is then split into cells at every
        // semicolon.
        const QString text = CodePage::windows1252().decode(file.readAll());
        QList<QStringList> rows;
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            rows << line.split(QLatin1Char(';'));
        return rows;
    }
    // Formats a distance the way the user locale does, with two decimals, so 3.5 becomes the
    // locale's form of 3.50. This matches the result cells of both the list and the CSV.
    static QString metres(double value) { return UserLocale::formatFixed(value, 2); }

    TAnalyseForm* form = nullptr;
};

TEST_F(AnalyseFormTest, TheEvaluationBoxOffersWhatIsShownInTheAnalysisOrEverythingOnRequest) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    discipline(QStringLiteral("Wurf"));
    const int best = aggregator(kBest, {jump});
    // Gets an empty ResAgg_VisAnalysis value below, so it is expected to vanish once show-all is
    // off. best gets no such value and stays listed.
    const int hidden = aggregator(kBestSum, {jump}, {QStringLiteral("2")});
    // Built on best rather than on the discipline, yet still expected among the providers offered
    // for the discipline.
    const int shown = aggregator(kBestSum, {best}, {QStringLiteral("1")});
    client->cms().setUiInfo(QStringLiteral("ResAgg_VisAnalysis"), QString(), hidden, false);
    client->cms().setUiInfo(QStringLiteral("ResAgg_VisAnalysis"), QStringLiteral("true"), shown,
                            false);
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Bester Sprung"), best, false);
    showList(jump, jump);

    // The event has two disciplines, so the box offers both, with the one passed to showList
    // selected.
    EXPECT_EQ(form->disciplineBox()->count(), 2);
    EXPECT_EQ(form->disciplineBox()->currentData().toInt(), jump);
    const auto ids = [&] {
        std::vector<int> out;
        for (const auto& p : form->providers())
            out.push_back(p.id);
        return out;
    };
    // A given provider shows all intermediate results; the discipline's own node comes first.
    ASSERT_EQ(form->providers().size(), 4u);
    EXPECT_EQ(form->providers().front().id, jump);
    EXPECT_EQ(form->providers().front().name, QStringLiteral("Weitsprung"));
    EXPECT_EQ(form->printTitle(), QStringLiteral("Weitsprung - Ergebnisse"));
    // Before this call the list has four entries, the discipline plus its three aggregators.
    // Switching show-all off filters them by their stored visibility.
    form->setShowAll(false);
    const std::vector<int> listed = ids();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), hidden), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), best), 1);  // never stored: listed
    EXPECT_EQ(std::count(listed.begin(), listed.end(), shown), 1);
    for (const auto& p : form->providers()) {
        if (p.id == best) {
            EXPECT_EQ(p.name, QStringLiteral("Bester Sprung"));
            // type equals the template ID that best was created from (kBest).
            EXPECT_EQ(p.type, 1);
        }
        if (p.id == shown) {
            // shown has no Label set, so this expected name does not come from a Label entry.
            EXPECT_EQ(p.name, QStringLiteral("Summe der besten Versuche"));
        }
    }
    EXPECT_EQ(form->providerId(), jump);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(AnalyseFormTest, ADisciplinesListShowsOneRowPerParticipantAndTheCsvHoldsTheSameRows) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), 7);
    const int ben = athlete(QStringLiteral("Ben"), QStringLiteral("Cord"), 12);
    athlete(QStringLiteral("Carla"), QStringLiteral("Dorn"), 13);  // no result: no row
    result(jump, anna, 3.25, 1);
    result(jump, anna, 3.5, 2);
    result(jump, ben, 2.75, 1);
    result(jump, ben, 4.01, 3);
    showList(jump, jump);

    const QList<QStringList> shown = shownRows();
    // The header plus the two athletes with results.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].mid(0, 3),
              (QStringList{QStringLiteral("Startnr."), QStringLiteral("Vorname"),
                           QStringLiteral("Nachname")}));
    // Column 3 is left out of the caption check. The three attempt columns follow it, one per
    // attempt of the discipline's default three.
    EXPECT_EQ(shown[0].mid(4),
              (QStringList{QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Weitsprung.csv"));
    ASSERT_TRUE(form->exportCsv(false, path));
    const QList<QStringList> written = csvRows(path);
    // The CSV must have as many rows as the list, and its caption row must match exactly.
    ASSERT_EQ(written.size(), shown.size());
    EXPECT_EQ(written[0], shown[0]);
    // Rows in list order; result cells as plain numbers.
    for (int row = 1; row < written.size(); ++row)
        EXPECT_EQ(written[row].mid(0, 4), shown[row].mid(0, 4)) << row;
    // Keyed by surname (column 2) so the attempt cells are checked per athlete without depending
    // on row order. An attempt that was never entered, like the second athlete's attempt 2, is an
    // empty cell.
    QMap<QString, QStringList> bySurname;
    for (int row = 1; row < written.size(); ++row)
        bySurname[written[row][2]] = written[row].mid(4);
    EXPECT_EQ(bySurname.value(QStringLiteral("Berg")),
              (QStringList{metres(3.25), metres(3.5), QString()}));
    EXPECT_EQ(bySurname.value(QStringLiteral("Cord")),
              (QStringList{metres(2.75), QString(), metres(4.01)}));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(AnalyseFormTest, AnEvaluationsListIsComputedByTheServerAndWrittenAsTheSameRows) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), 7);
    const int ben = athlete(QStringLiteral("Ben"), QStringLiteral("Cord"), 12);
    athlete(QStringLiteral("Carla"), QStringLiteral("Dorn"), 13);
    result(jump, anna, 3.25, 1);
    result(jump, anna, 3.5, 2);
    result(jump, ben, 2.75, 1);
    result(jump, ben, 4.01, 3);
    const int best = aggregator(kBest, {jump});
    // Computes points from best with the parameters "0" and "100". Its Label becomes the
    // evaluation name in the print title checked at the end.
    const int points =
        aggregator(kLinearPoints, {best}, {QStringLiteral("0"), QStringLiteral("100")});
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Punkte"), points, false);

    // Shows the given provider, then checks its list against a CSV written from it. Both must have
    // a single result column captioned "1.", equal first four columns, and the expected result
    // cell per athlete.
    const auto check = [&](int provider, const QStringList& annas, const QStringList& bens) {
        showList(jump, provider);
        const QList<QStringList> shown = shownRows();
        ASSERT_EQ(shown.size(), 3) << provider;  // Carla has no result
        EXPECT_EQ(shown[0].mid(4), QStringList{QStringLiteral("1.")});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("auswertung.csv"));
        ASSERT_TRUE(form->exportCsv(false, path));
        const QList<QStringList> written = csvRows(path);
        ASSERT_EQ(written.size(), shown.size());
        EXPECT_EQ(written[0], shown[0]);
        QMap<QString, QStringList> bySurname;
        for (int row = 1; row < written.size(); ++row) {
            EXPECT_EQ(written[row].mid(0, 4), shown[row].mid(0, 4)) << row;
            bySurname[written[row][2]] = written[row].mid(4);
        }
        EXPECT_EQ(bySurname.value(QStringLiteral("Berg")), annas) << provider;
        EXPECT_EQ(bySurname.value(QStringLiteral("Cord")), bens) << provider;
    };
    // The best attempt of each, then 100 points per metre of it.
    check(best, {metres(3.5)}, {metres(4.01)});
    // The best of 3.25 and 3.5 is 3.5, and the best of 2.75 and 4.01 is 4.01. The points list
    // turns these into 350 and 401.
    check(points, {QStringLiteral("350")}, {QStringLiteral("401")});
    // After the last check the points evaluation is still selected, so its label follows the
    // discipline name in the title.
    EXPECT_EQ(form->printTitle(), QStringLiteral("Weitsprung - Punkte"));
    EXPECT_EQ(errorCount(), 0);
}

using test::PdfChooser;

TEST_F(AnalyseFormTest, CompetingResultsOfOneAthletesBibsAreReportedInTheBibWarningWindow) {
    DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    // Results in this discipline are assigned by bib, so setResult below passes the bib and leaves
    // the athlete id at 0.
    info.ResultAssignment = ResultAssignmentType::byBib;
    info.ResultTableType = ResultTableType{false, 3, QString()};
    const int jump = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    AthleteInfoDataType tom;
    tom.Name = AthleteNameType{QStringLiteral("Tom"), QStringLiteral("Brandt")};
    // Both bibs belong to one athlete, and each gets a result for attempt 1 (3.1 and 3.4). Two
    // values therefore compete for the same cell.
    tom.Bib = {21, 22};
    client->das().addAthlete(tom, 0, event, false, 0);
    for (const auto& [bib, metres] : {std::pair{21, 3.1}, std::pair{22, 3.4}}) {
        ResultType r;
        r.Type_ = ResultValueType::Distance;
        r.DistanceInMeter = metres;
        client->das().setResult(jump, bib, false, std::nullopt, 0, 0, r, 1);
    }
    auto* warnings =
        adopt(roles::BibAmbiguousWarningForm, std::make_unique<TBibAmbiguousWarningForm>());
    // The warning window is adopted hidden; it must appear only as a result of loading the list.
    EXPECT_FALSE(warnings->isVisible());
    showList(jump, jump);
    ASSERT_TRUE(waitFor([&] { return warnings->isVisible(); }));
    // The two competing values form a single warning entry.
    EXPECT_EQ(warnings->listView()->topLevelItemCount(), 1);
}

TEST_F(AnalyseFormTest, ThePrintoutIsTitledByTheEvaluationAndHoldsTheRows) {
    const int jump = discipline(QStringLiteral("Weitsprung"));
    const int anna = athlete(QStringLiteral("Anna"), QStringLiteral("Berg"), 7);
    result(jump, anna, 3.25, 1);
    const int best = aggregator(kBest, {jump});
    client->cms().setUiInfo(QStringLiteral("Label"), QStringLiteral("Bester Sprung"), best, false);
    showList(jump, jump);
    // Selecting an evaluation changes the title at once: the title is checked right after
    // chooseProvider, with no wait for a load.
    EXPECT_EQ(form->printTitle(), QStringLiteral("Weitsprung - Ergebnisse"));
    form->chooseProvider(best);
    EXPECT_EQ(form->printTitle(), QStringLiteral("Weitsprung - Bester Sprung"));
    form->chooseProvider(jump);
    // Switching back to the discipline reloads the list, which must be shown before it can be
    // printed.
    ASSERT_TRUE(waitFor([&] { return !form->loading() && form->listView()->isVisible(); }));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    // The chooser sends the printout to the PDF path. It is reset right after printing and before
    // the assertion, so a failed print leaves no chooser installed for later tests.
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    test::RecordingShellOpener::install();
    const bool printed = form->printList();
    setPrintTargetChooser(nullptr);
    ASSERT_TRUE(printed);
    const auto words = test::pdfWords(pdf);
    // Text extraction is optional on the machine; without it the written file is not inspected.
    if (!words)
        GTEST_SKIP() << "pdftotext is not installed";
    QStringList texts;
    for (const auto& word : *words)
        texts << word.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Weitsprung")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Berg")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Anna")));
}

}  // namespace
}  // namespace plj::client
