// The event export of the real server (every table that belongs to the event, nothing of other
// events) and the demo event of --seed-demo.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "EventBuilder.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "protocol/PljFault.h"

using namespace plj::ws;

namespace {

int count(const QString& text, const QString& part) {
    return int(text.count(part));
}

TEST(CompetitionExportTest, ExportHoldsTheEventAndWhatBelongsToItOnly) {
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient client(server.baseUrl());
    EventBuilder event(client, QStringLiteral("Export <A&B>"));
    const AgeClassType ageClass = event.ageClass(QStringLiteral("Klasse 3"));
    const DisciplinType run =
        event.discipline(QStringLiteral("50 m"), ageClass.AgeClassID, QStringLiteral("Time"));
    client.cms().setUiInfo(QStringLiteral("MetaData_ort _Ort :"), QStringLiteral("STRING_Halle"),
                           event.event(), false);
    client.cms().setUiInfo(QStringLiteral("Verweis"), QString::number(run.DisciplinID),
                           event.event(), true);
    EventBuilder other(client, QStringLiteral("Andere"));
    other.ageClass(QStringLiteral("Fremd"));

    const QString xml = client.cms().exportCompetition(event.event(), false).XmlStream;
    // The event's own name, written as XML text.
    EXPECT_TRUE(xml.contains(QStringLiteral("<name>Export &lt;A&amp;B&gt;</name>")))
        << xml.toStdString();
    EXPECT_EQ(count(xml, QStringLiteral("<name>Klasse 3</name>")), 1);
    EXPECT_EQ(count(xml, QStringLiteral("<name>50 m</name>")), 1);
    EXPECT_EQ(count(xml, QStringLiteral("STRING_Halle")), 1);
    EXPECT_FALSE(xml.contains(QStringLiteral("Fremd")));
    // A template holds the same structure (no participants exist here yet).
    const QString asTemplate = client.cms().exportCompetition(event.event(), true).XmlStream;
    EXPECT_FALSE(asTemplate.contains(QStringLiteral("Fremd")));
    EXPECT_EQ(count(asTemplate, QStringLiteral("<name>Klasse 3</name>")), 1);

    EXPECT_EQ(faultId([&] { client.cms().exportCompetition(999999, false); }), 203);
}

TEST(CompetitionExportTest, DemoEventIsSeededOnce) {
    ServerProcess server({QStringLiteral("--seed-demo")});
    ASSERT_TRUE(server.start()) << server.output().toStdString();
    ASSERT_TRUE(server.restart()) << server.output().toStdString();
    TestClient client(server.baseUrl());
    EXPECT_EQ(client.competitionNames(), QStringList{QStringLiteral("Sportfest Musterschule")});
    const CompetitionType demo = client.drs().getCompetitions().front();
    // The run script opens it in the client by the id the server names at start.
    EXPECT_TRUE(server.output().contains(QStringLiteral("demo event %1\n").arg(demo.ID)))
        << server.output().toStdString();
    bool sawSchool = false;
    for (const UiInfoKeyValuePair& info :
         client.drs().getUiInfos({UiInfoKey{QString(), demo.ID}})) {
        if (info.Key && info.Key->Key == QStringLiteral("MetaData_Schule*_Schule*:")) {
            sawSchool = info.Value == QStringLiteral("STRING_Musterschule");
        }
    }
    EXPECT_TRUE(sawSchool);
}

}  // namespace
