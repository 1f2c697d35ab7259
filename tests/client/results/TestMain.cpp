#include <gtest/gtest.h>

#include <QCoreApplication>

// The scanner tests need an event loop (socket notifiers, folder watching, timers).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
