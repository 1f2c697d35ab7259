// The global parameter window against the real server: loading, the checks before saving,
// new names, and removing a parameter that an aggregator uses only after the user agreed.
#include "ParameterWindowFixture.h"

#include "client/parameters/TGlobalParameterForm.h"

namespace plj::client::parameters {
namespace {

using namespace plj::ws;
using test::PrompterScript;
using Answer = Prompter::Answer;

class GlobalParameterFormTest : public ParameterWindowFixture<GlobalParameterFormTest> {
protected:
    // Every test starts with these three event parameters shown in the window. showParameters(0)
    // loads the event's own list, and waitIdle lets the remaining requests of that load finish
    // before a test edits rows.
    void SetUp() override {
        ParameterWindowFixture::SetUp();
        client->cms().setGlobalParameter(event, {{QStringLiteral("AnteilEhren"), 20},
                                                 {QStringLiteral("Faktor"), 1.5},
                                                 {QStringLiteral("Stich"), 0}});
        form = adopt(roles::GlobalParameterForm, std::make_unique<TGlobalParameterForm>());
        form->showParameters(0);
        ASSERT_TRUE(waitFor([&] { return form->listView()->topLevelItemCount() == 3; }));
        waitIdle();
    }

    // Looks a row up by its trimmed name. A missing name records a test failure and yields
    // nullptr.
    QTreeWidgetItem* row(const char* name) {
        const int i = rowOf(form->listView(), QString::fromUtf8(name));
        EXPECT_GE(i, 0) << name;
        return i < 0 ? nullptr : form->listView()->topLevelItem(i);
    }
    void select(const char* name) { form->listView()->setCurrentItem(row(name)); }

    // A discipline with a placing that refers to the parameter "Stich".
    void useStich() {
        // Template 1 is assigned on the discipline and template 3 on top of it, so the parameter
        // reference sits on the second aggregator.
        DisciplinInfoType info;
        info.Name = QStringLiteral("Lauf");
        info.ResultTableType = ResultTableType{false, 1, QString()};
        const int d = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;
        client->cms().setUiInfo(QStringLiteral("Disciplin_ResultType"), QStringLiteral("Time"), d,
                                false);
        ResultAggregatorInstanceInfoType best;
        best.TemplateID = 1;
        best.ConnectedAggregators = {d};
        const int b = client->cms().assignResultAggregator(best).CreatedResultAggregator->ID;
        ResultAggregatorInstanceInfoType place;
        place.TemplateID = 3;
        place.ConnectedAggregators = {b};
        place.Parameters = {QStringLiteral("$(Stich)")};
        client->cms().assignResultAggregator(place);
    }

    // Owned by the window registry after adopt, and valid until TearDown clears the registry.
    TGlobalParameterForm* form = nullptr;
};

TEST_F(GlobalParameterFormTest, SavesChangedValuesOnlyWhenAllAreNumbers) {
    PrompterScript script;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Veranstaltungsparameter"));
    // The stored 1.5 is shown with a decimal comma.
    EXPECT_EQ(row("Faktor")->text(1), QStringLiteral("1,5"));

    // An unparsable value marks the window dirty. Saving then shows the scripted message instead
    // of sending anything, and the stored value stays 1.5.
    row("Faktor")->setText(1, QStringLiteral("abc"));
    EXPECT_TRUE(form->hasDirtyData(TGlobalParameterForm::kPart));
    script->expectMessage(QStringLiteral("Veranstaltungsparameter setzen"),
                          QStringLiteral("Ungültiger Wert für Parameter \"Faktor\"."));
    form->saveParameters();
    waitIdle();
    EXPECT_EQ(parameter(event, QStringLiteral("Faktor")), 1.5);

    // Another client changes a row the user did not touch: saving leaves it alone.
    client->cms().setGlobalParameter(event, {{QStringLiteral("AnteilEhren"), 30}});
    row("Faktor")->setText(1, QStringLiteral("2,5"));
    form->saveParameters();
    // Saving runs asynchronously, so the test waits until the new value can be read from the
    // server.
    ASSERT_TRUE(waitFor([&] { return parameter(event, QStringLiteral("Faktor")) == 2.5; }));
    waitIdle();
    // AnteilEhren keeps the 30 written by the other client, because only the edited Faktor row is
    // sent.
    EXPECT_EQ(parameter(event, QStringLiteral("AnteilEhren")), 30);
    // Saved and read back: the window shows the stored values and has nothing unsaved.
    ASSERT_TRUE(waitFor([&] { return row("AnteilEhren")->text(1) == QLatin1String("30"); }));
    EXPECT_FALSE(form->hasDirtyData(TGlobalParameterForm::kPart));
}

TEST_F(GlobalParameterFormTest, NewParametersNeedAFreeUsableName) {
    PrompterScript script;
    const QString caption = QStringLiteral("Neuer Veranstaltungsparameter");
    // The three newParameter calls use up the scripted answers in order. "Faktor" is refused as
    // taken and "7" as an unusable name; only "Bonus" adds a row, making four.
    script->expectInput(caption, QStringLiteral("Faktor"))
        .expectMessage(QStringLiteral("Neuen Parameter anlegen"),
                       QStringLiteral("Parameter existiert bereits"))
        .expectInput(caption, QStringLiteral("7"))
        .expectMessage(QStringLiteral("Neuen Parameter anlegen"),
                       QStringLiteral("Ungültiger Name für Parameter"))
        .expectInput(caption, QStringLiteral("Bonus"));
    form->newParameter();
    form->newParameter();
    form->newParameter();
    ASSERT_EQ(form->listView()->topLevelItemCount(), 4);
    row("Bonus")->setText(1, QStringLiteral("3"));
    form->saveParameters();
    // A new row reaches the server only through saveParameters, once it holds a valid value.
    ASSERT_TRUE(waitFor([&] { return hasParameter(event, QStringLiteral("Bonus")); }));
    EXPECT_EQ(parameter(event, QStringLiteral("Bonus")), 3);
}

TEST_F(GlobalParameterFormTest, UsedParametersAreRemovedOnlyWhenTheUserInsists) {
    useStich();
    PrompterScript script;
    const QString caption = QStringLiteral("Parameter löschen");
    const QString question =
        QStringLiteral("Veranstaltungsparameter wird bereits verwendet. Trotzdem löschen?");

    // Answering No leaves Stich stored. Waiting for no pending prompt shows the question was
    // actually asked before the server is checked.
    script->expect(caption, Answer::No, question);
    select("Stich");
    form->removeParameter();
    ASSERT_TRUE(waitFor([&] { return script->pending() == 0; }));
    waitIdle();
    EXPECT_TRUE(hasParameter(event, QStringLiteral("Stich")));

    // Asked again, the answer Yes removes the parameter even though the placing still refers to
    // it.
    script->expect(caption, Answer::Yes, question);
    select("Stich");
    form->removeParameter();
    ASSERT_TRUE(waitFor([&] { return !hasParameter(event, QStringLiteral("Stich")); }));

    // An unused one goes without a question.
    ASSERT_TRUE(waitFor([&] { return form->listView()->topLevelItemCount() == 2; }));
    // No prompt is scripted for Faktor, and the exception window must stay empty.
    select("Faktor");
    form->removeParameter();
    ASSERT_TRUE(waitFor([&] { return !hasParameter(event, QStringLiteral("Faktor")); }));
    EXPECT_EQ(errors->listView()->topLevelItemCount(), 0);
}

TEST_F(GlobalParameterFormTest, ACupsParametersAreShownAndSavedForTheCup) {
    CupInfoDataType info;
    info.Name = QStringLiteral("Kreiscup");
    info.MinTeamParticipations = 1;
    info.MinAthleteParticipations = 1;
    const int cup = client->css().createCup(info).CupID;
    // The cup gets its own parameter. Showing the cup's id switches the same window from the
    // event's three rows to the cup's single row.
    client->css().setCupParameter(cup, {{QStringLiteral("Cup Anzahl"), 3}});
    form->showParameters(cup);
    ASSERT_TRUE(waitFor([&] { return form->listView()->topLevelItemCount() == 1; }));
    waitIdle();
    EXPECT_EQ(form->shownCup(), cup);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Cup-Parameter")));
    row("Cup Anzahl")->setText(1, QStringLiteral("4"));
    form->saveParameters();
    // Reads the cup's stored value, or -1 when the key is missing, so the wait below keeps failing
    // until the save has arrived.
    const auto cupValue = [&] {
        for (const auto& p : client->crs().getCupParameters(cup)) {
            if (p.Key == QLatin1String("Cup Anzahl"))
                return p.Value;
        }
        return -1.0;
    };
    ASSERT_TRUE(waitFor([&] { return cupValue() == 4; }));
    // The event's parameters are untouched.
    EXPECT_FALSE(hasParameter(event, QStringLiteral("Cup Anzahl")));
    EXPECT_EQ(parameter(event, QStringLiteral("Faktor")), 1.5);
}

}  // namespace
}  // namespace plj::client::parameters
