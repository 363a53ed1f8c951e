#include "app/splash_window.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <stdexcept>

#include "app/window_title.h"
#include "toolkit/application.h"
#include "toolkit/user_dialogs.h"
#include "toolkit/window_placement.h"

namespace wt {

namespace {

// Where the logo's texts stand: right of the grid, the name's top and the line's bottom.
constexpr int LogoTextLeft = 350;
constexpr int LogoTextTop = 90;
constexpr int LogoTextBottom = 250;
const QColor LogoNameColor(255, 255, 255);
const QColor LogoLineColor(190, 215, 200);

}  // namespace

// The line as the logo has it.
const char* const LogoLine =
    QT_TRANSLATE_NOOP("SplashWindow", "соединение узлов печатной платы\nпо сетке, шаг за шагом");

QString LogoLineText() {
    return QCoreApplication::translate("SplashWindow", LogoLine);
}

void LetterLogo(QImage& logo, const QString& name, const QString& line) {
    if (logo.width() <= LogoTextLeft + 20 || logo.height() < LogoTextBottom) {
        return;
    }
    if (logo.format() != QImage::Format_RGB32) {
        logo = logo.convertToFormat(QImage::Format_RGB32);
    }
    // The background runs from the left of the texts to the logo's right edge: each row is drawn
    // again between its two ends.
    const int right = logo.width() - 2;
    for (int y = LogoTextTop; y < LogoTextBottom; ++y) {
        const QColor from = logo.pixelColor(LogoTextLeft - 5, y);
        const QColor to = logo.pixelColor(right, y);
        auto* row = reinterpret_cast<QRgb*>(logo.scanLine(y));
        for (int x = LogoTextLeft; x <= right; ++x) {
            const double t = static_cast<double>(x - LogoTextLeft) / (right - LogoTextLeft);
            row[x] = qRgb(qRound(from.red() + (to.red() - from.red()) * t),
                          qRound(from.green() + (to.green() - from.green()) * t),
                          qRound(from.blue() + (to.blue() - from.blue()) * t));
        }
    }
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const int left = LogoTextLeft + 20;
    const int width = right - left;
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(30);
    // A long name takes a smaller type rather than run off the logo.
    while (font.pixelSize() > 14 && QFontMetrics(font).horizontalAdvance(name) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    painter.setFont(font);
    painter.setPen(LogoNameColor);
    painter.drawText(QRect(left, LogoTextTop, width, 80), Qt::AlignLeft | Qt::AlignBottom, name);
    font.setBold(false);
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(LogoLineColor);
    painter.drawText(QRect(left, 195, width, LogoTextBottom - 195), Qt::AlignLeft | Qt::AlignTop,
                     line);
}

SplashWindow::SplashWindow(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs) {
    setWindowTitle(ApplicationCaption());
    move(305, 314);
    resize(830, 521);
    pictureLayer_ = new ImageLayer(this);
    pictureLayer_->setGeometry(0, 0, 750, 300);
    handOverTimer_ = new Timer(this);
    handOverTimer_->SetInterval(SplashMs);
    handOverTimer_->SetEnabled(false);
    connect(handOverTimer_, &Timer::Ticked, this, dialogs_.Guarded([this] { HandOver(); }));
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
    attempt([this] { pictureLayer_->LoadFromFile(LogoPath); });
    // The logo says its texts in Russian; another language writes them again.
    const QString line = LogoLineText();
    if (line != QString::fromUtf8(LogoLine) && !pictureLayer_->Picture().isNull()) {
        pictureLayer_->WritePixels([&line](QImage& picture) {
            LetterLogo(picture, ApplicationCaption(), line);
            return picture.rect();
        });
    }
    pictureLayer_->SetAutoSize(true);
    if (!pictureLayer_->Picture().isNull()) {
        pictureLayer_->resize(pictureLayer_->Picture().size());
    }
    setFixedSize(pictureLayer_->size());
    const qsizetype errorsBefore = loadErrors_.size();
    attempt([this] { setWindowIcon(LoadIconFile(IconPath)); });
    iconFailed_ = loadErrors_.size() > errorsBefore;
    CentreOnDesktop(*this);
    handOverTimer_->SetEnabled(true);
}

void SplashWindow::ShowSplash() {
    dialogs_.RunGuarded([this] { Prepare(); });
    if (!loadErrors_.isEmpty()) {
        // What could not be loaded is said before anything of the program is seen, and the
        // splash's five seconds start once the last box is closed.
        handOverTimer_->SetEnabled(false);
        for (const QString& message : loadErrors_) {
            dialogs_.ShowError(message);
        }
        handOverTimer_->SetEnabled(true);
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
        emit FirstFrameShown();
    }
}

void SplashWindow::HandOver() {
    handOverTimer_->SetEnabled(false);
    RunFirstFrame();
    hide();
    // The splash is not seen again: its picture and its window's drawing surface go before the
    // main window makes its own.
    pictureLayer_->ReleasePicture();
    destroy();
    // Without a main window (it could not be made, which start-up has reported) there is
    // nothing to hand over to.
    emit HandingOver();
}

}  // namespace wt
