// The cup windows against the real server, offscreen: a cup made and fed with events by
// dropping them on it, an event taken out after the question about its cup evaluations, the
// demo event and its copy merged athlete by athlete, custom columns made in their window and
// filled from a CSV file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <set>

#include "ScriptedPrompter.h"
#include "ServerTestSuite.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/cups/CupColumnList.h"
#include "client/cups/CupItemModel.h"
#include "client/cups/CupItemView.h"
#include "client/cups/CupItemsExport.h"
#include "client/cups/CupTreeWidget.h"
#include "client/cups/TCupItemsForm.h"
#include "client/cups/TCupsForm.h"
#include "client/cups/TCustomColImportForm.h"
#include "client/cups/TCustomCupColForm.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using Answer = Prompter::Answer;

// One server with the demo event; per test a copy of it under the test's name.
class CupWindowsTest : public ServerTestSuite<CupWindowsTest> {
public:
    static QStringList serverArguments() { return {QStringLiteral("--seed-demo")}; }

protected:
    // SetUp points the URL holder at this server before any form is adopted. It then takes the
    // first listed competition as the demo event. The copy comes from exporting the demo event and
    // importing that XML under the current test's name, so each test works on its own second
    // event, whose name later shows up in exported rows.
    void SetUp() override {
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("127.0.0.1:%1").arg(server->port()));
        client = std::make_unique<TestClient>(server->baseUrl());
        // at(0) throws if the server lists no competitions, so the seeded demo event is required.
        demo = client->drs().getCompetitions().at(0).ID;
        const QString name =
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString file = client->cms().exportCompetition(demo, false).XmlStream;
        copy = client->cms().importCompetition(name, QDate(2027, 6, 1), file).CompetitionID;

        WindowRegistry& registry = WindowRegistry::instance();
        // The error window is adopted first and under its own role, because errorsWith looks it up
        // there and casts it without checking.
        registry.adopt(roles::ExceptionForm, std::make_unique<TExceptionForm>());
        // The forms are owned by the registry; these raw pointers stay valid until TearDown clears
        // it.
        cups = adopt<TCupsForm>(roles::CupsForm);
        columns = adopt<TCustomCupColForm>(roles::CustomCupColForm);
        importer = adopt<TCustomColImportForm>(roles::CustomColImportForm);
        athletes = adopt(roles::CupAthleteAssignForm, CupItemType::Athlete);
        teams = adopt(roles::CupTeamAssignForm, CupItemType::Team);
    }
    // TearDown waits for running requests first, so that no request is still running when the
    // registry destroys the forms.
    void TearDown() override {
        waitIdle();
        WindowRegistry::instance().clear();
    }

    // Builds the form, replaces its labels, and hands ownership to the registry under the role,
    // returning a pointer the registry keeps alive.
    template <class Form>
    Form* adopt(WindowRole role) {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }
    // Cup item windows need their item type in the constructor, so they get their own overload
    // rather than the template.
    TCupItemsForm* adopt(WindowRole role, CupItemType type) {
        auto form = std::make_unique<TCupItemsForm>(type);
        TCupItemsForm* raw = form.get();
        raw->replaceLanguageLables();
        WindowRegistry::instance().adopt(role, std::move(form));
        return raw;
    }
    // ASSERT_TRUE in a void helper returns only from the helper on timeout; the failure is
    // recorded, but the calling test runs on.
    static void waitIdle() {
        ASSERT_TRUE(waitFor([] { return TCommunicationThread::RunningRequests() == 0; }));
    }
    // Searches the server's cup list by exact name. It returns 0 when nothing matches, which
    // callers treat as not found through ASSERT_NE.
    int cupNamed(const QString& name) {
        for (const CupType& c : client->crs().getCups(0)) {
            if (c.Name == name)
                return c.CupID;
        }
        return 0;
    }
    // The cup is made with both events assigned, so its item windows see entries from the demo
    // event and from the copy.
    int makeCup(const QString& name) {
        const int cup = client->css().createCup(CupInfoDataType{name, 2, 2}).CupID;
        client->css().assignCompetitions(cup, {demo, copy});
        return cup;
    }
    // Entries in the error window whose texts hold the part.
    static int errorsWith(const QString& part) {
        auto* errors =
            static_cast<TExceptionForm*>(WindowRegistry::instance().form(roles::ExceptionForm));
        int found = 0;
        for (int i = 0; i < errors->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors->listView()->topLevelItem(i);
            for (int c = 0; c < item->columnCount(); ++c)
                found += item->text(c).contains(part) ? 1 : 0;
        }
        return found;
    }
    // Rows of a cup item list: (the cup item's first two cells, its number of entries).
    static QModelIndex rowNamed(QStandardItemModel* model, const QString& given,
                                const QString& sur) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString() == given &&
                model->index(r, 1).data().toString() == sur)
                return model->index(r, 0);
        }
        return {};
    }

    std::unique_ptr<TestClient> client;
    // Competition IDs of the seeded demo event and of this test's copy, both set in SetUp.
    int demo = 0;
    int copy = 0;
    TCupsForm* cups = nullptr;
    TCustomCupColForm* columns = nullptr;
    TCustomColImportForm* importer = nullptr;
    TCupItemsForm* athletes = nullptr;
    TCupItemsForm* teams = nullptr;
};

// The cups window is driven through its widgets and tree, and every server reply is awaited with
// waitIdle or waitFor before checking.
TEST_F(CupWindowsTest, ACupIsMadeFedByDroppingEventsAndAnEventLeavesAfterTheQuestion) {
    PrompterScript prompts;
    cups->show();
    waitIdle();
    // With an empty name the add button starts disabled.
    EXPECT_FALSE(cups->addButton()->isEnabled());
    cups->nameEdit()->setText(QStringLiteral("  Kreiscup "));
    // setText does not emit textEdited, so the signal is emitted by hand to let the window react
    // as to typing.
    emit cups->nameEdit()->textEdited(cups->nameEdit()->text());
    // A fresh record proposes 3 as the minimum team size.
    EXPECT_EQ(cups->minTeamBox()->value(), 3);
    ASSERT_TRUE(cups->addButton()->isEnabled());
    cups->addButton()->click();
    waitIdle();
    // The name typed with surrounding spaces is found trimmed on the server.
    const int cup = cupNamed(QStringLiteral("Kreiscup"));
    ASSERT_NE(cup, 0);
    // The tree is filled after the reply arrives, so the test waits for the cup's node.
    ASSERT_TRUE(waitFor([&] { return cups->cupNode(cup) != nullptr; }));
    // The detail group shows the empty record again, not the new cup.
    EXPECT_EQ(cups->nameEdit()->text(), QString());
    EXPECT_EQ(cups->idLabel()->text(), QStringLiteral("ID: -"));

    // Both events dropped on the cup; the root takes no drop.
    for (int i = 0; i < cups->eventList()->count(); ++i) {
        QListWidgetItem* item = cups->eventList()->item(i);
        const int id = item->data(Qt::UserRole).toInt();
        item->setSelected(id == demo || id == copy);
    }
    QMimeData data;
    // The top-level item is the root, which refuses drops; the drop itself goes to the cup node.
    EXPECT_FALSE(cups->tree()->acceptsDrop(&data, cups->tree()->topLevelItem(0)));
    cups->tree()->drop(&data, cups->cupNode(cup));
    waitIdle();
    ASSERT_TRUE(waitFor([&] { return cups->eventNode(cup, copy) != nullptr; }));
    EXPECT_NE(cups->eventNode(cup, demo), nullptr);

    // A cup evaluation of the copy: the removal asks; "Nein" keeps everything.
    DisciplinInfoType info;
    info.Name = QStringLiteral("Weitsprung");
    info.ResultAssignment = ResultAssignmentType::byAthleteOrTeam;
    info.ResultTableType = ResultTableType{false, 3, QString()};
    const int jump = client->cms().createDisciplin(info, copy).Disciplin->DisciplinID;
    ResultAggregatorInstanceInfoType best;
    best.TemplateID = 1;
    best.ConnectedAggregators = {jump};
    const int aggregator = client->cms().assignResultAggregator(best).CreatedResultAggregator->ID;
    client->css().promoteToCupAggregator(aggregator, cup, false);

    // The scripted prompter answers the removal question with No.
    prompts->expect(QStringLiteral("Veranstaltung entfernen?"), Answer::No,
                    QStringLiteral("Cup-Ergebnis-Aggregatoren"));
    // The event node is made current and chosen, and the window resolves it to its parent cup, as
    // currentCupId shows.
    cups->tree()->setCurrentItem(cups->eventNode(cup, copy));
    cups->chooseNode(cups->eventNode(cup, copy));
    EXPECT_EQ(cups->currentCupId(), cup);
    cups->removeSelected();
    waitIdle();
    // After No, both events and the one cup aggregator are still there.
    EXPECT_EQ(client->crs().getCup(cup).cup->AssignedCompetitions.size(), 2U);
    EXPECT_EQ(client->crs().getCupAggregators(cup).size(), 1U);

    prompts->expect(QStringLiteral("Veranstaltung entfernen?"), Answer::Yes);
    cups->tree()->setCurrentItem(cups->eventNode(cup, copy));
    cups->removeSelected();
    waitIdle();
    // After Yes, the node disappears, one event is left, the cup aggregator is gone, and the error
    // window holds no fault about cup evaluations.
    ASSERT_TRUE(waitFor([&] { return cups->eventNode(cup, copy) == nullptr; }));
    EXPECT_EQ(client->crs().getCup(cup).cup->AssignedCompetitions.size(), 1U);
    EXPECT_TRUE(client->crs().getCupAggregators(cup).empty());
    EXPECT_EQ(errorsWith(QStringLiteral("Cup-Auswertungen")), 0);

    // Assigning an event twice is refused with a fault naming it; a drop on an event node
    // goes to that node's cup.
    for (int i = 0; i < cups->eventList()->count(); ++i) {
        QListWidgetItem* item = cups->eventList()->item(i);
        item->setSelected(item->data(Qt::UserRole).toInt() == demo);
    }
    cups->tree()->drop(&data, cups->eventNode(cup, demo));
    waitIdle();
    EXPECT_GE(errorsWith(QStringLiteral("bereits zugeordnet")), 1);
}

// Each pupil of the copy mirrors one in the demo event, so the window proposes cup athletes
// pairing both events' entries.
TEST_F(CupWindowsTest, EqualNamesOfTwoEventsAreProposedMergedByTheUserAndListedOnce) {
    PrompterScript prompts;
    // One pupil only in the copy.
    AthleteInfoDataType only;
    only.Name = AthleteNameType{QStringLiteral("Nur"), QStringLiteral("Einmal")};
    only.Gender = GenderType::NotSpecified;
    client->das().addAthlete(only, 0, copy, false, 0);
    // One pupil of the copy with her surname misspelt.
    int misspelt = 0;
    AthleteNameType wrongName;
    for (const AthleteType& a :
         client->drs().getAthletes(copy, 0, 0, 0, std::nullopt, std::nullopt, 0)) {
        if (misspelt == 0 && a.Name && a.Gender == GenderType::FEMALE) {
            misspelt = a.AthleteID;
            AthleteInfoDataType changed = a;
            changed.Name->surName += QStringLiteral("x");
            wrongName = *changed.Name;
            client->das().modifyAthlete(misspelt, changed, false, 0, false, false, false, false,
                                        false, false, 0);
        }
    }
    // The test needs at least one named female pupil in the seeded event.
    ASSERT_NE(misspelt, 0);
    const int cup = makeCup(QStringLiteral("Demo-Cup"));

    athletes->show();
    waitIdle();
    athletes->chooseCup(cup);
    waitIdle();
    // Proposals arrive with the server reply, so the test waits until the pending list has rows.
    ASSERT_TRUE(waitFor([&] { return athletes->pendingModel()->rowCount() > 0; }));
    QStandardItemModel* pending = athletes->pendingModel();
    EXPECT_EQ(athletes->completedModel()->rowCount(), 0);
    // Every demo pupil is proposed with both events' entries; the extra one stands alone.
    const QModelIndex alone = rowNamed(pending, QStringLiteral("Nur"), QStringLiteral("Einmal"));
    ASSERT_TRUE(alone.isValid());
    // The row count under a cup athlete is its number of entries.
    EXPECT_EQ(pending->rowCount(alone), 1);
    int pairs = 0;
    for (int r = 0; r < pending->rowCount(); ++r)
        pairs += pending->rowCount(pending->index(r, 0)) == 2 ? 1 : 0;
    // Worked example: with 10 demo pupils there are 9 pairs, 2 one-entry rows split by the typo,
    // and the extra pupil, so 12 rows. That gives 12 - 3 = 9 pairs.
    EXPECT_EQ(pairs, pending->rowCount() - 3);  // the extra pupil and the two split by the typo

    // The user merges the misspelt entry by dragging it onto the right cup athlete ...
    const QString surname = wrongName.surName.chopped(1);
    const QModelIndex typo = rowNamed(pending, wrongName.givenName, wrongName.surName);
    const QModelIndex right = rowNamed(pending, wrongName.givenName, surname);
    ASSERT_TRUE(typo.isValid());
    ASSERT_TRUE(right.isValid());
    // Rows carry their item ID in Qt::UserRole, and select takes IDs, not indexes.
    const int rightId = right.data(Qt::UserRole).toInt();
    athletes->select(athletes->pendingView(), {misspelt});
    // Whether a drop is accepted depends on the current selection. An entry may be dropped onto a
    // cup athlete, but a cup athlete row itself may not be dragged.
    ASSERT_TRUE(athletes->pendingView()->acceptsDrop(athletes->pendingView(), right));
    // ... a cup athlete row itself cannot be dragged.
    athletes->select(athletes->pendingView(), {rightId});
    EXPECT_FALSE(athletes->pendingView()->acceptsDrop(athletes->pendingView(), right));
    // The entry is selected again, since the previous check changed the selection.
    athletes->select(athletes->pendingView(), {misspelt});
    athletes->moveEntries(athletes->pendingView(), right);
    waitIdle();
    // After the move, the correct cup athlete holds two entries and the misspelt row is gone.
    ASSERT_TRUE(waitFor([&] {
        const QModelIndex merged = athletes->itemIndex(rightId);
        return merged.isValid() && athletes->pendingModel()->rowCount(merged) == 2;
    }));
    EXPECT_FALSE(
        rowNamed(athletes->pendingModel(), wrongName.givenName, wrongName.surName).isValid());

    // ... and confirms it: listed once, completed, with both events' links.
    athletes->select(athletes->pendingView(), {rightId});
    // Marking the selection completed moves the cup athlete from the pending list to the completed
    // one.
    athletes->markSelected(athletes->pendingView(), true);
    waitIdle();
    ASSERT_TRUE(waitFor([&] { return athletes->completedModel()->rowCount() == 1; }));
    // The server confirms a single completed cup athlete linked to entries from both events.
    const auto listed = client->crs().getCupAthletes(cup, 0, 0);
    ASSERT_EQ(listed.CompletedCupAthletes.size(), 1U);
    std::set<int> events;
    for (const CompetitionAthleteType& e : listed.CompletedCupAthletes[0].AssignedAthletes)
        events.insert(e.Competition->ID);
    EXPECT_EQ(events, (std::set<int>{demo, copy}));
    EXPECT_EQ(athletes->completedCount()->text(), QStringLiteral("Abgeschlossene Einträge: 1"));

    // The pupil of only one event stays pending until marked completed.
    const int aloneId =
        rowNamed(athletes->pendingModel(), QStringLiteral("Nur"), QStringLiteral("Einmal"))
            .data(Qt::UserRole)
            .toInt();
    // The count filter offers four comparisons; index 2 is "=", so with the value 1 only one-entry
    // cup athletes stay listed.
    EXPECT_EQ(athletes->countFilterBox()->count(), 4);
    athletes->countFilterBox()->setCurrentIndex(2);  // "=" 1
    athletes->countBox()->setValue(1);
    athletes->applyCountFilter();
    EXPECT_EQ(athletes->pendingCount()->text(), QStringLiteral("Offene Einträge: 1"));
    athletes->select(athletes->pendingView(), {aloneId});
    athletes->markSelected(athletes->pendingView(), true);
    waitIdle();
    // itemIndex finds the item in whichever model holds it, so comparing its model tells which
    // list it landed in.
    ASSERT_TRUE(waitFor(
        [&] { return athletes->itemIndex(aloneId).model() == athletes->completedModel(); }));

    // The export takes the lists as filtered ("=" 1: only the pupil of one event).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cup.csv"));
    // Each export scripts the file dialog's answer to the same path, saves, and reads the file
    // back as Latin-1 lines split on CRLF without empty lines.
    const auto exported = [&](bool entries) {
        prompts->expectFile(QStringLiteral("csv-Export"), path);
        EXPECT_TRUE(CupItemsExport::save(athletes, *athletes->completedView(),
                                         *athletes->pendingView(), entries, false));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll())
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    const QStringList cupOnly = exported(false);
    // The filter hides the merged two-entry athlete, so only the header and the pupil of one event
    // remain. Her gender and birth year fields are empty, since none were given.
    ASSERT_EQ(cupOnly.size(), 2);
    EXPECT_TRUE(cupOnly[0].startsWith(QStringLiteral("Vorname;Nachname;Geschlecht;Geburtsjahr;")));
    EXPECT_FALSE(cupOnly[0].contains(QStringLiteral("Veranstaltung")));
    EXPECT_TRUE(cupOnly[1].startsWith(QStringLiteral("Nur;Einmal;;;1;")));
    const QStringList withEntries = exported(true);
    // With entries there is one row for the cup athlete, ending in "Cup", and one for its entry,
    // ending in the event's name, which is the copy's test name.
    ASSERT_EQ(withEntries.size(), 3);
    EXPECT_TRUE(withEntries[0].startsWith(QStringLiteral("Zugeordnet;;Vorname;")));
    EXPECT_TRUE(withEntries[0].endsWith(QStringLiteral(";Veranstaltung")));
    EXPECT_TRUE(withEntries[1].startsWith(QStringLiteral("x;- ;Nur;Einmal;")));
    EXPECT_TRUE(withEntries[1].endsWith(QStringLiteral(";Cup")));
    EXPECT_TRUE(withEntries[2].startsWith(QStringLiteral("x;|_;Nur;Einmal;")));
    EXPECT_TRUE(withEntries[2].endsWith(
        QStringLiteral(";EqualNamesOfTwoEventsAreProposedMergedByTheUserAndListedOnce")));
}

// The column window and the import window work against a cup with both events, and the athlete
// window shows the imported value.
TEST_F(CupWindowsTest, CustomColumnsMadeInTheirWindowAreFilledFromACsvFile) {
    PrompterScript prompts;
    const int cup = makeCup(QStringLiteral("Spalten-Cup"));
    columns->showCustomCupColForm(cup, CupItemType::Athlete);
    waitIdle();
    QListWidgetItem* row = columns->addColumn();
    ASSERT_NE(row, nullptr);
    // The column name is stored trimmed, as the wait for "Schule" shows.
    row->setText(QStringLiteral(" Schule "));
    waitIdle();
    ASSERT_TRUE(waitFor([&] {
        return columns->list()->count() == 1 &&
               columns->list()->item(0)->text() == QStringLiteral("Schule");
    }));
    // A second column of the same name is refused and the list shows the stored columns.
    columns->addColumn()->setText(QStringLiteral("schule"));
    waitIdle();
    EXPECT_GE(errorsWith(QStringLiteral("existiert bereits")), 1);
    ASSERT_TRUE(waitFor([&] { return columns->list()->count() == 1; }));

    // A pupil of the demo event and a name no cup athlete has.
    const AthleteType pupil =
        client->drs().getAthletes(demo, 0, 0, 0, std::nullopt, std::nullopt, 0).at(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spalten.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The header must name the given name and surname columns, followed by custom column
        // names; the file is written in UTF-8.
        file.write(QStringLiteral("Vorname;Nachname;Schule;Unbekannt\r\n%1;%2;Lindenhof;x\r\n"
                                  "Nie;Mand;Nord;y\r\n")
                       .arg(pupil.Name->givenName, pupil.Name->surName)
                       .toUtf8());
    }
    athletes->show();
    waitIdle();
    athletes->chooseCup(cup);
    waitIdle();
    // Opening the import from the athlete window hands it the chosen cup.
    athletes->openImport();
    EXPECT_EQ(importer->cupId(), cup);
    prompts->expectFile(QStringLiteral("Öffnen"), path);
    importer->openButton()->click();
    waitIdle();
    // The import logs to its memo and ends with "Fertig.", which marks that all rows were
    // processed.
    ASSERT_TRUE(waitFor([&] { return importer->memo()->toPlainText().endsWith("Fertig."); }));
    const QString messages = importer->memo()->toPlainText();
    EXPECT_TRUE(messages.contains(QStringLiteral("Spalte \"Schule\" erkannt.")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Spalte \"Unbekannt\" nicht im Cup gefunden.")));
    EXPECT_TRUE(messages.contains(QStringLiteral("\"Nie Mand\" konnte nicht im Cup gefunden")));
    // The open button is enabled again after the import finishes.
    EXPECT_TRUE(importer->openButton()->isEnabled());

    // The value shows in the cup athlete's cell (the athlete window reloaded itself).
    waitIdle();
    ASSERT_TRUE(waitFor([&] {
        const QModelIndex at =
            rowNamed(athletes->pendingModel(), pupil.Name->givenName, pupil.Name->surName);
        if (!at.isValid())
            return false;
        // The custom column is the second to last column of the pending model, as the header check
        // below confirms.
        const int schoolColumn = athletes->pendingModel()->columnCount() - 2;
        return at.siblingAtColumn(schoolColumn).data().toString() == QStringLiteral("Lindenhof");
    }));
    EXPECT_EQ(athletes->pendingModel()
                  ->headerData(athletes->pendingModel()->columnCount() - 2, Qt::Horizontal)
                  .toString(),
              QStringLiteral("Schule"));
}

// Sorting by the year column compares numbers. A text sort would give 10, 100, 9, but here it
// gives 9, 10, 100: Zander, adler, Bauer.
TEST(CupItemModelTest, SortingOrdersCupItemsAndLeavesTheirEntriesUnderThemInTheirOrder) {
    CupItemModel model;
    const auto item = [&](const QString& name, const QString& year, const QStringList& entries) {
        QList<QStandardItem*> row{new QStandardItem(name), new QStandardItem(year)};
        for (const QString& e : entries)
            row[0]->appendRow({new QStandardItem(e), new QStandardItem(year)});
        model.appendRow(row);
    };
    item(QStringLiteral("Zander"), QStringLiteral("9"),
         {QStringLiteral("z2"), QStringLiteral("z1")});
    item(QStringLiteral("adler"), QStringLiteral("10"), {});
    item(QStringLiteral("Bauer"), QStringLiteral("100"), {QStringLiteral("b1")});
    const auto order = [&](int column) {
        QStringList names;
        for (int r = 0; r < model.rowCount(); ++r)
            names << model.index(r, column).data().toString();
        return names;
    };
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(order(0), (QStringList{QStringLiteral("Zander"), QStringLiteral("adler"),
                                     QStringLiteral("Bauer")}));
    // Names are compared ignoring case. A case-sensitive descending sort would put lowercase
    // "adler" first, ahead of Zander and Bauer.
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(order(0), (QStringList{QStringLiteral("Zander"), QStringLiteral("Bauer"),
                                     QStringLiteral("adler")}));
    const QModelIndex zander = model.index(0, 0);
    ASSERT_EQ(model.rowCount(zander), 2);
    // Entries keep their insertion order, z2 before z1, so only cup items are reordered.
    EXPECT_EQ(model.index(0, 0, zander).data().toString(), QStringLiteral("z2"));
    EXPECT_EQ(model.index(1, 0, zander).data().toString(), QStringLiteral("z1"));
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 1);
}

// Zander moves from row 1 to row 2 in the sort, yet its expansion and the selected entry under it
// must follow it.
TEST(CupItemModelTest, SortingInTheViewKeepsExpandedAndSelectedRows) {
    CupItemModel model;
    CupItemView view;
    view.setModel(&model);
    for (const QString& name :
         {QStringLiteral("Bauer"), QStringLiteral("Zander"), QStringLiteral("Adler")}) {
        auto* item = new QStandardItem(name);
        item->appendRow(new QStandardItem(name.toLower() + QStringLiteral("1")));
        model.appendRow(item);
    }
    // findItems matches top-level rows of column 0 exactly, and value(0) yields null if no name
    // matches.
    const auto rowOf = [&](const QString& name) { return model.findItems(name).value(0)->index(); };
    view.expand(rowOf(QStringLiteral("Zander")));
    const QModelIndex entry = model.index(0, 0, rowOf(QStringLiteral("Zander")));
    // The current index and the selection sit on the child entry, not on the cup item row.
    view.selectionModel()->setCurrentIndex(
        entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    view.sortByColumn(0, Qt::AscendingOrder);
    ASSERT_EQ(model.index(2, 0).data().toString(), QStringLiteral("Zander"));
    // Adler was never expanded, so sorting must not expand other rows.
    EXPECT_TRUE(view.isExpanded(rowOf(QStringLiteral("Zander"))));
    EXPECT_FALSE(view.isExpanded(rowOf(QStringLiteral("Adler"))));
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().data().toString(), QStringLiteral("zander1"));
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("zander1"));
}

}  // namespace
}  // namespace plj::client
