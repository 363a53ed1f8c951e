#include "toolkit/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace wt {

namespace {

// How long after the window is shown a frame may still arrive and move it.
constexpr int FrameWaitMs = 3000;

QSize DesktopSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->virtualSize() : QSize();
}

bool HasFrame(const QWidget& window) {
    return window.frameGeometry().size() != window.size();
}

// Watches a window until the window manager has framed it, then centres the framed window once
// and goes away.
class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                // A window that stays unframed keeps its first place.
                QTimer::singleShot(FrameWaitMs, this, [this] { deleteLater(); });
                [[fallthrough]];
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
            case QEvent::ActivationChange:
            case QEvent::UpdateRequest:
            case QEvent::Paint:
                if (window_.isVisible() && HasFrame(window_)) {
                    window_.removeEventFilter(this);
                    window_.move(CentredTopLeft(DesktopSize(), window_.frameGeometry().size()));
                    deleteLater();
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

QPoint CentredTopLeft(QSize desktop, QSize window) {
    const int top = (desktop.height() - window.height()) / 2;
    const int left = (desktop.width() - window.width()) / 2;
    return {left, top};
}

std::optional<QPoint> PlaceClearOf(QSize outer, const QRect& keepClear, const QRect& screen) {
    constexpr int Gap = 8;
    // Level with the middle of what is kept clear, moved onto the screen where it would leave it.
    const auto along = [](int middle, int size, int low, int high) {
        return std::clamp(middle - size / 2, low, std::max(low, high - size + 1));
    };
    const int y = along(keepClear.center().y(), outer.height(), screen.top(), screen.bottom());
    const int x = along(keepClear.center().x(), outer.width(), screen.left(), screen.right());
    const QPoint candidates[] = {
        {keepClear.left() - Gap - outer.width(), y},
        {keepClear.right() + 1 + Gap, y},
        {x, keepClear.bottom() + 1 + Gap},
        {x, keepClear.top() - Gap - outer.height()},
    };
    for (const QPoint at : candidates) {
        const QRect placed(at, outer);
        if (screen.contains(placed) && !placed.intersects(keepClear)) {
            return at;
        }
    }
    return std::nullopt;
}

QPoint WithinScreen(QPoint at, QSize outer, const QRect& screen) {
    const auto within = [](int start, int size, int low, int high) {
        return std::max(low, std::min(start, high - size + 1));
    };
    return {within(at.x(), outer.width(), screen.left(), screen.right()),
            within(at.y(), outer.height(), screen.top(), screen.bottom())};
}

void CentreOnDesktop(QWidget& window) {
    if (QGuiApplication::primaryScreen() == nullptr) {
        return;
    }
    if (window.isVisible() && HasFrame(window)) {
        window.move(CentredTopLeft(DesktopSize(), window.frameGeometry().size()));
        return;
    }
    window.move(CentredTopLeft(DesktopSize(), window.size()));
    // One watcher a window, however often it is centred before it is shown.
    static constexpr char Watched[] = "wt_centre_when_framed";
    if (!window.property(Watched).toBool()) {
        window.setProperty(Watched, true);
        new CentreWhenFramed(window);
    }
}

}  // namespace wt
