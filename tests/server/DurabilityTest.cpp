// Durability under load: eight writers commit one event after another while the server is
// killed at a random moment. After the restart every commit that was answered is there, and
// nothing of a transaction whose commit was never sent.
#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "TestClient.h"

using namespace plj::ws;

TEST(DurabilityTest, EveryAnsweredCommitSurvivesAKillAndNothingUncommittedAppears) {
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.output().toStdString();

    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    const int killAfterMs = std::uniform_int_distribution(300, 1500)(random);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << ", killed after " << killAfterMs << " ms");

    constexpr int kWriters = 8;
    std::mutex mutex;
    QSet<QString> answered;     // commit answered with success
    QSet<QString> unknown;      // commit sent, the answer lost with the server
    QSet<QString> uncommitted;  // written, but the commit was never sent
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            TestClient c(server.baseUrl());
            for (int n = 0;; ++n) {
                const QString name = QStringLiteral("Lauf %1-%2").arg(w).arg(n);
                const bool skipCommit = n % 5 == 4;  // some transactions are left open
                enum { Before, Written, CommitSent } stage = Before;
                try {
                    c.begin();
                    c.create(name);
                    stage = Written;
                    if (skipCommit) {
                        std::lock_guard lock(mutex);
                        uncommitted.insert(name);
                        c.rollback();
                        c.transactional = false;
                        continue;
                    }
                    stage = CommitSent;
                    c.commit();
                    c.transactional = false;
                    std::lock_guard lock(mutex);
                    answered.insert(name);
                } catch (const SoapError&) {
                    // The server is gone (or the call failed): this writer stops.
                    std::lock_guard lock(mutex);
                    if (stage == CommitSent)
                        unknown.insert(name);
                    else if (stage == Written)
                        uncommitted.insert(name);
                    ++failures;
                    return;
                }
            }
        });
    }
    QThread::msleep(ulong(killAfterMs));
    server.kill();
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(failures.load(), kWriters) << "every writer saw the server go";
    EXPECT_FALSE(answered.isEmpty()) << "the writers committed something before the kill";

    ASSERT_TRUE(server.start()) << server.output().toStdString();
    TestClient check(server.baseUrl());
    const QStringList stored = check.competitionNames();
    const QSet<QString> present(stored.cbegin(), stored.cend());
    for (const QString& name : std::as_const(answered))
        EXPECT_TRUE(present.contains(name)) << "lost: " << name.toStdString();
    for (const QString& name : std::as_const(uncommitted))
        EXPECT_FALSE(present.contains(name)) << "never committed: " << name.toStdString();
    for (const QString& name : std::as_const(present)) {
        EXPECT_TRUE(answered.contains(name) || unknown.contains(name))
            << "appeared from nowhere: " << name.toStdString();
    }
}
