#include "ScriptedPrompter.h"
#include "TestForm.h"
#include "client/shell/IHintDialog.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <gtest/gtest.h>

namespace plj::client {
namespace {

using test::TestForm;

class HintStandIn : public TestForm, public IHintDialog {
public:
    HintStandIn() : TestForm(QStringLiteral("HintForm")) {}
    void ShowHint(const QString& name, bool force) override {
        shownHints.append(name + (force ? QStringLiteral("!") : QString()));
    }
    void ShowHintDelayed(const QString&, int) override {}
    void ResetHintSystem() override {}
    QStringList shownHints;
};

TEST(WindowRegistryTest, WindowsAreReachedByRoleAndMissingOnesAreSkipped) {
    test::PrompterScript script;
    WindowRegistry registry;
    auto* athletes = new TestForm(QStringLiteral("AthleteForm"));
    registry.adopt(QStringLiteral("AthleteForm"), std::unique_ptr<TPLJForm>(athletes));
    TestForm teams(QStringLiteral("TeamForm"));
    registry.add(QStringLiteral("TeamForm"), &teams);

    EXPECT_FALSE(registry.reloadIfVisible(QStringLiteral("AthleteForm")));
    EXPECT_EQ(athletes->reloads, 0);
    EXPECT_TRUE(registry.show(QStringLiteral("AthleteForm")));
    EXPECT_TRUE(registry.isShown(QStringLiteral("AthleteForm")));
    EXPECT_TRUE(registry.reloadIfVisible(QStringLiteral("AthleteForm")));
    EXPECT_EQ(athletes->reloads, 1);

    EXPECT_FALSE(registry.show(QStringLiteral("CupForm")));
    EXPECT_FALSE(registry.reloadIfVisible(QStringLiteral("CupForm")));
    registry.unload(QStringLiteral("CupForm"));
    registry.unloadAll();
    EXPECT_EQ(athletes->unloads, 1);
    EXPECT_EQ(teams.unloads, 1);
    EXPECT_EQ(registry.forms(), (QList<TPLJForm*>{athletes, &teams}));

    registry.clear();
    EXPECT_EQ(registry.form(QStringLiteral("AthleteForm")), nullptr);
}

TEST(WindowRegistryTest, FactoriesMakeWindowsInOrderNamedAndLocalised) {
    WindowRegistry::registerFactory({QStringLiteral("ZTestLate"), 500,
                                     [] {
                                         auto form = std::make_unique<TestForm>();
                                         form->setWindowTitle(QStringLiteral("%lcClub_pl%"));
                                         return form;
                                     },
                                     WindowRegistry::Stage::AfterChoice, false, QString()});
    WindowRegistry::registerFactory(
        {QStringLiteral("ZTestEarly"), 400, [] { return std::make_unique<TestForm>(); },
         WindowRegistry::Stage::AfterChoice, true, QStringLiteral("ZTestLate")});
    WindowRegistry registry;
    const QList<TPLJForm*> made = registry.createStage(WindowRegistry::Stage::AfterChoice);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->objectName(), QStringLiteral("ZTestEarly"));
    EXPECT_EQ(made[1]->objectName(), QStringLiteral("ZTestLate"));
    EXPECT_EQ(made[1]->windowTitle(), QStringLiteral("Schulen"));
    EXPECT_EQ(registry.placedForms(), QList<TPLJForm*>{made[0]});
    EXPECT_EQ(registry.cascadeAnchor(QStringLiteral("ZTestEarly")), QStringLiteral("ZTestLate"));
    // Made once: a second pass adds nothing.
    EXPECT_TRUE(registry.createStage(WindowRegistry::Stage::AfterChoice).isEmpty());
}

TEST(WindowRegistryTest, ShellServicesFindTheirWindowThroughTheRegistry) {
    ShowHint(QStringLiteral("WELCOME"));  // no hint window: skipped
    HintStandIn hints;
    WindowRegistry::instance().add(QString::fromLatin1(roles::HintForm), &hints);
    ShowHint(QStringLiteral("WELCOME"));
    ShowHint(QStringLiteral("ATHWND"), true);
    EXPECT_EQ(hints.shownHints,
              (QStringList{QStringLiteral("WELCOME"), QStringLiteral("ATHWND!")}));
    WindowRegistry::instance().clear();
}

}  // namespace
}  // namespace plj::client
