// The server tests run once per storage engine (ctest names the PostgreSQL run "pg.*"). Where
// that run cannot reach a PostgreSQL cluster, the whole binary reports itself skipped.
#include <gtest/gtest.h>

#include "TestDatabase.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const QString reason = TestDatabase::skipReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
    }
};

const ::testing::Environment* const kEngine =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
