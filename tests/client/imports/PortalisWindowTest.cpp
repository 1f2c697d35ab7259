// The portal exchange window against the real server: a registration portal export, as a
// table or packed in its zip archive, arrives as pupils with teams, age classes and schools;
// what the server refuses is reported and leaves the window open for another try.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/imports/TPortalisForm.h"
#include "client/participants/TAthleteForm.h"
#include "client/participants/TTeamMemberWarningForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/ZipWriter.h"

namespace plj::client {
namespace {

using test::PrompterScript;

// Header shared by every table built in these tests: seven columns, ending in CRLF.
const QByteArray kHeader = "Vorname;Name;Klasse;Altersklasse;Jahrgang;Geschlecht;Schule\r\n";

// The athlete window is registered as well, because a finished import shows it, which the first
// test checks.
class PortalisWindowTest : public ServerTestSuite<PortalisWindowTest> {
protected:
    void SetUp() override {
        // The temporary directory is checked before the event and the windows are set up.
        ASSERT_TRUE(dir.isValid());
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const plj::ws::CompetitionType competition = client->create(name);
        event = competition.ID;
        CurrentCompetition::instance().set(competition);
        WindowRegistry& registry = WindowRegistry::instance();
        auto exceptionForm = std::make_unique<TExceptionForm>();
        errors = exceptionForm.get();
        registry.adopt(roles::ExceptionForm, std::move(exceptionForm));
        registry.adopt(roles::TeamMemberWarningForm, std::make_unique<TTeamMemberWarningForm>());
        auto athleteForm = std::make_unique<TAthleteForm>();
        athletes = athleteForm.get();
        registry.adopt(roles::AthleteForm, std::move(athleteForm));
        auto portalForm = std::make_unique<TPortalisForm>();
        form = portalForm.get();
        form->replaceLanguageLables();
        registry.adopt(roles::PortalisForm, std::move(portalForm));
    }

    void TearDown() override {
        // Waiting first means no request is still running when the windows are destroyed and the
        // current competition is cleared.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // All cells of all rows in one string, empty when the error window has no row, so comparing
    // with an empty string checks that no error came.
    QString errorText() const {
        QStringList rows;
        QTreeWidget* list = errors->listView();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            for (int c = 0; c < list->columnCount(); ++c)
                rows << list->topLevelItem(i)->text(c);
        }
        return rows.join(QLatin1Char('|'));
    }

    // Given name and surname of every athlete of the event, with team, age class and school.
    QStringList athletesOfEvent() {
        QStringList rows;
        for (const auto& a :
             client->drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0)) {
            rows << QStringList{a.Name->givenName, a.Name->surName,
                                a.Team ? a.Team->Name : QString(),
                                a.Team && a.Team->AgeClass ? a.Team->AgeClass->Name : QString(),
                                a.Club ? a.Club->Name : QString()}
                        .join(QLatin1Char('/'));
        }
        // Sorting makes the comparison independent of the order in which the server returns the
        // athletes.
        rows.sort();
        return rows;
    }

    QTemporaryDir dir;
    std::unique_ptr<TestClient> client;
    int event = 0;
    TExceptionForm* errors = nullptr;
    TAthleteForm* athletes = nullptr;
    TPortalisForm* form = nullptr;
};

TEST_F(PortalisWindowTest, ThePortalTableAndItsZipArchiveArriveAsPupils) {
    ZipWriter zip;
    // The table lies in a subfolder of the archive and is still expected to be imported.
    zip.add(QStringLiteral("Export/Teilnehmer.csv"),
            kHeader + QByteArray("Jürgen;Weiß;4b;Klasse 4;2015;M;Süd\r\n"));
    struct Case {
        const char* what;
        QString fileName;
        QByteArray bytes;
        QStringList added;
    };
    // The cases differ in encoding and suffix; the .txt case shows that the file need not be named
    // .csv.
    const Case cases[] = {
        {"table in the Windows code page",
         QStringLiteral("export.csv"),
         kHeader + "J\xF6rg;M\xFC"
                   "ller;3a;Klasse 3;2016;M;Nord\r\nAnna;Berg;3a;Klasse 3;2016;W;Nord\r\n",
         {QStringLiteral("Anna/Berg/3a/Klasse 3/Nord"),
          QStringLiteral("Jörg/Müller/3a/Klasse 3/Nord")}},
        {"zip archive",
         QStringLiteral("export.zip"),
         zip.archive(),
         {QStringLiteral("Jürgen/Weiß/4b/Klasse 4/Süd")}},
        {"UTF-8 table with byte order mark",
         QStringLiteral("export.txt"),
         "\xEF\xBB\xBF" + kHeader + "Zoë;Ørsted;3a;Klasse 3;2016;W;Nord\r\n",
         {QStringLiteral("Zoë/Ørsted/3a/Klasse 3/Nord")}},
    };
    // Imports add up over the cases, so the expected list grows by each case's pupils and is
    // sorted the same way as athletesOfEvent.
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(c.fileName, c.bytes);
        form->show();
        // Hiding the athlete window first makes the visibility check below show that this import
        // opened it.
        athletes->hide();
        {
            PrompterScript script;
            script->expectFile(QStringLiteral("Datei wählen"), path);
            form->chooseButton()->click();
        }
        ASSERT_EQ(form->fileField()->text(), path);
        form->importButton()->click();
        waitIdle();
        EXPECT_EQ(errorText(), QString());
        expected << c.added;
        expected.sort();
        EXPECT_EQ(athletesOfEvent(), expected);
        // Done: the window closes and the athlete window shows the new pupils.
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(form->fileField()->text().isEmpty());
        EXPECT_TRUE(athletes->isVisible());
        waitIdle();
    }
    // Teams, age classes and schools of the same name are reused.
    EXPECT_EQ(client->drs().getTeams(event, 0, std::nullopt, 0).size(), 2U);
    EXPECT_EQ(client->drs().getClubs(event).size(), 2U);
}

TEST_F(PortalisWindowTest, RefusedFilesAreReportedAndTheWindowStaysForAnotherTry) {
    form->show();
    ZipWriter zip;
    zip.add(QStringLiteral("t.csv"), kHeader + "Anna;Berg;3a;Klasse 3;2016;W;Nord\r\n");
    // The first 40 bytes of a valid archive keep its zip signature but not the rest, giving a
    // damaged archive.
    const QByteArray cutZip = zip.archive().left(40);
    struct Case {
        const char* what;
        QByteArray bytes;  // null: no file at all
        QString caption;
        QString text;
    };
    // In the last case the second row has only five cells, and the server refuses its year, so
    // even Anna's valid row before it must not be kept.
    const Case cases[] = {
        {"missing file", QByteArray(), QStringLiteral("Portalis-Import"),
         QStringLiteral("Datei wurde nicht gefunden")},
        {"empty file", QByteArray(""), QStringLiteral("Portalis-Import"),
         QStringLiteral("Die Datei ist leer.")},
        {"no valid row", kHeader + "Anna;Berg\r\n", QStringLiteral("Portalis-Import in Datenbank"),
         QStringLiteral("Keine gültigen Datensätze")},
        // Known by its signature although named .csv.
        {"cut zip archive", cutZip, QStringLiteral("Portalis-Import in Datenbank"),
         QStringLiteral("beschädigt")},
        {"a year the server refuses in the last row",
         kHeader + "Anna;Berg;3a;Klasse 3;2016;W;Nord\r\nDana;Lutz;3a;Klasse 3;12345\r\n",
         QStringLiteral("Portalis-Import in Datenbank"), QStringLiteral("12345")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors->ClearMessages();
        // A null array marks the missing file, whose path is never written. QByteArray("") is
        // empty but not null, so the empty-file case still writes a file.
        const QString path = c.bytes.isNull() ? dir.filePath(QStringLiteral("fehlt.csv"))
                                              : write(QStringLiteral("export.csv"), c.bytes);
        form->fileField()->setText(path);
        form->importFile();
        waitIdle();
        // Errors may appear after the requests have ended, so the test waits for the error window
        // to fill before checking its text.
        ASSERT_TRUE(waitFor([&] { return !errorText().isEmpty(); }));
        EXPECT_TRUE(errorText().contains(c.caption) && errorText().contains(c.text))
            << errorText().toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->fileField()->text(), path);
        // The import button is enabled again after each refusal, so another try is possible
        // without reopening the window.
        EXPECT_TRUE(form->importButton()->isEnabled());
        // No case leaves an athlete behind, including the one where the server refused only the
        // last row.
        EXPECT_TRUE(athletesOfEvent().isEmpty());
    }
}

}  // namespace
}  // namespace plj::client
