// The main window: menus, the application-wide keys, the refresh guard, the event export, the
// CSV export and the closing questions.
#include "ConnectFixture.h"
#include "ManualClock.h"
#include "QtPrinters.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "TestForm.h"
#include "client/connect/ServerVersionInfo.h"
#include "client/connect/TInfoForm.h"
#include "client/platform/ProgramFolder.h"
#include "client/shell/AppInfo.h"
#include "client/shell/CsvExport.h"
#include "client/shell/MainWindowServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/CodePage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plj::client::test {
namespace {

using MainFormTest = ConnectTest;

// The title shown while no event is open: the application title followed by its starting suffix.
QString kTitleStarting() {
    return QString::fromLatin1(appinfo::kApplicationTitle) +
           QString::fromLatin1(appinfo::kStartingSuffix);
}

// A tool window registered under role, owned by the registry.
TestForm* addTool(WindowRole role) {
    // The registry owns the form; the raw pointer stays valid until TearDown clears the registry.
    auto form = std::make_unique<TestForm>(role.name());
    TestForm* raw = form.get();
    WindowRegistry::instance().adopt(role, std::move(form));
    return raw;
}

// Shortcuts reach only the active window; the wait fails the caller's step if the window never
// becomes active.
void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST_F(MainFormTest, MenusOfThisEditionKeepTheirHiddenEntriesHidden) {
    makeWindows();
    // Labels are replaced first, so the captions checked below are the localised ones.
    main->replaceLanguageLables();
    EXPECT_EQ(main->windowTitle(), kTitleStarting());
    // Emitting aboutToShow for every menu runs whatever updates entries on opening, so visibility
    // is checked as the user would see it.
    for (QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
        emit menu->aboutToShow();
    }
    // Entries this edition hides must stay hidden even after their menus were shown.
    for (const char* hidden :
         {"Plu1", "Altersklassen1", "AlsVorlageexportieren1", "N2", "Riegen1", "Einteilung1"}) {
        QAction* entry = main->menuEntry(QLatin1String(hidden));
        ASSERT_NE(entry, nullptr) << hidden;
        EXPECT_FALSE(entry->isVisible()) << hidden;
    }
    for (const char* shown : {"RiegeneinteilunglcMenuDots1", "LeistungserfassunglcMenuDotsStrgL1",
                              "Urkundendrucken1", "Ergebnisseexportieren1", "N6", "N9", "N7",
                              "ImportierenausPortal1", "Veranstaltung1", "CupWertung1"}) {
        QAction* entry = main->menuEntry(QLatin1String(shown));
        ASSERT_NE(entry, nullptr) << shown;
        EXPECT_TRUE(entry->isVisible()) << shown;
    }
    // Captions are localised.
    EXPECT_EQ(main->menuEntry(QStringLiteral("Teilnehmer2"))->text(),
              QStringLiteral("&Teilnehmer (Strg + T)"));
    // The object name and the caption differ: 'Teilnehmer1' reads as teams, unlike 'Teilnehmer2'.
    EXPECT_EQ(main->menuEntry(QStringLiteral("Teilnehmer1"))->text(),
              QStringLiteral("&Mannschaften"));

    // An entry opens its window through the registry.
    TestForm* details = addTool(roles::CompetitionForm);
    // The entry looks its window up by role in the registry, so the TestForm registered in that
    // role is shown.
    main->menuEntry(QStringLiteral("Veranstaltungsdetails1"))->trigger();
    EXPECT_TRUE(details->isVisible());
    details->hide();
}

// Every window of the client exists: each window entry is enabled without a "not available"
// reason, the hidden menus' entries included, and Ctrl+W opens the competition lists.
TEST_F(MainFormTest, EveryWindowEntryIsEnabledAndItsShortcutOpensTheWindow) {
    makeWindows();
    main->replaceLanguageLables();
    struct Case {
        const char* entry;
        WindowRole role;
    };
    // Each window entry with the role it opens; Altersklassen1, hidden above, must still be
    // enabled.
    const Case cases[] = {
        {"Teilnehmer2", roles::AthleteForm},
        {"Veranstaltungsdetails1", roles::CompetitionForm},
        {"BarcodeEinstellungen1", roles::BarcodeSettingsForm},
        {"Info1", roles::InfoForm},
        {"Schulen1", roles::ClubForm},
        {"Mannschaften1", roles::TeamForm},
        {"WettkampflistenlcMenuDotsStrgW1", roles::DisciplinListForm},
        {"UrkundenErgebnisse1", roles::CertForm},
        {"Disziplinen1", roles::DisciplinForm},
        {"Altersklassen1", roles::AgeClassForm},
        {"LeistungserfassunglcMenuDotsStrgL1", roles::ResultDialog},
        {"Wettkampfanlagen1", roles::DisciplinePlaceForm},
        {"ZeitplanlcMenuDots1", roles::ScheduleForm},
        {"CupErgebnismodellierung1", roles::CupResultModelForm},
        {"Portal1", roles::PortalisForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QAction* entry = main->menuEntry(QLatin1String(c.entry));
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isEnabled());
        // The tooltip must not be the "not yet available" text.
        EXPECT_NE(entry->toolTip(), QStringLiteral("Noch nicht verfügbar"));
    }

    TestForm* lists = addTool(roles::DisciplinListForm);
    activate(main);
    // Ctrl+W on the active main window opens the competition list window registered just before.
    QTest::keyClick(main, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(lists->isVisible());
    main->hide();
}

TEST_F(MainFormTest, ThePlaceAndScheduleEntriesOpenTheirWindows) {
    makeWindows();
    const std::pair<const char*, WindowRole> cases[] = {
        {"Wettkampfanlagen1", roles::DisciplinePlaceForm},
        {"ZeitplanlcMenuDots1", roles::ScheduleForm},
    };
    for (const auto& [name, role] : cases) {
        SCOPED_TRACE(name);
        TestForm* form = addTool(role);
        QAction* entry = main->menuEntry(QLatin1String(name));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        // Triggering opens the form registered for that role; each is hidden again so the next
        // case starts with nothing shown.
        entry->trigger();
        EXPECT_TRUE(form->isVisible());
        form->hide();
    }
}

TEST_F(MainFormTest, F5TwiceWithinTheGuardTimeRefreshesOnce) {
    makeWindows();
    TestForm* clubs = addTool(roles::ClubForm);
    TestForm* hiddenTeams = addTool(roles::TeamForm);
    clubs->show();
    activate(main);

    // The first F5 reloads the visible club window.
    QTest::keyClick(main, Qt::Key_F5);
    EXPECT_EQ(clubs->reloads, 1);
    // The test clock is moved by hand: 1000 ms later is still within the guard, so this F5 is
    // dropped.
    testClock().advance(1000);
    QTest::keyClick(main, Qt::Key_F5);
    EXPECT_EQ(clubs->reloads, 1);
    // 600 ms more, 1600 since the first press, passes the guard; F5 pressed on the tool window
    // itself also refreshes.
    testClock().advance(600);
    QTest::keyClick(clubs, Qt::Key_F5);
    EXPECT_EQ(clubs->reloads, 2);
    // Only shown windows reload: the team window was never shown.
    EXPECT_EQ(hiddenTeams->reloads, 0);
    clubs->hide();
}

TEST_F(MainFormTest, CtrlShortcutsOpenWindowsButNotWhileTheWizardIsShown) {
    makeWindows();
    TestForm* athletes = addTool(roles::AthleteForm);
    TestForm* wizard = addTool(roles::CompSetupWizardForm);
    // Application modal, so the wizard is the only window taking input while it is shown.
    wizard->setWindowModality(Qt::ApplicationModal);
    activate(wizard);
    // Ctrl+T is ignored while the wizard is shown.
    QTest::keyClick(wizard, Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(athletes->isVisible());
    // F5 does nothing either.
    TestForm* clubs = addTool(roles::ClubForm);
    clubs->show();
    QTest::keyClick(wizard, Qt::Key_F5);
    EXPECT_EQ(clubs->reloads, 0);
    wizard->hide();
    clubs->hide();

    activate(main);
    // With the wizard hidden, the same key from the main window opens the athletes window.
    QTest::keyClick(main, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(athletes->isVisible());
    athletes->hide();

    // Other Ctrl keys go to the active window's subscription.
    QList<int> keys;
    activate(athletes);
    // The subscription gets every other Ctrl key and returns whether it handled it; G, which it
    // does not handle, still reaches it.
    SubscribeForKeyCommand(athletes, [&](int key) {
        keys.append(key);
        return key == Qt::Key_F;
    });
    QTest::keyClick(athletes, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(athletes, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_F, Qt::Key_G}));
    athletes->hide();
}

TEST_F(MainFormTest, EscClosesAToolWindowButNotWhileAnItemCaptionIsEdited) {
    makeWindows();
    TestForm* clubs = addTool(roles::ClubForm);
    auto* layout = new QVBoxLayout(clubs);
    auto* list = new QTreeWidget(clubs);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* item = new QTreeWidgetItem(list, {QStringLiteral("Schule A")});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    auto* plain = new QLineEdit(clubs);
    layout->addWidget(list);
    layout->addWidget(plain);

    activate(clubs);
    list->setEditTriggers(QAbstractItemView::DoubleClicked);
    // editItem opens an inline editor that takes the focus; the checks make sure the focus moved
    // to it and not to the list.
    list->editItem(item, 0);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, list);
    // Esc in the caption editor ends the editing only; the window stays.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(clubs->isVisible());

    plain->setFocus();
    // Esc in an ordinary field closes the tool window.
    QTest::keyClick(plain, Qt::Key_Escape);
    EXPECT_FALSE(clubs->isVisible());

    // The main window itself is not closed by Esc.
    activate(main);
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_TRUE(main->isVisible());
    main->hide();
}

TEST_F(MainFormTest, EventExportProposesASafeNameAndWritesUtf8WithBom) {
    makeWindows();
    // The name holds a slash, a colon and a space, all of which the proposed file name must
    // replace.
    const plj::ws::CompetitionType event = createEvent(QStringLiteral("A/B: Test"));
    CurrentCompetition::instance().set(event);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("export.pjc"));
    // An older file of that name is replaced as a whole.
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // A 100000-byte file, so a write that only overwrote from the start would leave old bytes;
        // the checks below expect the export right after the BOM.
        old.write(QByteArray(100000, 'x'));
    }
    {
        PrompterScript script;
        // The scripted prompter returns this path from the file dialog, then answers the
        // completion message with Ok.
        script->expectFile(QStringLiteral("Veranstaltung exportieren"), file);
        script->expect(QStringLiteral("Veranstaltung exportieren"), Prompter::Answer::Ok,
                       QStringLiteral("Veranstaltung exportiert."));
        main->exportCompetition();
        // While the export runs its menu entry is disabled, so a second export cannot start.
        EXPECT_FALSE(main->menuEntry(QStringLiteral("Veranstaltungexportieren1"))->isEnabled());
        ASSERT_TRUE(waitUntil([&] { return script->pending() == 0; }));
        ASSERT_FALSE(script->asked().isEmpty());
        // The first prompt's text is the proposed file name: '/', ':' and ' ' each become '_',
        // giving "A_B__Test.pjc".
        EXPECT_EQ(script->asked().first().text, QStringLiteral("A_B__Test.pjc"));
    }
    EXPECT_TRUE(main->menuEntry(QStringLiteral("Veranstaltungexportieren1"))->isEnabled());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // UTF-8 byte order mark, then the export as text.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // The event name appears unescaped in the written XML.
    EXPECT_TRUE(text.contains(QStringLiteral("<name>A/B: Test</name>"))) << text.toStdString();
    // The server's export as it came, with or without an XML declaration before its root.
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("^(<\\?xml[^>]*\\?>\\s*)?<xmlCompetition"))))
        << text.left(80).toStdString();
    EXPECT_TRUE(takeErrors().isEmpty());

    // A file that cannot be created is reported, nothing else happens.
    {
        PrompterScript script;
        // A path inside folders that do not exist, so creating the file fails.
        script->expectFile(QStringLiteral("Veranstaltung exportieren"),
                           folder.filePath(QStringLiteral("missing/folder/x.pjc")));
        main->exportCompetition();
        // The error shows up asynchronously, so the test waits for its row.
        ASSERT_TRUE(waitUntil([&] { return errors->listView()->topLevelItemCount() > 0; }));
    }
    const QStringList reported = takeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(
        QStringLiteral("Veranstaltung exportieren: Exportdatei konnte nicht geöffnet werden (")));

    // Cancelling the file dialog exports nothing.
    {
        PrompterScript script;
        // nullopt answers the file dialog as cancelled: nothing is exported and the entry is
        // enabled again afterwards.
        script->expectFile(QStringLiteral("Veranstaltung exportieren"), std::nullopt);
        main->exportCompetition();
    }
    EXPECT_TRUE(main->menuEntry(QStringLiteral("Veranstaltungexportieren1"))->isEnabled());
}

TEST_F(MainFormTest, ClosingAsksAndEndsTheProgramOnlyWhenConfirmed) {
    makeWindows();
    main->show();
    {
        PrompterScript script;
        // Answered No: the window stays and endApplication is not called.
        script->expect(QStringLiteral("Wettkampfprogramm beenden"), Prompter::Answer::No,
                       QStringLiteral("Möchten Sie den Client beenden?"));
        main->close();
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->ended, 0);

    // With the server on this PC: Cancel keeps the window, No closes without stopping it.
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    {
        PrompterScript script;
        script->expect(QStringLiteral("Wettkampfprogramm beenden"), Prompter::Answer::Cancel,
                       QStringLiteral("Es scheint, dass der Veranstaltungsserver auf diesem PC "
                                      "läuft."));
        main->close();
    }
    EXPECT_TRUE(main->isVisible());
    TestForm* clubs = addTool(roles::ClubForm);
    clubs->show();
    {
        PrompterScript script;
        // With the local server, No closes without stopping the server; ended counts the one call
        // to endApplication.
        script->expect(QStringLiteral("Wettkampfprogramm beenden"), Prompter::Answer::No);
        main->close();
    }
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->ended, 1);
    // Requests are no longer taken once the program ends.
    EXPECT_EQ(main->exportThread()->AddRequest(std::make_unique<TCommRequest>(), tm_None), 0u);
    // Communication is reset so later tests can send requests again.
    TCommunicationThread::InitComm();
}

TEST_F(MainFormTest, StoppingServerAndProgramRunsStopScriptAndClosesWithoutFurtherQuestions) {
    makeWindows();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("server")));
    QFile stopScript(folder.filePath(QStringLiteral("server/stop.sh")));
    ASSERT_TRUE(stopScript.open(QIODevice::WriteOnly));
    // The script writes a marker into its working directory; the marker showing up under server/
    // proves it ran from that folder.
    stopScript.write("#!/bin/sh\necho stopped > \"$PWD/stop.done\"\n");
    stopScript.close();
    stopScript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program folder points at the temporary one holding server/stop.sh.
    ProgramFolder::setOverride(folder.path());
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    main->show();
    {
        PrompterScript script;
        script->expect(QStringLiteral("Server herunterfahren"), Prompter::Answer::No,
                       QStringLiteral("Durch das Beenden des Servers werden auch alle über das "
                                      "Netzwerk verbundenen Teilnehmer getrennt.\r\nServer und "
                                      "Programm beenden?"));
        // Answered No: nothing is stopped and the window stays.
        main->menuEntry(QStringLiteral("LokalenServerundProgrammbeenden1"))->trigger();
    }
    EXPECT_TRUE(main->isVisible());
    {
        PrompterScript script;
        script->expect(QStringLiteral("Server herunterfahren"), Prompter::Answer::Yes);
        // Only this one prompt is scripted, so after Yes the close must ask nothing more.
        main->menuEntry(QStringLiteral("LokalenServerundProgrammbeenden1"))->trigger();
    }
    EXPECT_TRUE(main->serverStopped());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(main->ended, 1);
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(folder.filePath("server/stop.done")); }));
    // Override and communication are reset for later tests.
    ProgramFolder::setOverride(QString());
    TCommunicationThread::InitComm();
}

TEST_F(MainFormTest, InformationWindowShowsClientAndServerVersions) {
    makeWindows();
    auto info = std::make_unique<TInfoForm>();
    TInfoForm* window = info.get();
    WindowRegistry::instance().adopt(roles::InfoForm, std::move(info));
    // Before any connection the label shows the client's own version; an empty version text reads
    // as unknown.
    EXPECT_EQ(window->versionLabel()->text(), QStringLiteral("Version 3.7.1.0.TLNS"));
    EXPECT_EQ(TInfoForm::versionText(QString()), QStringLiteral("Version unbekannt"));

    main->menuEntry(QStringLiteral("Info1"))->trigger();
    EXPECT_TRUE(window->isVisible());
    // With no server connected, the server version line is hidden.
    EXPECT_FALSE(window->serverVersionLabel()->isVisible());
    window->close();

    // Connecting records the server's version, which the window shows when opened again.
    connectTo(serverUrl());
    main->menuEntry(QStringLiteral("Info1"))->trigger();
    EXPECT_EQ(window->serverVersionLabel()->text(), QStringLiteral("Server-Version: 2.2.13"));
    EXPECT_TRUE(window->serverVersionLabel()->isVisible());
    window->close();
}

TEST_F(MainFormTest, TimingPanelAndBrowserSymbolFollowTheirNotices) {
    makeWindows();
    main->show();
    EXPECT_FALSE(main->timingPanel()->isVisible());
    // A timing-data notice shows the panel in a highlight colour; the reset turns it white.
    SetNewTimingData();
    EXPECT_TRUE(main->timingPanel()->isVisible());
    EXPECT_EQ(main->timingPanel()->palette().color(QPalette::Window), QColor(144, 192, 255));
    ResetSetTimingData();
    EXPECT_EQ(main->timingPanel()->palette().color(QPalette::Window), QColor(Qt::white));

    TestForm* timing = addTool(roles::TimingImportForm);
    // Clicking the panel opens the timing import window.
    QTest::mouseClick(main->timingPanel(), Qt::LeftButton);
    EXPECT_TRUE(timing->isVisible());
    timing->hide();

    // The browser symbol shows and hides with the web client status.
    WebClientStatusChange(true);
    EXPECT_TRUE(main->webClientConnectionImage()->isVisible());
    WebClientStatusChange(false);
    EXPECT_FALSE(main->webClientConnectionImage()->isVisible());
    main->hide();
}

TEST_F(MainFormTest, ReloadAllDropsTheDataOfEveryEventWindow) {
    makeWindows();
    TestForm* athletes = addTool(roles::AthleteForm);
    TestForm* second = addTool(roles::DisciplinForm2);
    TestForm* unrelated = addTool(roles::BarcodeSettingsForm);
    // Every registered event window drops its data; the barcode settings window, not tied to an
    // event, keeps it.
    ReloadAll();
    EXPECT_EQ(athletes->unloads, 1);
    EXPECT_EQ(second->unloads, 1);
    EXPECT_EQ(unrelated->unloads, 0);
}

// CSV export of a list view.

QTreeWidget* makeList(QWidget* parent, const QStringList& header) {
    auto* view = new QTreeWidget(parent);
    // The column count comes from the header, so every header label has a column.
    view->setColumnCount(int(header.size()));
    view->setHeaderLabels(header);
    return view;
}

QString readCsv(const QString& file) {
    QFile csv(file);
    EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
    // Decoded as Windows-1252, the encoding the export writes.
    return plj::CodePage::windows1252().decode(csv.readAll());
}

TEST_F(MainFormTest, CsvFieldsAreQuotedWhenNeededLocalisedAndInWindows1252) {
    struct Case {
        QString text;
        QByteArray field;
    };
    // A field is quoted when it holds ';', '"' or a line break, with inner quotes doubled;
    // '%lcAth%' becomes its localised caption; output is Windows-1252, so ö, ß and € are single
    // bytes.
    const QList<Case> cases{
        {QStringLiteral("plain"), "plain"},
        {QStringLiteral("a;b"), "\"a;b\""},
        {QStringLiteral("say \"hi\"; bye"), "\"say \"\"hi\"\"; bye\""},
        {QStringLiteral("quote\"only"), "\"quote\"\"only\""},
        {QStringLiteral("two\r\nlines"), "\"two\r\nlines\""},
        {QStringLiteral("%lcAth%"), "Teilnehmer"},
        {QStringLiteral("Größe €"),
         "Gr\xF6\xDF"
         "e \x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.text), c.field) << c.text.toStdString();
    }
    EXPECT_EQ(makeSafeFileName(QStringLiteral("a<b>c?d\"e:f|g\\h/i*j k")),
              QStringLiteral("a_b_c_d_e_f_g_h_i_j_k"));
    EXPECT_EQ(TMainForm::exportFileName(QStringLiteral("A/B: Test")),
              QStringLiteral("A_B__Test.pjc"));
}

TEST_F(MainFormTest, CsvExportWritesRowsAndTheCertificateColumn) {
    QWidget window;
    QTreeWidget* view =
        makeList(&window, {QStringLiteral("Name"), QStringLiteral("Rang"),
                           QStringLiteral("Mannschaftsmitglied"), QStringLiteral("Weite")});
    new QTreeWidgetItem(view, {QStringLiteral("Anna"), QStringLiteral("1"),
                               QStringLiteral("Ben; Carl"), QStringLiteral("3,45 m")});
    new QTreeWidgetItem(view, {QStringLiteral("Dora"), QStringLiteral(""), QStringLiteral("Eva"),
                               QStringLiteral("aufg.")});
    // A row with only its first column gives empty fields for the rest.
    new QTreeWidgetItem(view, {QStringLiteral("Fritz")});
    new QTreeWidgetItem(
        view, {QStringLiteral("Gerd"), QStringLiteral("2"), QString(), QStringLiteral("1,00 m")});

    // -1 means no certificate column: the header comes first, and every row ends in CRLF.
    EXPECT_EQ(QString::fromLatin1(csvOfListView(*view, -1, false)),
              QStringLiteral("Name;Rang;Mannschaftsmitglied;Weite\r\n"
                             "Anna;1;\"Ben; Carl\";3,45 m\r\n"
                             "Dora;;Eva;aufg.\r\n"
                             "Fritz;;;\r\n"
                             "Gerd;2;;1,00 m\r\n"));
    // Results as numbers: a rank in its shortest form, a distance with two decimals.
    EXPECT_EQ(QString::fromLatin1(csvOfListView(*view, -1, true)),
              QStringLiteral("Name;Rang;Mannschaftsmitglied;Weite\r\n"
                             "Anna;1;\"Ben; Carl\";3,45\r\n"
                             "Dora;;Eva;aufg.\r\n"
                             "Fritz;;;\r\n"
                             "Gerd;2;;1,00\r\n"));
    // The certificate column before column 1: "Team" first, the member caption renamed, the
    // column's value twice, a row whose certificate value is empty left out (one without that
    // value at all stays), whatever the column after it holds.
    EXPECT_EQ(QString::fromLatin1(csvOfListView(*view, 1, false)),
              QStringLiteral("Team;Urkundenplatzierung;Rang;Teammitglied;Weite\r\n"
                             "Anna;1;1;\"Ben; Carl\";3,45 m\r\n"
                             "Fritz;;;;\r\n"
                             "Gerd;2;2;;1,00 m\r\n"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("liste.csv"));
    RecordingShellOpener* opener = RecordingShellOpener::install();
    // Writes the file and, with the last flag set, opens it through the installed opener, which
    // records the address it was given.
    EXPECT_TRUE(exportCsvFile(file, *view, -1, false, false, true));
    EXPECT_TRUE(readCsv(file).startsWith(QStringLiteral("Name;Rang;")));
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.first().toLocalFile(), file);

    // With the file dialog: the proposal is the safe name; cancelled writes nothing.
    {
        PrompterScript script;
        script->expectFile(QStringLiteral("Speichern unter"), std::nullopt);
        // With these flags the first argument only proposes the name "Liste__A_B.csv"; the dialog
        // is cancelled, so the call returns false and nothing is written.
        EXPECT_FALSE(exportCsvFile(QStringLiteral("Liste: A/B"), *view, -1, true, false, false));
        ASSERT_EQ(script->asked().size(), 1);
        EXPECT_EQ(script->asked().first().text, QStringLiteral("Liste__A_B.csv"));
    }
}

TEST_F(MainFormTest, CsvExportFailureLeavesTheOldFileAndIsReported) {
    makeWindows();
    QWidget window;
    QTreeWidget* view = makeList(&window, {QStringLiteral("Name")});
    new QTreeWidgetItem(view, {QStringLiteral("Anna")});
    QTemporaryDir folder;
    // The name is taken by a folder: the new file cannot be put in place, and what is there
    // stays as it was.
    const QString file = folder.filePath(QStringLiteral("liste.csv"));
    ASSERT_TRUE(QDir().mkpath(file));
    {
        QFile old(file + QStringLiteral("/inhalt.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    EXPECT_FALSE(exportCsvFile(file, *view, -1, false, false, false));
    EXPECT_EQ(readCsv(file + QStringLiteral("/inhalt.txt")), QStringLiteral("alt\r\n"));
    // No file, temporary or otherwise, is left beside the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
    // The error dialog appears after a delay; twice that delay is waited before reading it.
    QTest::qWait(2 * TExceptionForm::kShowDelayMs);
    const QStringList reported = takeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], QStringLiteral("csv-Export: Datei konnte nicht auf den Datenträger "
                                          "geschrieben werden. Ggf. ist die Datei in einem anderen "
                                          "Programm geöffnet."));

    // A file the desktop cannot open is reported with its extension.
    RecordingShellOpener* opener = RecordingShellOpener::install();
    // The opener now reports failure, so executeFile returns false and the message names the
    // file's extension.
    opener->succeed = false;
    EXPECT_FALSE(executeFile(file));
    const QStringList notOpened = takeErrors();
    ASSERT_EQ(notOpened.size(), 1);
    EXPECT_EQ(notOpened[0],
              QStringLiteral("Datei anzeigen: Datei konnte nicht geöffnet werden. Stellen Sie "
                             "sicher, dass ein Programm zum Öffnen von .csv-Dateien eingerichtet "
                             "ist."));
}

}  // namespace
}  // namespace plj::client::test
