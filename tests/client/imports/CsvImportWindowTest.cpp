// The participant import window against the real server: a spreadsheet's CSV file arrives as
// athletes with teams, age classes and schools in one writing transaction; bad files are
// refused with their messages and leave the event untouched.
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
#include "client/imports/TCsvImportForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {
namespace {

using Answer = Prompter::Answer;
using test::PrompterScript;

// Each test gets its own event on the server the suite starts, and the import and error windows
// are handed to the window registry, which owns them; the raw pointers kept here only drive and
// inspect those windows until TearDown clears the registry.
class CsvImportWindowTest : public ServerTestSuite<CsvImportWindowTest> {
protected:
    void SetUp() override {
        // The client's communication layer reaches the test server through this address, while
        // TestClient talks to the same server directly to set up data and check it.
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        // Each test creates its own event, named after the running test, and makes it the current
        // competition the import window works on.
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        plj::ws::CompetitionType competition = client->create(name);
        event = competition.ID;
        CurrentCompetition::instance().set(competition);
        WindowRegistry& registry = WindowRegistry::instance();
        auto exceptionForm = std::make_unique<TExceptionForm>();
        errors = exceptionForm.get();
        registry.adopt(roles::ExceptionForm, std::move(exceptionForm));
        auto importForm = std::make_unique<TCsvImportForm>();
        form = importForm.get();
        form->replaceLanguageLables();
        registry.adopt(roles::CsvImportForm, std::move(importForm));
        // The ASSERT ends SetUp when the temporary directory could not be made, before any test
        // file is written into it.
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override {
        // Waiting first means no request is still running when the windows are destroyed and the
        // current competition is cleared.
        waitIdle();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    static void waitIdle() {
        // Polls until the communication thread reports no running request; if waitFor gives up,
        // ASSERT_TRUE fails the test and, in this void function, only returns from it.
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // A failed open is recorded as a failure, yet the path is still returned, so the caller's
        // next check reports its own fault as well.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Every text of the error window's rows, one string per row.
    QStringList errorRows() const {
        QStringList rows;
        QTreeWidget* list = errors->listView();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            // Cells are joined with '|', so a caption and its text sit in one string that
            // contains() checks can search.
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    struct Counts {
        // The four sizes are compared by the defaulted equality, so one EXPECT_EQ checks them all
        // at once.
        size_t athletes = 0, teams = 0, ageClasses = 0, clubs = 0;
        bool operator==(const Counts&) const = default;
    };
    // Each count is the length of a list fetched from the server for the event, so it reflects
    // what was written, not what the window parsed.
    Counts counts() {
        return {client->drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0).size(),
                client->drs().getTeams(event, 0, std::nullopt, 0).size(),
                client->drs().getAgeClasses(event, std::nullopt).size(),
                client->drs().getClubs(event).size()};
    }

    static QByteArray demoFile() {
        // The sample spreadsheet export kept with the sources; a failed open records a failure and
        // an empty array is returned.
        QFile file(QStringLiteral(PLJ_SOURCE_DIR "/data/DemoAthleten/Meldungen_Beispiel.csv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    std::unique_ptr<TestClient> client;
    int event = 0;
    TExceptionForm* errors = nullptr;
    TCsvImportForm* form = nullptr;
    QTemporaryDir dir;
};

// First run: the file is chosen through the button and the question answered Yes; afterwards the
// window is hidden, its field cleared, and the server holds 30 athletes in 5 teams, 2 age classes
// and 3 schools.
TEST_F(CsvImportWindowTest, ImportsASpreadsheetFileAndReusesNamesOnTheSecondRun) {
    // An age class of the same name exists already and is taken, not created again.
    plj::ws::AgeClassInfoType existing;
    existing.Name = QStringLiteral("Klasse 4");
    // The ID is kept so the team check below can tell the age class made here from a new one of
    // the same name.
    const int klasse4 = client->cms().createAgeClass(existing, event).AgeClass->AgeClassID;
    const QString path = write(QStringLiteral("Meldungen.csv"), demoFile());

    form->show();
    {
        // The script answers the file dialog with the written path and the import question with
        // Yes, and the question's text must name the 30 valid rows.
        PrompterScript script;
        script->expectFile(QStringLiteral("Datei wählen"), path);
        script->expect(QStringLiteral("Importieren"), Answer::Yes,
                       QStringLiteral("insgesamt 30 gültige Datensätze"));
        form->chooseButton()->click();
        EXPECT_EQ(form->fileField()->text(), path);
        form->importButton()->click();
        // The import runs through the communication thread, so results are read only once no
        // request is left running.
        waitIdle();
    }
    EXPECT_TRUE(errorRows().isEmpty()) << errorRows().join('\n').toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->fileField()->text().isEmpty());
    // Two age classes in total show that "Klasse 4" was reused rather than created beside the one
    // made above.
    EXPECT_EQ(counts(), (Counts{30, 5, 2, 3}));

    const auto athletes = client->drs().getAthletes(event, 0, 0, 0, std::nullopt, std::nullopt, 0);
    const auto joerg = std::find_if(athletes.begin(), athletes.end(), [](const auto& a) {
        return a.Name && a.Name->givenName == QStringLiteral("Jörg");
    });
    ASSERT_NE(joerg, athletes.end());
    EXPECT_EQ(joerg->Name->surName, QStringLiteral("Müller"));
    EXPECT_EQ(joerg->YearOfBirth, 2017);
    EXPECT_EQ(joerg->Gender, plj::ws::GenderType::MALE);
    ASSERT_TRUE(joerg->Team && joerg->Team->AgeClass);
    EXPECT_EQ(joerg->Team->Name, QStringLiteral("3a"));
    EXPECT_EQ(joerg->Team->AgeClass->Name, QStringLiteral("Klasse 3"));
    ASSERT_TRUE(joerg->Club);
    EXPECT_EQ(joerg->Club->Name, QStringLiteral("Grundschule \"Am Mühlbach\""));
    // "4a" exists in both age classes; the one of "Klasse 4" is in the age class that was there.
    int teams4a = 0;
    for (const auto& team : client->drs().getTeams(event, 0, std::nullopt, 0)) {
        if (team.Name == QStringLiteral("4a")) {
            ++teams4a;
            ASSERT_TRUE(team.AgeClass);
            EXPECT_TRUE(team.AgeClass->AgeClassID == klasse4 ||
                        team.AgeClass->Name == QStringLiteral("Klasse 3"));
        }
    }
    EXPECT_EQ(teams4a, 2);

    // The same file again: the athletes twice, everything else matched by name.
    form->fileField()->setText(path);
    {
        PrompterScript script;
        script->expect(QStringLiteral("Importieren"), Answer::Yes);
        // The first run cleared the field, so the path is set again and importFile is called
        // directly instead of through the buttons.
        form->importFile();
        waitIdle();
    }
    // Athletes are added anew on each run, giving 60, while teams, age classes and schools stay at
    // 5, 2 and 3.
    EXPECT_EQ(counts(), (Counts{60, 5, 2, 3}));
}

TEST_F(CsvImportWindowTest, AFaultOnTheServerLeavesNothingOfTheImport) {
    // The last row's year is refused by the server after everything before it was written.
    QByteArray file = demoFile();
    // The row has seven cells like the sample rows, and the question below counts 31 valid rows,
    // so the parser accepts it and only the server refuses it.
    file.append("Zoe;Zahn;5c;Klasse 5;12345;W;Neue Schule\r\n");
    form->fileField()->setText(write(QStringLiteral("Fehler.csv"), file));
    {
        PrompterScript script;
        script->expect(QStringLiteral("Importieren"), Answer::Yes,
                       QStringLiteral("insgesamt 31 gültige"));
        form->importFile();
        waitIdle();
    }
    // Errors may appear after the requests have ended, so the test waits for the error window to
    // fill before reading it.
    ASSERT_TRUE(waitFor([&] { return !errorRows().isEmpty(); }));
    EXPECT_TRUE(errorRows().join('\n').contains(QStringLiteral("Portalis-Import in Datenbank")))
        << errorRows().join('\n').toStdString();
    // All four counts at zero show that the rows written before the refused one did not remain.
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
}

TEST_F(CsvImportWindowTest, RefusesBadFilesWithTheirMessagesAndSendsNothing) {
    form->show();
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: no file at all
        QString errorCaption;
        QString errorText;
    };
    const Case errorCases[] = {
        {"missing file",
         {},
         QStringLiteral("csv Importieren"),
         QStringLiteral("Datei wurde nicht gefunden")},
        {"quote followed by a letter", "h\nAnna;Berg;3a;K3\n\"Ben\"x;Ott;3a;K3\n",
         QStringLiteral("CSV lesen"), QStringLiteral("in Zeile 3: Nach einem \"-Quote-Ende")},
        {"unterminated quote", "h\nAnna;\"Berg;3a;K3\n", QStringLiteral("CSV lesen"),
         QStringLiteral("Nicht abgeschlossenes \"-Quote am Ende.")},
        {"NUL byte", QByteArray("h\nAn\0na;Berg;3a;K3\n", 19), QStringLiteral("CSV lesen"),
         QStringLiteral("in Zeile 2: Die Datei enthält ein Null-Byte")},
    };
    for (const Case& c : errorCases) {
        // The previous case's messages are cleared so each check sees only its own rows.
        errors->ClearMessages();
        const QString path = c.bytes.isEmpty() ? dir.filePath(QStringLiteral("fehlt.csv"))
                                               : write(QStringLiteral("bad.csv"), c.bytes);
        form->fileField()->setText(path);
        PrompterScript script;  // no question may come
        form->importFile();
        // The rows are read right after importFile returns, without waiting, so these refusals
        // must be reported before anything reaches the server.
        const QString rows = errorRows().join('\n');
        EXPECT_TRUE(rows.contains(c.errorCaption) && rows.contains(c.errorText))
            << c.name << ": " << rows.toStdString();
        // After a refusal the window stays shown and keeps the path that was entered.
        EXPECT_TRUE(form->isVisible()) << c.name;
        EXPECT_EQ(form->fileField()->text(), path) << c.name;
    }

    // No valid row: the count of faulty rows, and the window stays as it is.
    {
        // A single 20 MiB line of 'x' with no line break; the message for it reports 0 loaded
        // rows.
        QByteArray oneLongLine(20 * 1024 * 1024, 'x');
        form->fileField()->setText(write(QStringLiteral("lang.csv"), oneLongLine));
        PrompterScript script;
        script->expectMessage(QStringLiteral("csv Importieren"),
                              QStringLiteral("0 Zeilen geladen. Keine gültigen Datensätze"));
        form->importFile();
    }
    {
        // One row with only three cells is loaded but faulty, so 1 row is counted and none is
        // valid.
        form->fileField()->setText(write(QStringLiteral("kurz.csv"), "h\nAnna;Berg;3a\n"));
        PrompterScript script;
        script->expectMessage(QStringLiteral("csv Importieren"),
                              QStringLiteral("1 Zeilen geladen. Keine gültigen Datensätze"));
        form->importFile();
    }
    // Faulty rows are named in the question; No sends nothing.
    {
        // Anna's row is valid; Ben's has three cells and Cem's names team 3c with an empty age
        // class, so 3 rows are loaded and 2 of them are faulty.
        const QString path =
            write(QStringLiteral("teils.csv"), "h\nAnna;Berg;3a;K3\nBen;Ott;3b\nCem;Ay;3c;\n");
        form->fileField()->setText(path);
        PrompterScript script;
        script->expect(QStringLiteral("Importieren"), Answer::No,
                       QStringLiteral("insgesamt 3 Datensätze geladen, davon waren 2 fehlerhaft"));
        form->importFile();
        EXPECT_EQ(form->fileField()->text(), path);
    }
    // Answering No must send nothing, which the zero counts confirm once no request is running.
    waitIdle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
}

}  // namespace
}  // namespace plj::client
