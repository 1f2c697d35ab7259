#include <QCoreApplication>

#include <gtest/gtest.h>

// Results of the command thread arrive through the event loop of this thread.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
