// Result entry against the real server: typing, committing and confirming results of the
// different kinds, refusals and non-participants, overlapping stores of one cell, and a scanned
// competition-list barcode opening its discipline and heat.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "../printing/PdfChooser.h"
#include "../printing/PdfInspection.h"
#include "EventWindowFixture.h"
#include "FakeScannerSource.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeTexts.h"
#include "client/results/BarcodeUtils.h"
#include "client/results/ComparisonVersionBox.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ResultGridModel.h"
#include "client/results/TBarcodeSettingsForm.h"
#include "client/results/TResultDialog.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/Language.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/IniHandler.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

using Kind = ws::ResultValueType;
using Assignment = ws::ResultAssignmentType;

// Each test builds its own disciplines, athletes and heat entries on the server through client_
// and event_. It then drives one TResultDialog through its grid and reads the stored results back
// from the server.
class ResultDialogTest : public EventWindowFixture<ResultDialogTest> {
protected:
    // The event is opened before the dialog is built, and every test gets a new dialog, so no grid
    // state or request carries over between tests.
    void SetUp() override {
        openEvent(QStringLiteral("Leistungen"));
        form_ = std::make_unique<TResultDialog>();
    }
    // Outstanding requests are awaited first, so no server answer is still due when the dialog is
    // destroyed; the dialog is released before closeEvent runs.
    void TearDown() override {
        waitIdle();
        form_.reset();
        closeEvent();
    }

    // Creates the discipline on the server, then stores the result kind and format as UI info
    // under its new DisciplinID. The height list, such as "120;125;130" in the height test, is
    // written only when it is not empty.
    ws::DisciplinType discipline(const QString& name, Kind kind, int attempts,
                                 Assignment assignment = Assignment::byAthleteOrTeam,
                                 ResultFormat format = ResultFormat::Default,
                                 const QString& heights = {}) {
        ws::DisciplinInfoType info;
        info.Name = name;
        info.ResultAssignment = assignment;
        info.ResultTableType = ws::ResultTableType{false, attempts, QString()};
        const ws::DisciplinType d = *client_->cms().createDisciplin(info, event_).Disciplin;
        client_->cms().setUiInfo(TDisciplineInfo::kResultTypeKey, ResultValueTypeToUIInfo(kind),
                                 d.DisciplinID, false);
        client_->cms().setUiInfo(TDisciplineInfo::kResultFormatKey, ResultFormatToUIInfo(format),
                                 d.DisciplinID, false);
        if (!heights.isEmpty())
            client_->cms().setUiInfo(TDisciplineInfo::kHeightListKey, heights, d.DisciplinID,
                                     false);
        return d;
    }
    // Every athlete gets the surname "Muster"; with no bibs given the athlete has none, as Carla
    // in the bib test.
    int athlete(const QString& given, std::vector<int> bibs = {}) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, QStringLiteral("Muster")};
        info.Bib = std::move(bibs);
        return client_->das().addAthlete(info, 0, event_, false, 0).Athlete->AthleteID;
    }
    void enter(int disciplineId, int athleteId, int heat = 1) {
        client_->dss().assignAthleteToHeat(athleteId, disciplineId, heat, false);
    }

    // Returns at once when there is no dialog; otherwise it waits until the dialog reports no
    // request still waiting for the server, and fails if waitFor gives up.
    void waitIdle() {
        if (form_) {
            ASSERT_TRUE(waitFor([&] { return form_->pendingRequests() == 0; }));
        }
    }
    // Checking currentDiscipline only after the requests finished means later steps never read a
    // grid that is still being filled.
    void open(int disciplineId, int heat = 1) {
        form_->showAndLoadDisciplin(disciplineId, heat, 0, std::nullopt);
        waitIdle();
        ASSERT_EQ(form_->currentDiscipline(), disciplineId);
    }
    // The grid's model is cast to ResultGridModel without a check, so the dialog has to keep that
    // model on its grid.
    ResultGridModel& model() { return *static_cast<ResultGridModel*>(form_->grid()->model()); }
    // Types into the cell of the row and attempt and ends with the key.
    void type(int row, int attempt, const QString& text, int key = Qt::Key_Return) {
        // The cell is made current before editing, so any cursor move that the closing key causes
        // starts from this cell.
        const QModelIndex cell = model().index(row, model().columnOf(attempt));
        form_->grid()->setCurrentIndex(cell);
        form_->grid()->edit(cell);
        // The editor is found by its object name; the tests show that Return, Space and "+" each
        // commit the text and also move the cursor.
        auto* editor = form_->grid()->findChild<QLineEdit*>(QStringLiteral("ResultEditor"));
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key(key));
    }
    CellStatus status(int row, int attempt) {
        return CellStatus(model()
                              .index(row, model().columnOf(attempt))
                              .data(ResultGridModel::StatusRole)
                              .toInt());
    }
    // For a refused entry this is the error message, not the typed text.
    QString shown(int row, int attempt) {
        return model().index(row, model().columnOf(attempt)).data().toString();
    }
    // The server's results of a discipline as (athlete, attempt, value) in id order.
    std::vector<std::tuple<int, int, double>> results(int disciplineId) {
        std::vector<std::tuple<int, int, double>> out;
        // A Time result yields TimeInSeconds and every other kind yields DistanceInMeter.
        for (const ws::AssignedResultType& r : client_->drs().getResultTable(disciplineId).Results)
            out.emplace_back(r.AthleteId, r.Attempt,
                             r.Type_ == Kind::Time ? r.TimeInSeconds : r.DistanceInMeter);
        return out;
    }

    // Tests queue the questions the dialog should ask with expect or expectMessage, then check
    // that pending() has dropped to 0.
    PrompterScript prompter_;
    std::unique_ptr<TResultDialog> form_;
};

TEST_F(ResultDialogTest, ResultsOfEveryKindAreTypedCommittedAndConfirmed) {
    // A one-attempt time discipline with Anna and Ben both in heat 1 gives a grid of two rows.
    const ws::DisciplinType sprint = discipline(QStringLiteral("50 m"), Kind::Time, 1);
    const int a = athlete(QStringLiteral("Anna"));
    const int b = athlete(QStringLiteral("Ben"));
    enter(sprint.DisciplinID, a);
    enter(sprint.DisciplinID, b);
    open(sprint.DisciplinID);
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_TRUE(form_->grid()->isVisible());

    type(0, 1, QStringLiteral("12,34"));
    EXPECT_EQ(status(0, 1), CellStatus::Sent) << "marked until the server confirms";
    EXPECT_EQ(form_->grid()->currentIndex().row(), 1) << "Enter moves down";
    waitIdle();
    // The cell turns Committed only after waitIdle, once the server has answered.
    EXPECT_EQ(status(0, 1), CellStatus::Committed);
    EXPECT_EQ(results(sprint.DisciplinID),
              (std::vector<std::tuple<int, int, double>>{{a, 1, 12.34}}));
    // Unparsable text is marked in place and not sent.
    type(1, 1, QStringLiteral("abc"));
    // No waitIdle comes before these checks: the refusal is decided in the client.
    EXPECT_EQ(status(1, 1), CellStatus::Error);
    EXPECT_EQ(shown(1, 1), QStringLiteral("Kein gültiges Ergebnisformat"));
    EXPECT_EQ(form_->grid()->currentIndex().row(), 1);
    // "-" removes the stored result.
    type(0, 1, QStringLiteral("-"));
    waitIdle();
    // After "-" the server holds no result of the discipline, since Ben's refused text was never
    // sent.
    EXPECT_TRUE(results(sprint.DisciplinID).empty());

    // Three attempts of a distance, moving right with Space and "+".
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance, 3);
    enter(jump.DisciplinID, a);
    // The marked cell is unsaved work of the discipline left behind.
    prompter_->expect(QStringLiteral("Fortfahren?"), Prompter::Answer::Yes,
                      QStringLiteral("ungespeicherte Änderungen oder Warnungen"));
    open(jump.DisciplinID);
    // The question was asked and answered Yes, which let the dialog switch to the jump discipline.
    EXPECT_EQ(prompter_->pending(), 0);
    type(0, 1, QStringLiteral("3,45"), Qt::Key_Space);
    EXPECT_EQ(form_->grid()->currentIndex().column(), model().columnOf(2));
    // The type helper places the cursor on attempt 3 itself, so the third entry does not depend on
    // where "+" left it.
    type(0, 2, QStringLiteral("3,5"), Qt::Key_Plus);
    type(0, 3, QStringLiteral("3,61"), Qt::Key_Space);
    waitIdle();
    EXPECT_EQ(results(jump.DisciplinID),
              (std::vector<std::tuple<int, int, double>>{{a, 1, 3.45}, {a, 2, 3.5}, {a, 3, 3.61}}));
    EXPECT_EQ(form_->grid()->currentIndex().column(), model().columnOf(3))
        << "Space in the last column of the last row stays";

    // A height series: centimetres are read as heights; a height not on the list is stored
    // with a warning.
    const ws::DisciplinType high =
        discipline(QStringLiteral("Hochsprung"), Kind::Distance, 3, Assignment::byAthleteOrTeam,
                   ResultFormat::Heights, QStringLiteral("120;125;130"));
    enter(high.DisciplinID, b);
    open(high.DisciplinID);
    // "120" is on the height list and becomes 1.20 m; "127" becomes 1.27 m although the list lacks
    // it.
    type(0, 1, QStringLiteral("120"), Qt::Key_Space);
    type(0, 2, QStringLiteral("127"), Qt::Key_Space);
    waitIdle();
    EXPECT_EQ(results(high.DisciplinID),
              (std::vector<std::tuple<int, int, double>>{{b, 1, 1.20}, {b, 2, 1.27}}));
    EXPECT_EQ(status(0, 1), CellStatus::Committed);
    EXPECT_EQ(status(0, 2), CellStatus::Warning);
}

TEST_F(ResultDialogTest, RefusalsStayMarkedAndANonParticipantCanBeAdded) {
    const ws::DisciplinType run =
        discipline(QStringLiteral("Crosslauf"), Kind::Time, 1, Assignment::byBib);
    // Anna holds bib 5, Ben bib 9; Carla has no bib and no heat entry.
    const int a = athlete(QStringLiteral("Anna"), {5});
    const int b = athlete(QStringLiteral("Ben"), {9});
    const int c = athlete(QStringLiteral("Carla"));
    enter(run.DisciplinID, a);
    enter(run.DisciplinID, b);
    open(run.DisciplinID);
    ASSERT_EQ(model().rowCount(), 2);

    // Ben's bib is taken away meanwhile: the server knows no holder of bib 9.
    client_->das().setBibToAthlete(b, 0, true, false, false);
    type(1, 1, QStringLiteral("30,5"));
    waitIdle();
    EXPECT_EQ(status(1, 1), CellStatus::Error);
    EXPECT_TRUE(shown(1, 1).contains(QStringLiteral("Rangfolge erfassen")))
        << shown(1, 1).toStdString();
    form_->reloadData();
    waitIdle();
    EXPECT_EQ(status(1, 1), CellStatus::Error) << "the refusal outlives the reload";

    // Bib 5 went to Carla, who is not in the list: storing offers to add her.
    client_->das().setBibToAthlete(c, 5, false, true, false);
    // The title goes through replaceLanguageString so that its %lcAth% placeholder matches the
    // text the dialog shows.
    prompter_->expect(replaceLanguageString(QStringLiteral("%lcAth% hinzufügen")),
                      Prompter::Answer::Yes);
    // Anna's row still carries bib 5, so the value goes to Carla, the new holder of that bib.
    type(0, 1, QStringLiteral("28,0"));
    waitIdle();
    // The row count is polled because Carla's row appears only after the server has answered.
    ASSERT_TRUE(waitFor([&] { return model().rowCount() == 3; }));
    // Adding Carla causes further requests, so the dialog is drained again before the checks.
    waitIdle();
    EXPECT_EQ(prompter_->pending(), 0);
    EXPECT_EQ(form_->cache()->getAthleteIdOfRow(1, 3), c);
    EXPECT_EQ(status(2, 1), CellStatus::Committed);
    // Only Carla's 28.0 seconds are stored; Anna, whose row the value was typed into, gets none.
    EXPECT_EQ(results(run.DisciplinID), (std::vector<std::tuple<int, int, double>>{{c, 1, 28.0}}));
}

TEST_F(ResultDialogTest, TwoQuickStoresToOneCellLeaveTheNewerValue) {
    const ws::DisciplinType sprint = discipline(QStringLiteral("75 m"), Kind::Time, 1);
    const int a = athlete(QStringLiteral("Anna"));
    enter(sprint.DisciplinID, a);
    open(sprint.DisciplinID);
    type(0, 1, QStringLiteral("12,0"));
    type(0, 1, QStringLiteral("11,5"));  // before the first answer arrived
    // The second value waits behind the first request instead of being sent beside it.
    EXPECT_EQ(form_->pendingRequests(), 1) << "the second waits for the first";
    waitIdle();
    EXPECT_EQ(results(sprint.DisciplinID),
              (std::vector<std::tuple<int, int, double>>{{a, 1, 11.5}}));
    EXPECT_EQ(status(0, 1), CellStatus::Committed);
    // 11.5 is shown as "11,50s": two decimals, a comma and the seconds unit.
    EXPECT_EQ(shown(0, 1), QStringLiteral("11,50s"));
}

TEST_F(ResultDialogTest, AScannedListBarcodeOpensItsDisciplineAndHeat) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("PLJsettings.ini");
    const QString scanner = QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-event-kbd");
    // The scanner's device name is written under InputDevices/Device0, and the fake source reports
    // that name as present, so the settings form listens to it.
    WriteIniStr(settings, "InputDevices", "Device0", scanner);
    auto source = std::make_unique<FakeScannerSource>();
    source->present = {scanner};
    // The raw pointer is taken before ownership of the source moves into the form on the next
    // line.
    FakeScannerSource* fake = source.get();
    TBarcodeSettingsForm scanners(std::move(source), settings, barcodeCallbacks());

    // Anna is in heat 1 and Ben and Carla are in heat 2, so heat 2 has two rows.
    const ws::DisciplinType sprint = discipline(QStringLiteral("50 m Staffel"), Kind::Time, 2);
    enter(sprint.DisciplinID, athlete(QStringLiteral("Anna")), 1);
    enter(sprint.DisciplinID, athlete(QStringLiteral("Ben")), 2);
    enter(sprint.DisciplinID, athlete(QStringLiteral("Carla")), 2);
    // "L" starts a list barcode, followed by the discipline's barcode and three variable-length
    // numbers; the heat number encoded as 1 opens heat 2, as currentHeat() confirms below.
    const QString text = QStringLiteral("L") +
                         BarcodeUtils::EncodeIntegerCharTerminated(sprint.Barcode) +
                         BarcodeUtils::EncodeIntegerVarLength(1) +  // heat 2
                         BarcodeUtils::EncodeIntegerVarLength(3) +  // list version
                         BarcodeUtils::EncodeIntegerVarLength(1);   // from the second row on
    fake->type(scanner, text + QStringLiteral("\n"));
    // Both conditions are awaited, because switching the discipline and loading its heat take
    // several requests.
    ASSERT_TRUE(waitFor([&] {
        return form_->currentDiscipline() == sprint.DisciplinID && form_->pendingRequests() == 0;
    }));
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->currentHeat(), 2);
    EXPECT_EQ(form_->heatBox()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(form_->grid()->currentIndex().row(), 1);
    EXPECT_EQ(model().rowCount(), 2);

    prompter_->expectMessage(QStringLiteral("Barcode scannen"),
                             QStringLiteral("Ungültiger Wettkampflistenbarcode"));
    // "L12" is not accepted as a list barcode; the dialog shows a message and opens nothing.
    fake->type(scanner, QStringLiteral("L12\n"));
    ASSERT_TRUE(waitFor([&] { return prompter_->pending() == 0; }));
}

TEST_F(ResultDialogTest, AScannedTallyBarcodeGoesToItsParticipantsAttempt) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("PLJsettings.ini");
    const QString scanner = QStringLiteral("pci-0000:00:14.0-usb-0:3:1.0-event-kbd");
    WriteIniStr(settings, "InputDevices", "Device0", scanner);
    auto source = std::make_unique<FakeScannerSource>();
    source->present = {scanner};
    FakeScannerSource* fake = source.get();
    TBarcodeSettingsForm scanners(std::move(source), settings, barcodeCallbacks());

    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance, 3);
    enter(jump.DisciplinID, athlete(QStringLiteral("Anna")), 1);
    enter(jump.DisciplinID, athlete(QStringLiteral("Ben")), 2);
    const int carla = athlete(QStringLiteral("Carla"));
    enter(jump.DisciplinID, carla, 2);
    // The tally carries Carla's barcode from the server, so it must not be 0.
    const int barcode = client_->drs().getAthleteInfo(carla, 0, 0, 0).Athlete->Barcode;
    ASSERT_NE(barcode, 0);
    // A tally barcode is "T", then the discipline's and the participant's barcodes written with
    // EncodeIntegerCharTerminated, then the attempt and a final 0 as variable-length numbers.
    const auto tally = [&](int participant, int attempt) {
        return QStringLiteral("T") + BarcodeUtils::EncodeIntegerCharTerminated(jump.Barcode) +
               BarcodeUtils::EncodeIntegerCharTerminated(participant) +
               BarcodeUtils::EncodeIntegerVarLength(attempt) +
               BarcodeUtils::EncodeIntegerVarLength(0);
    };
    // Decoding gives back the four fields as they were encoded, with attempt 3 and the final 0.
    EXPECT_EQ(decodeTallyBarcode(tally(barcode, 3)), (TallyBarcode{jump.Barcode, barcode, 3, 0}));

    fake->type(scanner, tally(barcode, 3) + QStringLiteral("\n"));
    ASSERT_TRUE(waitFor([&] {
        return form_->currentDiscipline() == jump.DisciplinID && form_->pendingRequests() == 0;
    }));
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->currentHeat(), 2);
    EXPECT_EQ(form_->grid()->currentIndex().row(), 1) << "Carla's row";
    // The cursor lands in the column of attempt 3, the attempt that the tally encodes.
    EXPECT_EQ(form_->grid()->currentIndex().column(), model().columnOf(3));
    // The version of the sheet is compared with: rows changed since then are marked.
    EXPECT_TRUE(form_->comparisonBox()->check()->isChecked());
    // The version equals the final 0 encoded in the tally.
    EXPECT_EQ(form_->comparisonBox()->version(), 0);

    // Somebody who is not in the discipline, and a text that is no tally barcode.
    const int dora = athlete(QStringLiteral("Dora"));
    prompter_->expectMessage(replaceLanguageString(QStringLiteral("%lcAth_pl% suchen")),
                             QStringLiteral("nicht für diese Disziplin gemeldet"));
    // Dora's tally is well formed, but she is in no heat of the discipline, so the dialog reports
    // her instead of opening a row.
    fake->type(scanner, tally(client_->drs().getAthleteInfo(dora, 0, 0, 0).Athlete->Barcode, 1) +
                            QStringLiteral("\n"));
    ASSERT_TRUE(waitFor([&] { return prompter_->pending() == 0; }));
    prompter_->expectMessage(QStringLiteral("Barcode scannen"),
                             QStringLiteral("Ungültiger Strichlistenbarcode"));
    fake->type(scanner, QStringLiteral("T12\n"));
    ASSERT_TRUE(waitFor([&] { return prompter_->pending() == 0; }));
}

TEST_F(ResultDialogTest, OtherWindowsOpenItAtAParticipant) {
    const ws::DisciplinType jump = discipline(QStringLiteral("Weitsprung"), Kind::Distance, 2);
    const int anna = athlete(QStringLiteral("Anna"));
    const int ben = athlete(QStringLiteral("Ben"));
    enter(jump.DisciplinID, anna, 1);
    // The dialog is driven through its IResultEntry interface.
    IResultEntry& entry = *form_;
    // Anna is opened at attempt 2 with no comparison version, so the cursor goes to that column
    // and the box stays unchecked.
    entry.goToAthlete(jump.DisciplinID, anna, false, true, std::nullopt, false, 2);
    waitIdle();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->grid()->currentIndex().column(), model().columnOf(2));
    EXPECT_FALSE(form_->comparisonBox()->check()->isChecked());

    // Not entered: offered for adding; agreed, the athlete stands in heat 1 and is selected.
    prompter_->expect(replaceLanguageString(QStringLiteral("%lcAth% hinzufügen")),
                      Prompter::Answer::Yes, QStringLiteral("Automatisch in ersten"));
    // Ben is not entered; after Yes he is added to heat 1, and the comparison version 5 passed
    // here shows in the box.
    entry.goToAthlete(jump.DisciplinID, ben, false, true, 5, true, 1);
    waitIdle();
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(form_->grid()->currentIndex().row(), 1);
    EXPECT_EQ(form_->comparisonBox()->version(), 5);

    // A team that is not entered is reported.
    prompter_->expectMessage(replaceLanguageString(QStringLiteral("%lcTeam% suchen")),
                             replaceLanguageString(QStringLiteral("%lcTeam% nicht für")));
    // A team id that no entered team has yields a message, not a question.
    entry.goToTeam(jump.DisciplinID, 999999, false, true, std::nullopt, 1);
    waitIdle();
    EXPECT_EQ(prompter_->pending(), 0);

    // A comparison version that is no number unchecks the box.
    QLineEdit* version = form_->comparisonBox()->edit();
    // The field is cleared first so that "-1" is its whole text.
    version->clear();
    QTest::keyClicks(version, QStringLiteral("-1"));
    EXPECT_FALSE(form_->comparisonBox()->check()->isChecked());
    EXPECT_FALSE(form_->comparisonBox()->version());
    EXPECT_FALSE(version->toolTip().isEmpty());
}

TEST_F(ResultDialogTest, TheHeatsProtocolIsPrintedWhenCompleteOrWanted) {
    QTemporaryDir dir;
    // Printed output goes into this file, so the file's existence shows whether printing happened.
    const QString pdf = dir.filePath(QStringLiteral("protokoll.pdf"));
    setPrintTargetChooser(std::make_unique<PdfChooser>(pdf));
    RecordingShellOpener::install();
    const ws::DisciplinType sprint = discipline(QStringLiteral("50 m"), Kind::Time, 1);
    enter(sprint.DisciplinID, athlete(QStringLiteral("Anna")));
    enter(sprint.DisciplinID, athlete(QStringLiteral("Ben")));
    open(sprint.DisciplinID);
    type(0, 1, QStringLiteral("9,87"));
    waitIdle();

    // Ben has no result yet: not printed, the cursor goes to his cell.
    form_->grid()->setCurrentIndex(model().index(0, 0));
    // Answering No cancels printing: no file is written, and the cursor jumps to Ben's empty
    // attempt-1 cell.
    prompter_->expect(QStringLiteral("Erfassung unvollständig"), Prompter::Answer::No);
    form_->printProtocol();
    waitIdle();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(form_->grid()->currentIndex(), model().index(1, model().columnOf(1)));

    prompter_->expect(QStringLiteral("Erfassung unvollständig"), Prompter::Answer::Yes);
    form_->printProtocol();
    waitIdle();
    // The chooser is removed before the ASSERT, so a failing ASSERT does not leave it installed.
    setPrintTargetChooser(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    const auto words = pdfWords(pdf);
    // pdfWords gives nothing when pdftotext is absent; the test is then skipped instead of failed.
    if (!words)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(findWord(*words, QStringLiteral("Ergebnisprotokoll")));
    // The PDF shows the time as the grid does, "9,87s", and lists Ben although he has no result.
    EXPECT_TRUE(findWord(*words, QStringLiteral("9,87s")));
    EXPECT_TRUE(findWord(*words, QStringLiteral("Ben")));
}

}  // namespace
}  // namespace plj::client::test
