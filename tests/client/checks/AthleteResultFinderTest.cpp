// The athlete result finder against the real server: the age-class filter, opening result entry,
// Ctrl+F, and athlete and blank barcodes from a scanner.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "../results/FakeScannerSource.h"
#include "EventWindowFixture.h"
#include "ScriptedPrompter.h"
#include "WaitFor.h"
#include "client/checks/TAthleteResultFinderForm.h"
#include "client/participants/TAthleteForm.h"
#include "client/results/BarcodeCallbacks.h"
#include "client/results/BarcodeTexts.h"
#include "client/results/DeferredBarcode.h"
#include "client/results/DisciplineInfo.h"
#include "client/results/ScannerService.h"
#include "client/results/TResultDialog.h"
#include "client/shell/Language.h"
#include "client/shell/TSearchForm.h"
#include "core/IniHandler.h"
#include "protocol/CompetitionManagementPortType.h"
#include "protocol/DataAquisitionPortType.h"
#include "protocol/DataRetrievalPortType.h"
#include "protocol/DisciplinSetupPortType.h"

namespace plj::client::test {
namespace {

// Opens a fresh event on the server for each test. It registers a result dialog and the finder
// with the window registry, and creates two age classes, four disciplines and team 4a in M10.
class AthleteResultFinderTest : public EventWindowFixture<AthleteResultFinderTest> {
protected:
    void SetUp() override {
        openEvent(QStringLiteral("Finder"));
        WindowRegistry& windows = WindowRegistry::instance();
        // The registry takes ownership, so only raw pointers are kept. They stay valid while the
        // registry holds the windows.
        auto entry = std::make_unique<TResultDialog>();
        entry_ = entry.get();
        windows.adopt(roles::ResultDialog, std::move(entry));
        auto finder = std::make_unique<TAthleteResultFinderForm>();
        finder_ = finder.get();
        finder_->replaceLanguageLables();
        windows.adopt(roles::AthleteResultFinderForm, std::move(finder));

        m10_ = ageClass(QStringLiteral("M10"));
        w11_ = ageClass(QStringLiteral("W11"));
        jumpM10_ = discipline(QStringLiteral("Weitsprung"), m10_);
        runW11_ = discipline(QStringLiteral("Sprint"), w11_);
        // The team discipline "Staffel" is not stored: it exists only so the lists can show that
        // team disciplines never appear.
        discipline(QStringLiteral("Staffel"), m10_, true);
        // Age class 0 makes an open discipline, listed without any age class prefix.
        ballOpen_ = discipline(QStringLiteral("Ballwurf"), 0);
        team4a_ = client_->das()
                      .addTeam(ws::TeamInfoDataType{QStringLiteral("4a")}, m10_, 0)
                      .Team->TeamID;
    }
    void TearDown() override {
        // Waits for all requests before closing the event, so none is still running against it.
        idle();
        closeEvent();
    }

    // Idle means the finder is not busy, the result dialog has no pending requests and no
    // communication request is running anywhere. ASSERT_TRUE in a void helper ends only the
    // helper, not the test.
    void idle() {
        ASSERT_TRUE(waitFor([&] {
            return !finder_->isBusy() && entry_->pendingRequests() == 0 &&
                   TCommunicationThread::RunningRequests() == 0;
        }));
    }
    int ageClass(const QString& name) {
        ws::AgeClassInfoType info;
        info.Name = name;
        return client_->cms().createAgeClass(info, event_).AgeClass->AgeClassID;
    }
    int discipline(const QString& name, int ageClassId, bool team = false) {
        ws::DisciplinInfoType info;
        info.Name = name;
        info.AgeClassID = ageClassId;
        info.ResultAssignment = ws::ResultAssignmentType::byAthleteOrTeam;
        info.ResultTableType = ws::ResultTableType{team, 1, QString()};
        const int id = client_->cms().createDisciplin(info, event_).Disciplin->DisciplinID;
        // Stores distance as the discipline's result type in its UI info.
        client_->cms().setUiInfo(TDisciplineInfo::kResultTypeKey,
                                 ResultValueTypeToUIInfo(ws::ResultValueType::Distance), id, false);
        return id;
    }
    // Passing event 0 adds the athlete to the test's own event. The other test passes a second
    // event's id.
    ws::AthleteType athlete(const QString& given, int teamId, int event = 0) {
        ws::AthleteInfoDataType info;
        info.Name = ws::AthleteNameType{given, QStringLiteral("Muster")};
        return *client_->das()
                    .addAthlete(info, teamId, event != 0 ? event : event_, false, 0)
                    .Athlete;
    }
    // Reads the first column of each row of the finder's discipline list, as the user sees it.
    QStringList listed() const {
        QStringList out;
        const QAbstractItemModel* m = finder_->disciplineList()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out.append(m->index(r, 0).data().toString());
        return out;
    }

    PrompterScript prompter_;
    TResultDialog* entry_ = nullptr;
    TAthleteResultFinderForm* finder_ = nullptr;
    int m10_ = 0, w11_ = 0, jumpM10_ = 0, runW11_ = 0, ballOpen_ = 0, team4a_ = 0;
};

TEST_F(AthleteResultFinderTest, FiltersByAgeClassAndOpensResultEntryForTheAthlete) {
    const ws::AthleteType ida = athlete(QStringLiteral("Ida"), team4a_);
    // Filtering by M10 is expected to leave only the M10 single discipline, hiding the relay, W11
    // Sprint and the open Ballwurf.
    finder_->LoadAthlete(ida, m10_);
    idle();
    ASSERT_TRUE(finder_->isVisible());
    EXPECT_EQ(finder_->athleteLabel()->text(), QStringLiteral("Ida Muster (4a)"));
    EXPECT_EQ(finder_->ageClassFilter(), m10_);
    EXPECT_EQ(listed(), QStringList{"M10 Weitsprung"}) << "single disciplines of the age class";

    // An age class the box does not hold shows everything; so does "Kein Filter".
    finder_->LoadAthlete(ida, 999999);
    idle();
    EXPECT_EQ(finder_->ageClassFilter(), 0);
    EXPECT_EQ(finder_->filterBox()->currentText(), QStringLiteral("Kein Filter"));
    EXPECT_EQ(listed(), (QStringList{"M10 Weitsprung", "W11 Sprint", "Ballwurf"}));
    // Selects W11 by the id stored as item data, which immediately narrows the list to Sprint.
    finder_->filterBox()->setCurrentIndex(finder_->filterBox()->findData(w11_));
    EXPECT_EQ(listed(), QStringList{"W11 Sprint"});

    // Enter on a discipline the athlete is not entered in: result entry offers to add her.
    prompter_->expect(replaceLanguageString(QStringLiteral("%lcAth% hinzufügen")),
                      Prompter::Answer::Yes);
    QTreeView* list = finder_->disciplineList();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    idle();
    // The answer triggers more requests, so the test waits for the prompt to be used and then
    // idles again.
    ASSERT_TRUE(waitFor([&] { return prompter_->pending() == 0; }));
    idle();
    EXPECT_EQ(entry_->currentDiscipline(), runW11_);
    // Column 3 of the entry grid shows the name as "Surname, Given".
    EXPECT_EQ(entry_->grid()->currentIndex().siblingAtColumn(3).data().toString(),
              QStringLiteral("Muster, Ida"));

    // Removing the loaded athlete is expected to hide the finder.
    finder_->AthleteRemoved(ida.AthleteID);
    EXPECT_FALSE(finder_->isVisible());
}

TEST_F(AthleteResultFinderTest, ScannedAthleteAndBlankBarcodesFindTheAthleteOrStartANewOne) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("PLJsettings.ini");
    const QString scanner = QStringLiteral("pci-0000:00:14.0-usb-0:4:1.0-event-kbd");
    // The settings name the fake device as input device 0, so the scanner service reads its
    // keystrokes as barcodes.
    WriteIniStr(settings, "InputDevices", "Device0", scanner);
    auto source = std::make_unique<FakeScannerSource>();
    source->present = {scanner};
    FakeScannerSource* fake = source.get();
    ScannerService scanners(std::move(source), settings, barcodeCallbacks());
    // Types the text and a newline as the scanner would. It waits for any reaction, then three
    // times the delay of deferred barcode handling so processing has started, then idles.
    const auto scan = [&](const QString& text) {
        fake->type(scanner, text + QStringLiteral("\n"));
        ASSERT_TRUE(waitFor([&] {
            return finder_->isBusy() || finder_->isVisible() || prompter_->pending() == 0;
        }));
        QTest::qWait(DeferredBarcode::kDelayMs * 3);
        idle();
    };

    // Without the athlete window: the athlete is looked up on the server.
    const ws::AthleteType ida = athlete(QStringLiteral("Ida"), team4a_);
    // No athlete window is registered yet, so the scan goes to the finder, which loads Ida from
    // the server and filters by her team's age class.
    scan(encodeAthleteBarcode(ida.Barcode));
    ASSERT_TRUE(finder_->isVisible());
    EXPECT_EQ(finder_->athleteId(), ida.AthleteID);
    EXPECT_EQ(finder_->ageClassFilter(), m10_) << "the age class of her team";

    // An athlete of another event is not found here. Barcodes are numbered per event: the
    // third athlete there carries a number nobody holds here (the team has 1, Ida 2).
    const int other = client_->create(QStringLiteral("Andere %1").arg(event_)).ID;
    ws::AthleteType stranger;
    for (int i = 0; i < 3; ++i)
        stranger = athlete(QStringLiteral("Fremd%1").arg(i), 0, other);
    // Confirms the stranger really carries number 3, on which the lookup failure depends.
    ASSERT_EQ(stranger.Barcode, 3);
    // Expects a message with this title and text. pending() being 0 afterwards shows it was shown.
    prompter_->expectMessage(replaceLanguageString(QStringLiteral("%lcAth% laden")),
                             QStringLiteral("in dieser Veranstaltung nicht gefunden"));
    scan(encodeAthleteBarcode(stranger.Barcode));
    EXPECT_EQ(prompter_->pending(), 0);
    EXPECT_EQ(finder_->athleteId(), ida.AthleteID) << "the finder stays as it was";

    // Texts that are no barcode of their kind.
    prompter_->expectMessage(
        QStringLiteral("Barcode scannen"),
        replaceLanguageString(QStringLiteral("Ungültiger %lcAth_joinedSubPrefix%barcode")));
    scan(QStringLiteral("AZZ"));
    EXPECT_EQ(prompter_->pending(), 0);

    // A blank barcode nobody holds yet: the athlete window starts a new athlete with it.
    auto athletes = std::make_unique<TAthleteForm>();
    TAthleteForm* form = athletes.get();
    WindowRegistry::instance().adopt(roles::AthleteForm, std::move(athletes));
    scan(encodeBlankBarcode(4711));
    ASSERT_TRUE(waitFor([&] { return form->isVisible(); }));
    idle();
    EXPECT_FALSE(finder_->isVisible());
    EXPECT_EQ(form->newEntryBarcode(), 4711);
    // Current athlete id 0 means the window starts a new entry instead of editing one.
    EXPECT_EQ(form->currentAthleteId(), 0);

    // Ctrl+F in the finder starts the athlete window's search.
    WindowRegistry::instance().adopt(roles::SearchForm, std::make_unique<TSearchForm>());
    finder_->LoadAthlete(ida, 0);
    idle();
    EXPECT_TRUE(finder_->handleKeyCommand(Qt::Key_F));
    EXPECT_FALSE(finder_->handleKeyCommand(Qt::Key_G));
    ASSERT_TRUE(waitFor([] { return WindowRegistry::instance().isShown(roles::SearchForm); }));
    // Closes the search window so it does not stay open after the test.
    WindowRegistry::instance().form(roles::SearchForm)->close();
}

}  // namespace
}  // namespace plj::client::test
