#include "app/unit_logo.h"

#include <stdexcept>

#include "app/unit_datain.h"
#include "toolkit/application.h"
#include "toolkit/window_placement.h"

namespace wt {

TForm_Logo* Form_Logo = nullptr;

TForm_Logo::TForm_Logo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(ApplicationCaption);
    move(305, 314);
    resize(830, 521);
    Image1 = new ImageLayer(this);
    Image1->setGeometry(0, 0, 750, 300);
    Timer1 = new Timer(this);
    Timer1->SetInterval(SplashMs);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = Guarded([this] { Timer1Timer(); });
}

void TForm_Logo::FormShow() {
    // A picture that cannot be loaded is reported; the hand-over to the main window comes all
    // the same.
    auto attempt = [this](const std::function<void()>& load) {
        try {
            load();
        } catch (const std::exception& error) {
            loadErrors_.append(QString::fromUtf8(error.what()));
        }
    };
    attempt([this] { Image1->LoadFromFile(LogoPath); });
    Image1->SetAutoSize(true);
    if (!Image1->Picture().isNull()) {
        Image1->resize(Image1->Picture().size());
    }
    setFixedSize(Image1->size());
    const qsizetype errorsBefore = loadErrors_.size();
    attempt([this] { setWindowIcon(LoadIconFile(IconPath)); });
    iconFailed_ = loadErrors_.size() > errorsBefore;
    CentreOnDesktop(*this);
    Timer1->SetEnabled(true);
}

void TForm_Logo::ShowSplash() {
    RunGuarded([this] { FormShow(); });
    if (!loadErrors_.isEmpty()) {
        // What could not be loaded is said before anything of the program is seen, and the
        // splash's five seconds start once the last box is closed.
        Timer1->SetEnabled(false);
        for (const QString& message : loadErrors_) {
            ShowError(message);
        }
        Timer1->SetEnabled(true);
    }
    show();
}

void TForm_Logo::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!firstFramePosted_) {
        firstFramePosted_ = true;
        // The pictures of a frame are painted and handed to the window system together; the
        // hook runs when that is done.
        QTimer::singleShot(0, this, [this] { RunFirstFrame(); });
    }
}

void TForm_Logo::RunFirstFrame() {
    if (!firstFrameRun_) {
        firstFrameRun_ = true;
        if (OnFirstFrame) {
            RunGuarded(OnFirstFrame);
        }
    }
}

void TForm_Logo::Timer1Timer() {
    Timer1->SetEnabled(false);
    RunFirstFrame();
    hide();
    // The splash is not seen again: its picture and its window's drawing surface go before the
    // main window makes its own.
    Image1->ReleasePicture();
    destroy();
    // Without a main window (it could not be made, which start-up has reported) there is
    // nothing to hand over to.
    if (Form_DataIn != nullptr) {
        Form_DataIn->ShowForm();
    }
}

}  // namespace wt
