#include <QApplication>

#include <gtest/gtest.h>

// Widgets need the application object before the first test builds one. Test discovery
// runs the binary without the tests' environment, so the platform defaults to offscreen.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
