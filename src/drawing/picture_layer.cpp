/*
 * Makes a layer's picture and canvas on first use, and swaps in a kept picture on request. The
 * canvas refers to the member picture_ itself, so one canvas serves whatever image is later
 * assigned to it.
 */
#include "drawing/picture_layer.h"

#include "drawing/colors.h"

namespace wt {

PictureLayer::PictureLayer() = default;

PictureLayer::~PictureLayer() = default;

void PictureLayer::MakePicture() {
    const QSize size = LayerSize();
    if (picture_.isNull() && !size.isEmpty()) {
        picture_ = QImage(size, QImage::Format_RGB32);
        picture_.fill(PaperColour);
        // On first use this runs before the canvas exists, so an override must not rely on
        // canvas_.
        PictureMade();
    }
    if (!canvas_) {
        canvas_ = std::make_unique<wt::Canvas>(picture_, [this] { PictureChanged(); });
    }
}

CanvasOps PictureLayer::Ops() const {
    // Before the canvas exists the list is empty, not null: null would mean pixels of unknown
    // origin.
    return canvas_ ? canvas_->Ops() : std::make_shared<const std::vector<CanvasOp>>();
}

void PictureLayer::PutBack(const QImage& picture, CanvasOps ops) {
    picture_ = picture;
    if (!canvas_) {
        canvas_ = std::make_unique<wt::Canvas>(picture_, [this] { PictureChanged(); });
    }
    // Drops the area gathered for the old picture; PictureReplaced covers the whole of the new
    // one.
    canvas_->TakeChangedArea();
    canvas_->SetOps(picture.isNull() ? std::make_shared<const std::vector<CanvasOp>>()
                                     : std::move(ops));
    PictureReplaced();
}

wt::Canvas& PictureLayer::Canvas() {
    MakePicture();
    return *canvas_;
}

}  // namespace wt
