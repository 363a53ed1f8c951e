// The program as users start it, plus one line on standard error once the splash picture has
// been painted for the first time: "first-frame <ns>", <ns> being the CLOCK_MONOTONIC time in
// nanoseconds. bench/measure_startup.py times start-up with it.
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <ctime>

#include "app/splash_window.h"
#include "app/startup.h"

namespace {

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

int main(int argc, char** argv) {
    return wt::RunProgram(
        argc, argv, {.splashCreated = [](wt::SplashWindow& splash) {
            splash.PictureWidget()->installEventFilter(new FirstFrameReporter(&splash));
        }});
}
