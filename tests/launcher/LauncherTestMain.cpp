#include <gtest/gtest.h>

#include <QCoreApplication>

// The running client stand-ins answer on this thread's event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
