// A global parameter changed in the parameter window changes the table of the evaluation that
// uses it at the next call: the server computes evaluations from the current parameters.
#include "ParameterWindowFixture.h"

#include "client/parameters/TGlobalParameterForm.h"

namespace plj::client::parameters {
namespace {

using namespace plj::ws;

class EvaluationParameterTest : public ParameterWindowFixture<EvaluationParameterTest> {
protected:
    // Counts the rows of the provider's result table whose info string is "Ehrenurkunde". Each
    // call fetches the table the server gives at that moment, so two calls can differ.
    int honours(int provider) {
        int n = 0;
        for (const AssignedResultType& r : client->drs().getResultTable(provider).Results)
            n += r.InfoString == QLatin1String("Ehrenurkunde") ? 1 : 0;
        return n;
    }
};

TEST_F(EvaluationParameterTest, ChangingAParameterChangesTheEvaluationThatUsesIt) {
    DisciplinInfoType info;
    info.Name = QStringLiteral("Lauf");
    info.ResultTableType = ResultTableType{false, 1, QString()};
    // The discipline gets a time result type through its UI info. The four athletes then get times
    // of 8, 9, 10 and 11 seconds.
    const int run = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
    client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Time"), run,
                            false);
    double seconds = 8;
    for (const char* given : {"Anna", "Ben", "Cem", "Dora"}) {
        AthleteInfoDataType a;
        a.Name = AthleteNameType{QString::fromUtf8(given), QStringLiteral("Test")};
        const int athlete = client->das().addAthlete(a, 0, event, false, 0).Athlete->AthleteID;
        ResultType r;
        r.Type_ = ResultValueType::Time;
        r.TimeInSeconds = seconds++;
        client->das().setResult(run, 0, false, std::nullopt, athlete, 0, r, 1);
    }
    // The level aggregator's parameters refer to these two names as $(AnteilEhren) and
    // $(AnteilSieger) rather than holding fixed numbers.
    client->cms().setGlobalParameter(
        event, {{QStringLiteral("AnteilEhren"), 25}, {QStringLiteral("AnteilSieger"), 50}});
    ResultAggregatorInstanceInfoType place;
    place.TemplateID = 3;
    place.ConnectedAggregators = {run};
    place.Parameters = {QStringLiteral("0")};
    const int placing = client->cms().assignResultAggregator(place).CreatedResultAggregator->ID;
    ResultAggregatorInstanceInfoType share;
    share.TemplateID = 10;
    share.ConnectedAggregators = {placing};
    share.Parameters = {QStringLiteral("$(AnteilEhren)"), QStringLiteral("$(AnteilSieger)")};
    const int level = client->cms().assignResultAggregator(share).CreatedResultAggregator->ID;
    // With four results, an AnteilEhren of 25 is expected to give one row, and after the change to
    // 75, three rows.
    EXPECT_EQ(honours(level), 1);

    auto* form = adopt(roles::GlobalParameterForm, std::make_unique<TGlobalParameterForm>());
    form->showParameters(0);
    // The window loads asynchronously, so its two rows must be shown before one of them can be
    // edited.
    ASSERT_TRUE(waitFor([&] { return form->listView()->topLevelItemCount() == 2; }));
    form->listView()
        ->topLevelItem(rowOf(form->listView(), QStringLiteral("AnteilEhren")))
        ->setText(1, QStringLiteral("75"));
    form->saveParameters();
    // Waiting for the stored value first means the second count is taken only after the save
    // reached the server.
    ASSERT_TRUE(waitFor([&] { return parameter(event, QStringLiteral("AnteilEhren")) == 75; }));
    EXPECT_EQ(honours(level), 3);
}

}  // namespace
}  // namespace plj::client::parameters
