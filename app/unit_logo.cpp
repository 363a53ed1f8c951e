#include "app/unit_logo.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "app/unit_datain.h"
#include "toolkit/application.h"

namespace wt {

TForm_Logo* Form_Logo = nullptr;

namespace {

// Start-up measurement (bench/measure_startup.py): with WAVETRACE_REPORT_FIRST_FRAME set in the
// environment, the splash writes one line "first-frame <ns>" to stderr once its picture has been
// painted for the first time, <ns> being the CLOCK_MONOTONIC time in nanoseconds. Without the
// variable nothing is installed and nothing is written.
class FirstFrameReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        watched->removeEventFilter(this);
        // The picture is the last thing the splash paints: let it paint, then report.
        watched->event(event);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        deleteLater();
        return true;
    }
};

}  // namespace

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
    if (loadErrors_.size() > errorsBefore && Form_DataIn != nullptr) {
        Form_DataIn->IconAlreadyReported = true;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(CentredTopLeft(screen->virtualSize(), size()));
    }
    Timer1->SetEnabled(true);
}

void TForm_Logo::ShowSplash() {
    RunGuarded([this] { FormShow(); });
    if (qEnvironmentVariableIsSet("WAVETRACE_REPORT_FIRST_FRAME")) {
        Image1->installEventFilter(new FirstFrameReporter(this));
    }
    show();
    if (!loadErrors_.isEmpty()) {
        QTimer::singleShot(0, this, [this] {
            for (const QString& message : loadErrors_) {
                ShowError(message);
            }
        });
    }
}

void TForm_Logo::Timer1Timer() {
    Timer1->SetEnabled(false);
    hide();
    Form_DataIn->ShowForm();
}

}  // namespace wt
