// How the other windows reach these ones: the discipline window's menu entry and template
// buttons.
#include "ParameterWindowFixture.h"

#include <QAction>
#include <QPushButton>

#include "client/disciplines/TDisciplinForm.h"
#include "client/parameters/TGlobalParameterForm.h"
#include "client/parameters/TLoadDiscTemplateForm.h"
#include "client/parameters/TSaveDiscTemplateForm.h"

namespace plj::client::parameters {
namespace {

using namespace plj::ws;

class WindowHooksTest : public ParameterWindowFixture<WindowHooksTest> {};

// Searches every descendant push button for an exact caption match and returns the first one
// found. When none matches, it records a non-fatal gtest failure that names the text, then returns
// nullptr.
QPushButton* button(QWidget* window, const QString& text) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

TEST_F(WindowHooksTest, TheDisciplineWindowOpensParametersAndTemplatesOfItsDiscipline) {
    DisciplinInfoType info;
    info.Name = QStringLiteral("Ballwurf");
    info.ResultTableType = ResultTableType{false, 3, QString()};
    const int ball = client->cms().createDisciplin(info, event).Disciplin->DisciplinID;

    // Each window is registered under its role before the discipline window is used. This lets the
    // menu entry and buttons below reach these instances, whose visibility and lists are then
    // checked.
    auto* parameters = adopt(roles::GlobalParameterForm, std::make_unique<TGlobalParameterForm>());
    auto* save = adopt(roles::SaveDiscTemplateForm, std::make_unique<TSaveDiscTemplateForm>());
    auto* load = adopt(roles::LoadDiscTemplateForm, std::make_unique<TLoadDiscTemplateForm>());
    auto* disciplines = adopt(roles::DisciplinForm, std::make_unique<TDisciplinForm>(false));
    disciplines->openDiscipline(ball);
    // Lets the discipline load finish before the current discipline id is read.
    waitIdle();
    ASSERT_EQ(disciplines->currentDisciplineId(), ball);

    // The entries and buttons are those of the expert mode.
    auto* expert = disciplines->findChild<QAction*>(QStringLiteral("ExpertenModus1"));
    ASSERT_NE(expert, nullptr);
    {
        // The script lives only for this block. The confirmation asked when the expert action
        // fires is answered Yes here.
        test::PrompterScript script;
        script->expect(QStringLiteral("Experten-Modus aktivieren"), Prompter::Answer::Yes);
        expert->trigger();
    }
    auto* entry = disciplines->findChild<QAction*>(QStringLiteral("Veranstaltungsparameter1"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    EXPECT_TRUE(parameters->isVisible());

    QPushButton* exportButton = button(disciplines, QStringLiteral("Als Vorlage speichern"));
    // The export button is only checked after expert mode is on, since the existing comment ties
    // these buttons to that mode.
    ASSERT_TRUE(exportButton->isEnabled());
    exportButton->click();
    // Polls until the save window's list holds one entry. ASSERT, because the next line reads row
    // 0.
    ASSERT_TRUE(waitFor([&] { return save->listView()->topLevelItemCount() == 1; }));
    EXPECT_EQ(save->listView()->topLevelItem(0)->text(0), QStringLiteral("Ballwurf"));

    QPushButton* importButton = button(disciplines, QStringLiteral("Vorlage Importieren"));
    ASSERT_TRUE(importButton->isEnabled());
    importButton->click();
    EXPECT_TRUE(load->isVisible());
    waitIdle();
    // Triggers the expert action a second time, with no question scripted.
    expert->trigger();
}

}  // namespace
}  // namespace plj::client::parameters
