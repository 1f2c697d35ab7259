// The blank barcode window against the real server: numbers reserved per event and written
// as a CSV list, the count check, a list that cannot be written, opening the list afterwards.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "RecordingShellOpener.h"
#include "ScriptedPrompter.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "WaitFor.h"
#include "client/backend/TCommunicationThread.h"
#include "client/backend/TCompetitionUrlHolder.h"
#include "client/platform/ShellOpener.h"
#include "client/results/TBlankoBarcodeForm.h"
#include "client/shell/CurrentCompetition.h"
#include "client/shell/TExceptionForm.h"
#include "client/shell/WindowRegistry.h"
#include "client/shell/WindowRoles.h"

namespace plj::client::test {
namespace {

// One server process serves the whole suite. Each test gets a fresh event, a temporary folder, an
// exception window and a shell opener that records instead of opening.
class BlankoBarcodeFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server_->start()) << server_->output().toStdString();
        client_ = std::make_unique<TestClient>(server_->baseUrl());
    }
    static void TearDownTestSuite() {
        client_.reset();
        server_.reset();
    }

    void SetUp() override {
        // Fails early when the suite's server did not start.
        ASSERT_TRUE(server_ && server_->port() > 0);
        ASSERT_TRUE(dir_.isValid());
        TCommunicationThread::InitComm();
        TCompetitionUrlHolder::instance().setServerUrl(
            QStringLiteral("http://127.0.0.1:%1").arg(server_->port()));
        // A fresh event per test, so that its numbers start at 1.
        static int events = 0;
        // The static counter gives each test's event a new name.
        CurrentCompetition::instance().set(
            client_->create(QStringLiteral("Blanko %1").arg(++events)));
        auto errors = std::make_unique<TExceptionForm>();
        errors_ = errors.get();
        // The registry takes ownership of the exception window; errors_ keeps a pointer for
        // reading its rows.
        WindowRegistry::instance().adopt(roles::ExceptionForm, std::move(errors));
        // Opening the written list is then seen through opener_->opened.
        opener_ = RecordingShellOpener::install();
        form_.show();
    }
    void TearDown() override {
        form_.close();
        WindowRegistry::instance().clear();
        CurrentCompetition::instance().set(std::nullopt);
    }

    // Clicks the button with the chosen file and waits for the server's answer; then
    // expectAfter (a message) may be shown.
    void generate(const QString& count, const QString& file,
                  const std::function<void()>& expectAfter = {}) {
        form_.countEdit()->setText(count);
        // The file answer is queued before the click; expectAfter may queue a message that the
        // scripted prompter then expects after it.
        prompter_->expectFile(QStringLiteral("Speichern unter"), file);
        if (expectAfter)
            expectAfter();
        QTest::mouseClick(form_.generateButton(), Qt::LeftButton);
        EXPECT_FALSE(form_.generateButton()->isEnabled()) << "disabled while the request runs";
        // The button comes back once the server has answered, and the exception window must stay
        // empty.
        ASSERT_TRUE(waitFor([&] { return form_.generateButton()->isEnabled(); }));
        EXPECT_EQ(errors(), QStringList());
    }

    QStringList errors() const {
        QStringList rows;
        for (int i = 0; i < errors_->listView()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = errors_->listView()->topLevelItem(i);
            rows.append(item->text(1) + QStringLiteral(": ") + item->text(0));
        }
        return rows;
    }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        // "<missing>" makes an absent file show in the failed comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static inline std::unique_ptr<ServerProcess> server_;
    static inline std::unique_ptr<TestClient> client_;
    QTemporaryDir dir_;
    PrompterScript prompter_;
    RecordingShellOpener* opener_ = nullptr;
    TExceptionForm* errors_ = nullptr;
    // Declared last, so it is built after the prompter and the folder and destroyed before them.
    TBlankoBarcodeForm form_;
};

TEST_F(BlankoBarcodeFormTest, EachListContinuesWhereTheLastEnded) {
    // The window starts with a count of 100 and with opening the list checked.
    EXPECT_EQ(form_.countEdit()->text(), "100");
    EXPECT_TRUE(form_.showCheck()->isChecked());

    const QString first = dir_.filePath("Barcodes.csv");
    generate("3", first);
    EXPECT_EQ(contents(first), QByteArray("Codes\r\n!B1X!\r\n!B2X!\r\n!B3X!\r\n"));
    // With the box checked, the written list is opened and the window hides.
    EXPECT_EQ(opener_->opened, QList<QUrl>{QUrl::fromLocalFile(first)});
    EXPECT_FALSE(form_.isVisible());

    // Not opened when unchecked; an existing file is replaced, not appended to.
    const QString second = dir_.filePath("Nachmeldungen.csv");
    {
        QFile old(second);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Liste\r\n!B1X!\r\n!B2X!\r\n!B3X!\r\n!B4X!\r\n");
    }
    form_.show();
    form_.showCheck()->setChecked(false);
    generate("2", second);
    // The numbers go on from 4, after the three this event already reserved.
    EXPECT_EQ(contents(second), QByteArray("Codes\r\n!B4X!\r\n!B5X!\r\n"));
    EXPECT_EQ(opener_->opened.size(), 1);
    EXPECT_FALSE(form_.isVisible());
    // The first list stays as it was.
    EXPECT_EQ(contents(first), QByteArray("Codes\r\n!B1X!\r\n!B2X!\r\n!B3X!\r\n"));
}

TEST_F(BlankoBarcodeFormTest, CountMustBeAPositiveNumber) {
    // Empty, zero, all-zero and blank counts are all refused with the same message before any file
    // dialog opens.
    for (const char* count : {"", "0", "000", " "}) {
        form_.countEdit()->setText(QString::fromLatin1(count));
        prompter_->expectMessage(
            QStringLiteral("Barcodes erzeugen"),
            QStringLiteral("Anzahl der Barcodes muss eine Zahl größer 0 sein"));
        QTest::mouseClick(form_.generateButton(), Qt::LeftButton);
        // The message was shown and no request started.
        EXPECT_EQ(prompter_->pending(), 0) << count;
        EXPECT_TRUE(form_.generateButton()->isEnabled()) << count;
    }
    // Typing takes digits only, at most six.
    form_.countEdit()->clear();
    QTest::keyClicks(form_.countEdit(), "12a3-456789");
    EXPECT_EQ(form_.countEdit()->text(), "123456");

    // A cancelled file dialog reserves nothing.
    prompter_->expectFile(QStringLiteral("Speichern unter"), std::nullopt);
    QTest::mouseClick(form_.generateButton(), Qt::LeftButton);
    EXPECT_TRUE(form_.generateButton()->isEnabled());
    EXPECT_TRUE(form_.isVisible());
    // The next allocation on the server still starts at 1.
    EXPECT_EQ(client_->das()
                  .allocateBlancAthleteBarcode(CurrentCompetition::instance().id(), 1)
                  .Range->startID,
              1);
}

TEST_F(BlankoBarcodeFormTest, AListThatCannotBeWrittenIsReported) {
    const QString folder = dir_.filePath("Ordner");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The chosen path is an existing folder, so writing the list fails after the server has
    // answered; the error message is queued behind the file answer.
    generate("5", folder, [&] {
        prompter_->expectMessage(QStringLiteral("Barcodeliste erzeugen"),
                                 QStringLiteral("Fehler beim Schreiben der Datei. Ggf. ist die "
                                                "Datei in einem anderen Programm geöffnet."));
    });
    EXPECT_EQ(prompter_->pending(), 0);
    // The failed write leaves the folder in place and opens nothing.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(opener_->opened.isEmpty());
    EXPECT_TRUE(form_.isVisible()) << "stays open to try another file";
}

}  // namespace
}  // namespace plj::client::test
