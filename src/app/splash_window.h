#pragma once

#include <QStringList>
#include <QWidget>

#include "toolkit/image_layer.h"
#include "toolkit/timer.h"
#include "toolkit/user_dialogs.h"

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
    // Its error boxes go to `dialogs`, which outlives it.
    explicit SplashWindow(UserDialogs& dialogs, QWidget* parent = nullptr);

    // Loads its picture and the program's icon, reports in error boxes what could not be
    // loaded, then shows the splash and starts its time.
    void ShowSplash();
    // The first half of ShowSplash: loads the picture (written again in the interface's
    // language) and the icon, keeps what could not be loaded, and starts the splash's time.
    void Prepare();
    // Ends the splash at once: as when its time is up.
    void HandOver();

    // Whether the icon was among what could not be loaded.
    bool IconFailed() const { return iconFailed_; }
    // The splash's time in milliseconds, and whether it is running.
    int HandOverMs() const { return handOverTimer_->Interval(); }
    void SetHandOverMs(int milliseconds) { handOverTimer_->SetInterval(milliseconds); }
    bool HandOverPending() const { return handOverTimer_->Enabled(); }
    // The picture shown; null once the splash handed over.
    const QImage& Picture() const { return pictureLayer_->Picture(); }
    // The widget that shows the picture, for a probe of its first frame.
    QWidget* PictureWidget() const { return pictureLayer_; }

signals:
    // Once: as soon as the splash's first frame has gone to the screen, or at the latest when
    // the splash hands over, before the main window is shown. Start-up makes the main window
    // here, so that the splash is seen without waiting for the main window's controls and
    // fonts. Its handlers catch their own errors (Guarded).
    void FirstFrameShown();
    // The splash's time is up and it is gone: the main window, when there is one, is shown.
    void HandingOver();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RunFirstFrame();

    UserDialogs& dialogs_;
    ImageLayer* pictureLayer_;
    Timer* handOverTimer_;
    QStringList loadErrors_;
    bool iconFailed_ = false;
    bool firstFramePosted_ = false;
    bool firstFrameRun_ = false;
};

}  // namespace wt
