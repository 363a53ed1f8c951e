#pragma once

#include <QCoreApplication>
#include <QString>

namespace wt {

// The program's name, the main window's caption; its icon and the finishing button's glyph.
inline QString ApplicationCaption() {
    return QCoreApplication::translate("MainWindow", "Трассировка волновым методом");
}
inline const QString IconPath = QStringLiteral("Img/Ico.ico");
inline const QString ApplyGlyphPath = QStringLiteral("Img/Apply.bmp");

// What the main window's title tells: the board's file (with Qt's modified mark "[*]"), the
// method and order when they are not the defaults, whether the board's pointer and keys draw walls
// and costs, and whether the show is paused.
struct WindowTitleParts {
    QString fileName;     // empty: no file
    QString methodOrder;  // empty: the defaults
    bool drawing = false;
    bool paused = false;
};

// "[файл.wtboard[*] — ]Трассировка волновым методом[ — метод, порядок][ — рисование препятствий]
// [ — пауза]"
QString WindowTitle(const WindowTitleParts& parts);

}  // namespace wt
