#pragma once

#include <QAbstractSpinBox>

namespace wt {

// A whole-number edit with arrow buttons.
// - Value() is the number in the box. SetValue() brings the number into MinValue..MaxValue,
//   shows it and reports a change of the value (ValueChanged, emitted directly).
// - The arrows and the Up and Down keys step by Increment(), brought into MinValue..MaxValue;
//   an Increment of 0 stops them.
// - Typing: a number within the limits is taken at once and reported. A text that may still
//   grow into such a number (empty, or "1" on the way to "12" in 2..15) stays in the box
//   without being taken; any other keystroke is refused (leading zeros too). When the box loses
//   the focus or Enter is pressed, a text that was not taken is replaced by the value.
// - SetMaxValue() and SetMinValue() leave the value as it is, also outside the new limits; it is
//   brought within them when the box loses the focus.
// - ValueChanged is emitted after every change of the value, typed, stepped or set. Its
//   handlers catch their own errors (Guarded).
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void SetValue(int value);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetMinValue(int value);
    void SetMaxValue(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int step);

signals:
    void ValueChanged();
    // The user typed into the edit (after the value it took, if any, was reported).
    void Typed();

public:
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TextEdited(const QString& text);
    void ShowValue();

    int value_ = 0;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
};

}  // namespace wt
