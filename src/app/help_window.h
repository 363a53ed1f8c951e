#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QString>

class QMenu;
class QTextBrowser;

namespace wt {

class BoardMenu;

inline QString HelpEntryText() {
    return QCoreApplication::translate("HelpWindow", "Справка");
}
inline QString HelpWindowTitle() {
    return QCoreApplication::translate("HelpWindow", "Справка — Трассировка волновым методом");
}
inline QString BoardToolTip() {
    return QCoreApplication::translate("HelpWindow", "Правая кнопка мыши — меню платы");
}
// The name the help's text gives its picture of the wave view.
inline const QString WavePicturePath = QStringLiteral(":/help/wave_view.png");
// The picture of the wave view, drawn by the program as a run's show draws the board: the wave
// of node 1 fills the crossings left of a wall of nodes 3–7 and does not reach node 2 behind it,
// and the failure's message stands under the board in the interface's language. The board at the
// window's size (400 × 400), so that its numbers read as they do there.
QImage HelpWavePicture();

// The help's text (HTML, in Russian): the four steps of using the program, the entries of the
// board menu as it is now, every key of the window (from Shortcuts), and the wave method with
// its picture.
QString HelpHtml(const QMenu& boardMenu);

// A small window with the help, beside the main window; it does not block the main window.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    HelpWindow(QWidget& parent, const QMenu& boardMenu);

    // Fills in the text anew (the board menu may have changed), shows the window and raises it.
    void ShowHelp();

    QTextBrowser* Text;

private:
    const QMenu& boardMenu_;
};

// "Справка" (F1) at the end of the board menu, live during a run too, and the board's tooltip
// that points to the menu. The window is made when first asked for and kept.
void InstallHelp(BoardMenu& menu, QWidget& owner, QWidget& boardPanel);

}  // namespace wt
