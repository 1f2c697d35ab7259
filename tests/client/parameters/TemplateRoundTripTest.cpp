// The template windows against the real server: disciplines and an evaluation over them
// exported from one event and imported into another come out the same; files that cannot be
// applied as a whole are refused with the file named, and nothing is made.
#include "ParameterWindowFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include "client/parameters/TLoadDiscTemplateForm.h"
#include "client/parameters/TLoadResultsTemplateForm.h"
#include "client/parameters/TSaveDiscTemplateForm.h"
#include "client/parameters/TSaveResultsTemplateForm.h"
#include "protocol/WsNamespaces.h"

namespace plj::client::parameters {
namespace {

using namespace plj::ws;
using test::PrompterScript;

class TemplateRoundTripTest : public ParameterWindowFixture<TemplateRoundTripTest> {
protected:
    // Each test gets a fresh temporary directory for its files and all four template windows,
    // adopted into the registry under their roles.
    void SetUp() override {
        ParameterWindowFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        saveDisc = adopt(roles::SaveDiscTemplateForm, std::make_unique<TSaveDiscTemplateForm>());
        saveResults =
            adopt(roles::SaveResultsTemplateForm, std::make_unique<TSaveResultsTemplateForm>());
        loadDisc = adopt(roles::LoadDiscTemplateForm, std::make_unique<TLoadDiscTemplateForm>());
        loadResults =
            adopt(roles::LoadResultsTemplateForm, std::make_unique<TLoadResultsTemplateForm>());
    }

    int discipline(int eventId, const QString& name, const char* kind, const char* format,
                   const QString& heights = QString()) {
        // Creates a discipline with three results per row, eight per heat and team-grouped squads.
        // It then stores the result type, the format and, only when given, the height list as UI
        // infos, all of which describe lists later.
        DisciplinInfoType info;
        info.Name = name;
        info.ResultTableType = ResultTableType{false, 3, QString()};
        info.maxParticipantsPerHeat = 8;
        info.SquadAssignment = SquadAssignmentType::teamGrouped;
        const int d = client->cms().createDisciplin(info, eventId).Disciplin->DisciplinID;
        ui(QStringLiteral("Disciplin_ResultType"), QString::fromLatin1(kind), d);
        ui(QStringLiteral("Disciplin_ResultFormat"), QString::fromLatin1(format), d);
        if (!heights.isEmpty())
            ui(QStringLiteral("Disciplin_HeightList"), heights, d);
        return d;
    }
    int aggregator(int templateId, std::vector<int> inputs, std::vector<QString> parameters,
                   const QString& label, bool analysis, bool certificate) {
        // The first input is given when the aggregator is assigned and every further input is
        // connected afterwards, so inputs must not be empty. Flags are stored as "true" or an
        // empty string, and describe drops the empty one just like "false".
        ResultAggregatorInstanceInfoType info;
        info.TemplateID = templateId;
        info.ConnectedAggregators = {inputs.front()};
        info.Parameters = std::move(parameters);
        const int id = client->cms().assignResultAggregator(info).CreatedResultAggregator->ID;
        for (std::size_t i = 1; i < inputs.size(); ++i)
            client->cms().connectProviderToResultAggregator(id, inputs[i]);
        ui(QStringLiteral("Label"), label, id);
        ui(QStringLiteral("ResAgg_VisAnalysis"), analysis ? QStringLiteral("true") : QString(), id);
        ui(QStringLiteral("ResAgg_VisCertificate"),
           certificate ? QStringLiteral("true") : QString(), id);
        return id;
    }
    void ui(const QString& key, const QString& value, int id) {
        client->cms().setUiInfo(key, value, id, false);
    }

    // Everything of an event that templates carry, without its ids: disciplines with their
    // settings, each aggregator with its type, parameters, labels, flags and inputs (by label),
    // the global parameters.
    QString describe(int eventId) {
        // Maps discipline ids to names and aggregator ids to their Label, so inputs can be printed
        // without ids.
        QMap<int, QString> names;
        QStringList lines;
        // Collects an id's UI infos sorted by key, skipping entries with no key and empty or
        // "false" values, so an unset flag and a false one look the same.
        const auto uiOf = [&](int id) {
            QMap<QString, QString> out;
            for (const UiInfoKeyValuePair& p :
                 client->drs().getUiInfos({UiInfoKey{QString(), id}})) {
                if (p.Key && !p.Value.isEmpty() && p.Value != QLatin1String("false"))
                    out.insert(p.Key->Key, p.Value);
            }
            QStringList text;
            for (auto i = out.cbegin(); i != out.cend(); ++i)
                text << i.key() + u'=' + i.value();
            return text.join(u',');
        };
        const getResultAggregatorTreeResponse trees =
            client->drs().getResultAggregatorTree(0, eventId);
        for (const DisciplinType& d : client->drs().getDisciplines(eventId, std::nullopt, 0)) {
            names.insert(d.DisciplinID, d.Name);
            // Missing result table settings print as team false and rows -1 instead of failing.
            lines << QStringLiteral("D %1 team=%2 rows=%3 heat=%4 squad=%5 assign=%6 [%7]")
                         .arg(d.Name)
                         .arg(d.ResultTableType && d.ResultTableType->Team)
                         .arg(d.ResultTableType ? d.ResultTableType->ResultsPerRow : -1)
                         .arg(d.maxParticipantsPerHeat)
                         .arg(QLatin1String(enumName(d.SquadAssignment)),
                              QLatin1String(enumName(d.ResultAssignment)), uiOf(d.DisciplinID));
        }
        QMap<int, AggregatorTreeNodeType> aggregators;
        // The lambda takes itself as its first argument so it can recurse through output
        // connections. Only nodes carrying aggregator info are recorded; other nodes are only
        // walked through.
        const auto walk = [&](const auto& self, const AggregatorTreeNodeType& n) -> void {
            if (n.AggregatorInfo) {
                aggregators.insert(n.ID, n);
                names.insert(n.ID, client->drs().getUiInfo(QStringLiteral("Label"), n.ID).Value);
            }
            for (const auto& c : n.OutputConnections)
                self(self, c);
        };
        for (const auto& t : trees)
            walk(walk, t);
        for (const AggregatorTreeNodeType& a : aggregators) {
            QStringList inputs;
            for (int i : a.AggregatorInfo->ConnectedAggregators)
                inputs << names.value(i);
            // Input labels are sorted so the order in which inputs were connected does not matter.
            inputs.sort();
            QStringList parameters;
            for (const QString& p : a.AggregatorInfo->Parameters)
                parameters << p;
            lines << QStringLiteral("A %1 T%2(%3) <- %4 [%5]")
                         .arg(names.value(a.ID))
                         .arg(a.AggregatorInfo->TemplateID)
                         .arg(parameters.join(u';'), inputs.join(u';'), uiOf(a.ID));
        }
        for (const GlobalParametersType& p : client->drs().getGlobalParameters(eventId))
            lines << QStringLiteral("P %1=%2").arg(p.Key).arg(p.Value);
        // Sorting all lines lets two events with different ids and creation orders describe the
        // same way.
        lines.sort();
        return lines.join(u'\n');
    }

    QString path(const char* file) const { return dir.filePath(QString::fromUtf8(file)); }
    // An ASSERT in this helper ends only the helper, not the test. A failed open shows up as a
    // recorded failure and a file that was never written.
    void write(const char* file, const QByteArray& content) const {
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir dir;
    TSaveDiscTemplateForm* saveDisc = nullptr;
    TSaveResultsTemplateForm* saveResults = nullptr;
    TLoadDiscTemplateForm* loadDisc = nullptr;
    TLoadResultsTemplateForm* loadResults = nullptr;
};

TEST_F(TemplateRoundTripTest, DisciplinesAndTheirEvaluationComeOutTheSameInAnotherEvent) {
    // describe lists these three parameters, so the target event must end up with them too.
    client->cms().setGlobalParameter(event, {{QStringLiteral("Stichentscheid"), 1},
                                             {QStringLiteral("AnteilEhren"), 25},
                                             {QStringLiteral("AnteilSieger"), 60}});
    const int sprint = discipline(event, QStringLiteral("Sprint 50 m"), "Time", "Default");
    const int high =
        discipline(event, QStringLiteral("Hochsprung"), "Distance", "Heights", "1,00;1,05;1,10");
    std::vector<int> places;
    // Each discipline gets a template 1 aggregator labelled Leistung and, on top of it, a template
    // 3 aggregator labelled Platz that uses $(Stichentscheid).
    for (int d : {sprint, high}) {
        const int best = aggregator(1, {d}, {}, QStringLiteral("Leistung"), true, true);
        places.push_back(aggregator(3, {best}, {QStringLiteral("$(Stichentscheid)")},
                                    QStringLiteral("Platz"), true, false));
    }
    // The evaluation: rank points over both placings, and a certificate level from them.
    const int points =
        aggregator(11, places, {}, QStringLiteral("Mehrkampf Rangpunkte"), true, false);
    aggregator(10, {points}, {QStringLiteral("$(AnteilEhren)"), QStringLiteral("$(AnteilSieger)")},
               QStringLiteral("Mehrkampf Urkunde"), false, true);

    PrompterScript script;
    // Each discipline offers its placing under the label "Platz".
    for (const auto& [id, file] : {std::pair{sprint, "Sprint.pdt"}, std::pair{high, "Hoch.pdt"}}) {
        saveDisc->exportDiscipline(id);
        // The placing's row gets "Platz" in the new-label column; the evaluation later finds its
        // inputs under that label.
        ASSERT_TRUE(waitFor([&] { return saveDisc->listView()->topLevelItemCount() == 3; }));
        const int placeRow = rowOf(saveDisc->listView(), QStringLiteral("Platz"));
        ASSERT_GE(placeRow, 0);
        saveDisc->listView()->topLevelItem(placeRow)->setText(
            TSaveDiscTemplateForm::kNewLabelColumn, QStringLiteral("Platz"));
        // expectFile answers the save dialog with a path in the temporary directory, and
        // exportToFile returns true on success.
        script->expectFile(QStringLiteral("Disziplinvorlage exportieren"), path(file));
        ASSERT_TRUE(saveDisc->exportToFile());
        waitIdle();
    }
    // Exported again with the same label: it is offered once, not under a second number.
    saveDisc->exportDiscipline(sprint);
    // Column 2 already shows the stored label "Platz" before the same label is entered again.
    ASSERT_TRUE(waitFor([&] {
        const int r = rowOf(saveDisc->listView(), QStringLiteral("Platz"));
        return r >= 0 && saveDisc->listView()->topLevelItem(r)->text(2) == QLatin1String("Platz");
    }));
    saveDisc->listView()
        ->topLevelItem(rowOf(saveDisc->listView(), QStringLiteral("Platz")))
        ->setText(TSaveDiscTemplateForm::kNewLabelColumn, QStringLiteral("Platz"));
    script->expectFile(QStringLiteral("Disziplinvorlage exportieren"), path("Sprint.pdt"));
    ASSERT_TRUE(saveDisc->exportToFile());
    waitIdle();
    // Each placing must hold exactly one output connection key, number 0, even after two exports
    // with the same label.
    for (int p : places) {
        QStringList offered;
        for (const UiInfoKeyValuePair& i : client->drs().getUiInfos({UiInfoKey{QString(), p}})) {
            if (i.Key && i.Key->Key.startsWith(QLatin1String("ResultsOutputConnections")))
                offered << i.Key->Key + u'=' + i.Value;
        }
        EXPECT_EQ(offered, QStringList{QStringLiteral("ResultsOutputConnections0=Platz")});
    }

    saveResults->exportEvaluation({points});
    // The evaluation's two inputs are the two placings, both listed under their label Platz.
    ASSERT_TRUE(waitFor([&] { return saveResults->inputView()->topLevelItemCount() == 2; }));
    // Two aggregators are chosen for the file, matching the two imported later.
    EXPECT_EQ(saveResults->chosenAggregators().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(
            saveResults->inputView()->topLevelItem(i)->text(TSaveResultsTemplateForm::kLabelColumn),
            QStringLiteral("Platz"));
    }
    saveResults->nameEdit()->setText(QStringLiteral("Mehrkampf"));
    script->expectFile(QStringLiteral("Gesamtwertungsvorlage exportieren"), path("Mehrkampf.prt"));
    ASSERT_TRUE(saveResults->exportToFile());
    waitIdle();
    // Exporting also stores the top-level input label on the rank-points aggregator.
    EXPECT_EQ(client->drs().getUiInfo(QStringLiteral("ResultsTopLevelConnection0"), points).Value,
              QStringLiteral("Platz"));

    // Into a new event, through the import windows.
    const int target = client->create(QStringLiteral("Ziel")).ID;
    // Opening the target event makes it the current competition, so the import windows create
    // everything there.
    open(target, QStringLiteral("Ziel"));
    for (const char* file : {"Sprint.pdt", "Hoch.pdt"}) {
        // loadFile returns true only when the file passed its checks.
        ASSERT_TRUE(loadDisc->loadFile(path(file)));
        loadDisc->importTemplate();
        waitIdle();
        // On failure the status text is printed to show why the discipline was not created.
        ASSERT_EQ(loadDisc->statusLabel()->text().contains(QStringLiteral("wurde angelegt")), true)
            << loadDisc->statusLabel()->text().toStdString();
    }
    loadResults->reloadData();
    // The results import window must know both imported disciplines before the evaluation file can
    // be matched to them.
    ASSERT_TRUE(waitFor([&] { return loadResults->disciplineView()->topLevelItemCount() == 2; }));
    ASSERT_TRUE(loadResults->loadFile(path("Mehrkampf.prt")));
    EXPECT_EQ(loadResults->nameEdit()->text(), QStringLiteral("Mehrkampf"));
    loadResults->importTemplate();
    waitIdle();
    // Both evaluation aggregators are created, and the exception window stays empty.
    EXPECT_EQ(loadResults->importedAggregators().size(), 2u);
    EXPECT_EQ(errors->listView()->topLevelItemCount(), 0);

    const QString source = describe(event);
    // This checks that the source description really contains the rank-points aggregator with both
    // placings as inputs, so the equality below is not between two empty descriptions.
    EXPECT_TRUE(source.contains(QStringLiteral("T11() <- Platz;Platz")));
    EXPECT_EQ(describe(target), source);
}

TEST_F(TemplateRoundTripTest, NewLabelsTakeTheNextFreeNumberAndTheFileCarriesAllOfThem) {
    const int run = discipline(event, QStringLiteral("Lauf"), "Time", "Default");
    const int best = aggregator(1, {run}, {}, QStringLiteral("Leistung"), true, true);
    // A label already stored under number 3 plus a key with no number. The new label must take 4,
    // the number after 3.
    ui(QStringLiteral("ResultsOutputConnections3"), QStringLiteral("Zeit"), best);
    ui(QStringLiteral("ResultsOutputConnectionsX"), QStringLiteral("kaputt"), best);

    PrompterScript script;
    saveDisc->exportDiscipline(run);
    ASSERT_TRUE(waitFor([&] { return saveDisc->listView()->topLevelItemCount() == 2; }));
    // The second listed row gets the new label Bestzeit.
    saveDisc->listView()->topLevelItem(1)->setText(TSaveDiscTemplateForm::kNewLabelColumn,
                                                   QStringLiteral("Bestzeit"));
    script->expectFile(QStringLiteral("Disziplinvorlage exportieren"), path("Lauf.pdt"));
    ASSERT_TRUE(saveDisc->exportToFile());
    waitIdle();
    EXPECT_EQ(client->drs().getUiInfo(QStringLiteral("ResultsOutputConnections4"), best).Value,
              QStringLiteral("Bestzeit"));

    ASSERT_TRUE(loadDisc->loadFile(path("Lauf.pdt")));
    ASSERT_EQ(loadDisc->listView()->topLevelItemCount(), 1);
    QFile file(path("Lauf.pdt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The file names both the older label Zeit and the new Bestzeit, while the value under the
    // malformed key is left out.
    EXPECT_TRUE(written.contains("<plj:refLabel>Zeit</plj:refLabel>"));
    EXPECT_TRUE(written.contains("<plj:refLabel>Bestzeit</plj:refLabel>"));
    EXPECT_FALSE(written.contains("kaputt"));
}

TEST_F(TemplateRoundTripTest, FilesThatCannotBeAppliedAreRefusedWithTheFileNamed) {
    const QByteArray ns(kServiceNs);
    const QByteArray lauf =
        "<p:DisciplinInfo><p:Name>Lauf</p:Name></p:DisciplinInfo><p:ResultType>Time</p:ResultType>"
        "<p:ResultFormat>rf_Default</p:ResultFormat><p:GlobalParameters/>";
    // Four files that loading must refuse: plain text, XML whose DOCTYPE declares an external
    // entity, a format version above the supported one, and an unknown element after a valid body.
    write("text.pdt", "Lauf;Zeit;3 Versuche\n");
    write("entity.pdt",
          "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
          "<p:DisciplinTemplate xmlns:p=\"" +
              ns + "\">&e;</p:DisciplinTemplate>");
    write("neu.pdt", "<p:DisciplinTemplate xmlns:p=\"" + ns + "\" formatVersion=\"3\">" + lauf +
                         "</p:DisciplinTemplate>");
    write("zusatz.pdt", "<p:DisciplinTemplate xmlns:p=\"" + ns + "\">" + lauf +
                            "<p:Wertung>neu</p:Wertung></p:DisciplinTemplate>");
    const char* caption = "Disziplinvorlage importieren";
    {
        PrompterScript script;
        for (const char* file : {"text.pdt", "entity.pdt", "neu.pdt", "zusatz.pdt"}) {
            // Each refusal must show a message under the import caption, scripted with the file's
            // path; loadFile returns false and the import button stays disabled.
            script->expectMessage(QString::fromUtf8(caption), path(file));
            EXPECT_FALSE(loadDisc->loadFile(path(file))) << file;
            EXPECT_FALSE(loadDisc->importButton()->isEnabled());
        }
    }

    // An evaluation whose input no discipline of the event offers.
    const int sprint = discipline(event, QStringLiteral("Sprint"), "Time", "Default");
    // The evaluation's only external input asks for the label Weite. No discipline of this event
    // offers it, since Sprint has no aggregators at all.
    write("wertung.prt",
          "<p:ResultsTemplate xmlns:p=\"" + ns +
              "\"><p:GlobalParameters><p:Parameters><p:item><p:Name>AnteilEhren</p:Name>"
              "<p:DefaultValue>20</p:DefaultValue></p:item></p:Parameters></p:GlobalParameters>"
              "<p:Inputs><p:Aggregators><p:item><p:ID>1</p:ID><p:AggregatorInfo>"
              "<p:TemplateID>11</p:TemplateID><p:ConnectedAggregators>100</p:ConnectedAggregators>"
              "</p:AggregatorInfo><p:name>Punkte</p:name><p:externalConnections><p:id>100</p:id>"
              "<p:refLabel>Weite</p:refLabel></p:externalConnections></p:item></p:Aggregators>"
              "</p:Inputs></p:ResultsTemplate>");
    loadResults->reloadData();
    ASSERT_TRUE(waitFor([&] { return loadResults->disciplineView()->topLevelItemCount() == 1; }));
    ASSERT_TRUE(loadResults->loadFile(path("wertung.prt")));
    {
        PrompterScript script;
        script->expectMessage(QStringLiteral("Gesamtwertungsvorlage importieren"),
                              path("wertung.prt"));
        loadResults->importTemplate();
        // The wait ensures the message was shown before its text is checked.
        ASSERT_TRUE(waitFor([&] { return script->pending() == 0; }));
        waitIdle();
        EXPECT_TRUE(script->asked().back().text.contains(
            QStringLiteral("Keine passenden Disziplinen für die Gesamtwertung \"wertung\"")));
    }

    // A discipline template that breaks after its discipline was made: nothing stays.
    write("halb.pdt", "<p:DisciplinTemplate xmlns:p=\"" + ns + "\">" + lauf +
                          "<p:OutputConnections><p:ID>1</p:ID><p:OutputConnections><p:ID>2</p:ID>"
                          "<p:AggregatorInfo><p:TemplateID>1</p:TemplateID>"
                          "<p:ConnectedAggregators>1</p:ConnectedAggregators>"
                          "<p:ConnectedAggregators>9</p:ConnectedAggregators>"
                          "</p:AggregatorInfo><p:name>Leistung</p:name></p:OutputConnections>"
                          "</p:OutputConnections></p:DisciplinTemplate>");
    // Aggregator 2 connects to 1 and to 9, and 9 occurs nowhere in the file. Loading therefore
    // succeeds, and the import fails only after the discipline was created.
    ASSERT_TRUE(loadDisc->loadFile(path("halb.pdt")));
    {
        PrompterScript script;
        script->expectMessage(QString::fromUtf8(caption), path("halb.pdt"));
        loadDisc->importTemplate();
        ASSERT_TRUE(waitFor([&] { return script->pending() == 0; }));
        waitIdle();
    }

    // Nothing of any of these reached the server.
    const getDisciplinesResponse left = client->drs().getDisciplines(event, std::nullopt, 0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().DisciplinID, sprint);
    // Sprint has no aggregators, so the refused evaluation left nothing attached to it.
    EXPECT_TRUE(client->drs().getResultAggregatorTree(sprint, 0).front().OutputConnections.empty());
    // The AnteilEhren declared in wertung.prt was not created either.
    EXPECT_TRUE(client->drs().getGlobalParameters(event).empty());
}

}  // namespace
}  // namespace plj::client::parameters
