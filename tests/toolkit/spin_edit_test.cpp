// The spin edit: steps by arrows and keys within the limits, a step of 0, typing (taken, held,
// refused), restoring the text, and limits that leave the value alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <memory>

#include "toolkit/spin_edit.h"

namespace {

// Exposes what the arrow buttons need for a click.
class ProbedSpinEdit : public wt::SpinEdit {
public:
    using wt::SpinEdit::lineEdit;
    using wt::SpinEdit::SpinEdit;

    QPoint ArrowCentre(QStyle::SubControl arrow) const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, this).center();
    }
};

// A board-size edit, 2 to 15 with the value 3, in a window with a second control that can take
// the focus.
class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        window_->resize(200, 100);
        spin_ = new ProbedSpinEdit(window_.get());
        spin_->setGeometry(10, 10, 97, 22);
        spin_->SetMinValue(2);
        spin_->SetMaxValue(15);
        spin_->SetValue(3);
        QObject::connect(spin_, &wt::SpinEdit::ValueChanged,
                         [this] { changes_.push_back(spin_->Value()); });
        other_ = new QLineEdit(window_.get());
        other_->setGeometry(10, 50, 97, 22);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        spin_->setFocus();
        ASSERT_TRUE(spin_->hasFocus());
    }

    QString Text() const { return spin_->lineEdit()->text(); }

    // Replaces the whole text by typed keys.
    void TypeOver(const char* keys) {
        spin_->lineEdit()->selectAll();
        QTest::keyClicks(spin_, QString::fromLatin1(keys));
    }

    std::unique_ptr<QWidget> window_;
    ProbedSpinEdit* spin_ = nullptr;
    QLineEdit* other_ = nullptr;
    std::vector<int> changes_;
};

TEST_F(SpinEditTest, KeysAndArrowsStepByTheIncrementWithinTheLimits) {
    QTest::keyClick(spin_, Qt::Key_Up);
    EXPECT_EQ(spin_->Value(), 4);
    QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier,
                      spin_->ArrowCentre(QStyle::SC_SpinBoxUp));
    EXPECT_EQ(spin_->Value(), 5);
    QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier,
                      spin_->ArrowCentre(QStyle::SC_SpinBoxDown));
    EXPECT_EQ(spin_->Value(), 4);
    EXPECT_EQ(Text(), QStringLiteral("4"));

    spin_->SetIncrement(5);
    QTest::keyClick(spin_, Qt::Key_Up);
    QTest::keyClick(spin_, Qt::Key_Up);
    EXPECT_EQ(spin_->Value(), 14);
    QTest::keyClick(spin_, Qt::Key_Up);  // stops at the maximum
    EXPECT_EQ(spin_->Value(), 15);
    QTest::keyClick(spin_, Qt::Key_Up);  // nothing changes, nothing reported
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(spin_, Qt::Key_Down);
    }
    EXPECT_EQ(spin_->Value(), 2);
    EXPECT_EQ(changes_, (std::vector<int>{4, 5, 4, 9, 14, 15, 10, 5, 2}));
}

TEST_F(SpinEditTest, IncrementZeroStopsArrowsAndKeys) {
    spin_->SetIncrement(0);
    QTest::keyClick(spin_, Qt::Key_Up);
    QTest::keyClick(spin_, Qt::Key_Down);
    QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier,
                      spin_->ArrowCentre(QStyle::SC_SpinBoxUp));
    QTest::mouseClick(spin_, Qt::LeftButton, Qt::NoModifier,
                      spin_->ArrowCentre(QStyle::SC_SpinBoxDown));
    EXPECT_EQ(spin_->Value(), 3);
    EXPECT_TRUE(changes_.empty());
    // Typing still works.
    TypeOver("7");
    EXPECT_EQ(spin_->Value(), 7);
}

TEST_F(SpinEditTest, TypingTakesNumbersInRangeHoldsBeginningsAndRefusesTheRest) {
    struct Case {
        const char* keys;
        const char* text;
        int value;
        std::vector<int> changes;
    };
    const Case cases[] = {
        {"12", "12", 12, {12}},  {"5", "5", 5, {5}},  {"3", "3", 3, {}},  // the value it had
        {"1", "1", 3, {}},   // may still become 10 to 15
        {"16", "1", 3, {}},  // the 6 is refused
        {"0", "3", 3, {}},   // no number in range starts with 0
        {"-", "3", 3, {}},   // nor with a minus
        {"x", "3", 3, {}},   // nor with a letter
        {"1x5", "15", 15, {15}}, {"07", "7", 7, {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        spin_->SetValue(3);
        changes_.clear();
        TypeOver(c.keys);
        EXPECT_EQ(Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(spin_->Value(), c.value);
        EXPECT_EQ(changes_, c.changes);
    }
}

TEST_F(SpinEditTest, CyrillicLettersAreRefused) {
    spin_->lineEdit()->selectAll();
    for (const QString& letter : {QStringLiteral("д"), QStringLiteral("Я")}) {
        QTest::sendKeyEvent(QTest::Click, spin_, Qt::Key_unknown, letter, Qt::NoModifier);
    }
    EXPECT_EQ(Text(), QStringLiteral("3"));
    EXPECT_TRUE(changes_.empty());
}

TEST_F(SpinEditTest, TextThatWasNotTakenGivesWayOnFocusLossAndOnEnter) {
    TypeOver("1");
    EXPECT_EQ(Text(), QStringLiteral("1"));
    other_->setFocus();
    EXPECT_EQ(Text(), QStringLiteral("3"));

    spin_->setFocus();
    spin_->lineEdit()->selectAll();
    QTest::keyClick(spin_, Qt::Key_Backspace);
    EXPECT_EQ(Text(), QString());
    EXPECT_EQ(spin_->Value(), 3);
    QTest::keyClick(spin_, Qt::Key_Return);
    EXPECT_EQ(Text(), QStringLiteral("3"));
    EXPECT_TRUE(changes_.empty());
}

TEST_F(SpinEditTest, NewLimitsLeaveTheValueUntilTheFocusLeaves) {
    spin_->SetValue(10);
    changes_.clear();
    spin_->SetMaxValue(5);
    EXPECT_EQ(spin_->Value(), 10);
    EXPECT_EQ(Text(), QStringLiteral("10"));
    EXPECT_TRUE(changes_.empty());
    // A step starts from the value and ends within the limits.
    QTest::keyClick(spin_, Qt::Key_Down);
    EXPECT_EQ(spin_->Value(), 5);

    spin_->SetMaxValue(15);
    spin_->SetValue(12);
    spin_->SetMaxValue(4);
    changes_.clear();
    other_->setFocus();
    EXPECT_EQ(spin_->Value(), 4);
    EXPECT_EQ(changes_, std::vector<int>{4});
}

TEST_F(SpinEditTest, SetValueShowsTheNumberAndReportsOnlyChanges) {
    spin_->SetValue(7);
    spin_->SetValue(7);
    EXPECT_EQ(Text(), QStringLiteral("7"));
    spin_->SetValue(40);  // brought within the limits
    EXPECT_EQ(spin_->Value(), 15);
    EXPECT_EQ(changes_, (std::vector<int>{7, 15}));

    // A typed text that was not taken is replaced even when the value stays.
    TypeOver("1");
    spin_->SetValue(15);
    EXPECT_EQ(Text(), QStringLiteral("15"));
    EXPECT_EQ(changes_, (std::vector<int>{7, 15}));
}

}  // namespace
