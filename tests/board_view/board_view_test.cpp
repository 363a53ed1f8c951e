// Node markers drawn pixel for pixel as the reference pictures in data/ show them. The label box
// and the circle share one grey, so only a comparison of every pixel sees a label that moved.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "board_view/board_view.h"
#include "drawing/colors.h"
#include "toolkit/image_layer.h"

namespace wt {
namespace {

struct MarkerCase {
    const char* reference;  // file in data/
    int k;                  // node index, from 0
    LabelForm form;
};

const MarkerCase MarkerCases[] = {
    {"marker_7_padded.png", 6, LabelPadded},
    {"marker_7_plain.png", 6, LabelPlain},
    {"marker_12_plain.png", 11, LabelPlain},
};

// The 40 x 40 pixels around crossing (1, 1) at pitch 100, where the marker is drawn.
constexpr QRect MarkerArea(80, 80, 40, 40);

TEST(NodeMarker, MatchesItsReferencePicturePixelForPixel) {
    for (const MarkerCase& c : MarkerCases) {
        SCOPED_TRACE(c.reference);
        ImageLayer layer;
        layer.resize(LayerSide, LayerSide);
        ClearLayer(layer);
        DrawNodeMarker(layer, c.k, {1, 1}, c.form, 100);
        const QImage drawn = layer.Picture().copy(MarkerArea).convertToFormat(QImage::Format_RGB32);

        const QImage reference =
            QImage(QStringLiteral(WAVETRACE_BOARD_VIEW_DATA "/") + QLatin1String(c.reference))
                .convertToFormat(QImage::Format_RGB32);
        int differing = drawn.width() * drawn.height();
        if (reference.size() == drawn.size()) {
            differing = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    differing += drawn.pixel(x, y) != reference.pixel(x, y);
                }
            }
        }
        if (differing != 0) {
            // Kept for a look next to the reference.
            drawn.save(QStringLiteral(WAVETRACE_BOARD_VIEW_OUT "/drawn_") +
                       QLatin1String(c.reference));
        }
        EXPECT_EQ(differing, 0) << "see " WAVETRACE_BOARD_VIEW_OUT "/drawn_" << c.reference;
    }
}

}  // namespace
}  // namespace wt
