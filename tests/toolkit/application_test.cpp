// Number texts, the error guard of handlers, and the boxes through a message sink.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "drawing/number_text.h"
#include "drawing/qt_translations.h"
#include "toolkit/application.h"
#include "toolkit/show_clock.h"
#include "toolkit/user_dialogs.h"
#include "toolkit/window_placement.h"

namespace {

TEST(DecimalText, GeneralFormatWithTheSeparatorOfTheLocale) {
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {3.0, "3", "3"},
        {12.5, "12.5", "12,5"},
        {0.012, "0.012", "0,012"},
        {0.25, "0.25", "0,25"},
        {-0.75, "-0.75", "-0,75"},
        {-12.5, "-12.5", "-12,5"},
        {0.0, "0", "0"},
        {1234.5, "1234.5", "1234,5"},  // no group separators
        {0.1 + 0.2, "0.3", "0,3"},     // 15 significant digits
        {0.0001, "0.0001", "0,0001"},
        {1e-5, "1E-5", "1E-5"},
        {-1.5e-7, "-1.5E-7", "-1,5E-7"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E15", "1E15"},
    };
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    ASSERT_EQ(russian.decimalPoint(), QStringLiteral(","));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(wt::DecimalText(c.value, QLocale::c()), QString::fromLatin1(c.point));
        EXPECT_EQ(wt::DecimalText(c.value, russian), QString::fromLatin1(c.comma));
    }
    // With no locale given, the user's separator.
    EXPECT_EQ(wt::DecimalText(2.75),
              QStringLiteral("2") + QLocale::system().decimalPoint() + QStringLiteral("75"));
}

// Collects what would have been shown in boxes.
class Boxes : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.SetMessageSink(
            [this](const QString& text, bool isError) { shown_.emplace_back(text, isError); });
    }

    wt::UserDialogs dialogs;
    std::vector<std::pair<QString, bool>> shown_;
};

TEST_F(Boxes, RunGuardedShowsTheErrorEndsTheHandlerAndGoesOn) {
    bool after = false;
    dialogs.RunGuarded([&] {
        throw std::runtime_error("Не удаётся создать файл \"Img/Image_Start.bmp\".");
        after = true;
    });
    EXPECT_FALSE(after);
    dialogs.RunGuarded([] { throw 42; });
    dialogs.RunGuarded([] {});
    EXPECT_EQ(shown_,
              (std::vector<std::pair<QString, bool>>{
                  {QStringLiteral("Не удаётся создать файл \"Img/Image_Start.bmp\"."), true},
                  {QString(), true}}));
}

TEST_F(Boxes, GuardedHandlerGetsItsArgumentsAndNoErrorLeavesIt) {
    std::pair<int, int> got;
    auto handler = dialogs.Guarded([&](int x, int y) {
        got = {x, y};
        if (x < 0) {
            throw std::logic_error("negative");
        }
    });
    handler(3, 4);
    EXPECT_EQ(got, std::make_pair(3, 4));
    EXPECT_NO_THROW(handler(-1, 2));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].first, QStringLiteral("negative"));
}

TEST_F(Boxes, ErrorWhileShowingAnErrorDoesNotLeaveTheGuard) {
    dialogs.SetMessageSink([](const QString&, bool) { throw std::runtime_error("no box"); });
    EXPECT_NO_THROW(dialogs.RunGuarded([] { throw std::runtime_error("first"); }));
}

TEST_F(Boxes, MessagesAndErrorsAreToldApart) {
    dialogs.ShowMessage(QStringLiteral("Трассировка завершена!"));
    dialogs.ShowError(QStringLiteral("Ошибка"));
    EXPECT_EQ(shown_, (std::vector<std::pair<QString, bool>>{
                          {QStringLiteral("Трассировка завершена!"), false},
                          {QStringLiteral("Ошибка"), true}}));
}

TEST_F(Boxes, ABoxBesideTheBoardIsAMessageToTheSink) {
    dialogs.OpenMessage(QStringLiteral("Точки 1 и 2 не соединяются!!!\nузел 2 не расставлен"),
                        QRect(0, 0, 10, 10), nullptr, {});
    EXPECT_EQ(shown_,
              (std::vector<std::pair<QString, bool>>{
                  {QStringLiteral("Точки 1 и 2 не соединяются!!!\nузел 2 не расставлен"), false}}));
}

TEST(PlaceClearOf, BesideTheRectangleWhereTheScreenAllowsLeftFirst) {
    struct Case {
        const char* name;
        QSize box;
        QRect keepClear;
        std::optional<QPoint> at;
    };
    const QRect screen(0, 0, 1280, 1024);
    const QRect board(500, 300, 420, 420);  // centre (709, 509)
    const Case cases[] = {
        {"Left", {300, 120}, board, QPoint(192, 449)},
        {"RightWhenTheLeftIsTooNarrow", {300, 120}, board.translated(-400, 0), QPoint(528, 449)},
        {"BelowWhenNeitherSideHasRoom", {600, 120}, board, QPoint(409, 728)},
        {"AboveWhenNothingElseFits", {600, 120}, board.translated(0, 290), QPoint(409, 462)},
        // Level with the middle as far as the screen allows.
        {"LeftMovedOntoTheScreen", {300, 200}, QRect(500, 0, 420, 100), QPoint(192, 0)},
        {"Nowhere", {600, 400}, QRect(100, 100, 1080, 824), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPoint> at = wt::PlaceClearOf(c.box, c.keepClear, screen);
        EXPECT_EQ(at, c.at);
        if (at) {
            EXPECT_TRUE(screen.contains(QRect(*at, c.box)));
            EXPECT_FALSE(QRect(*at, c.box).intersects(c.keepClear));
        }
    }
}

// A real box, shown beside the rectangle it must leave in sight.
TEST(PlaceClearOf, TheBoxIsShownThere) {
    wt::UserDialogs dialogs;
    dialogs.SetMessageSink(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect keepClear(screen.center().x() - 100, screen.top() + 20, 200, 200);
    dialogs.OpenMessage(QStringLiteral("Точки 1 и 2 не соединяются!!!"), keepClear, nullptr, {});
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    const QRect shownAt = box->frameGeometry();
    box->accept();
    ASSERT_TRUE(shownAt.isValid());
    EXPECT_FALSE(shownAt.intersects(keepClear));
    EXPECT_LT(shownAt.right(), keepClear.left());  // on the left, where there is room
}

// Under the probe a show's timer does not wait: its pause is told to the probe, and it ticks at
// the next pump, after the events the pump handles; a stopped timer does not tick.
TEST(ShowTimer, UnderTheProbeTellsThePauseAndTicksAtTheNextPumpAfterItsEvents) {
    wt::ShowClock clock;
    std::vector<int> seen;  // -1 for a pump, -2 for an event, -3 for a tick, else a pause
    clock.SetPaceProbe({[&] { seen.push_back(-1); }, [&](int ms) { seen.push_back(ms); }, nullptr});
    wt::ShowTimer timer(clock, [&] { seen.push_back(-3); });
    const auto start = std::chrono::steady_clock::now();
    timer.TickAfter(5000);
    EXPECT_TRUE(timer.Pending());
    QTimer::singleShot(0, [&] { seen.push_back(-2); });
    clock.ProcessMessages();
    EXPECT_FALSE(timer.Pending());
    timer.TickSoon();
    clock.ProcessMessages();
    timer.TickAfter(40);
    timer.Stop();
    clock.ProcessMessages();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    clock.SetPaceProbe({});
    EXPECT_EQ(seen, (std::vector<int>{-1, -2, 5000, -3, -1, -3, -1}));
}

// Without the probe the tick comes after the pause, from the event loop.
TEST(ShowTimer, WithoutTheProbeTicksAfterThePause) {
    wt::ShowClock clock;
    int ticks = 0;
    wt::ShowTimer timer(clock, [&] { ++ticks; });
    const auto start = std::chrono::steady_clock::now();
    timer.TickAfter(30);
    clock.ProcessMessages();
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 2000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_FALSE(timer.Pending());
}

// Two windows' seams are their own: a sink takes the boxes of its dialogs only, and a probe
// speeds up the timers of its clock only.
TEST(Seams, BelongToTheirOwnerNotToTheProcess) {
    wt::UserDialogs first;
    wt::UserDialogs second;
    std::vector<QString> firstBoxes;
    std::vector<QString> secondBoxes;
    first.SetMessageSink([&](const QString& text, bool) { firstBoxes.push_back(text); });
    second.SetMessageSink([&](const QString& text, bool) { secondBoxes.push_back(text); });
    first.ShowError(QStringLiteral("первое"));
    second.RunGuarded([] { throw std::runtime_error("второе"); });
    EXPECT_EQ(firstBoxes, std::vector<QString>{QStringLiteral("первое")});
    EXPECT_EQ(secondBoxes, std::vector<QString>{QStringLiteral("второе")});

    wt::ShowClock probed;
    wt::ShowClock real;
    std::vector<int> pauses;
    probed.SetPaceProbe({nullptr, [&](int ms) { pauses.push_back(ms); }});
    int probedTicks = 0;
    int realTicks = 0;
    wt::ShowTimer fast(probed, [&] { ++probedTicks; });
    wt::ShowTimer slow(real, [&] { ++realTicks; });
    fast.TickAfter(60000);
    slow.TickAfter(60000);
    probed.ProcessMessages();
    real.ProcessMessages();
    EXPECT_EQ(probedTicks, 1);
    EXPECT_EQ(pauses, std::vector<int>{60000});
    EXPECT_EQ(realTicks, 0);
    EXPECT_TRUE(slow.Pending());
}

// The message box that is up, once one is (within 3 s); nullptr if none came.
QMessageBox* WaitForOpenBox() {
    QMessageBox* box = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QMessageBox*>(top); shown && shown->isVisible()) {
                    box = shown;
                }
            }
            return box != nullptr;
        },
        3000));
    return box;
}

// A box that does not wait: the call returns with the box open, and what follows runs once the
// user closes it; a sink takes it as a message and what follows runs at once.
TEST(OpenMessage, ReturnsAtOnceAndTellsWhenTheBoxIsClosed) {
    wt::UserDialogs dialogs;
    int closed = 0;
    QObject owner;
    dialogs.OpenMessage(QStringLiteral("Трассировка завершена!"), std::nullopt, &owner,
                        [&] { ++closed; });
    QMessageBox* box = WaitForOpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Трассировка завершена!"));
    EXPECT_EQ(closed, 0);
    box->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed == 1; }, 3000));

    std::vector<QString> sunk;
    dialogs.SetMessageSink([&](const QString& text, bool) { sunk.push_back(text); });
    dialogs.OpenMessage(QStringLiteral("Трассировка прервана."), std::nullopt, &owner,
                        [&] { ++closed; });
    dialogs.SetMessageSink(nullptr);
    EXPECT_EQ(sunk, std::vector<QString>{QStringLiteral("Трассировка прервана.")});
    EXPECT_EQ(closed, 2);
}

// Ctrl+C in a box copies its text, as a user copies what a box says.
TEST(OpenMessage, CtrlCCopiesTheText) {
    wt::UserDialogs dialogs;
    QObject owner;
    QGuiApplication::clipboard()->clear();
    dialogs.OpenMessage(QStringLiteral("Ответы: верно 4 из 7"), std::nullopt, &owner, nullptr);
    QMessageBox* box = WaitForOpenBox();
    ASSERT_NE(box, nullptr);
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Ответы: верно 4 из 7"));
    box->button(QMessageBox::Ok)->click();
}

}  // namespace

// Acts on the message box once it is up.
void WhenTheBoxShows(std::function<void(QMessageBox&)> act) {
    QTimer::singleShot(10, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            WhenTheBoxShows(act);
            return;
        }
        act(*box);
    });
}

// A box is wide enough for its whole title beside the frame's buttons, however short its text.
TEST(RealBoxes, AreWideEnoughForTheirTitle) {
    wt::UserDialogs dialogs;
    dialogs.SetMessageSink(nullptr);
    const QString title = QStringLiteral("Трассировка волновым методом — Wave Routing");
    dialogs.SetTitle(title);
    int width = 0;
    WhenTheBoxShows([&](QMessageBox& box) {
        width = box.width();
        box.accept();
    });
    dialogs.ShowMessage(QStringLiteral("OK"));
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GE(width, metrics.horizontalAdvance(title) + 100);
}

// The question about unsaved changes: a real box with Qt's three standard buttons in Russian, the
// answer of each, and the seam that answers instead of the user.
TEST(SaveChangesQuestion, ShowsThreeRussianButtonsAndGivesTheAnswerOfEach) {
    wt::UserDialogs dialogs;
    ASSERT_TRUE(wt::InstallQtRussianTexts());
    dialogs.SetTitle(QStringLiteral("Трассировка волновым методом"));
    struct Case {
        const char* button;
        wt::SaveChangesAnswer answer;
    };
    const Case cases[] = {{"Сохранить", wt::SaveChangesAnswer::Save},
                          {"Не сохранять", wt::SaveChangesAnswer::Discard},
                          {"Отмена", wt::SaveChangesAnswer::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QStringList texts;
        QString text;
        WhenTheBoxShows([&](QMessageBox& box) {
            text = box.text();
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* button : box.buttons()) {
                texts << button->text().remove(QLatin1Char('&'));
                if (texts.back() == QString::fromUtf8(c.button)) {
                    pressed = button;
                }
            }
            if (pressed != nullptr) {
                pressed->click();
            } else {
                box.reject();
            }
        });
        EXPECT_EQ(dialogs.AskToSaveChanges(QStringLiteral("Сохранить изменения?")), c.answer);
        EXPECT_EQ(text, QStringLiteral("Сохранить изменения?"));
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"),
                                      QStringLiteral("Сохранить")}));
    }
    // Escape is "Отмена".
    WhenTheBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.AskToSaveChanges(QStringLiteral("?")), wt::SaveChangesAnswer::Cancel);
    dialogs.SetQuestionSink([](const QString&) { return wt::SaveChangesAnswer::Discard; });
    EXPECT_EQ(dialogs.AskToSaveChanges(QStringLiteral("?")), wt::SaveChangesAnswer::Discard);
    dialogs.SetQuestionSink(nullptr);
}
