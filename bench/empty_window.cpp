// The floor that the program's start-up is measured against: an empty window of the splash's
// client size and nothing else. It writes "first-frame <ns>" to stderr (CLOCK_MONOTONIC
// nanoseconds) once its first frame has been painted, as bench/startup_probe does for the
// program. bench/measure_startup.py starts both and compares.

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (reported_) {
            return;
        }
        reported_ = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EmptyWindow window;
    window.setFixedSize(750, 300);
    window.show();
    return QApplication::exec();
}
