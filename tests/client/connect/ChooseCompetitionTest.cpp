// The choice of server and event against the real server: connecting, the event list, opening
// and deleting, the version check, the saved servers, discovery, the local server's start and
// stop, and the closing rules.
#include "ConnectFixture.h"
#include "QtPrinters.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "client/connect/ServerDiscovery.h"
#include "client/connect/ServerList.h"
#include "client/platform/ProgramFolder.h"
#include "client/platform/Settings.h"
#include "client/shell/StartParams.h"
#include "client/webui/MainWebUIController.h"
#include "protocol/PljFault.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

namespace plj::client::test {
namespace {

// Drives the event-choosing dialog and the main window against a running server through the
// ConnectTest fixture. Tests call makeWindows before touching the dialog, seed settings or server
// events, then steer the dialog through its slots and widgets. Results are read back from the
// caption, the stored settings, the list rows, getCompetitionId and the errors gathered by
// takeErrors. Steps that must run inside the dialog's own loop are queued with onceShown before
// setCompetition, which returns only when the dialog ends. A parameterised suite covers how
// reported server versions and verdicts decide whether a server is used and what is warned.
const QString kTitle = QStringLiteral("Talentis - Wettkampfprogramm");

// Returns -1 when the key is absent, so a test expecting 0 proves the choice was actively cleared
// rather than never written.
int storedCompetition() {
    return ReadIniInteger(QStringLiteral("Competition"), QStringLiteral("currentCompetition"), -1);
}

// Runs action inside the dialog's own loop, once it is on screen. A plain zero timer is not
// enough: the server check before the dialog keeps the event loop running, so the timer
// would fire there, before the dialog shows.
void onceShown(QWidget* dialog, std::function<void()> action) {
    // Parented to the dialog so the timer goes with it if the action never runs; it polls every 5
    // ms until the dialog is visible.
    auto* poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [poll, dialog, action = std::move(action)] {
        // Ticks before the dialog shows return early and leave the timer running for the next
        // poll.
        if (!dialog->isVisible()) {
            return;
        }
        // Stopped before the action so a nested loop inside it (prompts, network calls) cannot
        // fire the timer again; deleteLater defers deletion because the timer is still emitting.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

using ChooseCompetitionTest = ConnectTest;

TEST_F(ChooseCompetitionTest, OpeningAnEventNamesItInTheCaptionAndStoresIt) {
    makeWindows();
    const plj::ws::CompetitionType event = createEvent();
    connectTo(serverUrl());
    // The joined rows are printed on failure to show what the list held instead.
    EXPECT_TRUE(listRows().contains(event.Name)) << listRows().join(u',').toStdString();
    EXPECT_TRUE(choose->importButton()->isEnabled());
    // Ok stays disabled until a row is selected; Import does not need one.
    EXPECT_FALSE(choose->okButton()->isEnabled());

    choose->SelectCompetitionListItem(event.ID);
    ASSERT_TRUE(choose->okButton()->isEnabled());
    // The false form opens the event without ending the dialog, which was never shown here.
    choose->LoadCompetition(false);

    // The true form demands an event and throws when there is none, so this also proves one is
    // open.
    EXPECT_EQ(getCompetitionId(true), event.ID);
    EXPECT_EQ(main->windowTitle(), event.Name + QStringLiteral(" - ") + kTitle);
    EXPECT_EQ(storedCompetition(), event.ID);
    EXPECT_TRUE(takeErrors().isEmpty());

    // No event: the caption is the program's name, and a request without an event fails
    // with the id the error dialog knows.
    choose->SetCompetitionId(std::nullopt);
    EXPECT_EQ(main->windowTitle(), kTitle);
    // Clearing writes 0, distinct from the -1 that storedCompetition reports for a missing key.
    EXPECT_EQ(storedCompetition(), 0);
    // getCompetitionId(true) must throw PljFault; reaching ADD_FAILURE means it returned normally.
    try {
        getCompetitionId(true);
        ADD_FAILURE() << "no fault without an event";
    } catch (const plj::ws::PljFault& fault) {
        EXPECT_EQ(fault.exceptionId(), -1);
        EXPECT_EQ(fault.message(), QStringLiteral("Keine Veranstaltung geladen"));
    }
    // The false form reports a missing event as 0 instead of throwing.
    EXPECT_EQ(getCompetitionId(false), 0);
}

TEST_F(ChooseCompetitionTest, StartWithTheLastServerAndEventOpensItWithoutTheDialog) {
    makeWindows();
    const plj::ws::CompetitionType event = createEvent();
    // The server on this PC is the test server.
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    WriteIniStr(QStringLiteral("Connections"), QStringLiteral("currentServer"), serverUrl());
    WriteIniInteger(QStringLiteral("Competition"), QStringLiteral("currentCompetition"), event.ID);

    // With server and event already stored, the start path opens the event without showing the
    // dialog and returns true.
    EXPECT_TRUE(choose->setCompetition(false));
    EXPECT_FALSE(choose->isVisible());
    EXPECT_EQ(getCompetitionId(false), event.ID);
    EXPECT_EQ(main->windowTitle(), event.Name + QStringLiteral(" - ") + kTitle);
    // True because the stored current server equals the address set as the local server.
    EXPECT_TRUE(choose->isLocalServer());
}

TEST_F(ChooseCompetitionTest, OnceAServerAnswersTheMenusBrowserPagesGoThroughTheSession) {
    makeWindows();
    RecordingShellOpener* browser = RecordingShellOpener::install();
    const plj::ws::CompetitionType event = createEvent();
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    WriteIniInteger(QStringLiteral("Competition"), QStringLiteral("currentCompetition"), event.ID);
    // The controller is dropped first, so the check below proves setCompetition creates it once
    // the server answers.
    freeMainWebUIController();
    ASSERT_TRUE(choose->setCompetition(false));
    ASSERT_NE(MainWebUIController(), nullptr);

    // No browser yet: the page opens in the system's browser, with a new session and the event.
    main->menuEntry(QStringLiteral("Urkundendrucken1"))->trigger();
    // Opening is asynchronous; the recording opener collects the URL instead of launching a
    // browser.
    ASSERT_TRUE(waitUntil([&] { return !browser->opened.isEmpty(); }));
    const QString page = browser->opened.first().toString();
    EXPECT_TRUE(page.startsWith(
        serverUrl() + QStringLiteral("/PLJWebClient/static/index.html#certificates?sessionId=")))
        << page.toStdString();
    // The event id ends the query, e.g. for id 12 the URL ends with &competitionId=12.
    EXPECT_TRUE(page.endsWith(QStringLiteral("&competitionId=%1").arg(event.ID)))
        << page.toStdString();
    EXPECT_TRUE(takeErrors().isEmpty());
}

TEST_F(ChooseCompetitionTest, AnUnreachableServerShowsTheMessageLineAndWaitsInTheDialog) {
    makeWindows();
    // A port nobody listens on: the server was stopped after taking it.
    ServerProcess gone;
    // Starting and then stopping a server yields a port that was just free and now has no
    // listener.
    ASSERT_TRUE(gone.start());
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(gone.port());
    gone.stop();
    // One saved server, endIndex 1 marking the last used key, and the same address as current, so
    // startup tries the dead server.
    WriteIniStr(QStringLiteral("Connections"), QStringLiteral("Server1"), address);
    WriteIniInteger(QStringLiteral("Connections"), QStringLiteral("endIndex"), 1);
    WriteIniStr(QStringLiteral("Connections"), QStringLiteral("currentServer"), address);

    // The dialog shows; the test looks at it and picks the real server from there.
    bool sawMessage = false;
    // Created before onceShown so the lambda, which captures by reference, can select it.
    const plj::ws::CompetitionType event = createEvent();
    onceShown(choose, [&] {
        // The message row is the only row, shown in italics, and Ok stays disabled on it.
        sawMessage = listRows() == QStringList{QStringLiteral("Keine Verbindung zum Server.")} &&
                     choose->competitionList()->font().italic() && !choose->okButton()->isEnabled();
        // Clearing the index first lets setEditText stand as a typed address, which
        // ComboBox1Select then connects to.
        choose->serverCombo()->setCurrentIndex(-1);
        choose->serverCombo()->setEditText(serverUrl());
        choose->ComboBox1Select(false);
        choose->SelectCompetitionListItem(event.ID);
        // The true form also ends the dialog, so setCompetition below can return.
        choose->LoadCompetition(true);
    });
    EXPECT_TRUE(choose->setCompetition(false));
    EXPECT_TRUE(sawMessage);
    EXPECT_EQ(getCompetitionId(false), event.ID);
    // The italic message style is reset once real events are listed.
    EXPECT_FALSE(choose->competitionList()->font().italic());
}

TEST_F(ChooseCompetitionTest, AServerWithoutEventsSaysSo) {
    makeWindows();
    // A fresh server with no events.
    ServerProcess empty;
    ASSERT_TRUE(empty.start());
    connectTo(QStringLiteral("http://127.0.0.1:%1").arg(empty.port()));
    EXPECT_EQ(listRows(),
              QStringList{QStringLiteral("Keine Veranstaltungen auf Server gefunden.")});
    EXPECT_FALSE(choose->okButton()->isEnabled());
    // Clicking the message line does not enable "Ok".
    choose->competitionList()->setCurrentRow(0);
    EXPECT_FALSE(choose->okButton()->isEnabled());
    // The message row carries no event entry, which is why selecting it cannot enable Ok.
    EXPECT_FALSE(choose->entryAt(0).has_value());
}

// One version scenario: the version the server reports, its verdict on this client, whether the
// client then uses the server, and a fragment of the expected warning.
struct VersionCase {
    const char* reported;
    const char* answer;  // the server's verdict on the client version, or nullptr
    bool accepted;
    const char* warning;  // part of the warning in the error dialog, or nullptr for none
};

// Used by googletest to print the parameter in failure messages, e.g. "2.2.14 FULL", or just
// "2.2.10" without a verdict.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.reported << (c.answer != nullptr ? " " : "") << (c.answer != nullptr ? c.answer : "");
}

class VersionCheckTest : public ConnectTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheckTest, ServerVersionDecidesWhetherAndHowTheServerIsUsed) {
    const VersionCase& c = GetParam();
    // The server is told which version to report and, only when set, which compatibility verdict
    // to give.
    QStringList arguments{QStringLiteral("--report-version"), QString::fromLatin1(c.reported)};
    if (c.answer != nullptr) {
        arguments << QStringLiteral("--report-compatibility") << QString::fromLatin1(c.answer);
    }
    ServerProcess versioned(arguments);
    ASSERT_TRUE(versioned.start()) << versioned.output().toStdString();
    // One event is created on that server, so an accepted connection lists exactly that name.
    TestClient(versioned.baseUrl()).create(QStringLiteral("Versionstest"));
    makeWindows();

    connectTo(QStringLiteral("http://127.0.0.1:%1").arg(versioned.port()));
    if (c.accepted) {
        EXPECT_EQ(listRows(), QStringList{QStringLiteral("Versionstest")});
    } else {
        // A refused server shows only the incompatibility row and no event gets opened.
        EXPECT_EQ(listRows(), QStringList{QStringLiteral("Inkompatibler Server")});
        EXPECT_EQ(getCompetitionId(false), 0);
    }
    const QStringList reported = takeErrors();
    if (c.warning == nullptr) {
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    } else {
        // Exactly one error is expected, with the check's prefix followed by the case's warning
        // fragment.
        ASSERT_EQ(reported.size(), 1) << reported.join(u'\n').toStdString();
        EXPECT_TRUE(reported[0].startsWith(QStringLiteral("Serverkompatibilität prüfen: ")));
        EXPECT_TRUE(reported[0].contains(QString::fromUtf8(c.warning)))
            << reported[0].toStdString();
    }
}

// Without a verdict the client judges by version alone: 2.2.10 is refused, 2.2.11 accepted with a
// warning, 2.2.12 and 2.2.13 accepted silently; 2.2.14 and later are asked and their verdict
// decides.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCheckTest,
    testing::Values(
        VersionCase{"2.2.10", nullptr, false, "Die Server-Version ist veraltet und nicht mehr"},
        VersionCase{"2.2.11", nullptr, true, "Die Server-Version scheint veraltet sein."},
        VersionCase{"2.2.12", nullptr, true, nullptr},
        VersionCase{"2.2.13", nullptr, true, nullptr},
        // A newer server is asked about this client; its verdict decides.
        VersionCase{"2.2.14", "FULL", true, nullptr},
        VersionCase{"2.2.14", "NO_COMPATIBILITY", false,
                    "Die Client-Version ist veraltet und nicht mehr zum gewählten Server"},
        VersionCase{"2.3.0", "FEATURE_RESTRICTED", true, "Die Client-Version scheint veraltet"},
        VersionCase{"3.0.0", "UNKNOWN", true, "Serverkompatibilität konnte nicht geprüft"}),
    [](const testing::TestParamInfo<VersionCase>& versionCase) {
        // Test names may not hold dots, so "2.2.14" with FULL becomes 2_2_14_FULL; the verdict
        // suffix keeps the two 2.2.14 cases apart.
        QString name = QString::fromLatin1(versionCase.param.reported).replace(u'.', u'_');
        if (versionCase.param.answer != nullptr) {
            name += u'_' + QString::fromLatin1(versionCase.param.answer);
        }
        return name.toStdString();
    });

TEST_F(ChooseCompetitionTest, ANewServerIsSavedOnceAndChangingServerForgetsTheLastEvent) {
    makeWindows();
    // A stored event id that connecting to a new server must reset.
    WriteIniInteger(QStringLiteral("Competition"), QStringLiteral("currentCompetition"), 5);
    // Given without a scheme, so the checks below show it is saved in normalised form.
    connectTo(QStringLiteral("127.0.0.1:%1").arg(server().port()));

    // Saved in its normalised form under the next key, and selected in the list.
    EXPECT_EQ(ReadIniStr(QStringLiteral("Connections"), QStringLiteral("Server1"), QString()),
              serverUrl());
    EXPECT_EQ(ReadIniInteger(QStringLiteral("Connections"), QStringLiteral("endIndex"), 0), 1);
    EXPECT_EQ(ReadIniStr(QStringLiteral("Connections"), QStringLiteral("currentServer"), QString()),
              serverUrl());
    // Switching to a different server clears the stored event to 0.
    EXPECT_EQ(storedCompetition(), 0);
    EXPECT_EQ(choose->serverCombo()->currentText(), serverUrl());
    EXPECT_EQ(choose->savedServers(), QStringList{serverUrl()});

    WriteIniInteger(QStringLiteral("Competition"), QStringLiteral("currentCompetition"), 7);
    // The same server again, now in normalised form: no second entry is saved and the stored event
    // 7 survives.
    connectTo(serverUrl());
    EXPECT_EQ(ReadIniInteger(QStringLiteral("Connections"), QStringLiteral("endIndex"), 0), 1);
    EXPECT_EQ(storedCompetition(), 7);

    // The list as the dialog offers it.
    choose->PopulateServers();
    QStringList entries;
    for (int i = 0; i < choose->serverCombo()->count(); ++i) {
        entries.append(choose->serverCombo()->itemText(i));
    }
    // The local entry, the saved heading, then each saved server; index 1 is the heading.
    EXPECT_EQ(entries,
              (QStringList{ServerList::kLocalEntry, ServerList::kSavedHeading, serverUrl()}));

    // Picking the heading goes back to the server in use and changes nothing else.
    const QStringList before = listRows();
    // Choosing the heading row must not connect anywhere; the combo falls back to the server in
    // use.
    choose->serverCombo()->setCurrentIndex(1);
    choose->ComboBox1Select(false);
    EXPECT_EQ(choose->serverCombo()->currentText(), serverUrl());
    EXPECT_EQ(listRows(), before);
}

TEST_F(ChooseCompetitionTest, DeletingAnEventAsksRemovesItOnTheServerAndReloadsTheList) {
    makeWindows();
    const plj::ws::CompetitionType doomed = createEvent(QStringLiteral("Löschtest"));
    const plj::ws::CompetitionType kept = createEvent();
    connectTo(serverUrl());
    choose->SelectCompetitionListItem(doomed.ID);
    {
        // Each block scripts the answer to one confirmation prompt during one delete call.
        PrompterScript script;
        // Answering No is checked with the start of the question text; the server must still hold
        // the event afterwards.
        script->expect(QStringLiteral("Veranstaltung löschen"), Prompter::Answer::No,
                       QStringLiteral("Soll die Veranstaltung \"Löschtest\" und ihr gesamter "
                                      "Inhalt (Meldungen, Ergebnisse, etc.) wirklich gelöscht "
                                      "werden?\r\nFalls diese Veranstaltung mit einem Cup "
                                      "verknüpft ist"));
        choose->deleteSelectedCompetition();
    }
    EXPECT_TRUE(client().competitionNames().contains(QStringLiteral("Löschtest")));
    {
        PrompterScript script;
        script->expect(QStringLiteral("Veranstaltung löschen"), Prompter::Answer::Yes);
        choose->deleteSelectedCompetition();
    }
    EXPECT_FALSE(client().competitionNames().contains(QStringLiteral("Löschtest")));
    EXPECT_FALSE(listRows().contains(QStringLiteral("Löschtest")));
    EXPECT_TRUE(listRows().contains(kept.Name));
    // The deleted event was only selected, not open, so no event is open afterwards.
    EXPECT_EQ(getCompetitionId(false), 0);
    EXPECT_TRUE(takeErrors().isEmpty());

    // A delete the server refuses is reported.
    const plj::ws::CompetitionType stale = createEvent();
    connectTo(serverUrl());
    choose->SelectCompetitionListItem(stale.ID);
    // The event is removed directly on the server while the dialog still lists it, so the dialog's
    // own delete is refused.
    client().cms().removeCompetition(stale.ID);
    {
        PrompterScript script;
        script->expect(QStringLiteral("Veranstaltung löschen"), Prompter::Answer::Yes);
        choose->deleteSelectedCompetition();
    }
    const QStringList reported = takeErrors();
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_TRUE(reported[0].startsWith(
        QStringLiteral("Veranstaltung löschen: Veranstaltung konnte nicht gelöscht werden. (")))
        << reported[0].toStdString();
}

// While the dialog is open the open event is set aside; deleting another event keeps it (the
// caption, the stored choice, and the event again after the dialog), deleting it drops it.
TEST_F(ChooseCompetitionTest, DeletingAnEventKeepsTheOpenEventUnlessItIsTheOneDeleted) {
    makeWindows();
    const plj::ws::CompetitionType open = createEvent();
    connectTo(serverUrl());
    choose->SelectCompetitionListItem(open.ID);
    choose->LoadCompetition(false);
    ASSERT_EQ(getCompetitionId(false), open.ID);

    // One pass: which event is deleted, and the event expected open afterwards (0 for none).
    struct Case {
        bool deleteTheOpenOne;
        int openAfter;
    };
    // Both passes share the open event; the first keeps it, the second deletes it, so the order
    // matters.
    for (const Case& c : {Case{false, open.ID}, Case{true, 0}}) {
        SCOPED_TRACE(c.deleteTheOpenOne ? "the open event deleted" : "another event deleted");
        const plj::ws::CompetitionType other = createEvent();
        const int doomed = c.deleteTheOpenOne ? open.ID : other.ID;
        QString captionWhileOpen;
        // Starts at -1 so a value never written cannot pass for 0.
        int storedWhileOpen = -1;
        onceShown(choose, [&] {
            // Reconnects inside the dialog so the list includes the event created for this pass.
            choose->serverCombo()->setCurrentIndex(-1);
            choose->serverCombo()->setEditText(serverUrl());
            choose->ComboBox1Select(false);
            choose->SelectCompetitionListItem(doomed);
            {
                PrompterScript script;
                script->expect(QStringLiteral("Veranstaltung löschen"), Prompter::Answer::Yes);
                choose->deleteSelectedCompetition();
            }
            // Read while the dialog is still open, to show the caption and stored choice already
            // reflect the delete.
            captionWhileOpen = main->windowTitle();
            storedWhileOpen = storedCompetition();
            // Closing without an event would ask to end the program; hiding ends the dialog.
            if (c.deleteTheOpenOne) {
                choose->hide();
            } else {
                choose->close();
            }
        });
        // The menu form returns false because the dialog ended without a choice.
        EXPECT_FALSE(choose->setCompetition(true));
        EXPECT_EQ(getCompetitionId(false), c.openAfter);
        const QString caption =
            c.openAfter != 0 ? open.Name + QStringLiteral(" - ") + kTitle : kTitle;
        EXPECT_EQ(captionWhileOpen, caption);
        EXPECT_EQ(main->windowTitle(), caption);
        EXPECT_EQ(storedWhileOpen, c.openAfter);
        EXPECT_EQ(storedCompetition(), c.openAfter);
        EXPECT_FALSE(
            client().competitionNames().contains(c.deleteTheOpenOne ? open.Name : other.Name));
        EXPECT_TRUE(takeErrors().isEmpty());
    }
}

TEST_F(ChooseCompetitionTest, ClosingWithoutAnEventAsksBeforeTheProgramEnds) {
    makeWindows();
    connectTo(serverUrl());
    // Shown explicitly because close only prompts on a visible dialog with no event open.
    choose->show();
    {
        PrompterScript script;
        script->expect(QStringLiteral("Wettkampfprogramm beenden"), Prompter::Answer::No,
                       QStringLiteral("Keine Veranstaltung ausgewählt. Soll die Applikation "
                                      "beendet werden?"));
        choose->close();
    }
    EXPECT_TRUE(choose->isVisible());
    // Answering No keeps the dialog open and does not count a termination.
    EXPECT_EQ(choose->terminated, 0);

    // The server on this PC: asked whether to stop it too; Cancel keeps the dialog.
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    {
        PrompterScript script;
        // With the local server selected the prompt changes; Cancel keeps the dialog.
        script->expect(QStringLiteral("Wettkampfprogramm beenden"), Prompter::Answer::Cancel,
                       QStringLiteral("Keine Veranstaltung, aber lokaler Server ausgewählt."));
        choose->close();
    }
    EXPECT_TRUE(choose->isVisible());

    {
        PrompterScript script;
        script->expect(QStringLiteral("Wettkampfprogramm beenden"), Prompter::Answer::No);
        choose->close();
    }
    // Answering No to this prompt ends the dialog and counts one termination.
    EXPECT_FALSE(choose->isVisible());
    EXPECT_EQ(choose->terminated, 1);
    EXPECT_EQ(TCommunicationThread::AvailableChannels(), 2);
    TCommunicationThread::InitComm();

    // With an event open the dialog just closes.
    const plj::ws::CompetitionType event = createEvent();
    connectTo(serverUrl());
    choose->SelectCompetitionListItem(event.ID);
    choose->show();
    // With a selected event the true form closes the dialog without any prompt, so terminated
    // stays 1.
    choose->LoadCompetition(true);
    EXPECT_FALSE(choose->isVisible());
    EXPECT_EQ(choose->terminated, 1);
}

TEST_F(ChooseCompetitionTest, TheMenuDialogKeepsTheOpenEventWhenClosedWithoutAChoice) {
    makeWindows();
    const plj::ws::CompetitionType event = createEvent();
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    // Opens the event without the dialog, as a previous session would have.
    choose->SetCompetitionId(event);

    int seenWhileOpen = -1;
    onceShown(choose, [&] {
        // While the dialog is open the event is set aside, so this reads 0.
        seenWhileOpen = getCompetitionId(false);
        choose->close();
    });
    EXPECT_FALSE(choose->setCompetition(true));
    EXPECT_EQ(seenWhileOpen, 0);
    // Closing without a choice restores the set-aside event and its caption.
    EXPECT_EQ(getCompetitionId(false), event.ID);
    EXPECT_EQ(main->windowTitle(), event.Name + QStringLiteral(" - ") + kTitle);
}

TEST_F(ChooseCompetitionTest, SelectNewCompReloadsTheListAndOpensTheEvent) {
    makeWindows();
    connectTo(serverUrl());
    // Created after connecting, so the list does not show it until selectNewComp reloads.
    const plj::ws::CompetitionType imported = createEvent();
    EXPECT_FALSE(listRows().contains(imported.Name));
    choose->selectNewComp(imported.ID, true);
    EXPECT_TRUE(listRows().contains(imported.Name));
    EXPECT_EQ(getCompetitionId(false), imported.ID);
}

TEST_F(ChooseCompetitionTest, StartAndStopRunTheServerScriptsOfTheInstallation) {
    makeWindows();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("server")));
    for (const char* name : {"start", "stop"}) {
        QFile script(folder.filePath(QStringLiteral("server/%1.sh").arg(QLatin1String(name))));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each script writes <name>.done into its working directory; the checks look under
        // server/, so this also proves the scripts run with that folder as working directory.
        script.write(QStringLiteral("#!/bin/sh\necho %1 > \"$PWD/%1.done\"\n")
                         .arg(QLatin1String(name))
                         .toLatin1());
        script.close();
        // The owner execute bit is needed for the script to be run.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Points the program folder at the temporary tree; reset at the end so later tests see the
    // normal folder.
    ProgramFolder::setOverride(folder.path());
    TChooseCompetitionForm::setLocalServerAddress(serverUrl());
    // No wait after starting, so the test does not sleep for the server to come up.
    TChooseCompetitionForm::setServerStartWaitMs(0);
    const plj::ws::CompetitionType event = createEvent();
    choose->PopulateServers();

    choose->startButton()->click();
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(folder.filePath("server/start.done")); }));
    EXPECT_TRUE(choose->startButton()->isEnabled());
    // After starting, the combo switches to the local entry and lists the events of the server it
    // reaches.
    EXPECT_EQ(choose->serverCombo()->currentText(), ServerList::kLocalEntry);
    EXPECT_TRUE(listRows().contains(event.Name));

    choose->SelectCompetitionListItem(event.ID);
    choose->LoadCompetition(false);
    ASSERT_EQ(getCompetitionId(false), event.ID);
    choose->stopButton()->click();
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(folder.filePath("server/stop.done")); }));
    // Stopping clears the list and closes the open event.
    EXPECT_TRUE(listRows().isEmpty());
    EXPECT_EQ(getCompetitionId(false), 0);

    // A missing script is reported.
    QFile::remove(folder.filePath(QStringLiteral("server/start.sh")));
    // With start.sh removed the start attempt fails and reports one error.
    choose->startButton()->click();
    const QStringList reported = takeErrors();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(
        QStringLiteral("Server starten: Server konnte nicht gestartet werden.")));
    ProgramFolder::setOverride(QString());
}

TEST_F(ChooseCompetitionTest, DiscoveryListsAServerOnceAndIgnoresBrokenAnswers) {
    makeWindows();
    ServerDiscovery* discovery = choose->discovery();
    // Loopback mode keeps discovery traffic on this machine; the listen port is read after show,
    // once listening has started.
    discovery->setMode(ServerDiscovery::Mode::Loopback);
    discovery->setPorts(0, 0);
    choose->show();
    ASSERT_TRUE(discovery->isListening());
    // Showing the dialog starts listening and the round timer.
    EXPECT_TRUE(choose->discoveryTimer()->isActive());
    const quint16 port = discovery->listenPort();

    QUdpSocket sender;
    // A valid answer, one without a port, one with a foreign prefix, and the valid one repeated.
    for (const QByteArray& datagram : {QByteArrayLiteral("PelloraRorare_Server_Hello:http#8123"),
                                       QByteArrayLiteral("PelloraRorare_Server_Hello:http"),
                                       QByteArrayLiteral("something else#1"),
                                       QByteArrayLiteral("PelloraRorare_Server_Hello:http#8123")}) {
        sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
    }
    const QString found = QStringLiteral("http://127.0.0.1:8123");
    ASSERT_TRUE(waitUntil([&] { return choose->foundServers().contains(found); }));
    // An extra wait lets the later datagrams arrive, so the exact-list check proves broken and
    // repeated answers add nothing.
    QTest::qWait(200);
    EXPECT_EQ(choose->foundServers(), QStringList{found});
    // The found heading sits at index 1 with the found server right below it.
    EXPECT_EQ(choose->serverCombo()->findText(ServerList::kFoundHeading), 1);
    EXPECT_EQ(choose->serverCombo()->itemText(2), found);

    // Once the dialog is gone, answers are no longer taken.
    choose->hide();
    // Hiding the dialog stops both the listener and the timer.
    EXPECT_FALSE(discovery->isListening());
    EXPECT_FALSE(choose->discoveryTimer()->isActive());
}

TEST_F(ChooseCompetitionTest, DiscoveryFindsTheRealServerOnLoopback) {
    makeWindows();
    ServerDiscovery* discovery = choose->discovery();
    discovery->setMode(ServerDiscovery::Mode::Loopback);
    discovery->setPorts(0, 0);
    // Listening starts first so its port can be given to the server as the reply port.
    ASSERT_TRUE(discovery->startListening());
    ServerProcess answering({QStringLiteral("--discovery-port"), QStringLiteral("0"),
                             QStringLiteral("--discovery-reply-port"),
                             QString::number(discovery->listenPort())});
    ASSERT_TRUE(answering.start()) << answering.output().toStdString();
    ASSERT_GT(answering.discoveryPort(), 0);
    // Queries now go to the server's discovery port, and replies come back to this listener.
    discovery->setPorts(quint16(answering.discoveryPort()), discovery->listenPort());
    // Accepting is switched on by hand, since the dialog is never shown here.
    discovery->setAccepting(true);

    const QString expected = QStringLiteral("http://127.0.0.1:%1").arg(answering.port());
    QSignalSpy spy(discovery, &ServerDiscovery::serverFound);
    // One query round; the spy records the serverFound signal for the answering server's address.
    discovery->runRound();
    ASSERT_TRUE(waitUntil([&] { return !spy.isEmpty(); }));
    EXPECT_EQ(spy.first().first().toString(), expected);
}

}  // namespace
}  // namespace plj::client::test
