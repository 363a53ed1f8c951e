#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

#include "drawing/canvas.h"

namespace wt {

// A picture with a canvas to draw on, and nothing that shows it: a routing run with no window
// draws on these. A layer shown in a window (ImageLayer) is one too, and repaints what changed.
class PictureLayer {
public:
    PictureLayer();
    virtual ~PictureLayer();
    PictureLayer(const PictureLayer&) = delete;
    PictureLayer& operator=(const PictureLayer&) = delete;

    // The drawing surface. The picture is made at the layer's size the first time it is used,
    // filled white.
    wt::Canvas& Canvas();
    // The picture as it stands (null until the canvas was first used or a picture was loaded).
    const QImage& Picture() const { return picture_; }
    // The drawing calls that made the picture (see Canvas::Ops()); empty before the first.
    CanvasOps Ops() const;

    // The layer's size; a picture made from then on takes it.
    virtual void SetLayerSize(QSize size) { size_ = size; }

    // Shows the whole picture again (after a white fill, which the canvas does not report).
    virtual void ShowWhole() {}

    // Pixels written straight into the picture, for putting back an earlier state: `write` gets
    // the picture (made first if there is none) and returns the area it changed, which is then
    // shown.
    template <typename Write>
    void WritePixels(Write&& write) {
        Canvas();
        const QRect area = write(picture_);
        if (!area.isEmpty()) {
            canvas_->SetOps(nullptr);
            PixelsWritten(area);
        }
    }

    // Puts back a picture kept earlier (null: no picture) with the drawing calls that made it,
    // and shows it whole.
    void PutBack(const QImage& picture, CanvasOps ops);

protected:
    virtual QSize LayerSize() const { return size_; }
    // Told once a picture was made, white.
    virtual void PictureMade() {}
    // Told by the canvas after a change of the picture.
    virtual void PictureChanged() {}
    // Told after WritePixels changed `area`.
    virtual void PixelsWritten(const QRect& /*area*/) {}
    // Told after PutBack gave the layer another picture, or none.
    virtual void PictureReplaced() {}
    void MakePicture();

    QImage picture_;
    std::unique_ptr<wt::Canvas> canvas_;

private:
    QSize size_;
};

}  // namespace wt
