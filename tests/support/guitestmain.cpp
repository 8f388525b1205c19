#include <QApplication>

#include <gtest/gtest.h>

// Widgets need the application object before the first test builds one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
