// The zone tally capture against the real server, offscreen: sheets of a heat printed from
// the competition list window to PDF, a sheet's barcode read from the PDF and scanned, counts
// typed and stored as the attempt's result; invalid counts, the unsaved-changes question, the
// protocol and blank sheets.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "../printing/PdfChooser.h"
#include "EventWindowFixture.h"
#include "PdfInspection.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "WaitFor.h"
#include "client/lists/TDisciplinListForm.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeTexts.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/TResultDialog.h"
#include "client/tally/TTallySheetForm.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

using Answer = Prompter::Answer;

// The words of one page joined, for "contains" checks across word breaks.
QString pageText(const QList<PdfWord>& words, int page) {
    // Collects the words on the given zero-based page, in the order pdfWords lists them.
    QStringList texts;
    for (const PdfWord& w : words) {
        if (w.page == page)
            texts << w.text;
    }
    return texts.join(QLatin1Char(' '));
}

// Each test opens its own event and registers the three windows the capture works with.
class TallySheetFormTest : public EventWindowFixture<TallySheetFormTest> {
protected:
    void SetUp() override {
        openEvent(QStringLiteral("Strichliste"));
        RecordingShellOpener::install();
        WindowRegistry& registry = WindowRegistry::instance();
        // As at start: the tally window first, so that it takes the "T" barcodes.
        auto tally = std::make_unique<TTallySheetForm>();
        // The pointer is taken before ownership moves into the registry and stays valid while the
        // registry holds the window.
        tally_ = tally.get();
        registry.adopt(roles::TallySheetForm, std::move(tally));
        auto entry = std::make_unique<TResultDialog>();
        entry_ = entry.get();
        registry.adopt(roles::ResultDialog, std::move(entry));
        auto lists = std::make_unique<TDisciplinListForm>();
        lists_ = lists.get();
        registry.adopt(roles::DisciplinListForm, std::move(lists));
    }
    void TearDown() override {
        // Waits for running requests, then drops the PDF chooser so no later printing goes to this
        // test's file, then closes the event.
        waitIdle();
        setPrintTargetChooser(nullptr);
        closeEvent();
    }

    static void waitIdle() {
        // Fails the test if the number of running requests does not reach zero within waitFor's
        // limit.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // A points discipline scored per team or per athlete.
    ws::DisciplinType discipline(const QString& name, int attempts, bool team,
                                 ResultFormat format = ResultFormat::Points) {
        // Creates the discipline on the server for the open event and marks its result format
        // through a UI info. The capture works only for Points, as the last part of
        // InvalidCountsAreShownAndNeverStored shows.
        ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = ws::ResultAssignmentType::byAthleteOrTeam;
        // The first field chooses team scoring, the second the number of attempts.
        info.ResultTableType = ws::ResultTableType{team, attempts, QString()};
        const ws::DisciplinType d = *client_->cms().createDisciplin(info, event_).Disciplin;
        client_->cms().setUiInfo(TDisciplineInfo::kResultFormatKey, ResultFormatToUIInfo(format),
                                 d.DisciplinID, false);
        return d;
    }
    ws::TeamType team(const QString& name, const QStringList& members) {
        // The age class is made once, for the first team, and reused for every later team of the
        // test.
        if (ageClass_ == 0) {
            ws::AgeClassInfoType info;
            info.Name = QStringLiteral("Klasse 5");
            info.MaxTeamMembers = -1;
            ageClass_ = client_->cms().createAgeClass(info, event_).AgeClass->AgeClassID;
        }
        const ws::TeamType t =
            *client_->das().addTeam(ws::TeamInfoDataType{name}, ageClass_, 0).Team;
        // Every member gets the surname Muster, which is why the printed sheet lists "Muster,
        // Carla".
        for (const QString& given : members) {
            ws::AthleteInfoDataType info;
            info.Name = ws::AthleteNameType{given, QStringLiteral("Muster")};
            client_->das().addAthlete(info, t.TeamID, event_, false, 0);
        }
        return t;
    }
    void setCount(int zone, const QString& count) {
        // Writes straight into the count column of the zone's row, without an editor; the form
        // reacts to the item change, as the sums below show.
        tally_->grid()->item(zone - 1, 1)->setText(count);
    }
    // The stored results of a discipline as (team, attempt, points, tally text).
    std::vector<std::tuple<int, int, double, QString>> results(int disciplineId) {
        // Reads each stored result of the discipline with its Result_TallyList UI info. The
        // participant is the first team id, or else the athlete id; the points come from
        // DistanceInMeter, and the text is empty when no UI info is stored.
        std::vector<std::tuple<int, int, double, QString>> out;
        for (const ws::AssignedResultType& r :
             client_->drs().getResultTable(disciplineId).Results) {
            const ws::getUiInfosResponse text = client_->drs().getUiInfos(
                {ws::UiInfoKey{QStringLiteral("Result_TallyList"), r.ResultID}});
            out.emplace_back(r.TeamId.empty() ? r.AthleteId : r.TeamId.front(), r.Attempt,
                             r.DistanceInMeter, text.empty() ? QString() : text.front().Value);
        }
        return out;
    }

    // Scripted answers to the form's questions and messages; pending() counts those not yet used.
    PrompterScript prompter_;
    TTallySheetForm* tally_ = nullptr;
    TResultDialog* entry_ = nullptr;
    TDisciplinListForm* lists_ = nullptr;
    // Stays 0 until team() has created the age class.
    int ageClass_ = 0;
};

TEST_F(TallySheetFormTest, APrintedSheetScannedBackOpensItsCaptureAndTheCountsBecomeTheResult) {
    // Two attempts, scored per team.
    const ws::DisciplinType target = discipline(QStringLiteral("Zielwurf"), 2, true);
    const ws::TeamType red = team(QStringLiteral("Rot"), {QStringLiteral("Anna")});
    const ws::TeamType blue =
        team(QStringLiteral("Blau"), {QStringLiteral("Carla"), QStringLiteral("Dirk")});
    // Both teams start in heat 1.
    client_->dss().assignAthleteToHeat(red.TeamID, target.DisciplinID, 1, false);
    client_->dss().assignAthleteToHeat(blue.TeamID, target.DisciplinID, 1, false);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("zonen.pdf"));
    // Printing goes to this PDF file instead of a printer until the chooser is reset.
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    lists_->showAndLoadDisciplin(target.DisciplinID);
    waitIdle();
    lists_->printTallySheets(0);
    waitIdle();
    setPrintTargetChooser(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));

    int pages = 0;
    // pdfWords is empty when pdftotext is not available, which the assertion reports.
    const auto words = pdfWords(pdf, &pages);
    ASSERT_TRUE(words) << "pdftotext is needed";
    ASSERT_EQ(pages, 4) << "two teams with two attempts each";
    // The fourth page: Blau's second attempt with its members.
    const QString last = pageText(*words, 3);
    for (const char* expected : {"Zonenstrichliste", "Zielwurf", "Versuch", "Namen", "Blau",
                                 "Muster, Carla", "Strichliste", "15"})
        EXPECT_TRUE(last.contains(QString::fromUtf8(expected)))
            << expected << " in " << last.toStdString();
    EXPECT_TRUE(pageText(*words, 0).contains(QStringLiteral("Rot")));

    // Reads the barcodes of the fourth page; each sheet carries one.
    const auto codes = pdfBarcodes(pdf, 3);
    ASSERT_TRUE(codes) << "zbarimg is needed";
    ASSERT_EQ(codes->size(), 1);
    const QString scanned = codes->first();
    // The barcode names the discipline, the participant and the attempt.
    const TallyBarcode sheet = decodeTallyBarcode(scanned);
    EXPECT_EQ(sheet.disciplineBarcode, target.Barcode);
    EXPECT_EQ(sheet.participantBarcode, blue.Barcode);
    EXPECT_EQ(sheet.attempt, 2);

    // Scanned: result entry goes to the team, the capture opens for the sheet.
    EXPECT_TRUE(barcodeCallbacks().processBarcode(scanned));
    // The capture loads over the server, so the test waits for the participant, no pending request
    // and a visible grid.
    ASSERT_TRUE(waitFor([&] {
        return tally_->participantId() == blue.TeamID && tally_->pendingRequests() == 0 &&
               tally_->grid()->isVisible();
    }));
    waitIdle();
    EXPECT_TRUE(tally_->isVisible());
    EXPECT_EQ(tally_->disciplineId(), target.DisciplinID);
    EXPECT_EQ(tally_->attemptBox()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(tally_->participantBox()->currentText(), QStringLiteral("Blau"));
    EXPECT_TRUE(
        tally_->disciplineLabel()->text().startsWith(QStringLiteral("Disziplin: Zielwurf")));
    // Scanning also brings up result entry on the same discipline.
    EXPECT_TRUE(entry_->isVisible());
    EXPECT_EQ(entry_->currentDiscipline(), target.DisciplinID);
    // Nothing has changed yet, so there is nothing to store.
    EXPECT_FALSE(tally_->storeButton()->isEnabled());

    // Typed into the open editor of zone 1, Enter moves on to zone 2.
    // Result entry reloads the window once more when it has loaded: closed editors may wait
    // for their deletion, the open one is the visible one.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : tally_->grid()->findChildren<QLineEdit*>()) {
        if (e->isVisible())
            editor = e;
    }
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits for the move to zone 2, then a little longer to catch a second move from the same key
    // press.
    ASSERT_TRUE(waitFor([&] { return tally_->grid()->currentRow() == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(tally_->grid()->currentRow(), 1) << "one row per Enter";
    EXPECT_EQ(tally_->counts().value(0), QStringLiteral("1"));
    // With zone 1 at 1, zone 3 at 2 and zone 10 at 1, the sum is 1·1 + 3·2 + 10·1 = 17.
    setCount(3, QStringLiteral("2"));
    setCount(10, QStringLiteral("1"));
    EXPECT_EQ(tally_->totalLabel()->text(), QStringLiteral("Berechnete Summe: 17"));
    EXPECT_TRUE(tally_->storeButton()->isEnabled());
    // Green marks a total that matches what is stored, so it is not green while changes are
    // unsaved.
    EXPECT_FALSE(tally_->totalLabel()->styleSheet().contains(QStringLiteral("green")));

    tally_->storeButton()->click();
    waitIdle();
    // One result: Blau's second attempt with 17 points and the text of all fifteen zones.
    EXPECT_EQ(results(target.DisciplinID),
              (std::vector<std::tuple<int, int, double, QString>>{
                  {blue.TeamID, 2, 17.0, QStringLiteral("1;;2;;;;;;;1;;;;;;")}}));
    EXPECT_FALSE(tally_->storeButton()->isEnabled());
    EXPECT_TRUE(tally_->totalLabel()->styleSheet().contains(QStringLiteral("green")));

    // Opened again from result entry, the stored counts come back.
    tally_->ShowTallyDialog(target.DisciplinID, blue.TeamID, 2);
    waitIdle();
    EXPECT_EQ(tally_->counts().mid(0, 3),
              (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2")}));
    EXPECT_EQ(tally_->totalLabel()->text(), QStringLiteral("Berechnete Summe: 17"));
}

TEST_F(TallySheetFormTest, InvalidCountsAreShownAndNeverStored) {
    const ws::DisciplinType target = discipline(QStringLiteral("Zielwurf"), 1, true);
    const ws::TeamType red = team(QStringLiteral("Rot"), {QStringLiteral("Anna")});
    client_->dss().assignAthleteToHeat(red.TeamID, target.DisciplinID, 1, false);
    tally_->ShowTallyDialog(target.DisciplinID, red.TeamID, 0);  // no attempt: the first
    waitIdle();
    ASSERT_TRUE(tally_->grid()->isVisible());
    EXPECT_EQ(tally_->attempt(), 1);

    setCount(2, QStringLiteral("3"));
    // A negative count is invalid, so the label shows the error instead of a sum.
    setCount(4, QStringLiteral("-1"));
    EXPECT_EQ(tally_->totalLabel()->text(),
              QStringLiteral("Ungültige Dateneingabe. Bitte korrigieren."));
    tally_->grid()->setCurrentCell(0, 1);
    // Storing with an invalid grid stores nothing and moves the current row to the first invalid
    // zone, row 3.
    tally_->storeResult();
    waitIdle();
    EXPECT_EQ(tally_->grid()->currentRow(), 3) << "zone 4 is selected";
    EXPECT_TRUE(results(target.DisciplinID).empty());

    // Enter on an invalid grid names the row.
    setCount(4, QString());
    setCount(7, QStringLiteral("zwei"));
    // The message names the zone by its row number counted from 1, and the current row then moves
    // to it, index 6.
    prompter_->expectMessage(QStringLiteral("Strichlistenerfassung"),
                             QStringLiteral("Ungültige Eingabe in Zeile 7."));
    tally_->enterPressed();
    EXPECT_EQ(prompter_->pending(), 0);
    EXPECT_EQ(tally_->grid()->currentRow(), 6);

    // Valid again: Enter on the last zone asks and stores.
    setCount(7, QString());
    tally_->grid()->setCurrentCell(14, 1);
    // Enter on the last zone of a valid grid asks whether to take over the result.
    prompter_->expect(QStringLiteral("Ergebnis für Teilnehmer übernehmen"), Answer::Yes);
    tally_->enterPressed();
    waitIdle();
    // Zone 2 with a count of 3 gives 6 points.
    EXPECT_EQ(results(target.DisciplinID),
              (std::vector<std::tuple<int, int, double, QString>>{
                  {red.TeamID, 1, 6.0, QStringLiteral(";3;;;;;;;;;;;;;;")}}));

    // A discipline that is not scored in points is not captured here.
    const ws::DisciplinType plain =
        discipline(QStringLiteral("Weitwurf"), 1, true, ResultFormat::Default);
    tally_->ShowTallyDialog(plain.DisciplinID, red.TeamID, 1);
    waitIdle();
    // Such a discipline hides the grid, shows no discipline name and disables the protocol.
    EXPECT_FALSE(tally_->grid()->isVisible());
    EXPECT_EQ(tally_->disciplineLabel()->text(), QStringLiteral("Disziplin: -"));
    EXPECT_FALSE(tally_->protocolAction()->isEnabled());
}

TEST_F(TallySheetFormTest, UnsavedCountsAreKeptUnlessDroppedAndTheProtocolPrintsThem) {
    const ws::DisciplinType target = discipline(QStringLiteral("Ringwurf"), 2, true);
    const ws::TeamType red = team(QStringLiteral("Rot"), {QStringLiteral("Anna")});
    const ws::TeamType blue = team(QStringLiteral("Blau"), {QStringLiteral("Ben")});
    client_->dss().assignAthleteToHeat(red.TeamID, target.DisciplinID, 1, false);
    // Blau is put in heat 2, which result entry follows at the end.
    client_->dss().assignAthleteToHeat(blue.TeamID, target.DisciplinID, 2, false);
    tally_->ShowTallyDialog(target.DisciplinID, red.TeamID, 1);
    waitIdle();
    ASSERT_EQ(tally_->participantBox()->count(), 2);
    // Zone 15 with 2 gives 30 points, unsaved for now.
    setCount(15, QStringLiteral("2"));

    // Declined: the choice and the counts stay.
    prompter_->expect(QStringLiteral("Fortfahren?"), Answer::No,
                      QStringLiteral("ungespeicherte Änderungen in der Strichlistenerfassung"));
    tally_->participantBox()->setCurrentIndex(1);
    EXPECT_EQ(tally_->participantBox()->currentText(), QStringLiteral("Rot"));
    EXPECT_EQ(tally_->participantId(), red.TeamID);
    EXPECT_EQ(tally_->counts().value(14), QStringLiteral("2"));
    prompter_->expect(QStringLiteral("Fortfahren?"), Answer::No);
    // Opening another participant from outside is refused in the same way.
    tally_->ShowTallyDialog(target.DisciplinID, blue.TeamID, 1);
    EXPECT_EQ(tally_->participantId(), red.TeamID);

    // Stored, then changed again: the protocol asks, reads the stored state again and prints
    // its counts with both sums.
    tally_->storeButton()->click();
    waitIdle();
    ASSERT_EQ(results(target.DisciplinID).size(), 1u);
    setCount(1, QStringLiteral("1"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("protokoll.pdf"));
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    // The protocol first asks about the unsaved change in zone 1; Yes drops it and reloads the
    // stored counts before printing.
    prompter_->expect(QStringLiteral("Fortfahren?"), Answer::Yes);
    tally_->protocolAction()->trigger();
    waitIdle();
    setPrintTargetChooser(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(tally_->counts().value(0), QString()) << "the unsaved count was dropped";
    const auto words = pdfWords(pdf);
    ASSERT_TRUE(words);
    const QString text = pageText(*words, 0);
    for (const char* expected : {"Strichlistenprotokoll", "Ringwurf", "Rot", "Berechnete",
                                 "Gesamtpunkte:", "Erfasste", "Punkte:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << " in " << text.toStdString();
    // 30 appears twice: as the sum computed from the counts and as the stored points.
    EXPECT_EQ(std::count_if(words->begin(), words->end(),
                            [](const PdfWord& w) { return w.text == QStringLiteral("30"); }),
              2)
        << "computed and stored";
    // The PDF title is the discipline's full name followed by the protocol name.
    EXPECT_EQ(pdfTitle(pdf).value_or(QString()),
              target.FullName + QStringLiteral(" - Strichlistenprotokoll"));

    setCount(2, QStringLiteral("1"));
    prompter_->expect(QStringLiteral("Fortfahren?"), Answer::Yes);
    // Accepted: the other team is loaded, and result entry follows.
    entry_->show();
    tally_->participantBox()->setCurrentIndex(1);
    waitIdle();
    EXPECT_EQ(tally_->participantId(), blue.TeamID);
    // Blau has nothing stored, so all fifteen zones are blank.
    EXPECT_EQ(tally_->counts(), QStringList(15));
    // Result entry moves to Blau's heat.
    EXPECT_EQ(entry_->currentHeat(), 2);
    // Every scripted answer was used.
    EXPECT_EQ(prompter_->pending(), 0);
}

TEST_F(TallySheetFormTest, BlankSheetsAskForTheirCountAgainUntilItIsPositive) {
    const ws::DisciplinType target = discipline(QStringLiteral("Zielwurf"), 2, true);
    lists_->showAndLoadDisciplin(target.DisciplinID);
    waitIdle();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("blanko.pdf"));
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    // A count of 0 is rejected with a message and asked for again, and 2 is then accepted.
    prompter_->expectInput(QStringLiteral("Blanko-Zonenstrichlisten drucken"), QStringLiteral("0"));
    prompter_->expectMessage(QStringLiteral("Blanko-Zonenstrichlisten drucken"),
                             QStringLiteral("Ungültige Anzahl."));
    prompter_->expectInput(QStringLiteral("Blanko-Zonenstrichlisten drucken"), QStringLiteral("2"));
    lists_->printBlankTallySheets();
    waitIdle();
    setPrintTargetChooser(nullptr);
    int pages = 0;
    const auto words = pdfWords(pdf, &pages);
    ASSERT_TRUE(words);
    // One page per blank sheet.
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(pageText(*words, 1).contains(QStringLiteral("Blankoliste")));
    // Blank sheets carry underscore lines for their fields.
    EXPECT_TRUE(pageText(*words, 1).contains(QStringLiteral("____")));
    // The first blank sheet carries no barcode.
    const auto codes = pdfBarcodes(pdf, 0);
    ASSERT_TRUE(codes);
    EXPECT_TRUE(codes->isEmpty());
}

}  // namespace
}  // namespace plj::client::test
