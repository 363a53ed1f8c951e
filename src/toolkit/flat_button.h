#pragma once

#include <QToolButton>

namespace wt {

// A flat button with an optional picture (glyph) and caption; QToolButton::clicked reports a
// click.
class FlatButton : public QToolButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);

    // Loads a BMP file as the glyph. The bottom-left pixel's colour is see-through, as is usual
    // for button glyphs. Throws std::runtime_error naming the file when it cannot be read.
    void LoadGlyph(const QString& path);
    bool HasGlyph() const;
};

}  // namespace wt
