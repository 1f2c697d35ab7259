#include <gtest/gtest.h>

#include <QCoreApplication>

// The controller needs an event loop on the test thread (timers, queued deliveries).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
