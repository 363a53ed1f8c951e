#include "toolkit/flat_button.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>

#include "toolkit/application.h"

namespace wt {

FlatButton::FlatButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    // Like every flat button, it never takes the keyboard focus: a click leaves the focus where
    // it was, also in an edit whose typed text waits for the focus to leave.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void FlatButton::LoadGlyph(const QString& path) {
    const QImage picture = LoadBitmapFile(path);
    // A picture two to four times as wide as it is high holds that many glyphs side by side,
    // the first for the usable button and the second for the disabled one.
    int count = 1;
    if (picture.width() % picture.height() == 0) {
        const int ratio = picture.width() / picture.height();
        if (ratio >= 2 && ratio <= 4) {
            count = ratio;
        }
    }
    const int width = picture.width() / count;
    const QRgb seeThrough = picture.pixel(0, picture.height() - 1);
    auto glyph = [&](int index) {
        const QImage part = picture.copy(index * width, 0, width, picture.height());
        QPixmap pixmap = QPixmap::fromImage(part);
        // Qt::MaskInColor: the pixels of that colour become see-through.
        pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgb(seeThrough), Qt::MaskInColor));
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(glyph(0), QIcon::Normal);
    if (count >= 2) {
        icon.addPixmap(glyph(1), QIcon::Disabled);
    }
    setIcon(icon);
    setIconSize(QSize(width, picture.height()));
}

bool FlatButton::HasGlyph() const {
    return !icon().isNull();
}

}  // namespace wt
