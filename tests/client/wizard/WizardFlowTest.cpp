// The setup wizard against the real server, offscreen: a browser session hands name, date and
// competition type over and the wizard, driven through its pages, creates the event, which
// the client then opens; a failure in the middle leaves nothing behind; an existing name asks
// for another; the documentation is the join of the chosen disciplines' PDFs; the quick
// creation without the wizard.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WizardTestSupport.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/connect/MetaDataEntry.h"
#include "client/connect/TChooseCompetitionForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/templates/files/TTemplateFolders.h"
#include "client/webui/MainWebUIController.h"
#include "client/webui/WebUIController.h"
#include "client/wizard/TCompTypePageInfo.h"
#include "client/wizard/TDiscTab.h"
#include "client/wizard/TDisciplinePageInfo.h"
#include "client/wizard/TDocuCreatePageInfo.h"
#include "client/wizard/TDocuCreateTab.h"
#include "client/wizard/TUnmappedParameterWarningForm.h"
#include "client/wizard/TWarningPanel.h"
#include "client/wizard/TWizardFinishInfo.h"
#include "protocol/PljFault.h"

using namespace plj::client;
using namespace plj::client::wizard;
using plj::client::test::PrompterScript;

namespace {

// Expected both as the Next button's text on the summary page and as the caption of creation
// errors.
const QString kCreate = QStringLiteral("Veranstaltung anlegen");

class WizardFlow : public ServerTestSuite<WizardFlow> {
public:
    // The browser pages offer the types of the program folder.
    static QStringList serverArguments() {
        // The server reads its data from the same folder that handOver and the wizard's template
        // folders use.
        return {QStringLiteral("--data"), QStringLiteral(PLJ_BIN_DIR)};
    }

protected:
    // Order matters: the communication thread and the server URL are set before any client object
    // talks to the server, and the choose form learns the local address before PopulateServers.
    // The windows are registered so the code under test finds them by role, and the current
    // competition is cleared so each test starts with none open.
    void SetUp() override {
        ASSERT_TRUE(server) << "the server did not start";
        TCommunicationThread::InitComm();
        address = QStringLiteral("127.0.0.1:%1").arg(server->port());
        TCompetitionUrlHolder::instance().setServerUrl(address);
        client = std::make_unique<TestClient>(server->baseUrl());
        TChooseCompetitionForm::setLocalServerAddress(address);
        choose = std::make_unique<TChooseCompetitionForm>();
        choose->PopulateServers();
        wizard = std::make_unique<TCompSetupWizardForm>();
        wizard->setTemplateFolders(plj::client::templates::TTemplateFolders(PLJ_BIN_DIR));
        unmapped = std::make_unique<TUnmappedParameterWarningForm>();
        WindowRegistry& r = WindowRegistry::instance();
        r.add(roles::ExceptionForm, &errors);
        r.add(roles::ChooseCompetitionForm, choose.get());
        r.add(roles::CompSetupWizardForm, wizard.get());
        r.add(roles::UnmappedParameterWarningForm, unmapped.get());
        SetCompetitionId(std::nullopt);
    }
    // The main controller is freed first, and the registry is cleared before the windows it points
    // to are reset.
    void TearDown() override {
        freeMainWebUIController();
        WindowRegistry::instance().clear();
        unmapped.reset();
        wizard.reset();
        choose.reset();
    }

    // Linear search over all competitions that returns the first exact name match, or 0 when none
    // matches; the tests read 0 as not created.
    int eventNamed(const QString& name) {
        for (const auto& c : client->drs().getCompetitions()) {
            if (c.Name == name)
                return c.ID;
        }
        return 0;
    }
    // Returns only the stored value text, which the tests compare as a type prefix plus value,
    // e.g. STRING_Gesamtschule Ost.
    QString uiInfo(const QString& key, int id) { return client->drs().getUiInfo(key, id).Value; }
    QStringList ageClassNames(int event) {
        QStringList out;
        for (const auto& a : client->drs().getAgeClasses(event, std::nullopt))
            out << a.Name;
        return out;
    }
    QStringList disciplineNames(int event, int ageClass) {
        QStringList out;
        for (const auto& d : client->drs().getDisciplines(event, std::nullopt, ageClass))
            out << d.Name;
        return out;
    }

    // What the browser page stores for a new event, handed to the wizard directly.
    static std::vector<plj::ws::SessionInformationsType> handOver(const QString& name,
                                                                  const char* typeFile,
                                                                  const QString& date) {
        // If the type file cannot be opened, the EXPECT fails the test but the hand-over goes on
        // with an empty type text.
        QFile f(QDir(QStringLiteral(PLJ_BIN_DIR "/CompetitionTypes"))
                    .filePath(QString::fromUtf8(typeFile)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The keys are the context id c1 followed by the field name, the same pattern the first
        // test uses with context + _name when it checks the session.
        return {{QStringLiteral("c1_name"), name},
                {QStringLiteral("c1_date"), date},
                {QStringLiteral("c1_competition-type-xml"), QString::fromUtf8(f.readAll())}};
    }

    // Processes events while it polls for up to two minutes and returns false on timeout; it
    // returns true at once if nothing is being created.
    bool waitForCreation() {
        return QTest::qWaitFor([&] { return !wizard->isCreating(); }, 120000);
    }

    // The data page of the secondary-school type, filled in; goes on to the age classes.
    void fillSecondarySchoolData(WizardDriver& w) {
        // An ASSERT in a void helper returns only from the helper, so the caller keeps running
        // until its own next caption assertion stops it.
        ASSERT_EQ(w.caption(), QStringLiteral("Veranstaltungsdaten"));
        w.setField(QStringLiteral("Ausrichter"), QStringLiteral("Gesamtschule Ost"));
        w.setField(QStringLiteral("Veranstaltungsort"), QStringLiteral("Stadion am See"));
        w.setField(QStringLiteral("Meldeschluss"), QStringLiteral("2026-06-01"));
        w.next();
        // The age class page's caption is compared as this raw placeholder string.
        ASSERT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%"));
    }
    // One age class of the secondary-school type through its two pages: the multi-event
    // disciplines and the evaluations it starts with.
    void runThroughAgeClass(WizardDriver& w, const QString& ageClass) {
        // These three disciplines satisfy the multi-event's need for a run, a jump and a throw, so
        // the page shows no warning and next() goes on.
        ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen ") + ageClass);
        w.choose({QStringLiteral("Sprint 75 m"), QStringLiteral("Weitsprung"),
                  QStringLiteral("Wurf 200 g")});
        w.next();
        ASSERT_EQ(w.caption(), QStringLiteral("Auswertungen ") + ageClass);
    }

    QString address;
    std::unique_ptr<TestClient> client;
    RecordingErrors errors;
    std::unique_ptr<TChooseCompetitionForm> choose;
    std::unique_ptr<TCompSetupWizardForm> wizard;
    std::unique_ptr<TUnmappedParameterWarningForm> unmapped;
};

TEST_F(WizardFlow, ABrowserHandOverCreatesTheEventAndTheClientOpensIt) {
    PrompterScript script;
    // The user asks for the browser's page of new events: a session is opened and the page
    // shown in the system's browser.
    auto* browser = plj::client::test::RecordingShellOpener::install();
    // The controller created here is shared and freed in TearDown; showInBrowser opens a session
    // and passes the page URL to the installed recording opener, not to a real browser.
    TWebUIController& controller = initMainWebUIController();
    controller.showInBrowser(choose.get(), QStringLiteral("import"), false);
    // The URL arrives asynchronously, so the test waits up to 10 s for the first recorded opening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser->opened.isEmpty(); }, 10000))
        << errors.describe().toStdString();
    const QString session = controller.sessionId();
    ASSERT_FALSE(session.isEmpty());
    EXPECT_TRUE(
        browser->opened[0].toString().contains(QStringLiteral("import?sessionId=") + session))
        << browser->opened[0].toString().toStdString();

    // The browser page "import" stores name, date and type and asks for the wizard.
    const RawReply reply =
        rawPost(QStringLiteral("http://%1/PelloraRorare/api/import").arg(address),
                QJsonDocument(QJsonObject{{"sessionId", session},
                                          {"name", " Kreissportfest Ost "},
                                          {"date", "2026-06-19"},
                                          {"competitionType", "Mehrkampf_Sekundarstufe.pct"}})
                    .toJson(QJsonDocument::Compact));
    // The reply's contextId is the key under which the session stores the handed-over fields.
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const QString context =
        QJsonDocument::fromJson(reply.body).object().value("contextId").toString();

    WizardDriver w{*wizard};
    // Waits until the wizard runs at page index 2, the data page, since the hand-over already
    // supplies name, date and type.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wizard->isRunning() && wizard->currentIndex() == 2; }, 20000))
        << errors.describe().toStdString();
    EXPECT_TRUE(wizard->isVisible());
    // The name was posted with spaces around it and arrives trimmed.
    EXPECT_EQ(wizard->metaDataPage()->CompetitionNameEdit->text(),
              QStringLiteral("Kreissportfest Ost"));
    EXPECT_EQ(wizard->model().chosenType()->getDisplayName(),
              QStringLiteral("Schul-Mehrkampf Sekundarstufe I"));
    // Once the wizard has taken the hand-over, the three session keys for this context must be
    // gone, so the read returns nothing.
    EXPECT_TRUE(client->uir()
                    .getSessionInformation(session,
                                           plj::ws::TKeys{context + "_name", context + "_date",
                                                          context + "_competition-type-xml"},
                                           false)
                    .empty())
        << "the hand-over is taken out of the session";

    // A required field left empty blocks the page and flashes the panel.
    w.setField(QStringLiteral("Veranstaltungsort"), QStringLiteral("Stadion am See"));
    // Ausrichter is left empty so that the next step is refused.
    w.setField(QStringLiteral("Meldeschluss"), QStringLiteral("2026-06-01"));
    w.setField(QStringLiteral("Kampfgerichte"), QStringLiteral("5"));
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("Veranstaltungsdaten"));
    EXPECT_TRUE(wizard->warningPanel()->isFlashing());
    // Each message line begins with a number before its text: 0 for this refusal, 1 for the
    // discipline warnings further down.
    EXPECT_TRUE(
        w.messages().contains(QStringLiteral("0 Ungültiger Wert für Zeile: Ausrichtende Schule")))
        << w.messages().join('\n').toStdString();
    w.setField(QStringLiteral("Ausrichter"), QStringLiteral("Gesamtschule Ost"));
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%"));

    // No age class ticked: refused; fees start from the type's defaults.
    TAgeClassesPageInfo* ages = wizard->ageClassesPage();
    // Fees are shown with a decimal comma, and these values come from the type's defaults.
    EXPECT_EQ(ages->StartFeeEdit->text(), QStringLiteral("10,00"));
    EXPECT_EQ(ages->StartFeeAthEdit->text(), QStringLiteral("2,50"));
    w.next();
    // The page does not change because no age class is ticked yet.
    EXPECT_EQ(w.caption(), QStringLiteral("%lcAgeClass_pl%"));
    ages->tick(QStringLiteral("Klasse 5/6"));
    ages->tick(QStringLiteral("Klasse 7/8"));
    ages->StartFeeEdit->setText(QStringLiteral("12,50"));
    // The server later reports 12,50 as each age class's team price 12.5 and 3 as the per-athlete
    // billing price 3.0.
    ages->StartFeeAthEdit->setText(QStringLiteral("3"));
    w.next();

    // Klasse 5/6: two disciplines warn (the multi-event needs run, jump and throw).
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 5/6"));
    // The cast confirms that the current page is a discipline page before its tab is read.
    auto* disc = dynamic_cast<TDisciplinePageInfo*>(w.page());
    ASSERT_NE(disc, nullptr);
    EXPECT_FALSE(disc->discTab()->CopyDiscCheckBox->isChecked()) << "the type's default";
    w.choose({QStringLiteral("Sprint 75 m"), QStringLiteral("Weitsprung")});
    EXPECT_TRUE(w.messages().contains(QStringLiteral(
        "1 Disziplinen Klasse 5/6: Der Mehrkampf besteht aus Lauf, Sprung und Wurf.")))
        << w.messages().join('\n').toStdString();
    // choose() adds to the existing selection, so all three disciplines are chosen now and the
    // warning is gone.
    w.choose({QStringLiteral("Wurf 200 g")});
    EXPECT_TRUE(w.messages().isEmpty()) << w.messages().join('\n').toStdString();
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Auswertungen Klasse 5/6"));
    // The evaluations page opens with the type's default selection, here both evaluations.
    EXPECT_EQ(w.chosen(), (QStringList{"Mehrkampf", "Mannschaftswertung"})) << "DefaultSelect";
    w.next();

    // Klasse 7/8 without the team evaluation.
    runThroughAgeClass(w, QStringLiteral("Klasse 7/8"));
    // runThroughAgeClass leaves the wizard on the evaluations page, where the team evaluation is
    // removed.
    w.remove(QStringLiteral("Mannschaftswertung"));
    EXPECT_EQ(w.chosen(), QStringList{QStringLiteral("Mehrkampf")});
    w.next();

    ASSERT_EQ(w.caption(), QStringLiteral("Abschluss"));
    EXPECT_EQ(wizard->NextButton->text(), kCreate);
    // The summary lists the chosen disciplines and evaluations per age class; for Klasse 7/8 only
    // Mehrkampf remains.
    EXPECT_TRUE(wizard->summaryPage()->Memo->toPlainText().contains(
        QStringLiteral("Wettkampf Klasse 7/8\n   Disziplinen: Sprint 75 m, Weitsprung, Wurf 200 g\n"
                       "   Auswertungen: Mehrkampf")))
        << wizard->summaryPage()->Memo->toPlainText().toStdString();

    // Running: Esc and closing are ignored, no second creation starts.
    w.next();
    // Creation runs in the background; while it does, Next is disabled, and Esc, close() and a
    // further next() must change nothing.
    ASSERT_TRUE(wizard->isCreating());
    EXPECT_FALSE(wizard->NextButton->isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(wizard.get(), &esc);
    wizard->close();
    w.next();
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(wizard->isRunning());
    ASSERT_TRUE(waitForCreation());

    ASSERT_EQ(w.caption(), QStringLiteral("Veranstaltung angelegt"))
        << errors.describe().toStdString();
    EXPECT_EQ(wizard->NextButton->text(), QStringLiteral("Veranstaltung öffnen"));
    const int event = eventNamed(QStringLiteral("Kreissportfest Ost"));
    ASSERT_GT(event, 0);
    // The id the wizard reports matches the one the server lists under this name, and the name
    // occurs once, so the extra next() calls started no second creation.
    EXPECT_EQ(eventNamed(QStringLiteral("Kreissportfest Ost")), wizard->context().createdId);
    EXPECT_EQ(client->competitionNames().count(QStringLiteral("Kreissportfest Ost")), 1);

    // On the success page next() opens the new event and ends the wizard.
    w.next();
    EXPECT_FALSE(wizard->isRunning());
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(CurrentCompetition::instance().id(), event) << "the client opened the new event";
    EXPECT_EQ(CurrentCompetition::instance().name(), QStringLiteral("Kreissportfest Ost"));

    // What the server holds.
    for (const auto& c : client->drs().getCompetitions()) {
        if (c.ID == event) {
            EXPECT_EQ(c.Date, QDate(2026, 6, 19));
        }
    }
    // The per-athlete billing price equals the 3 typed into the athlete fee field.
    EXPECT_FLOAT_EQ(
        client->drs().getBillingPrice(event, plj::ws::PriceType::PER_ATHLETE).billingPrice, 3.0f);
    // Each key combines a meta data field and its label, and each value carries a type prefix; the
    // deadline is stored as a day number from the client's own conversion helper.
    EXPECT_EQ(uiInfo(QStringLiteral("MetaData_Ausrichter*_Ausrichtende Schule*:"), event),
              QStringLiteral("STRING_Gesamtschule Ost"));
    EXPECT_EQ(uiInfo(QStringLiteral("MetaData_Meldeschluss*_Meldeschluss*:"), event),
              QStringLiteral("DATE_%1").arg(MetaDataEntry::dayNumberOfDate(QDate(2026, 6, 1))));
    EXPECT_EQ(uiInfo(QStringLiteral("MetaData_Kampfgerichte _Anzahl Kampfgerichte :"), event),
              QStringLiteral("NNINT_5"));
    // The test never enters this value, so it must come with the chosen competition type.
    EXPECT_EQ(uiInfo(QStringLiteral("MetaData_sportartId*!_Sportart*:"), event),
              QStringLiteral("NNINT_7"));

    const auto ageClasses = client->drs().getAgeClasses(event, std::nullopt);
    ASSERT_EQ(ageClasses.size(), 2u);
    EXPECT_EQ(ageClasses[0].Name, QStringLiteral("Klasse 5/6"));
    EXPECT_EQ(ageClasses[1].Name, QStringLiteral("Klasse 7/8"));
    for (const auto& a : ageClasses) {
        SCOPED_TRACE(a.Name.toStdString());
        EXPECT_DOUBLE_EQ(a.BillingPricePerTeam, 12.5);
        EXPECT_EQ(disciplineNames(event, a.AgeClassID),
                  (QStringList{"Sprint 75 m", "Weitsprung", "Wurf 200 g"}));
        // A non-empty certificate mapping for each age class shows that its multi-event evaluation
        // was created.
        EXPECT_FALSE(
            uiInfo(QStringLiteral("SpecialResultMapping_A_Urkunde_Urkundenstufe"), a.AgeClassID)
                .isEmpty())
            << "the multi-event evaluation";
    }
    EXPECT_FALSE(uiInfo(QStringLiteral("SpecialResultMapping_T_Mannschaft_Mannschaftsplatz"),
                        ageClasses[0].AgeClassID)
                     .isEmpty());
    // Empty for the second age class because Mannschaftswertung was removed there.
    EXPECT_TRUE(uiInfo(QStringLiteral("SpecialResultMapping_T_Mannschaft_Mannschaftsplatz"),
                       ageClasses[1].AgeClassID)
                    .isEmpty())
        << "no team evaluation for Klasse 7/8";
    EXPECT_TRUE(errors.entries.isEmpty()) << errors.describe().toStdString();
}

TEST_F(WizardFlow, AFailureInTheMiddleLeavesNothingOnTheServer) {
    PrompterScript script;
    // An event created before the wizard and another created after it bound the ids the server
    // handed out in between.
    const int before = client->create(QStringLiteral("Vorher")).ID;
    WizardDriver w{*wizard};
    // The hand-over is passed to the wizard directly, and nullptr gives no completion callback.
    ASSERT_TRUE(wizard->startCompWizardImport(
        handOver(QStringLiteral("Halb angelegt"), "Mehrkampf_Sekundarstufe.pct", "2026-07-03"),
        nullptr));
    fillSecondarySchoolData(w);
    for (const char* a : {"Klasse 5/6", "Klasse 7/8", "Klasse 9/10"})
        wizard->ageClassesPage()->tick(QString::fromUtf8(a));
    w.next();
    runThroughAgeClass(w, QStringLiteral("Klasse 5/6"));
    w.next();
    runThroughAgeClass(w, QStringLiteral("Klasse 7/8"));
    w.next();
    // The third age class: the multi-event over a discipline that earns no points. The type
    // does not recommend it, but it may be chosen.
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 9/10"));
    // Schlagball alone is allowed, with a warning, but creation then fails because the multi-event
    // finds no matching discipline.
    w.choose({QStringLiteral("Schlagball")});
    EXPECT_TRUE(w.messages().contains(QStringLiteral(
        "1 Disziplinen Klasse 9/10 (Schlagball): Vorlage wird nicht vom Veranstaltungstyp "
        "empfohlen")))
        << w.messages().join('\n').toStdString();
    w.next();
    // The previous next() opened the evaluations page, where the team evaluation is removed.
    w.remove(QStringLiteral("Mannschaftswertung"));
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Abschluss"));
    w.next();
    ASSERT_TRUE(waitForCreation());

    // A failed creation leaves the wizard on the summary page so the user can go back and correct
    // it.
    EXPECT_EQ(w.caption(), QStringLiteral("Abschluss")) << "the wizard stays to correct";
    EXPECT_TRUE(wizard->isRunning());
    ASSERT_EQ(errors.entries.size(), 1) << errors.describe().toStdString();
    EXPECT_EQ(errors.entries[0].caption, kCreate);
    EXPECT_EQ(errors.entries[0].message,
              QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"Klasse 9/10 "
                             "Mehrkampf\" gefunden."));

    // No event, and no age class or discipline of the two age classes made before the
    // failure: every id handed out meanwhile names nothing.
    EXPECT_EQ(eventNamed(QStringLiteral("Halb angelegt")), 0);
    // With before 10 and after 15, ids 11 to 14 are each looked up as an age class and as a
    // discipline, and every lookup is expected to fail, so nothing made for the first two age
    // classes remains.
    const int after = client->create(QStringLiteral("Nachher")).ID;
    for (int id = before + 1; id < after; ++id) {
        EXPECT_NE(faultId([&] { client->drs().getAgeClassInfo(id, 0, 0); }), -1) << id;
        EXPECT_NE(faultId([&] { client->drs().getDisciplineInfo(id, 0, 0); }), -1) << id;
    }

    // Corrected, the same wizard creates the event.
    wizard->goBack();
    wizard->goBack();
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 9/10"));
    w.remove(QStringLiteral("Schlagball"));
    w.choose({QStringLiteral("Sprint 75 m"), QStringLiteral("Weitsprung"),
              QStringLiteral("Wurf 200 g")});
    w.next();
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Abschluss"));
    w.next();
    ASSERT_TRUE(waitForCreation());
    EXPECT_EQ(w.caption(), QStringLiteral("Veranstaltung angelegt"));
    const int event = eventNamed(QStringLiteral("Halb angelegt"));
    ASSERT_GT(event, 0);
    EXPECT_EQ(ageClassNames(event), (QStringList{"Klasse 5/6", "Klasse 7/8", "Klasse 9/10"}));
}

TEST_F(WizardFlow, AnExistingEventNameAsksForAnotherAndThenSucceeds) {
    PrompterScript script;
    // The name already exists, so the first creation attempt hits a duplicate name.
    client->create(QStringLiteral("Stadtmeisterschaft"));
    WizardDriver w{*wizard};
    // done stays -1 until the completion callback delivers an id.
    int done = -1;
    ASSERT_TRUE(wizard->startCompWizardImport(
        handOver(QStringLiteral("Stadtmeisterschaft"), "Mehrkampf_Sekundarstufe.pct", "2026-09-10"),
        [&](int id) { done = id; }));
    fillSecondarySchoolData(w);
    wizard->ageClassesPage()->tick(QStringLiteral("Klasse 9/10"));
    w.next();
    runThroughAgeClass(w, QStringLiteral("Klasse 9/10"));
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Abschluss"));

    // The scripted prompter answers the name dialog with a new name and then expects a message
    // that says the name was changed; this run creates nothing and stays on the summary page.
    script->expectInput(QStringLiteral("Veranstaltungsname bereits vergeben"),
                        QStringLiteral("Stadtmeisterschaft 2026"));
    script->expectMessage(QStringLiteral("Veranstaltungsname bereits vergeben"),
                          QStringLiteral("Name wurde geändert."));
    w.next();
    ASSERT_TRUE(waitForCreation());
    // 0 pending means both scripted prompts were used.
    EXPECT_EQ(script->pending(), 0);
    EXPECT_EQ(w.caption(), QStringLiteral("Abschluss"));
    EXPECT_EQ(wizard->metaDataPage()->CompetitionNameEdit->text(),
              QStringLiteral("Stadtmeisterschaft 2026"));
    EXPECT_TRUE(errors.entries.isEmpty()) << errors.describe().toStdString();

    // The second next() runs the creation under the changed name.
    w.next();
    ASSERT_TRUE(waitForCreation());
    ASSERT_EQ(w.caption(), QStringLiteral("Veranstaltung angelegt"));
    const int event = eventNamed(QStringLiteral("Stadtmeisterschaft 2026"));
    ASSERT_GT(event, 0);
    EXPECT_EQ(ageClassNames(event), QStringList{QStringLiteral("Klasse 9/10")});
    // The old name still occurs only once, so the first attempt created no event.
    EXPECT_EQ(client->competitionNames().count(QStringLiteral("Stadtmeisterschaft")), 1);
    // next() on the success page opens the event and passes its id to the callback.
    w.next();
    EXPECT_EQ(done, event);
}

TEST_F(WizardFlow, ACreationOutlivesAWizardThatGoesAwayMeanwhile) {
    PrompterScript script;
    WizardDriver w{*wizard};
    ASSERT_TRUE(wizard->startCompWizardImport(
        handOver(QStringLiteral("Ohne Fenster"), "Mehrkampf_Sekundarstufe.pct", "2026-07-10"),
        nullptr));
    fillSecondarySchoolData(w);
    for (const char* a : {"Klasse 5/6", "Klasse 7/8", "Klasse 9/10"})
        wizard->ageClassesPage()->tick(QString::fromUtf8(a));
    w.next();
    for (const char* a : {"Klasse 5/6", "Klasse 7/8", "Klasse 9/10"}) {
        runThroughAgeClass(w, QString::fromUtf8(a));
        w.next();
    }
    ASSERT_EQ(w.caption(), QStringLiteral("Abschluss"));
    w.next();
    ASSERT_TRUE(wizard->isCreating());
    // The worker keeps the competition type and its templates while it needs them.
    WindowRegistry::instance().clear();
    wizard.reset();
    // With no wizard left to ask, the test waits until the communication thread has no running
    // requests.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return TCommunicationThread::RunningRequests() == 0; }, 120000));
    const int event = eventNamed(QStringLiteral("Ohne Fenster"));
    ASSERT_GT(event, 0);
    EXPECT_EQ(ageClassNames(event), (QStringList{"Klasse 5/6", "Klasse 7/8", "Klasse 9/10"}));
}

// Runs the external pdfinfo tool and reads the number after Pages:; the result is -1 on timeout,
// when the tool cannot start, or when no such line is printed.
int pageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// Passing the same first and last page prints one page to standard output; a failed run gives an
// empty string, since the wait result is not checked.
QString pageText(const QString& pdf, int page) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST_F(WizardFlow, TheDocumentationJoinsTheChosenDisciplinesPdfs) {
    PrompterScript script;
    // The name already exists, so the first creation attempt asks for another one.
    client->create(QStringLiteral("Sportfest Lindenschule"));
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("Doku.pdf"));
    {
        // A file with known content at the target shows later whether a failed creation changed
        // it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Datei");
    }

    WizardDriver w{*wizard};
    ASSERT_TRUE(wizard->startCompWizardImport(
        handOver(QStringLiteral("Sportfest Lindenschule"), "Grundschulsportfest.pct", "2026-06-19"),
        nullptr));
    w.setField(QStringLiteral("Schule"), QStringLiteral("Lindenschule"));
    w.setField(QStringLiteral("Veranstaltungsort"), QStringLiteral("Sportplatz"));
    w.next();
    // The fee box is hidden because both fee defaults are negative; the billing price is therefore
    // 0 further down.
    EXPECT_TRUE(wizard->ageClassesPage()->StartFeeBox->isHidden()) << "both defaults negative";
    wizard->ageClassesPage()->tick(QStringLiteral("Klasse 1"));
    wizard->ageClassesPage()->tick(QStringLiteral("Klasse 3"));
    w.next();
    // Klasse 1's choice is copied to Klasse 3 (the type's default), which adds the relay.
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 1"));
    w.choose({QStringLiteral("Sprint 50 m"), QStringLiteral("Schlagball")});
    w.next();
    // The second next() passes over Klasse 1's evaluations page.
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Disziplinen Klasse 3"));
    EXPECT_EQ(w.chosen(), (QStringList{"Sprint 50 m", "Schlagball"}));
    w.choose({QStringLiteral("Pendelstaffel")});
    w.next();
    w.next();

    ASSERT_EQ(w.caption(), QStringLiteral("Dokumentation erstellen"));
    TDocuCreateTab* docu = wizard->docuPage()->tab();
    EXPECT_TRUE(docu->DocuFileEdit->text().endsWith(
        QStringLiteral("Sportfest Lindenschule_Disziplinbeschreibungen.pdf")));
    docu->CreateDocuCheckBox->setChecked(true);
    // A path inside a folder that does not exist keeps the page from going on.
    docu->DocuFileEdit->setText(folder.filePath(QStringLiteral("fehlt/Doku.pdf")));
    w.next();
    EXPECT_EQ(w.caption(), QStringLiteral("Dokumentation erstellen")) << "no such folder";
    // The scripted file dialog returns target, which the choose button puts into the file edit.
    script->expectFile(QStringLiteral("Dokumentation speichern unter"), target);
    docu->ChooseFileButton->click();
    // Two documents are listed although three disciplines are chosen; the page check below finds
    // Pendelstaffel and Schlagball.
    EXPECT_EQ(docu->DocumentListView->count(), 2);
    w.next();
    ASSERT_EQ(w.caption(), QStringLiteral("Abschluss"));

    // The name exists: nothing is created and the old file stays as it was.
    script->expectInput(QStringLiteral("Veranstaltungsname bereits vergeben"),
                        QStringLiteral("Sportfest Lindenschule 2026"));
    script->expectMessage(QStringLiteral("Veranstaltungsname bereits vergeben"));
    w.next();
    // The duplicate name stops this run before the target is written, and the folder still holds
    // only that file.
    ASSERT_TRUE(waitForCreation());
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("alte Datei"));
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Doku.pdf")})
        << "no temporary file left behind";

    w.next();
    ASSERT_TRUE(waitForCreation());
    ASSERT_EQ(w.caption(), QStringLiteral("Veranstaltung angelegt"))
        << errors.describe().toStdString();
    // Needs pdfinfo and pdftotext installed; otherwise pageCount returns -1 and this check fails.
    EXPECT_EQ(pageCount(target), 2) << "Pendelstaffel and Schlagball, one page each";
    EXPECT_TRUE(pageText(target, 1).contains(QStringLiteral("Pendelstaffel")));
    EXPECT_TRUE(pageText(target, 2).contains(QStringLiteral("Schlagball")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Doku.pdf")});
    const int event = eventNamed(QStringLiteral("Sportfest Lindenschule 2026"));
    ASSERT_GT(event, 0);
    EXPECT_EQ(client->drs().getBillingPrice(event, plj::ws::PriceType::PER_ATHLETE).billingPrice,
              0.0f)
        << "no fee fields, no billing price";
    const auto ageClasses = client->drs().getAgeClasses(event, std::nullopt);
    ASSERT_EQ(ageClasses.size(), 2u);
    // Klasse 3 holds the two disciplines copied from Klasse 1 plus the relay added to them.
    EXPECT_EQ(disciplineNames(event, ageClasses[1].AgeClassID),
              (QStringList{"Sprint 50 m", "Schlagball", "Pendelstaffel"}));
}

TEST_F(WizardFlow, QuickCreationWithoutTheWizard) {
    PrompterScript script;
    WizardDriver w{*wizard};
    int done = -1;
    // Without a hand-over the wizard opens on the type page; done stays -1 until the callback
    // runs.
    wizard->startCompWizard([&](int id) { done = id; });
    ASSERT_EQ(w.caption(), QStringLiteral("Veranstaltungstyp"));
    TCompTypePageInfo* type = wizard->typePage();
    // Two competition types are offered from the program folder.
    EXPECT_EQ(type->CompTypeListBox->count(), 2);
    type->CompNameEdit->setText(QStringLiteral("  Schnell angelegt "));
    type->CompDatePicker->setDate(QDate(2026, 5, 4));
    // Ticking skip makes Next the create button, and one next() creates the event directly,
    // trimmed of its spaces and with no age classes.
    type->SkipWizardCheckBox->setChecked(true);
    EXPECT_EQ(wizard->NextButton->text(), kCreate);
    w.next();
    const int event = eventNamed(QStringLiteral("Schnell angelegt"));
    ASSERT_GT(event, 0);
    EXPECT_EQ(done, event);
    EXPECT_FALSE(wizard->isRunning());
    EXPECT_TRUE(ageClassNames(event).isEmpty());

    // The same name again: the server's fault in the error dialog, the wizard stays.
    done = -1;
    // The wizard is started again; the test reuses the type page pointer obtained before.
    wizard->startCompWizard([&](int id) { done = id; });
    type->CompNameEdit->setText(QStringLiteral("Schnell angelegt"));
    type->SkipWizardCheckBox->setChecked(true);
    w.next();
    EXPECT_TRUE(wizard->isRunning());
    EXPECT_EQ(done, -1);
    // The first error is the server's fault, carrying the name as its parameter; the second, under
    // another caption, contains the server's text.
    ASSERT_EQ(errors.entries.size(), 2) << errors.describe().toStdString();
    EXPECT_EQ(errors.entries[0].caption, kCreate);
    EXPECT_EQ(errors.entries[0].exceptionId, 2);
    EXPECT_EQ(errors.entries[0].parameters, QStringList{QStringLiteral("Schnell angelegt")});
    EXPECT_EQ(errors.entries[1].caption, QStringLiteral("Veranstaltungswizard fortsetzen"));
    EXPECT_TRUE(
        errors.entries[1].message.contains(QStringLiteral("Error creating new competition")));

    // Closing asks first; declined, the wizard stays; confirmed, it ends without an event.
    script->expect(QStringLiteral("Wizard beenden"), Prompter::Answer::No,
                   QStringLiteral("Möchten Sie den Wizard wirklich beenden?"));
    // close() asks through the prompter first; the scripted No keeps the wizard running.
    wizard->close();
    EXPECT_TRUE(wizard->isRunning());
    script->expect(QStringLiteral("Wizard beenden"), Prompter::Answer::Yes);
    wizard->close();
    EXPECT_FALSE(wizard->isRunning());
    // Ending without an event passes 0 to the callback.
    EXPECT_EQ(done, 0);
}

TEST_F(WizardFlow, AHandOverFromAnExpiredSessionIsReported) {
    PrompterScript script;
    bool expired = false;
    // The callback records that the wizard reported the hand-over's session as expired.
    wizard->setOnSessionExpired([&] { expired = true; });
    // The server never issued this session id; the import runs asynchronously, so the test waits
    // for it to end.
    wizard->importToWizard(QStringLiteral("vergessen"), QStringLiteral("c9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard->isImporting(); }, 20000));
    EXPECT_TRUE(expired);
    EXPECT_FALSE(wizard->isRunning());
    // Both errors share the import caption: first the readable message, then the server fault with
    // its id.
    ASSERT_EQ(errors.entries.size(), 2) << errors.describe().toStdString();
    EXPECT_EQ(errors.entries[0].caption, QStringLiteral("Veranstaltungsimport"));
    EXPECT_EQ(errors.entries[0].message,
              QStringLiteral("Die Sitzung auf dem Server ist nicht mehr gültig. Bitte führen sie "
                             "den Importvorgang erneut durch."));
    EXPECT_EQ(errors.entries[1].caption, QStringLiteral("Veranstaltungsimport"));
    EXPECT_EQ(errors.entries[1].exceptionId, 183);
}

}  // namespace
