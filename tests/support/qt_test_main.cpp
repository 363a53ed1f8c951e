#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    // Test discovery runs the binary without the test's environment: without a display it
    // still has to start.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Qt wants a private runtime folder; CI's root session has none.
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        char runtimeDir[] = "/tmp/wavetrace-tests-XXXXXX";
        if (mkdtemp(runtimeDir) != nullptr) {
            setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
        }
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
