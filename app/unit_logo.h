#pragma once

#include <QStringList>
#include <QWidget>

#include "toolkit/image_layer.h"
#include "toolkit/timer.h"

namespace wt {

inline const QString LogoPath = QStringLiteral("Img/Logo.bmp");
inline constexpr int SplashMs = 5000;

// The splash window: the program's picture for five seconds, then the main window.
class TForm_Logo : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Logo(QWidget* parent = nullptr);

    // Prepares the splash (FormShow), reports what could not be loaded, then shows it.
    void ShowSplash();

    ImageLayer* Image1;
    Timer* Timer1;

    void FormShow();
    void Timer1Timer();

    // What went wrong while the splash was prepared; each is shown in an error box before the
    // splash is shown.
    const QStringList& LoadErrors() const { return loadErrors_; }

private:
    QStringList loadErrors_;
};

extern TForm_Logo* Form_Logo;

}  // namespace wt
