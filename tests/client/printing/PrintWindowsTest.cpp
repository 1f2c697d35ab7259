// The print windows and the print run: the height list window against the real server
// (stored list, edits, files, printing after saving), and printing to PDF through the
// destination seam with failures reported to the user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <stdexcept>

#include "PdfInspection.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/printing/LapCountSheetDialog.h"
#include "client/printing/PrintSession.h"
#include "client/printing/PrintTargetChooser.h"
#include "client/printing/SheetHeatLoader.h"
#include "client/printing/SheetPrinting.h"
#include "client/printing/TPrintHighJumpForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::test {
namespace {

// Answers the printer question without a dialog: a PDF file, or cancelled.
class FakeChooser final : public PrintTargetChooser {
public:
    // When unset, the chooser answers as if the user had cancelled. Otherwise it returns a
    // destination with no printer and this PDF path.
    std::optional<QString> pdf;
    // Counts calls to choose, including those arriving through defaultDestination, so a test can
    // tell whether the printer was asked for at all.
    int asked = 0;
    std::optional<PrintDestination> choose(QWidget*, const QString&, bool) override {
        ++asked;
        if (!pdf)
            return std::nullopt;
        return PrintDestination{nullptr, *pdf};
    }
    // Routed through choose, so the default destination obeys the same pdf setting and is counted
    // too.
    std::optional<PrintDestination> defaultDestination(const QString& t, bool l) override {
        return choose(nullptr, t, l);
    }
};

class PrintRunTest : public ::testing::Test {
protected:
    // Ownership of the chooser moves into setPrintTargetChooser. The raw pointer stays usable
    // until TearDown replaces the chooser with nullptr. The recording opener captures every URL
    // that would be shown on the desktop.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        auto chooser = std::make_unique<FakeChooser>();
        chooser_ = chooser.get();
        setPrintTargetChooser(std::move(chooser));
        opener_ = RecordingShellOpener::install();
    }
    void TearDown() override { setPrintTargetChooser(nullptr); }

    QTemporaryDir dir_;
    PrompterScript prompter_;
    FakeChooser* chooser_ = nullptr;
    RecordingShellOpener* opener_ = nullptr;
};

// While pdf is unset the chooser cancels: runPrint returns false, never calls the body and opens
// nothing. With a path set, the body runs, the file is opened exactly once and the PDF text
// contains the drawn word.
TEST_F(PrintRunTest, APdfIsWrittenAndOpenedAndACancelPrintsNothing) {
    bool drawn = false;
    const auto body = [&](TPrintManager& manager) {
        drawn = true;
        manager.canvas().drawText(100, -100, QStringLiteral("Probe"));
    };
    EXPECT_FALSE(runPrint(nullptr, QStringLiteral("Test"), false, body));
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(opener_->opened.isEmpty());

    chooser_->pdf = dir_.filePath(QStringLiteral("probe.pdf"));
    EXPECT_TRUE(runPrint(nullptr, QStringLiteral("Test"), false, body));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(opener_->opened, QList<QUrl>{QUrl::fromLocalFile(*chooser_->pdf)});
    const auto words = pdfWords(*chooser_->pdf);
    ASSERT_TRUE(words);
    EXPECT_TRUE(findWord(*words, QStringLiteral("Probe")));
}

TEST_F(PrintRunTest, FailuresAreShownNeverSwallowed) {
    // An unwritable file.
    chooser_->pdf = QStringLiteral("/nonexistent-folder/liste.pdf");
    // Each failure must appear as a message titled "Drucken" containing the given text. Here that
    // text is the unwritable folder, and the body never runs.
    prompter_->expectMessage(QStringLiteral("Drucken"), QStringLiteral("/nonexistent-folder"));
    bool drawn = false;
    EXPECT_FALSE(
        runPrint(nullptr, QStringLiteral("Test"), false, [&](TPrintManager&) { drawn = true; }));
    EXPECT_FALSE(drawn);

    // A failure while drawing: the job is dropped, an older file stays as it was.
    chooser_->pdf = dir_.filePath(QStringLiteral("alt.pdf"));
    {
        QFile old(*chooser_->pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    prompter_->expectMessage(QStringLiteral("Drucken"), QStringLiteral("Barcode kaputt"));
    // The body throws after drawing. runPrint returns false, reports the exception text, and
    // leaves the existing file's "alt" content untouched.
    EXPECT_FALSE(runPrint(nullptr, QStringLiteral("Test"), false, [](TPrintManager& manager) {
        manager.canvas().drawText(0, 0, QStringLiteral("halb"));
        throw std::runtime_error("Barcode kaputt");
    }));
    QFile file(*chooser_->pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("alt"));

    // The PDF was written but the desktop cannot show it: said so, still a success.
    chooser_->pdf = dir_.filePath(QStringLiteral("neu.pdf"));
    // When the opener fails, the user is told the PDF could not be shown. runPrint still returns
    // true and the file exists.
    opener_->succeed = false;
    prompter_->expectMessage(QStringLiteral("Drucken"), QStringLiteral("nicht angezeigt"));
    EXPECT_TRUE(runPrint(nullptr, QStringLiteral("Test"), false, [](TPrintManager&) {}));
    EXPECT_TRUE(QFile::exists(*chooser_->pdf));
}

TEST_F(PrintRunTest, AListViewPrintsItsVisibleColumns) {
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Name", "Geheim", "Schule"});
    model.appendRow({new QStandardItem("Berg"), new QStandardItem("verborgen"),
                     new QStandardItem("Musterschule")});
    QTreeView view;
    view.setModel(&model);
    // Column 1 is hidden in the view, so its cell text must not reach the PDF even though the
    // model holds it.
    view.setColumnHidden(1, true);
    chooser_->pdf = dir_.filePath(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(ResultListPrint(nullptr, view, QStringLiteral("Teilnehmer"), QString()));
    const auto words = pdfWords(*chooser_->pdf);
    ASSERT_TRUE(words);
    EXPECT_TRUE(findWord(*words, QStringLiteral("Musterschule")));
    EXPECT_TRUE(findWord(*words, QStringLiteral("Berg")));
    EXPECT_FALSE(findWord(*words, QStringLiteral("verborgen")));
}

TEST_F(PrintRunTest, CompetitionListsAskForThePrinterAndTitleTheJob) {
    TDisciplineInfo discipline;
    discipline.disciplineId = 5;
    discipline.barcode = 77;
    discipline.name = QStringLiteral("Ballwurf");
    discipline.resultsPerRow = 2;
    SheetHeat heat;
    heat.heatNo = 3;
    heat.entries.append({1, {12}, {QStringLiteral("Berg, Anna")}, QStringLiteral("5a"), 0});
    // The chooser is unset, so this call is cancelled after asking once and returns false.
    EXPECT_FALSE(printCompetitionLists(nullptr, discipline, {heat}, 1, {}));  // cancelled
    EXPECT_EQ(chooser_->asked, 1);
    chooser_->pdf = dir_.filePath(QStringLiteral("ballwurf.pdf"));
    ASSERT_TRUE(printCompetitionLists(nullptr, discipline, {heat}, 1, {}));
    const auto words = pdfWords(*chooser_->pdf);
    ASSERT_TRUE(words);
    EXPECT_TRUE(findWord(*words, QStringLiteral("Berg,")));
    // The job's title names discipline and heat.
    EXPECT_EQ(pdfTitle(*chooser_->pdf), QStringLiteral("Ballwurf - Wettkampfliste Gruppe 3"));

    prompter_->expectMessage(QStringLiteral("Rundenzählblätter drucken"),
                             QStringLiteral("Keine Disziplin geladen"));
    // asked stays at 2, the count after the two printCompetitionLists calls. With no discipline,
    // the lap-count sheets refuse before ever asking for a printer.
    EXPECT_FALSE(printLapCountSheets(nullptr, nullptr, {heat}, 1, {}, true));
    EXPECT_EQ(chooser_->asked, 2);
}

TEST(LapCountSettings, TwoPerSheetNeedsAtMostTwoRunsAndADiscipline) {
    PrompterScript prompter;
    TDisciplineInfo discipline;
    discipline.resultsPerRow = 3;
    prompter->expectMessage(QStringLiteral("Rundenzählblätter erstellen"),
                            QStringLiteral("mehr als 2 Versuche"));
    // The discipline allows 3 results per row. Settings starting with 2 are rejected with "more
    // than 2 attempts", while settings starting with 1 pass.
    EXPECT_FALSE(LapCountSheetDialog::check(nullptr, discipline, {2, 8, 0}));
    EXPECT_TRUE(LapCountSheetDialog::check(nullptr, discipline, {1, 8, 0}));
    prompter->expectMessage(QStringLiteral("Rundenzählblätter drucken"),
                            QStringLiteral("Keine Disziplin geladen"));
    EXPECT_FALSE(LapCountSheetDialog::ask(nullptr, nullptr, true));

    // Blank forms only count where they are offered.
    LapCountSheetDialog one(false);
    // The later checks read the second value as pointsPerLap and the third as blankSheets. A
    // dialog built with false reports 0 blank sheets whatever was set; one built with true keeps
    // the 5.
    one.setSettings({1, 10, 5});
    EXPECT_EQ(one.settings().blankSheets, 0);
    LapCountSheetDialog all(true);
    all.setSettings({2, 10, 5});
    EXPECT_EQ(all.settings().blankSheets, 5);
    EXPECT_EQ(all.settings().pointsPerLap, 10);
}

class WithServer : public ::testing::Test {
protected:
    // One server process and one client are shared by every test of the suite. If the server fails
    // to start, SetUp's port check fails each test.
    static void SetUpTestSuite() {
        server_ = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server_->start()) << server_->output().toStdString();
        client_ = std::make_unique<TestClient>(server_->baseUrl());
    }
    static void TearDownTestSuite() {
        client_.reset();
        server_.reset();
    }

    // Each test gets a fresh competition, made current, with a discipline "Hochsprung". An
    // exception form registered in the window registry collects errors, so open can assert that
    // none were logged. TearDown clears the registry and the current competition again.
    void SetUp() override {
        ASSERT_TRUE(server_ && server_->port() > 0);
        ASSERT_TRUE(dir_.isValid());
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
        // The counter gives every test's competition a distinct name: "Höhen 1", "Höhen 2", and so
        // on.
        static int events = 0;
        const ws::CompetitionType event = client_->create(QStringLiteral("Höhen %1").arg(++events));
        CurrentCompetition::instance().set(event);
        ws::DisciplinInfoType info;
        info.Name = QStringLiteral("Hochsprung");
        disciplineId_ = client_->cms().createDisciplin(info, event.ID).Disciplin->DisciplinID;
        auto errors = std::make_unique<TExceptionForm>();
        errors_ = errors.get();
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::move(errors));
    }
    void TearDown() override {
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    static inline std::unique_ptr<ServerProcess> server_;
    static inline std::unique_ptr<TestClient> client_;
    QTemporaryDir dir_;
    PrompterScript prompter_;
    TExceptionForm* errors_ = nullptr;
    int disciplineId_ = 0;
};

TEST_F(WithServer, SheetsReadTheHeatsOfADiscipline) {
    const int event = CurrentCompetition::instance().id();
    // Creates an athlete born in 2014 in the current competition and returns its id. An empty bib
    // list creates one without a bib.
    const auto athlete = [&](const QString& sur, const QString& given, std::vector<int> bibs) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, sur};
        info.Bib = std::move(bibs);
        info.YearOfBirth = 2014;
        return client_->das().addAthlete(info, 0, event, false, 0).Athlete->AthleteID;
    };
    const int berg = athlete("Berg", "Anna", {7});
    const int ott = athlete("Ott", "Ben", {8, 9});
    const int kurz = athlete("Kurz", "", {});
    client_->dss().assignAthleteToHeat(berg, disciplineId_, 1, false);
    client_->dss().assignAthleteToHeat(ott, disciplineId_, 1, false);
    client_->dss().assignAthleteToHeat(kurz, disciplineId_, 2, false);

    // Heats come back ordered by heat number. Names read "surname, given name", or just the
    // surname when the given name is empty. An entry's position counts from 1 within its heat. The
    // third argument restricts loading to a single heat.
    const SheetHeatList all = SheetHeatLoader::load(client_->drs(), disciplineId_);
    ASSERT_EQ(all.heats.size(), 2);
    EXPECT_GT(all.listVersion, 0);
    EXPECT_EQ(all.heats[0].heatNo, 1);
    ASSERT_EQ(all.heats[0].entries.size(), 2);
    EXPECT_EQ(all.heats[0].entries[0].names, QStringList{"Berg, Anna"});
    EXPECT_EQ(all.heats[0].entries[1].bibs, (QList<int>{8, 9}));
    EXPECT_EQ(all.heats[0].entries[1].position, 2);
    EXPECT_EQ(all.heats[1].entries[0].names, QStringList{"Kurz"});
    EXPECT_TRUE(all.heats[1].entries[0].bibs.isEmpty());
    const SheetHeatList second = SheetHeatLoader::load(client_->drs(), disciplineId_, 2);
    ASSERT_EQ(second.heats.size(), 1);
    EXPECT_EQ(second.heats[0].heatNo, 2);
}

class HeightListWindowTest : public WithServer {
protected:
    // The form is closed before the base TearDown clears the window registry.
    void TearDown() override {
        form_.close();
        WithServer::TearDown();
    }

    QStringList shown() const {
        QStringList texts;
        for (int i = 0; i < form_.listBox()->count(); ++i)
            texts << form_.listBox()->item(i)->text();
        return texts;
    }
    // Opens the window for the test discipline and waits until it is enabled, that is, until the
    // stored list has loaded. No error may have been logged while loading.
    void open(ResultFormat format, std::function<void(const QList<int>&)> print = {}) {
        form_.openForDiscipline(disciplineId_, QStringLiteral("Hochsprung"), int(format),
                                std::move(print));
        ASSERT_TRUE(waitFor([&] { return form_.isEnabled(); }));
        ASSERT_EQ(errors_->listView()->topLevelItemCount(), 0);
    }
    // Reads the height list the server stores as UI info for the discipline.
    QString stored() {
        return client_->drs()
            .getUiInfo(QStringLiteral("Disciplin_HeightList"), disciplineId_)
            .Value;
    }
    // Fills in value and step, then presses Return in the value field, which is what adds the
    // value.
    void insert(const QString& value, const QString& step = QStringLiteral("10")) {
        form_.valueEdit()->setText(value);
        form_.stepEdit()->setText(step);
        QTest::keyClick(form_.valueEdit(), Qt::Key_Return);
    }

    TPrintHighJumpForm form_;
};

TEST_F(HeightListWindowTest, EditsTheStoredListAndPrintsAfterSaving) {
    // The stored list is unsorted and contains an unparsable entry. The window shows the valid
    // values sorted ascending, with "cm" added, and drops the "x".
    client_->cms().setUiInfo(QStringLiteral("Disciplin_HeightList"), QStringLiteral("90;80;x;100"),
                             disciplineId_, false);
    QList<int> printed;
    int prints = 0;
    open(ResultFormat::Heights, [&](const QList<int>& values) {
        printed = values;
        ++prints;
    });
    EXPECT_EQ(form_.windowTitle(), QStringLiteral("Höhenliste einstellen"));
    EXPECT_EQ(shown(), (QStringList{"80cm", "90cm", "100cm"}));
    EXPECT_FALSE(form_.hasUnsavedChanges());

    insert("60", "5");
    // After adding 60 with a step of 5, the value field advances to 65 for the next entry.
    EXPECT_EQ(form_.valueEdit()->text(), "65");
    insert("90");  // already listed: stays once
    EXPECT_EQ(shown(), (QStringList{"60cm", "80cm", "90cm", "100cm"}));
    prompter_->expectMessage(QStringLiteral("Höhenliste erstellen"),
                             QStringLiteral("Ungültige Höhe"));
    // Zero is rejected as a height, and a negative step is rejected as a step size; neither
    // changes the list.
    insert("0");
    prompter_->expectMessage(QStringLiteral("Höhenliste erstellen"),
                             QStringLiteral("Ungültige Schrittweite"));
    insert("120", "-10");
    EXPECT_TRUE(form_.hasUnsavedChanges());

    // Cancel stops; Yes saves first and prints what was saved.
    prompter_->expect(QStringLiteral("Höhen speichern"), Prompter::Answer::Cancel,
                      QStringLiteral("Sollen die geänderten Höhen"));
    form_.printList();
    EXPECT_EQ(prints, 0);
    prompter_->expect(QStringLiteral("Höhen speichern"), Prompter::Answer::Yes);
    form_.printList();
    // Answering Yes saves first. Printing happens only afterwards, with the saved, sorted values,
    // so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return prints == 1; }));
    EXPECT_EQ(printed, (QList<int>{60, 80, 90, 100}));
    EXPECT_EQ(stored(), QStringLiteral("60;80;90;100"));
    EXPECT_FALSE(form_.hasUnsavedChanges());
    // Saved: no question.
    form_.printList();
    // With nothing unsaved, printing runs at once without a question, so no waiting is needed.
    EXPECT_EQ(prints, 2);
}

TEST_F(HeightListWindowTest, ListFilesAndRemovingValues) {
    open(ResultFormat::TargetPoints);
    EXPECT_EQ(form_.windowTitle(), QStringLiteral("Zielweitenliste einstellen"));
    // The print button is hidden for target points.
    EXPECT_FALSE(form_.printButton()->isVisibleTo(&form_));
    insert("150");
    insert("300");
    const QString path = dir_.filePath(QStringLiteral("weiten.hls"));
    prompter_->expectFile(QStringLiteral("Weiten in Datei speichern"), path);
    form_.saveToFile();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds one value per line, each followed by "\n".
    EXPECT_EQ(written.readAll(), QByteArray("150\n300\n"));

    const QString other = dir_.filePath(QStringLiteral("andere.hls"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("250\r\nabc\r\n-5\r\n\r\n200\r\n");
    }
    // Loading asks first because it replaces the list. Answering No keeps the current values and
    // asks for no file.
    prompter_->expect(QStringLiteral("Weiten aus Datei laden"), Prompter::Answer::No,
                      QStringLiteral("Laden löscht die bisherigen Weiten"));
    form_.loadFromFile();
    EXPECT_EQ(shown(), (QStringList{"150cm", "300cm"}));
    prompter_->expect(QStringLiteral("Weiten aus Datei laden"), Prompter::Answer::Yes);
    prompter_->expectFile(QStringLiteral("Weiten aus Datei laden"), other);
    form_.loadFromFile();
    // The loaded file uses CRLF line ends and holds text, a negative value and an empty line. Only
    // 200 and 250 are kept, sorted, and they replace 150 and 300.
    EXPECT_EQ(shown(), (QStringList{"200cm", "250cm"}));

    form_.listBox()->setCurrentRow(0);
    // Removes the selected row, the first one, 200.
    form_.removeSelected();
    EXPECT_EQ(shown(), (QStringList{"250cm"}));
    prompter_->expect(QStringLiteral("Weiten löschen"), Prompter::Answer::Yes,
                      QStringLiteral("Wirklich alle Weiten entfernen?"));
    form_.removeAll();
    EXPECT_TRUE(shown().isEmpty());

    // A file that cannot be written is reported.
    prompter_->expectFile(QStringLiteral("Weiten in Datei speichern"),
                          QStringLiteral("/nonexistent-folder/w.hls"));
    // The file choice points into a missing folder, so saving reports that the file was not
    // written.
    prompter_->expectMessage(QStringLiteral("Weiten in Datei speichern"),
                             QStringLiteral("nicht geschrieben"));
    form_.saveToFile();
}

TEST_F(HeightListWindowTest, OtherFormatsAreRefusedAndTheRoleIsRegistered) {
    // A discipline whose result format is not heights is refused with a message, and the window
    // stays hidden.
    prompter_->expectMessage(QStringLiteral("Weitendialog öffnen"),
                             QStringLiteral("unterstützt nur Disziplinen mit Ergebnistyp Höhe"));
    form_.openForDiscipline(disciplineId_, QStringLiteral("Weitsprung"),
                            int(ResultFormat::Default));
    EXPECT_FALSE(form_.isVisible());

    bool found = false;
    // The window's role must be among the factories registered for the start stage. The form's
    // object name equals the role name.
    for (const auto& factory : WindowRegistry::factories(WindowRegistry::Stage::AtStart))
        found = found || factory.role == roles::PrintHighJumpForm;
    EXPECT_TRUE(found);
    EXPECT_EQ(form_.objectName(), roles::PrintHighJumpForm.name());
}

}  // namespace
}  // namespace plj::client::test
