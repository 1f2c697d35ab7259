// The access key's parts that need no network: which callers count as this machine, the key
// file, and the per-address guard's memory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <stdexcept>
#include <thread>

#include "protocol/AccessKey.h"
#include "server/access/AccessControl.h"
#include "server/access/AccessKeyFile.h"
#include "server/access/AddressGuard.h"

namespace plj::server {
namespace {

TEST(AccessLoopback, OnlyAddressesOfThisMachineCount) {
    for (const char* own : {"127.0.0.1", "127.0.0.2", "127.255.255.254", "::1", "::ffff:127.0.0.1",
                            "0:0:0:0:0:0:0:1"})
        EXPECT_TRUE(AccessControl::isLoopback(own)) << own;
    for (const char* other : {"10.0.0.1", "192.168.1.20", "128.0.0.1", "0.0.0.0", "::",
                              "::ffff:10.0.0.1", "fe80::1", "::2", "", "localhost", "127.0.0.1x"})
        EXPECT_FALSE(AccessControl::isLoopback(other)) << other;
    EXPECT_FALSE(AccessControl::isLoopback(nullptr));
}

TEST(AccessKeyFileTest, IsCreatedPrivatelyReusedAndRefusedWhenItHoldsNoKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state/access-key"));
    // The temporary directory is fresh, so the state subdirectory does not exist yet and
    // loadOrCreate must make it before writing the key.
    const QString key = AccessKeyFile::loadOrCreate(path);
    // A created key is already in the form AccessKey::normalized returns.
    EXPECT_EQ(plj::ws::AccessKey::normalized(key), key);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Only the owner may read and write the key file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A second call reads the stored key back instead of making a new one.
    EXPECT_EQ(AccessKeyFile::loadOrCreate(path), key);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("key: 1234\n");
    file.close();
    // A file that holds no key is refused with an exception and is not overwritten with a fresh
    // key.
    EXPECT_THROW(AccessKeyFile::loadOrCreate(path), std::runtime_error);

    // The default key file sits in the same directory as a local database file.
    EXPECT_EQ(AccessKeyFile::defaultPath(dir.filePath(QStringLiteral("db/events.sqlite"))),
              dir.filePath(QStringLiteral("db/access-key")));
    // A database URL has no local directory, so the default falls back to a path ending in
    // PelloraRorare/access-key.
    EXPECT_TRUE(AccessKeyFile::defaultPath(QStringLiteral("postgresql://plj@localhost/events"))
                    .endsWith(QLatin1String("/PelloraRorare/access-key")));
}

TEST(AccessGuard, RemembersABoundedNumberOfAddressesAndForgetsThoseThatGotItRight) {
    // Zero delay keeps the test quick; one wrong try each from four addresses leaves three
    // remembered, which shows the last field bounds the table at 3.
    AddressGuard guard(
        AddressGuard::Limits{std::chrono::milliseconds(0), 5, std::chrono::minutes(15), 3});
    // The callback reports whether the key matched; false counts as a wrong try.
    for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"})
        EXPECT_EQ(guard.check(address, [] { return false; }), AddressGuard::Outcome::Wrong);
    EXPECT_EQ(guard.size(), 3);
    // A right key removes the address from the table, so the size drops from 3 to 2.
    EXPECT_EQ(guard.check("10.0.0.4", [] { return true; }), AddressGuard::Outcome::Right);
    EXPECT_EQ(guard.size(), 2);
}

TEST(AccessGuard, AStoppingServerEndsTheWaitAtOnce) {
    // A 30 s delay, so only release can end the wait well within the 5000 ms bound below.
    AddressGuard guard(AddressGuard::Limits{std::chrono::seconds(30)});
    for (int i = 0; i < 5; ++i)
        guard.check("10.0.0.1", [] { return false; });
    QElapsedTimer timer;
    timer.start();
    auto waiting = std::async(std::launch::async,
                              [&] { return guard.check("10.0.0.1", [] { return true; }); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Wakes the waiting check, which then returns Refused even though its callback would report
    // the right key.
    guard.release();
    EXPECT_EQ(waiting.get(), AddressGuard::Outcome::Refused);
    EXPECT_LT(timer.elapsed(), 5000);
    // Once released, the guard refuses even a new address with the right key.
    EXPECT_EQ(guard.check("10.0.0.2", [] { return true; }), AddressGuard::Outcome::Refused);
}

}  // namespace
}  // namespace plj::server
