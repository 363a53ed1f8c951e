#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/canvas.h"

class QPainter;

namespace wt {

// A picture shown as a control. Several layers can lie on one another in one parent: where a
// transparent layer is white, the layers below show through. Mouse input goes to the topmost
// visible layer under the pointer. A change reported by the canvas repaints the pixels that
// changed since the last such report (white fills included), not the whole layer.
class ImageLayer : public QWidget {
    Q_OBJECT
public:
    explicit ImageLayer(QWidget* parent = nullptr);
    ~ImageLayer() override;

    // The drawing surface. The picture is made at the control's size the first time it is
    // used, filled white.
    wt::Canvas& Canvas();
    // The picture as it stands (null until the canvas was first used or a picture was loaded).
    const QImage& Picture() const { return picture_; }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Loads a BMP or ICO file as the picture; with AutoSize on, the control takes its size.
    // Throws std::runtime_error naming the file when it cannot be read.
    void LoadFromFile(const QString& path);
    // Writes the picture as a Windows BMP file, replacing one of the same name.
    // Throws std::runtime_error naming the file when it cannot be written.
    void SaveToFile(const QString& path) const;

    void SetAutoSize(bool on);

    // Lets the picture go: the layer shows nothing until it is drawn on or loaded again.
    void ReleasePicture();

    // Pointer events, in pixels relative to the layer's top-left corner; each handler runs
    // through RunGuarded. OnClick: the left button pressed and released over the layer.
    // OnMouseMove: every move, with or without a button; while the left button pressed over the
    // layer is held, also outside it.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(int x, int y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void EnsurePicture();
    void PictureChanged();
    // Draws the part `area` of the picture with its white left out.
    void DrawSeeThrough(QPainter& painter, const QRect& area) const;

    QImage picture_;
    std::unique_ptr<wt::Canvas> canvas_;
    // Part of the picture that changed without a repaint of its own (a new white picture);
    // it is repainted with the next change.
    QRect unshown_;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool pressedInside_ = false;
};

}  // namespace wt
