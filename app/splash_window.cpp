#include "app/splash_window.h"

#include <stdexcept>

#include "app/main_window.h"
#include "toolkit/application.h"
#include "toolkit/window_placement.h"

namespace wt {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(ApplicationCaption());
    move(305, 314);
    resize(830, 521);
    pictureLayer = new ImageLayer(this);
    pictureLayer->setGeometry(0, 0, 750, 300);
    handOverTimer = new Timer(this);
    handOverTimer->SetInterval(SplashMs);
    handOverTimer->SetEnabled(false);
    handOverTimer->OnTimer = Guarded([this] { HandOver(); });
}

void SplashWindow::Prepare() {
    // A picture that cannot be loaded is reported; the hand-over to the main window comes all
    // the same.
    auto attempt = [this](const std::function<void()>& load) {
        try {
            load();
        } catch (const std::exception& error) {
            loadErrors_.append(QString::fromUtf8(error.what()));
        }
    };
    attempt([this] { pictureLayer->LoadFromFile(LogoPath); });
    pictureLayer->SetAutoSize(true);
    if (!pictureLayer->Picture().isNull()) {
        pictureLayer->resize(pictureLayer->Picture().size());
    }
    setFixedSize(pictureLayer->size());
    const qsizetype errorsBefore = loadErrors_.size();
    attempt([this] { setWindowIcon(LoadIconFile(IconPath)); });
    iconFailed_ = loadErrors_.size() > errorsBefore;
    CentreOnDesktop(*this);
    handOverTimer->SetEnabled(true);
}

void SplashWindow::ShowSplash() {
    RunGuarded([this] { Prepare(); });
    if (!loadErrors_.isEmpty()) {
        // What could not be loaded is said before anything of the program is seen, and the
        // splash's five seconds start once the last box is closed.
        handOverTimer->SetEnabled(false);
        for (const QString& message : loadErrors_) {
            ShowError(message);
        }
        handOverTimer->SetEnabled(true);
    }
    show();
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!firstFramePosted_) {
        firstFramePosted_ = true;
        // The pictures of a frame are painted and handed to the window system together; the
        // hook runs when that is done.
        QTimer::singleShot(0, this, [this] { RunFirstFrame(); });
    }
}

void SplashWindow::RunFirstFrame() {
    if (!firstFrameRun_) {
        firstFrameRun_ = true;
        if (OnFirstFrame) {
            RunGuarded(OnFirstFrame);
        }
    }
}

void SplashWindow::HandOver() {
    handOverTimer->SetEnabled(false);
    RunFirstFrame();
    hide();
    // The splash is not seen again: its picture and its window's drawing surface go before the
    // main window makes its own.
    pictureLayer->ReleasePicture();
    destroy();
    // Without a main window (it could not be made, which start-up has reported) there is
    // nothing to hand over to.
    if (OnHandOver) {
        RunGuarded(OnHandOver);
    }
}

}  // namespace wt
