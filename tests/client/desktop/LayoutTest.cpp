// No text of a built window is cut at the window's default size, on a real display with its
// fonts: labels, buttons and check boxes get at least the room their text asks for.
#include "ConnectFixture.h"
#include "DesktopKeys.h"
#include "WaitFor.h"
#include "client/connect/TCompetitionForm.h"
#include "client/connect/TInfoForm.h"
#include "client/shell/THintForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace plj::client::test {
namespace {

// The texts of window's visible labels and buttons that do not fit their control.
QStringList cutTexts(const QWidget* window) {
    QStringList cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->wordWrap() && !label->text().isEmpty() &&
            (label->width() < label->sizeHint().width() ||
             label->height() < label->sizeHint().height())) {
            cut.append(label->text());
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty() &&
            button->width() < button->sizeHint().width()) {
            cut.append(button->text());
        }
    }
    return cut;
}

using LayoutTest = ConnectTest;

TEST_F(LayoutTest, NoTextOfTheBuiltWindowsIsCutAtTheirDefaultSize) {
    PLJ_REQUIRE_X_DISPLAY();
    makeWindows();
    // The information window with its longest content: the server's version line too.
    connectTo(serverUrl());
    auto info = std::make_unique<TInfoForm>();
    TInfoForm* infoWindow = info.get();
    WindowRegistry::instance().adopt(roles::InfoForm, std::move(info));
    auto details = std::make_unique<TCompetitionForm>();
    TCompetitionForm* detailsWindow = details.get();
    WindowRegistry::instance().adopt(roles::CompetitionForm, std::move(details));
    THintForm hint;

    for (TPLJForm* window :
         std::initializer_list<TPLJForm*>{infoWindow, choose, detailsWindow, &hint, main}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->replaceLanguageLables();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(cutTexts(window), QStringList());
        window->hide();
    }
    EXPECT_TRUE(infoWindow->serverVersionLabel()->isVisibleTo(infoWindow));
}

}  // namespace
}  // namespace plj::client::test
