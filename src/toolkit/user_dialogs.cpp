#include "toolkit/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <exception>

#include "toolkit/application.h"
#include "toolkit/window_placement.h"

namespace wt {

namespace {

// Moves a box, as it is shown at its final size, to where it leaves a rectangle in sight.
class PlaceClearWhenShown : public QObject {
public:
    PlaceClearWhenShown(QWidget& box, const QRect& keepClear)
        : QObject(&box), box_(box), keepClear_(keepClear) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) {
            return false;
        }
        // The box takes its final size as it handles the event; it is placed after that, before
        // it is mapped.
        box_.removeEventFilter(this);
        static_cast<QObject&>(box_).event(event);
        Place();
        return true;
    }

private:
    void Place() {
        const QScreen* screen = box_.screen();
        if (screen == nullptr) {
            return;
        }
        // The box's frame is not known before it is mapped: it is taken to be that of the
        // window it belongs to.
        QMargins frame;
        if (const QWidget* owner = box_.parentWidget(); owner != nullptr && owner->isVisible()) {
            const QRect outer = owner->frameGeometry();
            const QRect inner = owner->geometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        const QSize outer = box_.size().grownBy(frame);
        if (const std::optional<QPoint> at =
                PlaceClearOf(outer, keepClear_, screen->availableGeometry())) {
            box_.move(*at);
        }
    }

    QWidget& box_;
    QRect keepClear_;
};

// Ctrl+C copies the box's text, as message boxes of other systems do.
void LetCopyText(QMessageBox& box) {
    auto* copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(copy, &QAction::triggered, &box,
                     [&box] { QGuiApplication::clipboard()->setText(box.text()); });
    box.addAction(copy);
}

// A box is at least as wide as its title and the window frame's buttons beside it, so that the
// window manager never cuts the title short.
void KeepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // Room for the frame's buttons (close, maximise, minimise and the menu) and the margins.
    constexpr int FrameButtonsRoom = 160;
    const int width = metrics.horizontalAdvance(box.windowTitle()) * 6 / 5 + FrameButtonsRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void UserDialogs::ShowBox(const QString& text, bool isError) {
    if (messages_) {
        messages_(text, isError);
        return;
    }
    QMessageBox box(isError ? QMessageBox::Critical : QMessageBox::NoIcon, title_, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    LetCopyText(box);
    KeepTitleWhole(box);
    box.exec();
}

void UserDialogs::ShowMessage(const QString& text) {
    ShowBox(text, false);
}

void UserDialogs::OpenMessage(const QString& text, const std::optional<QRect>& keepClear,
                              QObject* owner, std::function<void()> closed) {
    if (messages_) {
        messages_(text, false);
        if (closed) {
            closed();
        }
        return;
    }
    auto* box = new QMessageBox(QMessageBox::NoIcon, title_, text, QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    LetCopyText(*box);
    KeepTitleWhole(*box);
    if (keepClear) {
        new PlaceClearWhenShown(*box, *keepClear);
    }
    if (closed) {
        QObject::connect(box, &QDialog::finished, owner != nullptr ? owner : box,
                         [this, closed = std::move(closed)] { RunGuarded(closed); });
    }
    box->open();
}

void KeepClearWhenShown(QWidget& window, const QRect& keepClear) {
    new PlaceClearWhenShown(window, keepClear);
}

void UserDialogs::ShowError(const QString& message) {
    ShowBox(message, true);
}

SaveChangesAnswer UserDialogs::AskToSaveChanges(const QString& text) {
    if (questions_) {
        return questions_(text);
    }
    QMessageBox box(QMessageBox::Warning, title_, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // Qt's Russian texts say "Сохранить" and "Отмена"; for Discard they have "Отклонить", which
    // tells nothing of what becomes of the changes.
    box.button(QMessageBox::Discard)
        ->setText(QCoreApplication::translate("Toolkit", "Не сохранять"));
    box.setDefaultButton(QMessageBox::Save);
    KeepTitleWhole(box);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChangesAnswer::Save;
        case QMessageBox::Discard:
            return SaveChangesAnswer::Discard;
        default:
            return SaveChangesAnswer::Cancel;
    }
}

void UserDialogs::RunGuarded(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        // An error of unknown kind has no message: the box shows none.
    }
    try {
        ShowError(message);
    } catch (...) {
        // Nothing more can be shown; the program goes on.
    }
}

}  // namespace wt
