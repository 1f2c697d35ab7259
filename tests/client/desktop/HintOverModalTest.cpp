// The context hint opened while a modal window is open (the welcome hint over the event
// choice at the first start): its button and boxes take clicks, and it covers nothing of the
// modal window.
#include "ConnectFixture.h"
#include "DesktopKeys.h"
#include "ScriptedPrompter.h"
#include "WaitFor.h"
#include "client/platform/ProgramFolder.h"
#include "client/platform/Settings.h"
#include "client/shell/THintForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace plj::client::test {
namespace {

class HintOverModalTest : public ConnectTest {
protected:
    void SetUp() override {
        ConnectTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("ContextHelp")));
        QFile file(folder_.filePath(QStringLiteral("ContextHelp/WELCOME.rtf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 Willkommen im Wettkampfprogramm}");
        file.close();
        ProgramFolder::setOverride(folder_.path());
        ResetIniSection(QStringLiteral("HintSystem"));
    }
    void TearDown() override {
        if (choose != nullptr) {
            choose->hide();
            choose->setWindowModality(Qt::NonModal);
        }
        ResetIniSection(QStringLiteral("HintSystem"));
        ProgramFolder::setOverride(QString());
        ConnectTest::TearDown();
    }

    QTemporaryDir folder_;
};

TEST_F(HintOverModalTest, TheHintOverTheModalEventChoiceTakesClicksAndCoversNothing) {
    PLJ_REQUIRE_X_DISPLAY();
    makeWindows();
    choose->setWindowModality(Qt::ApplicationModal);
    ASSERT_TRUE(showActive(choose));

    THintForm hint;
    hint.ShowHint(QStringLiteral("WELCOME"), false);
    ASSERT_TRUE(hint.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hint));
    EXPECT_FALSE(hint.frameGeometry().intersects(choose->frameGeometry()))
        << "hint " << hint.frameGeometry().x() << "," << hint.frameGeometry().y()
        << " over the choice";

    clickAt(hint.doNotShowBox());
    EXPECT_TRUE(waitFor([&] { return hint.doNotShowBox()->isChecked(); }, 3000))
        << "the hint's check box ignored the click";
    clickAt(hint.findChild<QPushButton*>(QStringLiteral("Button1")));
    EXPECT_TRUE(waitFor([&] { return !hint.isVisible(); }, 3000))
        << "the hint's OK ignored the click";
    EXPECT_EQ(
        ReadIniStr(QStringLiteral("HintSystem"), QStringLiteral("WELCOME.DoNotShow"), QString()),
        QStringLiteral("yes"));

    // The choice is the modal window again and the hint an ordinary one for later.
    EXPECT_TRUE(choose->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), choose);
    EXPECT_EQ(hint.windowModality(), Qt::NonModal);
}

}  // namespace
}  // namespace plj::client::test
