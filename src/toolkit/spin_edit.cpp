#include "toolkit/spin_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "toolkit/application.h"

namespace wt {

namespace {

// The longest text of a 32-bit number, sign included.
constexpr int kMaxTextLength = 11;

// Whether the text, a whole number without leading zeros or a lone "-", is the start of the
// text of some number in min..max that has more digits.
bool CanGrowInto(const QString& text, long long min, long long max) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    if (digits.isEmpty()) {
        return negative && min < 0;
    }
    const long long head = digits.toLongLong();
    if (head == 0) {
        return false;
    }
    // The numbers with k more digits: head * 10^k up to head * 10^k + 10^k - 1, or their
    // negatives.
    long long scale = 10;
    for (int k = 1; digits.size() + k <= kMaxTextLength; ++k) {
        const long long low = head * scale;
        const long long high = low + scale - 1;
        if (negative ? (-high <= max && -low >= min) : (low <= max && high >= min)) {
            return true;
        }
        scale *= 10;
    }
    return false;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // The value is kept here, not by the base class: a typed number is taken in TextEdited,
    // never by the base class's own interpretation of the text.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // textEdited comes for the user's changes only, never for setText().
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        TextEdited(text);
        emit Typed();
    });
    ShowValue();
}

void SpinEdit::SetValue(int value) {
    if (value > max_) {
        value = max_;
    }
    if (value < min_) {
        value = min_;
    }
    const bool changed = value != value_;
    value_ = value;
    ShowValue();
    update();
    if (changed) {
        emit ValueChanged();
    }
}

void SpinEdit::SetMinValue(int value) {
    min_ = value;
    update();
}

void SpinEdit::SetMaxValue(int value) {
    max_ = value;
    update();
}

void SpinEdit::SetIncrement(int step) {
    increment_ = step;
    update();
}

void SpinEdit::ShowValue() {
    const QString text = QString::number(value_);
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

void SpinEdit::TextEdited(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < min_ || number > max_ || number == value_) {
        return;
    }
    value_ = number;
    update();
    emit ValueChanged();
}

void SpinEdit::stepBy(int steps) {
    if (increment_ == 0 || steps == 0) {
        return;
    }
    // One increment per arrow click, key press or wheel step, with Ctrl held or not.
    long long wanted = static_cast<long long>(value_) +
                       (steps > 0 ? increment_ : -static_cast<long long>(increment_));
    if (wanted > max_) {
        wanted = max_;
    }
    if (wanted < min_) {
        wanted = min_;
    }
    const int value = static_cast<int>(wanted);
    const bool changed = value != value_;
    value_ = value;
    ShowValue();
    if (changed) {
        update();
        emit ValueChanged();
    }
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    // A step that would pass a limit stops at it, so both arrows stay usable while there is a
    // step at all.
    if (increment_ == 0 || isReadOnly()) {
        return StepNone;
    }
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    if (input.isEmpty()) {
        return QValidator::Intermediate;
    }
    // The number shown for the value always stands, even outside limits that were changed
    // after it was taken.
    if (input == QString::number(value_)) {
        return QValidator::Acceptable;
    }
    if (input.size() > kMaxTextLength) {
        return QValidator::Invalid;
    }
    const bool negative = input.startsWith(QLatin1Char('-'));
    const QString digits = negative ? input.mid(1) : input;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return QValidator::Invalid;
        }
    }
    // Each number has one way of being written: no leading zeros, no "-0".
    if (digits.startsWith(QLatin1Char('0')) && (digits.size() > 1 || negative)) {
        return QValidator::Invalid;
    }
    if (!digits.isEmpty()) {
        const long long number = input.toLongLong();
        if (number >= min_ && number <= max_) {
            return QValidator::Acceptable;
        }
    }
    return CanGrowInto(input, min_, max_) ? QValidator::Intermediate : QValidator::Invalid;
}

void SpinEdit::fixup(QString& input) const {
    input = QString::number(value_);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) {
        // A text that was not taken gives way to the value, and a value left outside limits that
        // changed since it was taken is brought within them.
        ShowValue();
        const int bounded = std::max(std::min(value_, max_), min_);
        if (bounded != value_) {
            value_ = bounded;
            ShowValue();
            update();
            emit ValueChanged();
        }
    }
    QAbstractSpinBox::focusOutEvent(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const bool up = event->key() == Qt::Key_Up;
            if (stepEnabled() & (up ? StepUpEnabled : StepDownEnabled)) {
                stepBy(up ? 1 : -1);
            }
            event->accept();
            return;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // No steps by pages.
            event->accept();
            return;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            ShowValue();
            break;
        default:
            break;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

}  // namespace wt
