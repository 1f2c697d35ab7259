/*
 * Checks WindowRegistry, the table that maps window roles to windows. A window is either handed
 * over with adopt, which passes ownership, or lent with add. Either way it is then reached by role
 * or object name for show, isShown and reloadIfVisible, unloaded with the rest and listed in the
 * order it came. The tests also check that role names are unique and case-sensitive, that unknown
 * names and windows missing after start-up are caught, that factories build a stage's windows
 * ordered by their number, and that ShowHint reaches the hint window through the shared instance.
 */
#include "ScriptedPrompter.h"
#include "TestForm.h"
#include "client/shell/IHintDialog.h"
#include "client/shell/ShellServices.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <gtest/gtest.h>

#include <optional>

namespace plj::client {
namespace {

using test::TestForm;

// Registered as the hint window so that ShowHint calls end up in shownHints; a forced hint is
// recorded with a trailing exclamation mark.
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
    // The raw pointer stays usable after the registry takes ownership.
    auto* athletes = new TestForm(QStringLiteral("AthleteForm"));
    registry.adopt(roles::AthleteForm, std::unique_ptr<TPLJForm>(athletes));
    TestForm teams(QStringLiteral("TeamForm"));
    // Lent, not owned: teams lives on the stack, so it has to outlive its use through the
    // registry.
    registry.add(roles::TeamForm, &teams);

    // A hidden window is not reloaded, and false is returned.
    EXPECT_FALSE(registry.reloadIfVisible(roles::AthleteForm));
    EXPECT_EQ(athletes->reloads, 0);
    EXPECT_TRUE(registry.show(roles::AthleteForm));
    EXPECT_TRUE(registry.isShown(roles::AthleteForm));
    // By name, as an object name or a menu entry's data gives it.
    EXPECT_TRUE(registry.isShown(QStringLiteral("AthleteForm")));
    EXPECT_TRUE(registry.reloadIfVisible(QStringLiteral("AthleteForm")));
    EXPECT_EQ(athletes->reloads, 1);

    // Unloading reaches owned and lent windows alike.
    registry.unloadAll();
    EXPECT_EQ(athletes->unloads, 1);
    EXPECT_EQ(teams.unloads, 1);
    // Unloaded windows stay registered, in the order of adopt and add.
    EXPECT_EQ(registry.forms(), (QList<TPLJForm*>{athletes, &teams}));

    registry.clear();
    EXPECT_EQ(registry.form(roles::AthleteForm), nullptr);
}

TEST(WindowRegistryTest, TheTableKnowsEveryRoleOnceByItsComponentName) {
    QStringList names;
    // Each role's name must appear once and map back to the same role through fromName.
    for (const WindowRole& role : roles::all) {
        EXPECT_FALSE(names.contains(role.name())) << role.latin1();
        names.append(role.name());
        EXPECT_EQ(WindowRole::fromName(role.name()), role);
    }
    EXPECT_EQ(WindowRole::fromName(QStringLiteral("Form10")), roles::Form10);
    EXPECT_FALSE(WindowRole::fromName(QStringLiteral("CupForm")).has_value());
    // Lookup by name is case-sensitive.
    EXPECT_FALSE(WindowRole::fromName(QStringLiteral("athleteform")).has_value());
}

// A name outside the table and a built window missing after start-up are faults of the
// program: they stop a debug build; a release build logs them and skips the window.
TEST(WindowRegistryDeathTest, UnknownRolesAndMissingBuiltWindowsFailLoudly) {
    // The threadsafe style starts the test program anew for each death statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WindowRegistry registry;
    // In a debug build the statement must end the process with this message; otherwise it runs,
    // and show returns false.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(registry.show(QStringLiteral("CupForm"))),
                       "Unknown window role: CupForm");
    // On an empty registry, markComplete reports ExceptionForm as missing.
    EXPECT_DEBUG_DEATH(registry.markComplete(), "Window missing after start-up: ExceptionForm");
#ifdef QT_NO_DEBUG
    // Without assertions the program goes on: a missing built window is logged and
    // skipped.
    EXPECT_EQ(registry.form(roles::AthleteForm), nullptr);
#endif
}

TEST(WindowRegistryTest, FactoriesMakeWindowsInOrderNamedAndLocalised) {
    // Two roles no window of this test program registers.
    WindowRegistry::registerFactory({roles::CupsForm, 500,
                                     [] {
                                         auto form = std::make_unique<TestForm>();
                                         // A placeholder title that is localised when the registry
                                         // builds the window; it reads Schulen below.
                                         form->setWindowTitle(QStringLiteral("%lcClub_pl%"));
                                         return form;
                                     },
                                     WindowRegistry::Stage::AfterChoice, false, std::nullopt});
    // The number 400 puts CertForm before CupsForm even though it is registered second. Its true
    // flag puts it in placedForms, and CupsForm is its cascade anchor.
    WindowRegistry::registerFactory({roles::CertForm, 400,
                                     [] { return std::make_unique<TestForm>(); },
                                     WindowRegistry::Stage::AfterChoice, true, roles::CupsForm});
    WindowRegistry registry;
    const QList<TPLJForm*> made = registry.createStage(WindowRegistry::Stage::AfterChoice);
    ASSERT_EQ(made.size(), 2);
    // Object names are set from the roles.
    EXPECT_EQ(made[0]->objectName(), QStringLiteral("CertForm"));
    EXPECT_EQ(made[1]->objectName(), QStringLiteral("CupsForm"));
    EXPECT_EQ(made[1]->windowTitle(), QStringLiteral("Schulen"));
    EXPECT_EQ(registry.placedForms(), QList<TPLJForm*>{made[0]});
    EXPECT_EQ(registry.cascadeAnchor(QStringLiteral("CertForm")), roles::CupsForm);
    // Made once: a second pass adds nothing.
    EXPECT_TRUE(registry.createStage(WindowRegistry::Stage::AfterChoice).isEmpty());
}

TEST(WindowRegistryTest, ShellServicesFindTheirWindowThroughTheRegistry) {
    ShowHint(QStringLiteral("WELCOME"));  // no hint window: skipped
    HintStandIn hints;
    // Registered on the shared instance and cleared at the end, so later tests do not find this
    // stack window.
    WindowRegistry::instance().add(roles::HintForm, &hints);
    ShowHint(QStringLiteral("WELCOME"));
    // A forced hint is passed on with its flag.
    ShowHint(QStringLiteral("ATHWND"), true);
    EXPECT_EQ(hints.shownHints,
              (QStringList{QStringLiteral("WELCOME"), QStringLiteral("ATHWND!")}));
    WindowRegistry::instance().clear();
}

}  // namespace
}  // namespace plj::client
