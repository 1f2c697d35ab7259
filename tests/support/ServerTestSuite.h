#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "ServerProcess.h"

// One real server per test suite: started before the suite's first test, ended after its last.
// Derive as `class MyTest : public ServerTestSuite<MyTest>`; each suite gets its own server. A
// suite that needs command-line options declares `static QStringList serverArguments()`.
template <typename Suite>
class ServerTestSuite : public ::testing::Test {
protected:
    static QStringList serverArguments() { return {}; }

    static void SetUpTestSuite() {
        server = std::make_unique<ServerProcess>(Suite::serverArguments());
        ASSERT_TRUE(server->start()) << server->output().toStdString();
    }
    static void TearDownTestSuite() { server.reset(); }

    static inline std::unique_ptr<ServerProcess> server;
};
