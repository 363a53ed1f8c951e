#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <memory>
#include <vector>

#include "app/board_file_actions.h"
#include "app/main_window.h"
#include "app/user_settings.h"
#include "routing_run/run_show.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_parts.h"
#include "toolkit/application.h"
#include "toolkit/show_clock.h"
#include "toolkit/user_dialogs.h"
#include "toolkit/window_placement.h"

// Points read as (x, y) in test failures.
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace wt::testing {

// Lets the window's clock show the run under way to its end, its last box closed. While it plays,
// events are handled as a show's pumps handle them (ProcessMessages, where a pace probe ticks the
// show's timer); while it is paused, the user is waited for (WaitForInput, which a pace probe may
// script). A run that has not ended after a minute fails the test and is closed.
inline void WaitForRunEnd(MainWindow& form) {
    const QDeadlineTimer deadline(60000);
    while (form.IsRouting()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the run did not end within a minute";
            form.CurrentShow()->Close();
            return;
        }
        if (form.CurrentShow()->Paused()) {
            form.Bench().Clock().WaitForInput();
        } else {
            form.Bench().Clock().ProcessMessages();
        }
    }
}

struct Message {
    QString text;
    bool isError = false;
};

// The main window as a user finds it after start-up, in a working folder of its own that holds
// the program's pictures. Message and error boxes are recorded instead of shown; the question
// about unsaved changes is recorded and answered with `answer` ("Не сохранять" unless a test says
// otherwise); closing the window is recorded instead of ending the process; the pause after a
// trace step is 0. No setting of the user is stored (the tests' settings live in a folder of
// their own).
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Ok());
        PrepareWorkDir();
        ASSERT_TRUE(folder_.Enter());
        OpenUserSettings()->clear();
        dialogs.SetMessageSink([this](const QString& text, bool isError) {
            messages.push_back({text, isError});
            if (onMessage) {
                onMessage(text);
            }
        });
        dialogs.SetQuestionSink([this](const QString& text) {
            questions.push_back(text);
            if (onQuestion) {
                onQuestion(text);
            }
            return answer;
        });
        form = std::make_unique<MainWindow>(dialogs, clock);
        form->ExitProcess = [this] { ++exitRequests; };
        form->Bench().SetTracePauseMs(0);
        form->ShowAtStart();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override { form.reset(); }

    // The window's clock: a pace probe set here watches its shows, and its pumps tick them.
    void SetPaceProbe(PaceProbe probe) { clock.SetPaceProbe(std::move(probe)); }
    void ProcessMessages() { clock.ProcessMessages(); }
    void WaitForInput() { clock.WaitForInput(); }

    // A second window, fresh from start-up, in the same working folder, on the same boxes and
    // clock.
    std::unique_ptr<MainWindow> FreshWindow() {
        auto window = std::make_unique<MainWindow>(dialogs, clock);
        window->ExitProcess = [] {};
        window->Bench().SetTracePauseMs(0);
        window->ShowAtStart();
        return window;
    }

    // Saves through "Сохранить плату как…" ("Сохранить плату…" asks only for a board tied to no
    // file), or opens through "Открыть плату…", the file dialog answering with `path`.
    static void SaveThroughMenu(MainWindow& window, const QString& path) {
        auto* actions = window.findChild<BoardFileActions*>();
        ASSERT_NE(actions, nullptr);
        actions->AskSavePath = [path](const QString&) { return path; };
        actions->SaveAsAction->trigger();
    }
    static void OpenThroughMenu(MainWindow& window, const QString& path) {
        auto* actions = window.findChild<BoardFileActions*>();
        ASSERT_NE(actions, nullptr);
        actions->AskOpenPath = [path](const QString&) { return path; };
        actions->OpenAction->trigger();
    }

    // Presses "Начать трассировку" and waits for the run's end (see WaitForRunEnd).
    void PressRoute() {
        QTest::mouseClick(Parts(*form).routeButton, Qt::LeftButton);
        WaitForRunEnd(*form);
    }

    // Runs before the window is made; tests may remove or spoil pictures here.
    virtual void PrepareWorkDir() {}

    QString WorkPath(const QString& relative) const { return folder_.Path(relative); }

    QPoint PixelOf(GridPoint cell) const {
        return {cell.x * form->CellPitch(), cell.y * form->CellPitch()};
    }

    // A pointer move over `top` at `at`, delivered to the control under it at once (a move of
    // the real pointer reaches the program later on some platforms).
    void MovePointer(QWidget* top, QPoint at) {
        QWidget* target = top->childAt(at);
        if (target == nullptr) {
            target = top;
        }
        QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFrom(top, at)),
                         QPointF(top->mapToGlobal(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    // Moves the pointer onto the crossing and clicks there, as a user places a node.
    void ClickCrossing(GridPoint cell) {
        const QPoint at = PixelOf(cell);
        MovePointer(Parts(*form).cursorLayer, at);
        QTest::mouseClick(Parts(*form).cursorLayer, Qt::LeftButton, {}, at);
    }

    void PlaceNodes(const std::vector<GridPoint>& cells) {
        Parts(*form).nodeCountEdit->SetValue(static_cast<int>(cells.size()));
        Parts(*form).placeNodeEdit->SetValue(1);
        for (GridPoint cell : cells) {
            ClickCrossing(cell);
        }
    }

    // Ticks the connection of nodes a and b (numbers from 1) by typing into the table.
    void TypeIntoCell(int column, int row, const QString& keys) {
        StringGrid* table = Parts(*form).connectionTable;
        table->setFocus();
        table->setCurrentCell(row, column);
        for (QChar key : keys) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : table;
            QTest::keyClick(target, key.toLatin1());
        }
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor ? editor : table, Qt::Key_Return);
        // The editor closes at the next turn of the event loop, as it does for a user.
        QCoreApplication::processEvents();
    }

    void Connect(int a, int b) { TypeIntoCell(a, b, QStringLiteral("1")); }

    // The entry of the board menu, or of one of its submenus, with the text; nullptr if none.
    QAction* BoardMenuEntry(const QString& text) const {
        for (QAction* action : form->ContextMenu->Menu().findChildren<QAction*>()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    std::vector<QString> Texts(bool errors) const {
        std::vector<QString> texts;
        for (const Message& m : messages) {
            if (m.isError == errors) {
                texts.push_back(m.text);
            }
        }
        return texts;
    }

    // The window's boxes and questions, and the clock of its shows; they outlive the window.
    UserDialogs dialogs;
    ShowClock clock;
    std::unique_ptr<MainWindow> form;
    std::vector<Message> messages;
    std::function<void(const QString&)> onMessage;
    std::vector<QString> questions;
    std::function<void(const QString&)> onQuestion;
    SaveChangesAnswer answer = SaveChangesAnswer::Discard;
    int exitRequests = 0;

private:
    ProgramFolder folder_;
};

// The window's outer rectangle, frame included, lies centred on the desktop. Under a window
// manager the frame comes a moment after the window is shown: the check waits for it.
inline void ExpectFrameCentredOnTheDesktop(const QWidget& window) {
    auto expected = [&window] {
        return CentredTopLeft(QGuiApplication::primaryScreen()->virtualSize(),
                              window.frameGeometry().size());
    };
    // The expectation below says what was found when the wait ends without it.
    static_cast<void>(
        QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == expected(); }, 3000));
    EXPECT_EQ(window.frameGeometry().topLeft(), expected())
        << "frame " << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

inline QRgb PixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

inline int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += PixelAt(image, x, y) == colour;
        }
    }
    return count;
}

}  // namespace wt::testing
