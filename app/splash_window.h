#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "toolkit/image_layer.h"
#include "toolkit/timer.h"

namespace wt {

inline const QString LogoPath = QStringLiteral("Img/Logo.bmp");
inline constexpr int SplashMs = 5000;

// The logo's name and line ("Трассировка волновым методом", "соединение узлов печатной
// платы…") written again in the interface's language over its right part, on the logo's own
// background; the picture left of them (the grid and its trace) stays as it is.
void LetterLogo(QImage& logo, const QString& name, const QString& line);
// The logo's line under the name, in the interface's language.
QString LogoLineText();

// The splash window: the program's picture for five seconds, then the main window. In a language
// other than Russian its name and line are written in that language.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Prepares the splash (Prepare), reports what could not be loaded, then shows it.
    void ShowSplash();

    ImageLayer* pictureLayer;
    Timer* handOverTimer;

    void Prepare();
    void HandOver();

    // What went wrong while the splash was prepared; each is shown in an error box before the
    // splash is shown.
    const QStringList& LoadErrors() const { return loadErrors_; }
    // Whether the icon was among what could not be loaded.
    bool IconFailed() const { return iconFailed_; }

    // Runs once: as soon as the splash's first frame has gone to the screen, or at the latest
    // when the splash hands over, before the main window is shown. Start-up makes the main
    // window here, so that the splash is seen without waiting for the main window's controls
    // and fonts.
    std::function<void()> OnFirstFrame;
    // Shows the main window when the splash's time is up; empty when there is none.
    std::function<void()> OnHandOver;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RunFirstFrame();

    QStringList loadErrors_;
    bool iconFailed_ = false;
    bool firstFramePosted_ = false;
    bool firstFrameRun_ = false;
};

}  // namespace wt
