/*
 * Exercises the receipt and running-order set-up windows together with the windows that use them,
 * the club window's receipts and the schedule window. A server started with the demo seed is
 * shared through ServerTestSuite. Each test gets its own client, temporary folder, error window
 * and set-up windows, all registered by role so the club and schedule windows can reach them.
 * Tests script the prompter's dialogs, record the files the shell is asked to open, and check the
 * paths stored per event, the data files written and the mail-merge members of the documents.
 * Asynchronous requests are awaited by polling until none is running.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "OfficeTools.h"
#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/certdocs/TBillingDocSetupForm.h"
#include "client/certdocs/TTeamScheduleDocSetupForm.h"
#include "client/schedule/TScheduleForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/IEventDocSetup.h"
#include "client/shell/Language.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "client/teams/ClubReceipts.h"
#include "client/teams/ReceiptData.h"
#include "client/teams/TClubForm.h"
#include "core/CodePage.h"
#include "core/ZipReader.h"

namespace plj::client {
namespace {

using test::PrompterScript;
using test::RecordingShellOpener;

// Title of the save dialog that the receipt set-up opens.
const QString kSaveReceipts = QStringLiteral("Quittungen speichern unter");
// The UI-info key under which each event's receipt document path is stored.
const QString kPathKey = QStringLiteral("Comp_BillingDocPath");

// Returns the bytes of the named archive member, or one marker text when it is absent and another
// when it is unreadable.
QByteArray member(const QString& archive, const QString& name) {
    const ZipReader reader = ZipReader::fromFile(archive);
    for (const ZipReader::Entry& e : reader.entries()) {
        if (e.name == name) {
            QString reason;
            return reader.read(e, reason).value_or("<unreadable>");
        }
    }
    return "<missing>";
}

// Returns the whole contents of a file, or a marker text when it cannot be opened for reading.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using test::runTool;
using test::ToolRun;

// The receipt and running-order set-ups, the club window's receipts and the schedule window,
// against a real server holding the demo event.
class EventDocSetupTest : public ServerTestSuite<EventDocSetupTest> {
public:
    // Arguments for the shared server. The demo seed supplies the "Sportfest Musterschule" event
    // that demoEvent looks up.
    static QStringList serverArguments() { return {QStringLiteral("--seed-demo")}; }

protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        TCommunicationThread::InitComm();
        // Every test points the communication layer at the suite's server port before any window
        // sends a request.
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client_ = std::make_unique<TestClient>(server->baseUrl());
        auto errors = std::make_unique<TExceptionForm>();
        errors_ = errors.get();
        WindowRegistry& registry = WindowRegistry::instance();
        registry.adopt(roles::ExceptionForm, std::move(errors));
        // Both set-up windows are registered by role. The club window made later shows the billing
        // window from there, as the receipts helper checks.
        billing_ = adopt<TBillingDocSetupForm>(roles::BillingDocSetupForm);
        schedules_ = adopt<TTeamScheduleDocSetupForm>(roles::TeamScheduleDocSetupForm);
    }
    void TearDown() override {
        // Running requests finish before the registry destroys the windows they were started for.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    // Creates a window and replaces the language placeholders in its labels. It then hands
    // ownership to the registry under role and returns a raw pointer, which stays valid until
    // TearDown clears the registry.
    template <class Form>
    Form* adopt(WindowRole role) {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }
    // ASSERT inside a void helper only returns from the helper. After a timeout the caller carries
    // on with the failure already recorded.
    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }
    // Makes the event current and returns it, so creating and opening can be chained in newEvent.
    ws::CompetitionType open(const ws::CompetitionType& event) {
        CurrentCompetition::instance().set(event);
        return event;
    }
    ws::CompetitionType newEvent(const QString& name) { return open(client_->create(name)); }
    // Finds the seeded event by name. If the server has none, a failure is recorded and an empty
    // event is returned.
    ws::CompetitionType demoEvent() {
        for (const ws::CompetitionType& e : client_->drs().getCompetitions()) {
            if (e.Name == QStringLiteral("Sportfest Musterschule"))
                return open(e);
        }
        ADD_FAILURE() << "no demo event";
        return {};
    }
    QString stored(const QString& key, int event) {
        return client_->drs().getUiInfo(key, event).Value;
    }
    int errorCount() const { return errors_->listView()->topLevelItemCount(); }
    // Returns a path inside the temporary folder and creates its parent folders first, so a save
    // dialog answer can point there.
    QString path(const QString& relative) {
        const QString file = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        return file;
    }
    // The rows of a set-up window's list once it has loaded, as "event|path".
    static QStringList listed(TMergeDocSetupForm* form) {
        EXPECT_TRUE(waitFor([&] { return form->list()->isEnabled(); }));
        QStringList rows;
        const QAbstractItemModel* model = form->list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + QLatin1Char('|') +
                        model->index(r, 1).data().toString();
        return rows;
    }

    // The club window of the demo event with receipts set up from the standard template into
    // folder: the set-up saves the path, the club window writes the data file and opens the
    // document. Returns the document.
    QString receiptsOfTheDemoEvent(const QString& folder, RecordingShellOpener* opener) {
        demoEvent();
        clubs_ = adopt<TClubForm>(roles::ClubForm);
        ClubReceipts* receipts = clubs_->receipts();
        receipts->reload();
        waitIdle();
        // The demo event is shared by several tests, so it must start without a receipt path. Each
        // test that links it stores an empty path again at its end.
        EXPECT_EQ(receipts->documentPath(), QString());
        const QString document = path(folder + QStringLiteral("/Quittungen.docx"));
        PrompterScript script;
        script->expectFile(kSaveReceipts, document);
        // setUpReceipts shows the registered billing window, and its setUp saves the document from
        // the template. Only after that does the club window write the data file and open the
        // document.
        receipts->setUpReceipts();
        EXPECT_TRUE(billing_->isVisible());
        billing_->setUp();
        // Opening is the last step. Waiting for it and then for idle leaves the path stored and
        // known to the club window.
        EXPECT_TRUE(waitFor([&] { return opener->opened.size() == 1; }));
        waitIdle();
        EXPECT_EQ(opener->opened.value(0), QUrl::fromLocalFile(document));
        EXPECT_EQ(receipts->documentPath(), document);
        return document;
    }

    std::unique_ptr<TestClient> client_;
    QTemporaryDir dir_;
    TExceptionForm* errors_ = nullptr;
    TBillingDocSetupForm* billing_ = nullptr;
    TTeamScheduleDocSetupForm* schedules_ = nullptr;
    TClubForm* clubs_ = nullptr;
};

TEST_F(EventDocSetupTest, AReceiptDocumentIsOfferedToEveryOtherEventWhileItsFileExists) {
    QList<QPair<int, QString>> statuses;
    // Only the status code and the path of each report are kept; the other two arguments are
    // ignored.
    billing_->setEventDocStatusCallback([&](int status, const QString& p, const QString&, int) {
        statuses.append({status, p});
    });

    // Event A from the standard template: "Quittungen.docx" proposed, linked to the data file
    // beside it.
    const ws::CompetitionType a = newEvent(QStringLiteral("Quittungen A"));
    const QString first = path(QStringLiteral("a/Quittungen.docx"));
    {
        // Each part scripts its own dialogs inside a block of its own.
        PrompterScript script;
        script->expectFile(kSaveReceipts, first);
        billing_->showEventDocSetup(a.Name, a.ID);
        EXPECT_EQ(billing_->windowTitle(), QStringLiteral("Quittungen einrichten"));
        billing_->setUp();
        // The set-up is over once the last report carries code 2, which is how the expected list
        // below ends.
        ASSERT_TRUE(waitFor([&] { return !statuses.isEmpty() && statuses.last().first == 2; }));
        EXPECT_EQ(script->asked().value(0).text, QStringLiteral("Quittungen.docx"));
    }
    EXPECT_EQ(statuses, (QList<QPair<int, QString>>{{1, first}, {2, first}}));
    EXPECT_FALSE(billing_->isVisible());
    EXPECT_EQ(stored(kPathKey, a.ID), first);
    // The template's query selects from Quittungsdaten.csv in the document's own folder:
    // a/Quittungen.docx is linked to a/Quittungsdaten.csv.
    EXPECT_TRUE(QString::fromUtf8(member(first, QStringLiteral("word/settings.xml")))
                    .contains(QStringLiteral("SELECT * FROM ") +
                              dir_.filePath(QStringLiteral("a/Quittungsdaten.csv"))));

    // Event B: A's document is offered; nothing chosen is refused; the chosen one becomes B's
    // own document, linked to B's data file.
    const ws::CompetitionType b = newEvent(QStringLiteral("Quittungen B"));
    const QString second = path(QStringLiteral("b/Quittungen.docx"));
    {
        PrompterScript script;
        billing_->showEventDocSetup(b.Name, b.ID);
        billing_->choose(TMergeDocSetupForm::Choice::ExistingDocument);
        // rows holds the documents of every event the server knows, so A's row is looked up by its
        // text.
        const QStringList rows = listed(billing_);
        EXPECT_TRUE(rows.contains(QStringLiteral("Quittungen A|") + first))
            << rows.join('\n').toStdString();
        // With nothing selected, setUp only shows this message.
        script->expectMessage(QStringLiteral("Quittungen einrichten"),
                              QStringLiteral("Bitte Quittungsvorlage aus Liste wählen"));
        billing_->setUp();
        // The position in rows equals the model row, because listed reads the rows in order.
        const int row = rows.indexOf(QStringLiteral("Quittungen A|") + first);
        billing_->list()->setCurrentIndex(billing_->list()->model()->index(row, 0));
        script->expectFile(kSaveReceipts, second);
        billing_->setUp();
        // The save is asynchronous, so the test waits until the server holds B's path.
        ASSERT_TRUE(waitFor([&] { return stored(kPathKey, b.ID) == second; }));
    }
    // The copy is relinked: its relationship target names B's own data file and not A's.
    const QString rels =
        QString::fromUtf8(member(second, QStringLiteral("word/_rels/settings.xml.rels")));
    EXPECT_TRUE(rels.contains(QStringLiteral("b/Quittungsdaten.csv"))) << rels.toStdString();
    // A's stored path is left unchanged by B's set-up.
    EXPECT_EQ(stored(kPathKey, a.ID), first);

    // A's file gone: only B's document is offered to a third event.
    ASSERT_TRUE(QFile::remove(first));
    const ws::CompetitionType c = newEvent(QStringLiteral("Quittungen C"));
    billing_->showEventDocSetup(c.Name, c.ID);
    billing_->choose(TMergeDocSetupForm::Choice::ExistingDocument);
    const QStringList rows = listed(billing_);
    EXPECT_FALSE(rows.contains(QStringLiteral("Quittungen A|") + first));
    EXPECT_TRUE(rows.contains(QStringLiteral("Quittungen B|") + second));
    // Hidden by hand, because nothing is set up for C.
    billing_->hide();
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(EventDocSetupTest, TheScheduleWindowSetsUpItsRunningOrderAndFillsItAtOnce) {
    const ws::CompetitionType event = newEvent(QStringLiteral("Ablaufplan"));
    auto* schedule = adopt<TScheduleForm>(roles::ScheduleForm);
    schedule->show();
    waitIdle();
    // With no document linked yet, setting one up is offered.
    ASSERT_TRUE(schedule->setUpDocumentAction()->isEnabled());
    QList<QPair<int, int>> statuses;  // status and kind as the status callback carries them
    schedules_->setStatusCallback([&](int status, const QString&, int value, QObject*) {
        statuses.append({status, value});
    });
    // install returns the opener that records each URL the shell is asked to open.
    RecordingShellOpener* opener = RecordingShellOpener::install();

    const QString document = path(QStringLiteral("plan/Plan.docx"));
    {
        PrompterScript script;
        schedule->setUpDocumentAction()->trigger();
        ASSERT_TRUE(schedules_->isVisible());
        waitIdle();  // the stored kind is read for the open event
        // For a new event with no kind stored, the team choice is checked.
        EXPECT_TRUE(schedules_->teamChoice()->isChecked());
        script->expectFile(QStringLiteral("Ablaufplan speichern unter"), document);
        schedules_->setUp();
        ASSERT_TRUE(waitFor([&] { return opener->opened.size() == 1; }));
        // The proposed name comes from a language string, expanded here the same way so the test
        // follows the active language.
        EXPECT_EQ(script->asked().value(0).text,
                  replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%ablaufplan.docx")));
    }
    waitIdle();
    EXPECT_EQ(statuses, (QList<QPair<int, int>>{{0, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(stored(QStringLiteral("Comp_TeamScheduleDocPath"), event.ID), document);
    // The chosen kind is stored next to the path, as the text TEAM.
    EXPECT_EQ(stored(QStringLiteral("Comp_TeamScheduleDocType"), event.ID), QStringLiteral("TEAM"));
    EXPECT_EQ(schedule->documentLink().path, document);
    // The data file uses the same language prefix and lies in the document's folder.
    const QString dataFile = dir_.filePath(
        QStringLiteral("plan/") +
        replaceLanguageString(QStringLiteral("%lcTeam_joinedSubPrefix%ablaufplandaten.csv")));
    // The data file already starts with the caption row, so the schedule window filled it right
    // after the set-up.
    EXPECT_TRUE(fileBytes(dataFile).startsWith("Team;Verein;Altersklasse;Riege;Station 1;"));
    EXPECT_TRUE(QString::fromUtf8(member(document, QStringLiteral("word/settings.xml")))
                    .contains(dataFile));
    EXPECT_EQ(opener->opened.value(0), QUrl::fromLocalFile(document));
    // Once a document is linked, only discarding is offered.
    EXPECT_FALSE(schedule->setUpDocumentAction()->isEnabled());
    EXPECT_TRUE(schedule->discardDocumentAction()->isEnabled());

    // A stored kind is taken when the path is loaded; an unknown one leaves the choice.
    client_->cms().setUiInfo(QStringLiteral("Comp_TeamScheduleDocType"), QStringLiteral("SQUAD"),
                             event.ID, false);
    schedules_->loadEventDocPath(event.ID);
    ASSERT_TRUE(waitFor([&] { return schedules_->squadChoice()->isChecked(); }));
    // Lowercase "team" is not a known kind, so the squad choice from before stays checked.
    client_->cms().setUiInfo(QStringLiteral("Comp_TeamScheduleDocType"), QStringLiteral("team"),
                             event.ID, false);
    schedules_->loadEventDocPath(event.ID);
    waitIdle();
    EXPECT_TRUE(schedules_->squadChoice()->isChecked());
    EXPECT_EQ(errorCount(), 0);
}

// The receipts of the demo event: one row per school with the figures of the club billing.
TEST_F(EventDocSetupTest, TheReceiptDataHoldEachSchoolWithItsBilling) {
    RecordingShellOpener* opener = RecordingShellOpener::install();
    const QString document = receiptsOfTheDemoEvent(QStringLiteral("demo"), opener);
    const int event = CurrentCompetition::instance().id();
    EXPECT_EQ(stored(kPathKey, event), document);
    // The rows of the data file are compared with the server's club billing in the same order.
    const auto billing = client_->drs().getClubBilling(event);
    ASSERT_GE(billing.size(), 3u);
    // The data file is Windows-1252 with CRLF line ends and no trailing line break. Splitting on
    // CRLF gives the caption row plus one line per bill.
    const QStringList lines = CodePage::windows1252()
                                  .decode(fileBytes(ReceiptData::dataFileOf(document)))
                                  .split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(billing.size()) + 1);
    EXPECT_EQ(lines[0], ReceiptData::header().join(QLatin1Char(';')));
    double total = 0;
    for (size_t i = 0; i < billing.size(); ++i) {
        // Each row has ten fields. Field 0 is the event, 1 the club, 3 the number of teams and 9
        // the total as amountText formats it.
        const QStringList fields = lines[i + 1].split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 10) << lines[i + 1].toStdString();
        EXPECT_EQ(fields[0], QStringLiteral("Sportfest Musterschule"));
        EXPECT_EQ(fields[1], billing[i].Club->Name);
        EXPECT_EQ(fields[3].toInt(), static_cast<int>(billing[i].Teams.size()));
        EXPECT_EQ(fields[9], ReceiptData::amountText(billing[i].TotalAmount));
        total += billing[i].TotalAmount;
    }
    // At least one bill is above zero, so the amount column is not all zero.
    EXPECT_GT(total, 0);

    // Linked: the entries offer printing and discarding, no second set-up.
    QMenu menu;
    // A linked receipt document gives three entries: print or edit enabled, the second disabled
    // and discarding enabled.
    clubs_->receipts()->addEntries(&menu);
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(),
              replaceLanguageString(QStringLiteral("Quittungen drucken/editieren%lcMenuDots%")));
    EXPECT_EQ(
        (QList<bool>{entries[0]->isEnabled(), entries[1]->isEnabled(), entries[2]->isEnabled()}),
        (QList<bool>{true, false, true}));
    EXPECT_EQ(errorCount(), 0);
    // The demo event is shared, so storing an empty path unlinks it for the next test.
    client_->cms().setUiInfo(kPathKey, QString(), event, false);
}

// The word processor's side: the document made from the standard template and merged with the
// data file the club window wrote shows every school with the sum the server bills it.
TEST_F(EventDocSetupTest, TheMergedReceiptsShowEachSchoolsSum) {
    if (const QString missing = test::officeMergeUnavailable(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();

    RecordingShellOpener* opener = RecordingShellOpener::install();
    const QString document = receiptsOfTheDemoEvent(QStringLiteral("merge"), opener);
    const int event = CurrentCompetition::instance().id();
    // Only the folder of out is used: path() creates pdf/ and the merge writes its PDF there.
    const QString out = path(QStringLiteral("pdf/x"));
    const ToolRun merge = test::officeMerge(document, ReceiptData::dataFileOf(document),
                                            QFileInfo(out).absolutePath(),
                                            dir_.filePath(QStringLiteral("office-profile")));
    ASSERT_TRUE(merge.ok) << merge.output.toStdString();
    const QDir pdfDir(QFileInfo(out).absolutePath());
    const QStringList pdfs = pdfDir.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << merge.output.toStdString();
    const ToolRun text =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), pdfDir.filePath(pdfs[0]), QStringLiteral("-")});
    ASSERT_TRUE(text.ok) << text.output.toStdString();
    const auto billing = client_->drs().getClubBilling(event);
    ASSERT_GE(billing.size(), 3u);
    // Each receipt is a page of its own: its school and its sum on the same page.
    const QStringList pages = text.output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (const ws::ClubBillingInfoType& bill : billing) {
        const QString sum = ReceiptData::amountText(bill.TotalAmount);
        const bool found = std::any_of(pages.begin(), pages.end(), [&](const QString& page) {
            return page.contains(bill.Club->Name) && page.contains(sum);
        });
        EXPECT_TRUE(found) << bill.Club->Name.toStdString() << " " << sum.toStdString() << "\n"
                           << text.output.toStdString();
    }
    // No template field may still show its name in place of data.
    EXPECT_FALSE(text.output.contains(QStringLiteral("«Schule»")));
    client_->cms().setUiInfo(kPathKey, QString(), event, false);
}

// Discarding, a data file that cannot be written and a document missing on this computer.
TEST_F(EventDocSetupTest, ReceiptFailuresAreReportedAndDiscardingRemovesWhatWasAsked) {
    const ws::CompetitionType event = newEvent(QStringLiteral("Quittungen verwerfen"));
    clubs_ = adopt<TClubForm>(roles::ClubForm);
    ClubReceipts* receipts = clubs_->receipts();
    RecordingShellOpener* opener = RecordingShellOpener::install();

    // The data file's place is taken by a folder: reported, the document not opened.
    const QString document = path(QStringLiteral("fail/Quittungen.docx"));
    {
        // An empty document file is enough here, because only its path and the place of its data
        // file matter.
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder with the data file's name makes writing the data file fail.
    ASSERT_TRUE(QDir().mkpath(ReceiptData::dataFileOf(document)));
    client_->cms().setUiInfo(kPathKey, document, event.ID, false);
    receipts->reload();
    // reload reads the stored path asynchronously.
    ASSERT_TRUE(waitFor([&] { return receipts->documentPath() == document; }));
    receipts->printReceipts();
    // The failed write adds one error row, and the document is not opened.
    ASSERT_TRUE(waitFor([&] { return errorCount() == 1; }));
    EXPECT_TRUE(opener->opened.isEmpty());
    // With the folder gone, the next print writes the data file and opens the document.
    ASSERT_TRUE(QDir(ReceiptData::dataFileOf(document)).removeRecursively());

    // Discarded with its files (Yes): the link goes, then the document and its data file.
    receipts->printReceipts();
    ASSERT_TRUE(waitFor([&] { return opener->opened.size() == 1; }));
    ASSERT_TRUE(QFile::exists(ReceiptData::dataFileOf(document)));
    {
        PrompterScript script;
        // The confirmation is answered Yes. Its text names both the data file and the receipt
        // file.
        script->expect(QStringLiteral("Quittungsvorlage verwerfen"), Prompter::Answer::Yes,
                       QStringLiteral("Daten(csv)- und Quittungsdatei"));
        receipts->discardReceipts();
        ASSERT_TRUE(waitFor([&] { return receipts->documentPath().isEmpty(); }));
    }
    EXPECT_EQ(stored(kPathKey, event.ID), QString());
    // Answering Yes removed the stored path, the document and its data file.
    EXPECT_FALSE(QFile::exists(document));
    EXPECT_FALSE(QFile::exists(ReceiptData::dataFileOf(document)));

    // A document of another computer: the entry says so; discarding asks before it removes.
    const QString elsewhere = dir_.filePath(QStringLiteral("anderswo/Quittungen.docx"));
    client_->cms().setUiInfo(kPathKey, elsewhere, event.ID, false);
    receipts->reload();
    ASSERT_TRUE(waitFor([&] { return receipts->documentPath() == elsewhere; }));
    QMenu menu;
    receipts->addEntries(&menu);
    // The first entry shows the not-found text and is disabled, while discarding, the third entry,
    // stays enabled.
    EXPECT_EQ(menu.actions().value(0)->text(), QStringLiteral("Quittungspfad nicht gefunden"));
    EXPECT_FALSE(menu.actions().value(0)->isEnabled());
    EXPECT_TRUE(menu.actions().value(2)->isEnabled());
    {
        PrompterScript script;
        script->expect(QStringLiteral("Quittungsvorlage verwerfen"), Prompter::Answer::Yes,
                       QStringLiteral("wurde auf diesem Computer nicht gefunden"));
        receipts->discardReceipts();
        ASSERT_TRUE(waitFor([&] { return receipts->documentPath().isEmpty(); }));
    }
    EXPECT_EQ(stored(kPathKey, event.ID), QString());
    // Still only the one error from the data file: discarding a document that is not there raised
    // none.
    EXPECT_EQ(errorCount(), 1);
}

}  // namespace
}  // namespace plj::client
