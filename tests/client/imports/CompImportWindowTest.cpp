// The event import windows: an event exported from one server arrives on a fresh server with
// every table's rows, under its own or a new name; templates always get a new name; bad input
// is refused before anything is sent.
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <map>

#include "EventBuilder.h"
#include "ParticipantBuilder.h"
#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/imports/TCompImportForm.h"
#include "client/imports/TCompImportSwitchForm.h"
#include "client/shell/BrowserPages.h"
#include "client/shell/IChooseCompetition.h"
#include "client/shell/TDateEdit.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"
#include "core/CodePage.h"

namespace plj::client {
namespace {

using test::PrompterScript;
using namespace plj::ws;

// Stands in for the event choice: records which new event it was told to select or open.
class RecordingChooser : public TPLJForm, public IChooseCompetition {
public:
    void reloadData() override {}
    bool setCompetition(bool) override { return true; }
    // Records entries such as "42 open" when told to open a new event, or "42 select" when only
    // told to select it, in call order.
    void selectNewComp(int competitionId, bool setComp) override {
        selected << QStringLiteral("%1 %2").arg(competitionId).arg(setComp ? "open" : "select");
    }
    bool isLocalServer() const override { return false; }
    void stopLocalServerAndClearDefault() override {}
    QStringList selected;
};

// Rows per table of an event file.
std::map<QString, int> tableRows(const QString& xml) {
    // Counts, for each table name, the elements one level below each depth-2 "table" element. For
    // <r><table name="a"><x/><x/></table></r> the result is {a: 2}.
    std::map<QString, int> rows;
    QXmlStreamReader reader(xml);
    int depth = 0;
    QString table;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 1 is the root. rows[table] creates the entry with 0, so a table without rows
            // still appears in the map.
            if (depth == 2 && reader.name() == QLatin1String("table")) {
                table = reader.attributes().value(QLatin1String("name")).toString();
                rows[table];
            } else if (depth == 3 && !table.isEmpty()) {
                ++rows[table];
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The close of any depth-2 element ends the current table.
            if (depth == 2)
                table.clear();
            --depth;
        }
    }
    // A parse error fails the test, but the counts gathered so far are still returned.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return rows;
}

// source talks to the suite's shared server and target to a fresh server started for each test.
// The client backend points at the fresh server, so the windows import there.
class CompImportWindowTest : public ServerTestSuite<CompImportWindowTest> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fresh = std::make_unique<ServerProcess>();
        ASSERT_TRUE(fresh->start()) << fresh->output().toStdString();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(fresh->port()));
        source = std::make_unique<TestClient>(server->baseUrl());
        target = std::make_unique<TestClient>(fresh->baseUrl());

        WindowRegistry& registry = WindowRegistry::instance();
        auto exceptionForm = std::make_unique<TExceptionForm>();
        errors = exceptionForm.get();
        registry.adopt(roles::ExceptionForm, std::move(exceptionForm));
        auto chooserForm = std::make_unique<RecordingChooser>();
        chooser = chooserForm.get();
        // The recording chooser takes the chooser role, so an import reports here which event it
        // would select or open.
        registry.adopt(roles::ChooseCompetitionForm, std::move(chooserForm));
        auto importForm = std::make_unique<TCompImportForm>();
        form = importForm.get();
        registry.adopt(roles::CompImportForm, std::move(importForm));
        auto switchForm = std::make_unique<TCompImportSwitchForm>();
        choice = switchForm.get();
        registry.adopt(roles::CompImportSwitchForm, std::move(switchForm));
    }

    void TearDown() override {
        // Outstanding requests finish before the browser handler is reset, the windows are
        // destroyed and the fresh server stops.
        waitIdle();
        setShowInBrowserHandler({});
        WindowRegistry::instance().clear();
        fresh.reset();
    }

    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }

    // An event with participants, results and a squad on the source server.
    int richEvent(const QString& name) {
        // Builds one age class, a bib discipline, a club, a team in a squad, two athletes and one
        // result for the first athlete, so the export has rows in many tables.
        EventBuilder e(*source, name);
        ParticipantBuilder p(e);
        const int k4 = e.ageClass(QStringLiteral("Klasse 4")).AgeClassID;
        const int jump = p.bibDiscipline(QStringLiteral("Weitsprung"), k4).DisciplinID;
        const int club = p.club(QStringLiteral("Grundschule Süd"), QStringLiteral("Zeile")).ClubId;
        const int team = p.team(QStringLiteral("4a"), k4, club).TeamID;
        source->das().addSquad(e.event(), SquadInfoDataType{0, QStringLiteral("Rot")}, k4, {team},
                               false, false);
        const int ida = p.athlete(QStringLiteral("Ida"), QStringLiteral("Groß"), {7}, team,
                                  GenderType::FEMALE, club)
                            .AthleteID;
        p.athlete(QStringLiteral("Ben"), QStringLiteral("Ott"), {8});
        p.enter(jump, ida);
        p.byAthlete(jump, ida, 3.12, 1);
        return e.event();
    }

    // Returns the path; the file is closed when the QFile goes out of scope.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Returns one string per error entry, with its columns joined by '|', so tests can search all
    // messages at once.
    QStringList errorRows() const {
        QStringList rows;
        QTreeWidget* list = errors->listView();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    int eventNamed(TestClient& c, const QString& name) {
        for (const CompetitionType& e : c.drs().getCompetitions()) {
            if (e.Name == name)
                return e.ID;
        }
        // Returns 0 when no event has that name; the tests assert a nonzero ID.
        return 0;
    }

    std::unique_ptr<ServerProcess> fresh;
    std::unique_ptr<TestClient> source;
    std::unique_ptr<TestClient> target;
    TExceptionForm* errors = nullptr;
    RecordingChooser* chooser = nullptr;
    TCompImportForm* form = nullptr;
    TCompImportSwitchForm* choice = nullptr;
    QTemporaryDir dir;
};

TEST_F(CompImportWindowTest, AnExportedEventArrivesOnAFreshServerUnderANewNameWithEveryRow) {
    const int event = richEvent(QStringLiteral("Sportfest Quelle"));
    const QString xml = source->cms().exportCompetition(event, false).XmlStream;
    // As the main window's export writes it: UTF-8 after a byte order mark.
    const QString file = write(QStringLiteral("Sportfest.pjc"), "\xEF\xBB\xBF" + xml.toUtf8());

    {
        // The script answers the file dialog titled "Veranstaltung importieren" with the written
        // file. It lives only for this click.
        PrompterScript script;
        script->expectFile(QStringLiteral("Veranstaltung importieren"), file);
        choice->show();
        choice->fileButton()->click();
    }
    EXPECT_FALSE(choice->isVisible());
    // Choosing a file hands over from the choice window to the import window. The import window
    // opens with the file, the original-name option checked, and the event's name shown but not
    // editable.
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->fileField()->text(), file);
    EXPECT_TRUE(form->originalOption()->isChecked());
    EXPECT_TRUE(form->nameGroup()->isEnabled());
    EXPECT_FALSE(form->nameField()->isEnabled());
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Sportfest Quelle"));
    EXPECT_EQ(form->dateField()->date(), QDate(2026, 6, 12));

    form->renameOption()->setChecked(true);
    EXPECT_TRUE(form->nameField()->isEnabled());
    // Leading and trailing spaces are expected to be trimmed, since the event is looked up below
    // as "Sportfest Kopie".
    form->nameField()->setText(QStringLiteral("  Sportfest Kopie "));
    form->dateField()->setDate(QDate(2027, 5, 3));
    form->importButton()->click();
    // The button stays disabled while the import request runs and is enabled again once it is
    // done.
    EXPECT_FALSE(form->importButton()->isEnabled());
    waitIdle();
    EXPECT_TRUE(errorRows().isEmpty()) << errorRows().join('\n').toStdString();

    const int copy = eventNamed(*target, QStringLiteral("Sportfest Kopie"));
    ASSERT_NE(copy, 0);
    // A renamed event import selects the new event without opening it.
    EXPECT_EQ(chooser->selected, QStringList{QStringLiteral("%1 select").arg(copy)});
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->importButton()->isEnabled());
    const QString again = target->cms().exportCompetition(copy, false).XmlStream;
    // The date set in the form reaches the imported event.
    EXPECT_TRUE(again.contains(QStringLiteral("2027-05-03")));
    const std::map<QString, int> before = tableRows(xml);
    // The source export must have at least ten tables, and every table must keep its row count in
    // the copy.
    EXPECT_GE(before.size(), 10u);
    EXPECT_EQ(tableRows(again), before);
}

TEST_F(CompImportWindowTest, ReadsFilesWithoutMarkAndTemplatesAndRefusesBadInput) {
    const int event = richEvent(QStringLiteral("Sportfest Süd"));
    const QString xml = source->cms().exportCompetition(event, false).XmlStream;

    // No byte order mark: single-byte text. Keeping the file's name sends only the file.
    const QString plain =
        write(QStringLiteral("alt.pjc"), CodePage::windows1252().encode(xml, '?'));
    // The file was encoded as Windows-1252 with '?' for unmappable characters, and the ü in the
    // name must survive the trip. prepareFor sets up the form for a file without the file dialog,
    // filling the name from the file's contents.
    form->prepareFor(plain);
    EXPECT_EQ(form->nameField()->text(), QStringLiteral("Sportfest Süd"));
    form->importFile();
    waitIdle();
    EXPECT_TRUE(errorRows().isEmpty()) << errorRows().join('\n').toStdString();
    const int copy = eventNamed(*target, QStringLiteral("Sportfest Süd"));
    ASSERT_NE(copy, 0);
    EXPECT_EQ(tableRows(target->cms().exportCompetition(copy, false).XmlStream), tableRows(xml));

    // The same again: the server refuses the name in use; the window stays open for a new one.
    chooser->selected.clear();
    // A second import of the same file under the same name.
    form->prepareFor(plain);
    form->importFile();
    waitIdle();
    ASSERT_TRUE(waitFor([&] { return !errorRows().isEmpty(); }));
    // The error names the window, the import stays possible and no event is selected.
    EXPECT_TRUE(errorRows().join('\n').contains(QStringLiteral("Veranstaltung importieren")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->importButton()->isEnabled());
    EXPECT_TRUE(chooser->selected.isEmpty());

    // Refused before sending: an empty new name, a file that is gone.
    const int events = int(target->drs().getCompetitions().size());
    struct Case {
        const char* what;
        QString file;
        QString message;
    };
    // Both cases use a blank new name. The second case also points at a file that does not exist,
    // so its expected message concerns the missing file.
    const Case cases[] = {
        {"empty new name", plain, QStringLiteral("Neuer Name darf nicht leer sein.")},
        {"missing file", dir.filePath(QStringLiteral("weg.pjc")),
         QStringLiteral("Datei nicht gefunden")},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a message from an earlier case cannot satisfy the search.
        errors->ClearMessages();
        form->prepareFor(plain);
        form->renameOption()->setChecked(true);
        form->nameField()->setText(QStringLiteral("   "));
        form->fileField()->setText(c.file);
        form->importFile();
        EXPECT_TRUE(errorRows().join('\n').contains(c.message))
            << c.what << ": " << errorRows().join('\n').toStdString();
        EXPECT_TRUE(form->importButton()->isEnabled()) << c.what;
    }
    waitIdle();
    // No case reached the server, so the event count is unchanged.
    EXPECT_EQ(int(target->drs().getCompetitions().size()), events);

    // A template always gets a new name, and its new event is opened at once.
    const QString templ = source->cms().exportCompetition(event, true).XmlStream;
    // A template export (second argument true), written with the .pjt extension.
    const QString pjt = write(QStringLiteral("Vorlage.pjt"), "\xEF\xBB\xBF" + templ.toUtf8());
    errors->ClearMessages();
    chooser->selected.clear();
    // For a template, the name group is disabled, renaming is forced and the name starts empty.
    form->prepareFor(pjt);
    EXPECT_TRUE(form->templateImport());
    EXPECT_FALSE(form->nameGroup()->isEnabled());
    EXPECT_TRUE(form->renameOption()->isChecked());
    EXPECT_TRUE(form->nameField()->text().isEmpty());
    form->nameField()->setText(QStringLiteral("Sportfest aus Vorlage"));
    form->importFile();
    waitIdle();
    EXPECT_TRUE(errorRows().isEmpty()) << errorRows().join('\n').toStdString();
    const int fromTemplate = eventNamed(*target, QStringLiteral("Sportfest aus Vorlage"));
    ASSERT_NE(fromTemplate, 0);
    // Unlike the event imports above, a template import opens its new event.
    EXPECT_EQ(chooser->selected, QStringList{QStringLiteral("%1 open").arg(fromTemplate)});
    // An event made from the template has no athletes.
    EXPECT_TRUE(
        target->drs().getAthletes(fromTemplate, 0, 0, 0, std::nullopt, std::nullopt, 0).empty());

    // The template extension in capitals is an event file.
    const QString upper = write(QStringLiteral("Vorlage.PJT"), "\xEF\xBB\xBF" + xml.toUtf8());
    // Event XML under an upper-case .PJT name. The extension is matched case-sensitively, so this
    // is treated as an event import with the original name on offer.
    form->prepareFor(upper);
    EXPECT_FALSE(form->templateImport());
    EXPECT_TRUE(form->nameGroup()->isEnabled());
    EXPECT_TRUE(form->originalOption()->isChecked());
}

TEST_F(CompImportWindowTest, ThePortalButtonAsksForTheBrowserPageUntilTheBrowserHandsOver) {
    QStringList asked;
    // Records which window asked, the page path and whether the current event is to be passed
    // along.
    setShowInBrowserHandler([&](QObject* source, const QString& path, bool withEvent) {
        asked << QStringLiteral("%1 %2 %3")
                     .arg(source == choice ? "choice" : "other", path,
                          withEvent ? "event" : "no-event");
    });
    choice->show();
    EXPECT_TRUE(choice->portalButton()->isEnabled());
    choice->portalButton()->click();
    // The portal asks for the "import" page without an event and disables its button until the
    // browser hands over. The window stays open in the meantime.
    EXPECT_EQ(asked, QStringList{QStringLiteral("choice import no-event")});
    EXPECT_FALSE(choice->portalButton()->isEnabled());
    EXPECT_TRUE(choice->isVisible());

    // The hand-over closes the choice window and enables the button again for the next time.
    choice->portalImportHandedOver();
    EXPECT_FALSE(choice->isVisible());
    EXPECT_TRUE(choice->portalButton()->isEnabled());

    // Cancelling the file dialog shows no import window.
    choice->show();
    {
        PrompterScript script;
        // Answering nullopt stands for a cancelled file dialog.
        script->expectFile(QStringLiteral("Veranstaltung importieren"), std::nullopt);
        choice->fileButton()->click();
    }
    EXPECT_FALSE(form->isVisible());
    choice->show();
    choice->cancelButton()->click();
    EXPECT_FALSE(choice->isVisible());
}

}  // namespace
}  // namespace plj::client
