#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "drawing/picture_layer.h"

class QPainter;

namespace wt {

// A picture shown as a control. Several layers can lie on one another in one parent: where a
// transparent layer is white, the layers below show through. Mouse input goes to the topmost
// visible layer under the pointer. A change reported by the canvas repaints the pixels that
// changed since the last such report (white fills included), not the whole layer.
class ImageLayer : public QWidget, public PictureLayer {
    Q_OBJECT
public:
    explicit ImageLayer(QWidget* parent = nullptr);
    ~ImageLayer() override;

    // The control takes the size.
    void SetLayerSize(QSize size) override { resize(size); }
    void ShowWhole() override;

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Loads a BMP or ICO file as the picture; with AutoSize on, the control takes its size.
    // Throws std::runtime_error naming the file when it cannot be read.
    void LoadFromFile(const QString& path);
    // Writes the picture as a Windows BMP file, replacing one of the same name.
    // Throws std::runtime_error naming the file when it cannot be written.
    void SaveToFile(const QString& path) const;

    void SetAutoSize(bool on);
    void setVisible(bool visible) override;

    // Lets the picture go: the layer shows nothing until it is drawn on or loaded again.
    void ReleasePicture();

    // Pointer events, in pixels relative to the layer's top-left corner; their handlers catch
    // their own errors (Guarded). Clicked: the left button pressed and released over the layer.
    // PointerMoved: every move, with or without a button; while the left button pressed over
    // the layer is held, also outside it.
signals:
    void Clicked();
    void DoubleClicked();
    void PointerMoved(int x, int y);
    // What the layer shows changed: its pixels, its picture, whether it is shown or see-through.
    // A view that draws the layer again follows it.
    void Changed();

public:
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The picture is made at the control's size; the canvas's changes are repainted.
    QSize LayerSize() const override { return size(); }
    void PictureMade() override;
    void PictureChanged() override;
    void PixelsWritten(const QRect& area) override;
    void PictureReplaced() override;

private:
    // Draws the part `area` of the picture with its white left out.
    void DrawSeeThrough(QPainter& painter, const QRect& area) const;

    // Part of the picture that changed without a repaint of its own (a new white picture);
    // it is repainted with the next change.
    QRect unshown_;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool pressedInside_ = false;
};

}  // namespace wt
