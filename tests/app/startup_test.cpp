// Start-up with the program's pictures intact and damaged: the splash hands over to the main
// window all the same, and each broken picture is reported once, by name.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cctype>

#include "app/main_window.h"
#include "app/program_windows.h"
#include "app/splash_window.h"
#include "drawing/qt_translations.h"
#include "tests/support/window_fixture.h"
#include "toolkit/application.h"

namespace wt::testing {
namespace {

enum class Damage { None, Missing, Empty, Truncated, OtherFormat, AbsurdSize };

struct StartupCase {
    const char* file;
    Damage damage;
};

std::string Describe(const StartupCase& c) {
    static const char* names[] = {"intact",    "missing",      "empty",
                                  "truncated", "other format", "absurd size"};
    return std::string(c.file) + " " + names[static_cast<int>(c.damage)];
}

// Writes the damaged copy of a picture; the fixtures are made here, not kept as files.
void Spoil(const QString& path, Damage damage) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    switch (damage) {
        case Damage::None:
            return;
        case Damage::Missing:
            ASSERT_TRUE(QFile::remove(path));
            return;
        case Damage::Empty:
            bytes.clear();
            break;
        case Damage::Truncated:
            bytes.truncate(bytes.size() / 3);
            break;
        case Damage::OtherFormat: {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::green);
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(picture.save(&buffer, "PNG"));
            break;
        }
        case Damage::AbsurdSize: {
            // The bitmap header's width and height: at 18 in a BMP file, at the start of the
            // first picture in an icon.
            qsizetype header = 14;
            if (path.endsWith(QLatin1String(".ico"))) {
                header = qFromLittleEndian<quint32>(bytes.constData() + 6 + 12);
            }
            qToLittleEndian<qint32>(2000000000, bytes.data() + header + 4);
            qToLittleEndian<qint32>(2000000000, bytes.data() + header + 8);
            break;
        }
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class StartupTest : public ::testing::TestWithParam<StartupCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Ok());
        ASSERT_TRUE(folder_.Enter());
        dialogs_.SetMessageSink([this](const QString& text, bool isError) {
            (isError ? errors_ : messages_).push_back(text);
            // What is on screen while the box is open, and whether the hand-over is running.
            const bool splashShown = splash != nullptr && splash->isVisible();
            const bool mainShown = mainWindow != nullptr && mainWindow->isVisible();
            const bool handOverRunning = splash != nullptr && splash->HandOverPending();
            windowsOverBox_ += splashShown || mainShown || handOverRunning;
        });
    }

    void TearDown() override {
        delete splash;
        delete mainWindow;
        splash = nullptr;
        mainWindow = nullptr;
    }

    // The program's two windows, tied as start-up ties them.
    SplashWindow* splash = nullptr;
    MainWindow* mainWindow = nullptr;
    // The boxes of both windows, and the main window's clock; they outlive the windows.
    UserDialogs dialogs_;
    ShowClock clock_;
    std::vector<QString> errors_;
    std::vector<QString> messages_;
    // Boxes that were open while a window of the program was shown or the hand-over ran.
    int windowsOverBox_ = 0;

private:
    ProgramFolder folder_;
};

TEST_P(StartupTest, SplashHandsOverAndEachBrokenPictureIsReportedOnce) {
    const StartupCase c = GetParam();
    SCOPED_TRACE(Describe(c));
    const QString path = QStringLiteral("Img/") + QString::fromLatin1(c.file);
    Spoil(path, c.damage);

    splash = new SplashWindow(dialogs_);
    mainWindow = new MainWindow(dialogs_, clock_);
    TieSplashToMainWindow(*splash, *mainWindow);
    mainWindow->ExitProcess = [] {};
    splash->SetHandOverMs(50);  // the hand-over, without the five seconds
    splash->ShowSplash();
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Трассировка волновым методом"));
    EXPECT_TRUE(splash->isVisible());
    if (c.damage == Damage::None || QLatin1String(c.file) != QLatin1String("Logo.bmp")) {
        EXPECT_EQ(splash->size(), QSize(750, 300));
    }

    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindow->isVisible(); }, 5000));
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->HandOverPending());
    QCoreApplication::processEvents();

    if (c.damage == Damage::None) {
        EXPECT_TRUE(errors_.empty()) << errors_.front().toStdString();
    } else {
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_TRUE(errors_[0].contains(path)) << errors_[0].toStdString();
    }
    EXPECT_EQ(windowsOverBox_, 0);
    // The main window works: the grid, the layout, a placement.
    EXPECT_EQ(mainWindow->CellPitch(), 100);
    Parts(*mainWindow).nodeCountEdit->SetValue(10);
    EXPECT_EQ(Parts(*mainWindow).boardPanel->x(), 293);
    EXPECT_EQ(Parts(*mainWindow).finishPlacementButton->HasGlyph(),
              c.damage == Damage::None || QLatin1String(c.file) != QLatin1String("Apply.bmp"));
    EXPECT_TRUE(messages_.empty());
}

std::vector<StartupCase> AllCases() {
    std::vector<StartupCase> cases{{"Logo.bmp", Damage::None}};
    for (const char* file : {"Logo.bmp", "Ico.ico", "Apply.bmp"}) {
        for (Damage damage : {Damage::Missing, Damage::Empty, Damage::Truncated,
                              Damage::OtherFormat, Damage::AbsurdSize}) {
            cases.push_back({file, damage});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, StartupTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<StartupCase>& info) {
                             std::string name = Describe(info.param);
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(SplashTest, IsCentredOnTheDesktop) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Ok());
    ASSERT_TRUE(folder.Enter());
    UserDialogs dialogs;
    SplashWindow splash(dialogs);
    splash.ShowSplash();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    ExpectFrameCentredOnTheDesktop(splash);
    splash.HandOver();
}

// In Russian the splash shows the logo as it is; in English its name and line are written again
// in English over the logo's right part, and the grid with its trace on the left stays.
TEST(SplashTest, SaysItsNameAndLineInTheInterfacesLanguage) {
    ProgramFolder folder;
    ASSERT_TRUE(folder.Ok());
    ASSERT_TRUE(folder.Enter());
    const QImage logo = QImage(LogoPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(logo.size(), QSize(750, 300));
    UserDialogs dialogs;
    SplashWindow russian(dialogs);
    russian.Prepare();
    EXPECT_TRUE(russian.Picture().convertToFormat(QImage::Format_RGB32) == logo);

    ASSERT_TRUE(InstallInterfaceTexts(InterfaceLanguage::English));
    SplashWindow english(dialogs);
    english.Prepare();
    const QImage shown = english.Picture().convertToFormat(QImage::Format_RGB32);
    RemoveInterfaceTexts();
    ASSERT_EQ(shown.size(), logo.size());
    EXPECT_TRUE(shown.copy(0, 0, 340, 300) == logo.copy(0, 0, 340, 300));
    EXPECT_FALSE(shown.copy(340, 0, 410, 300) == logo.copy(340, 0, 410, 300));
    // The texts written are those of the English interface, on the logo's background.
    QImage expected = logo;
    LetterLogo(
        expected, QStringLiteral("Wave Routing"),
        QStringLiteral("connecting the nodes of a circuit board\nover its grid, step by step"));
    EXPECT_TRUE(shown == expected);
}

TEST_F(StartupTest, SplashLetsGoOfItsPictureAndItsWindowAtTheHandOver) {
    splash = new SplashWindow(dialogs_);
    mainWindow = new MainWindow(dialogs_, clock_);
    TieSplashToMainWindow(*splash, *mainWindow);
    mainWindow->ExitProcess = [] {};
    splash->SetHandOverMs(50);
    splash->ShowSplash();
    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindow->isVisible(); }, 5000));
    EXPECT_TRUE(splash->Picture().isNull());
    EXPECT_FALSE(splash->testAttribute(Qt::WA_WState_Created));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupTest, HookRunsOnceAsSoonAsTheSplashIsSeen) {
    splash = new SplashWindow(dialogs_);
    mainWindow = new MainWindow(dialogs_, clock_);
    TieSplashToMainWindow(*splash, *mainWindow);
    mainWindow->ExitProcess = [] {};
    splash->SetHandOverMs(300);
    std::vector<bool> mainWindowShown;
    QObject::connect(splash, &SplashWindow::FirstFrameShown,
                     [&] { mainWindowShown.push_back(mainWindow->isVisible()); });
    splash->ShowSplash();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mainWindowShown.empty(); }, 2000));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->Picture().isNull());

    ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindow->isVisible(); }, 5000));
    EXPECT_EQ(mainWindowShown, std::vector<bool>{false});
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StartupTest, HookRunsAtTheHandOverWhenNoFrameCameBefore) {
    splash = new SplashWindow(dialogs_);
    mainWindow = new MainWindow(dialogs_, clock_);
    TieSplashToMainWindow(*splash, *mainWindow);
    mainWindow->ExitProcess = [] {};
    std::vector<bool> mainWindowShown;
    QObject::connect(splash, &SplashWindow::FirstFrameShown,
                     [&] { mainWindowShown.push_back(mainWindow->isVisible()); });
    splash->HandOver();
    EXPECT_EQ(mainWindowShown, std::vector<bool>{false});
    EXPECT_TRUE(mainWindow->isVisible());
    // A frame of a splash shown again later does not run it a second time.
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
    QTest::qWait(50);
    EXPECT_EQ(mainWindowShown.size(), 1u);
}

TEST(SplashTest, ShowsFiveSecondsThenHandsOverOnce) {
    UserDialogs dialogs;
    SplashWindow splash(dialogs);
    EXPECT_EQ(splash.HandOverMs(), 5000);
    EXPECT_FALSE(splash.HandOverPending());
}

}  // namespace
}  // namespace wt::testing
