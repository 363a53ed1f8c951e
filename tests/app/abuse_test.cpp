// A long seeded stream of random user events on the real main window, the board menu's wave view
// and pace among them; after every event the window's state must still make sense. A failure names
// the seed and the event, so that
//   WAVETRACE_ABUSE_SEED=<seed> ui_tests --gtest_filter=AbuseTest.*
// replays it.
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>

#include "app/wave_view_actions.h"
#include "tests/support/window_fixture.h"

namespace wt::testing {
namespace {

constexpr int EventCount = 20000;
constexpr unsigned DefaultSeed = 20261215u;

class AbuseTest : public WindowFixture {
protected:
    void TearDown() override {
        SetPaceProbe({});
        WindowFixture::TearDown();
    }

    unsigned Seed() const {
        const char* text = std::getenv("WAVETRACE_ABUSE_SEED");
        return text != nullptr ? static_cast<unsigned>(std::strtoul(text, nullptr, 10))
                               : DefaultSeed;
    }

    QPoint RandomPointIn(QWidget* widget) {
        std::uniform_int_distribution<int> x(-5, widget->width() + 5);
        std::uniform_int_distribution<int> y(-5, widget->height() + 5);
        return {x(rng_), y(rng_)};
    }

    QWidget* RandomInputControl() {
        QWidget* controls[] = {Parts(*form).boardWidthEdit, Parts(*form).boardHeightEdit,
                               Parts(*form).nodeCountEdit, Parts(*form).placeNodeEdit,
                               Parts(*form).connectionTable};
        return controls[Pick(std::size(controls))];
    }

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(rng_); }

    void PressKey(QWidget* target) {
        static const Qt::Key keys[] = {
            Qt::Key_0,         Qt::Key_1,      Qt::Key_2,      Qt::Key_5,
            Qt::Key_9,         Qt::Key_A,      Qt::Key_Z,      Qt::Key_Minus,
            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Up,
            Qt::Key_Down,      Qt::Key_Tab,    Qt::Key_Left,   Qt::Key_Right};
        if (Pick(8) == 0) {
            // Cyrillic arrives one key event at a time.
            static const char* letters[] = {"ж", "Я", "ё", "щ"};
            const QString text = QString::fromUtf8(letters[Pick(std::size(letters))]);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
            return;
        }
        QTest::keyClick(target, keys[Pick(std::size(keys))]);
    }

    QWidget* KeyTarget() {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || Pick(4) == 0) {
            RandomInputControl()->setFocus();
            focus = QApplication::focusWidget();
        }
        return focus != nullptr ? focus : form.get();
    }

    // A click at a point of the window, delivered to the control under it as the window system
    // does.
    void ClickAt(QPoint at, bool twice) {
        QWidget* target = form->childAt(at);
        if (target == nullptr) {
            target = form.get();
        }
        const QPoint local = target->mapFrom(form.get(), at);
        if (twice) {
            QTest::mouseDClick(target, Qt::LeftButton, {}, local);
        } else {
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        }
    }

    // A click on a random crossing of the board, delivered to the layer under the pointer as
    // the window system does: it places a node until the first run hides the cursor layer.
    void ClickOnBoard() {
        const int c = form->CellPitch();
        const int x = 1 + static_cast<int>(Pick(static_cast<size_t>(form->BoardWidth())));
        const int y = 1 + static_cast<int>(Pick(static_cast<size_t>(form->BoardHeight())));
        const QPoint at = Parts(*form).gridLayer->mapTo(form.get(), QPoint(x * c, y * c));
        MovePointer(form.get(), at);
        ASSERT_NE(form->childAt(at), Parts(*form).waveLayer);
        ClickAt(at, false);
    }

    QPoint Centre(QWidget* control) { return control->mapTo(form.get(), control->rect().center()); }

    // One random event; `depth` > 0 inside a routing run.
    void RandomEvent(int depth) {
        switch (Pick(depth > 0 ? 11 : 13)) {
            case 0:
            case 1: {
                MovePointer(form.get(), RandomPointIn(form.get()));
                break;
            }
            case 2: {
                const QPoint on = Parts(*form).cursorLayer->mapTo(
                    form.get(), RandomPointIn(Parts(*form).cursorLayer));
                MovePointer(form.get(), on);
                ClickAt(on, false);
                break;
            }
            case 3:
                ClickAt(RandomPointIn(form.get()), Pick(3) == 0);
                break;
            case 4:
            case 5:
            case 6:
                PressKey(KeyTarget());
                break;
            case 7:
                if (Pick(10) == 0) {
                    ClickAt(Centre(Parts(*form).finishPlacementButton), false);
                } else {
                    Parts(*form).connectionTable->setCurrentCell(
                        1 + Pick(Parts(*form).connectionTable->RowCount() - 1),
                        1 + Pick(Parts(*form).connectionTable->ColCount() - 1));
                }
                break;
            case 8:
                BoardMenuEntry(ShowWaveText())->trigger();
                break;
            case 9:
                BoardMenuEntry(PaceChoices[Pick(std::size(PaceChoices))].text)->trigger();
                break;
            case 10:
                ClickOnBoard();
                break;
            default:
                if (Pick(40) == 0) {
                    StartRunWithEventsInside(depth);
                }
                break;
        }
    }

    void StartRunWithEventsInside(int depth) {
        const int inside = static_cast<int>(Pick(6));
        QTimer::singleShot(0, form.get(), [this, inside, depth] {
            for (int i = 0; i < inside; ++i) {
                RandomEvent(depth + 1);
                QCoreApplication::processEvents();
            }
        });
        ++runs_;
        ClickAt(Centre(Parts(*form).routeButton), false);
        WaitForRunEnd(*form);
    }

    void CheckInvariants(const NodeSlots& before) {
        for (SpinEdit* edit : {Parts(*form).boardWidthEdit, Parts(*form).boardHeightEdit,
                               Parts(*form).nodeCountEdit}) {
            ASSERT_GE(edit->Value(), 2);
            ASSERT_LE(edit->Value(), 15);
        }
        ASSERT_GE(form->PlaceIndex(), 1);
        ASSERT_LE(form->PlaceIndex(), 15);
        const StringGrid& table = *Parts(*form).connectionTable;
        ASSERT_EQ(table.RowCount(), form->NodeCount() + 1);
        for (int a = 1; a < table.RowCount(); ++a) {
            ASSERT_EQ(table.Cell(a, a), QStringLiteral("0"));
            for (int b = 1; b < table.RowCount(); ++b) {
                const QString cell = table.Cell(a, b);
                ASSERT_TRUE(cell == QLatin1String("0") || cell == QLatin1String("1"))
                    << a << "," << b << " reads " << cell.toStdString();
                ASSERT_EQ(cell, table.Cell(b, a)) << a << "," << b;
            }
        }
        const int n = form->NodeCount();
        for (int k = 0; k < n; ++k) {
            if (form->Board().Nodes[k] == before[k]) {
                continue;
            }
            for (int other = 0; other < n; ++other) {
                ASSERT_FALSE(other != k && form->Board().Nodes[other] == form->Board().Nodes[k])
                    << "nodes " << k + 1 << " and " << other + 1 << " share a crossing";
            }
        }
        ASSERT_FALSE(form->IsRouting());
        ASSERT_TRUE(Texts(true).empty()) << Texts(true).front().toStdString();

        ASSERT_EQ(form->WaveShown(), BoardMenuEntry(ShowWaveText())->isChecked());
        ASSERT_TRUE(IsPace(form->TracePauseMs())) << form->TracePauseMs();
        ASSERT_TRUE(BoardMenuEntry(PaceMenuTitle())->isEnabled());
        if (runs_ != runsChecked_) {
            // After a run the wave layer is white again, whatever happened during it.
            runsChecked_ = runs_;
            const QImage& wave = Parts(*form).waveLayer->Picture();
            ASSERT_TRUE(wave.isNull() ||
                        CountColour(wave, PaperColour) == wave.width() * wave.height());
        }
    }

    // The pauses after a step that the window can have: the fixture's 0 and the menu's choices.
    static bool IsPace(int ms) {
        return std::any_of(std::begin(PaceChoices), std::end(PaceChoices),
                           [ms](const PaceChoice& choice) { return choice.stepPauseMs == ms; });
    }

    std::mt19937 rng_;
    int runs_ = 0;
    int runsChecked_ = 0;
};

TEST_F(AbuseTest, WindowSurvivesARandomStreamOfUserEvents) {
    const unsigned seed = Seed();
    rng_.seed(seed);
    // The pauses of the runs are counted instead of waited for; each must be a step pause the
    // menu offers or the ring pause that goes with it.
    int pauses = 0;
    int badPauses = 0;
    SetPaceProbe({nullptr, [&](int ms) {
                      ++pauses;
                      badPauses += IsPace(ms) || IsPace(ms * 5) ? 0 : 1;
                  }});
    for (int event = 0; event < EventCount; ++event) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", event " << event);
        const NodeSlots before = form->Board().Nodes;
        RandomEvent(0);
        // What the event queued (a closing cell editor, repaints) runs before the next event, as
        // the event loop has it for a user; a run it started plays to its end.
        QCoreApplication::processEvents();
        WaitForRunEnd(*form);
        CheckInvariants(before);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(runs_, 0);
    if (seed == DefaultSeed) {
        // The default stream routes: its runs show steps, and waves among them.
        EXPECT_GT(pauses, 0);
        EXPECT_FALSE(Parts(*form).waveLayer->Picture().isNull());
    }
    EXPECT_EQ(badPauses, 0);
    EXPECT_EQ(exitRequests, 0);
}

}  // namespace
}  // namespace wt::testing
