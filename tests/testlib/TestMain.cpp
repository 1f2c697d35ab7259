// The main of the test programs that need an event loop on the test thread (timers, queued
// deliveries, socket notifiers) but no windows. Window tests use the client test kit's main.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
