#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Test discovery runs the binary without the test's environment: without a display it
    // still has to start.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Qt wants a private runtime folder; CI's root session has none. Made here, removed at the end.
    std::string runtimeDir;
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        char path[] = "/tmp/wavetrace-tests-XXXXXX";
        if (mkdtemp(path) != nullptr) {
            runtimeDir = path;
            setenv("XDG_RUNTIME_DIR", path, 1);
        }
    }
    // The program's settings go to a folder of the tests' own, never to the user's.
    char settingsPath[] = "/tmp/wavetrace-settings-XXXXXX";
    const bool privateSettings = mkdtemp(settingsPath) != nullptr;
    if (!privateSettings) {
        std::fprintf(stderr, "no folder for the settings of the tests\n");
        return 1;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(settingsPath));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(settingsPath));
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    QDir(QString::fromLocal8Bit(settingsPath)).removeRecursively();
    if (!runtimeDir.empty()) {
        QDir(QString::fromStdString(runtimeDir)).removeRecursively();
    }
    return result;
}
