/*
 * Tests TLogger: off by default, switched on only by the PLJ_LOG and PLJ_LOG_LEVEL environment
 * variables through configureFromEnvironment, writing timestamped CRLF-terminated lines filtered
 * by level. Bare file names resolve against ProgramFolder, which each test may point at its own
 * temporary directory. TearDown clears both variables and the folder override so later tests see
 * the defaults.
 */
#include "client/platform/ProgramFolder.h"
#include "client/shell/TLogger.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace plj::client {
namespace {

// Yields an empty string when the file cannot be opened, so a missing log fails the checks instead
// of stopping the test.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Sets environment variables for one test and takes them away again.
class LoggerTest : public testing::Test {
protected:
    // A temporary directory that could not be created aborts the test before any file path is
    // built from it.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    // Runs after failed assertions too, so the variables never leak into other tests.
    void TearDown() override {
        qunsetenv("PLJ_LOG");
        qunsetenv("PLJ_LOG_LEVEL");
        ProgramFolder::setOverride(QString());
    }
    QTemporaryDir folder_;
};

TEST_F(LoggerTest, OffUnlessTheEnvironmentSwitchesItOn) {
    // The program's log is off from the start; no file is touched.
    EXPECT_EQ(PLJ_LOGGER().level(), ll_off);
    ProgramFolder::setOverride(folder_.path());
    TLogger logger;
    EXPECT_EQ(logger.level(), ll_off);
    TLogger::configureFromEnvironment(logger);
    // No PLJ_LOG set: configuring leaves the log off and even an error line creates no file.
    logger.log(ll_error, QStringLiteral("nichts"));
    EXPECT_EQ(logger.level(), ll_off);
    EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("PLJlog.txt"))));

    // A bare name lies in the program folder; the level defaults to debug.
    qputenv("PLJ_LOG", "PLJlog.txt");
    TLogger::configureFromEnvironment(logger);
    EXPECT_EQ(logger.level(), ll_debug);
    // The placeholder is expected verbatim in the file: the log writes the text as given.
    logger.log(ll_debug, QStringLiteral("Checking string for language replacement: %lcAth%"));
    // After switching off, the error line below must not reach the file, so exactly one line is
    // expected.
    logger.setLevel(ll_off);
    logger.log(ll_error, QStringLiteral("danach"));
    const QString text = readAll(folder_.filePath(QStringLiteral("PLJlog.txt")));
    // Whole-file match: date, time, level tag, text and one CRLF at the end, nothing else.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[DEBUG\\]: "
                                          "Checking string for language replacement: %lcAth%\r\n$"))
            .match(text)
            .hasMatch())
        << text.toStdString();
}

// The file already holds a line before configuring, which shows that new lines are appended.
TEST_F(LoggerTest, LevelFiltersAndLinesAreAppended) {
    const QString path = folder_.filePath(QStringLiteral("client.log"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Zeile\r\n");
    }
    // encodeName converts the path to the file system's encoding as an environment value.
    qputenv("PLJ_LOG", QFile::encodeName(path));
    qputenv("PLJ_LOG_LEVEL", "WARNING");
    TLogger logger;
    TLogger::configureFromEnvironment(logger);
    EXPECT_EQ(logger.level(), ll_warning);
    logger.log(ll_debug, QStringLiteral("d"));
    logger.log(ll_info, QStringLiteral("i"));
    logger.log(ll_warning, QStringLiteral("w"));
    logger.log(ll_error, QStringLiteral("e"));
    // Splitting on CRLF gives the old line, the warning, the error and an empty part after the
    // final CRLF, hence 4 parts; debug and info were filtered out.
    const QStringList lines = readAll(path).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << readAll(path).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("alte Zeile"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" [WARNING]: w")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" [ERROR]: e")));
    EXPECT_TRUE(lines[3].isEmpty());

    // A file that cannot be opened leaves the log off.
    EXPECT_FALSE(logger.setLevel(ll_info, folder_.filePath(QStringLiteral("fehlt/x.log"))));
    EXPECT_EQ(logger.level(), ll_off);
}

}  // namespace
}  // namespace plj::client
