// Guessing the access key from one address is slowed down; other addresses are served as
// ever. 127.0.0.2 stands for a second machine (still loopback: --key-on-loopback makes it
// need the key like any other).

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <future>

#include "AccessCall.h"
#include "ServerTestSuite.h"

namespace {

// The key the guarded server loads from its key file; kWrong differs from it only in the last
// character, so wrong tries have the same shape and length as the real key.
constexpr char kKey[] = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
constexpr char kWrong[] = "a1b2c3d4e5f60718293a4b5c6d7e8f91";

// Arguments for a server that asks loopback callers for the key too, reads kKey from a key file
// written with a trailing newline, and takes delayMs as the retry delay in milliseconds.
QStringList guardedServer(const char* delayMs) {
    return {QStringLiteral("--key-on-loopback"), QStringLiteral("--access-key-file"),
            knownKeyFile(QByteArray(kKey) + '\n'), QStringLiteral("--key-retry-delay-ms"),
            QLatin1String(delayMs)};
}

// Posts a competitions request carrying key to the data retrieval service; from is handed to
// httpRequest as the caller's address, so one test can act as several machines.
HttpReply call(int port, const char* key, const char* from = "127.0.0.1") {
    return httpRequest("POST",
                       QStringLiteral("http://127.0.0.1:%1/PelloraRorare/services/"
                                      "DataRetrievalService/")
                           .arg(port),
                       competitionsRequest(key), {"Content-Type: text/xml"}, from);
}

// Looks for 410, 411 or 412 as element text in the body and returns the first found; otherwise 0
// for a 200 reply and -1 for anything else, e.g. a 500 reply without those ids gives -1.
int faultIdOf(const HttpReply& reply) {
    for (int id : {410, 411, 412}) {
        if (reply.body.contains(">" + QByteArray::number(id) + "<"))
            return id;
    }
    return reply.status == 200 ? 0 : -1;
}

class AccessSlowdownTest : public ServerTestSuite<AccessSlowdownTest> {
public:
    // A one-second delay, so a waiting check is told from an immediate one by the 500 and 700 ms
    // bounds below.
    static QStringList serverArguments() { return guardedServer("1000"); }
};

TEST_F(AccessSlowdownTest, AfterFiveWrongKeysOneCheckWaitsAndFurtherOnesAreRefusedAtOnce) {
    const int port = server->port();
    // The first five wrong keys are checked without delay.
    for (int i = 0; i < 5; ++i) {
        const HttpReply wrong = call(port, kWrong);
        EXPECT_EQ(faultIdOf(wrong), 411);
        EXPECT_LT(wrong.ms, 500) << "try " << i + 1 << " is one of the free ones";
    }
    // The sixth waits for its turn; meanwhile the same address is refused unchecked, even
    // with the right key, and another address is served at once.
    auto waiting = std::async(std::launch::async, [&] { return call(port, kWrong); });
    // Gives the sixth call time to reach the server and start waiting before the next call goes
    // out.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const HttpReply meanwhile = call(port, kKey);
    EXPECT_EQ(faultIdOf(meanwhile), 412) << meanwhile.body.toStdString();
    EXPECT_LT(meanwhile.ms, 500);
    const HttpReply other = call(port, kKey, "127.0.0.2");
    EXPECT_EQ(faultIdOf(other), 0) << other.body.toStdString();
    EXPECT_LT(other.ms, 500);
    // With the 1000 ms delay the sixth reply cannot come before about 700 ms, leaving slack for
    // timer granularity.
    const HttpReply sixth = waiting.get();
    EXPECT_EQ(faultIdOf(sixth), 411);
    EXPECT_GE(sixth.ms, 700);

    // The right key, in its turn, clears the address: the next wrong key is free again.
    const HttpReply right = call(port, kKey);
    EXPECT_EQ(faultIdOf(right), 0) << right.body.toStdString();
    // The right key also waits out the delay, because the address is still slowed when it is
    // checked.
    EXPECT_GE(right.ms, 700);
    const HttpReply freeAgain = call(port, kWrong);
    EXPECT_EQ(faultIdOf(freeAgain), 411);
    EXPECT_LT(freeAgain.ms, 500);
    EXPECT_EQ(faultIdOf(call(port, kKey)), 0);
}

TEST_F(AccessSlowdownTest, ABrowserGuessingTooFastIsToldToWait) {
    const int port = server->port();
    const QString form = QStringLiteral("http://127.0.0.1:%1/PelloraRorare/access").arg(port);
    const auto post = [&] {
        return httpRequest("POST", form, QByteArray("key=") + kWrong, {}, "127.0.0.3");
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(post().status, 403);
    auto waiting = std::async(std::launch::async, post);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const HttpReply meanwhile = post();
    // While the sixth post waits, the browser form answers 429 with a German "too many" page
    // instead of 403.
    EXPECT_EQ(meanwhile.status, 429);
    EXPECT_TRUE(QString::fromUtf8(meanwhile.body).contains(QStringLiteral("Zu viele")));
    EXPECT_EQ(waiting.get().status, 403);
}

class AccessFloodTest : public ServerTestSuite<AccessFloodTest> {
public:
    // A 10 ms delay keeps a thousand slowed tries within a test run.
    static QStringList serverArguments() { return guardedServer("10"); }
};

TEST_F(AccessFloodTest, AThousandWrongKeysTakeTheirTimeWhileAnotherMachineIsServedAtOnce) {
    const int port = server->port();
    constexpr int kTries = 1000;
    auto flood = std::async(std::launch::async, [&] {
        QElapsedTimer timer;
        timer.start();
        int wrong = 0;
        for (int i = 0; i < kTries; ++i)
            wrong += faultIdOf(call(port, kWrong)) == 411 ? 1 : 0;
        return std::pair<qint64, int>(timer.elapsed(), wrong);
    });
    // After half a second the flood has used up its five free tries and is being slowed, so the
    // other machine is served while the flood runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const HttpReply other = call(port, kKey, "127.0.0.2");
    const auto [floodMs, wrong] = flood.get();
    EXPECT_EQ(faultIdOf(other), 0) << other.body.toStdString();
    EXPECT_LT(other.ms, 2000);
    EXPECT_EQ(wrong, kTries);
    // The first five tries are free and each of the remaining 995 waits at least 10 ms: 995 * 10 =
    // 9950 ms at the least.
    EXPECT_GE(floodMs, (kTries - 5) * 10);
    // The other machine gets its answer in under a tenth of the flood's total time.
    EXPECT_LT(other.ms * 10, floodMs);
}

}  // namespace
