#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"

namespace wt {

// Everything the board shows at one moment, as plain data with no pixels in it: what the
// painter draws at any size. Lengths are given as they are at the 400-pixel layers' pitch;
// the painter grows them with the pitch.
struct BoardScene {
    int width = 0;   // crossings across
    int height = 0;  // crossings down
    // How far the grid lines reach beyond the outermost crossings.
    int gridOverhang = 3;

    // The maze router's board on the layer shown, under everything: each crossing that costs more
    // than 1, its cell shaded the deeper the more it costs and the cost a small digit in the
    // cell's corner; and the walls, hatched `wallSpacing` apart. Both empty while every crossing
    // of the layer costs 1, and then nothing of them is drawn.
    struct Cost {
        GridPoint at{};
        int cost = 1;
    };
    std::vector<Cost> costs;
    std::vector<GridPoint> walls;
    int wallSpacing = 5;

    // The wanted connections of the start picture, node to node.
    struct Connection {
        GridPoint a{};
        GridPoint b{};
    };
    std::vector<Connection> connections;

    // The trace chosen in the routing protocol, under everything of the scheme.
    std::vector<GridPoint> highlight;

    // Traces and failures' strokes, in the order they are drawn: red traces, a trace about to be
    // taken up (pale), and the blue stroke of a failed connection from where its trace stood
    // towards its source, ending five pixels up and left of it (`failure`).
    struct Trace {
        std::vector<TraceStep> steps;
        QRgb colour = 0;
        bool failure = false;
    };
    std::vector<Trace> traces;
    // The layer of a two-layer board that is not shown (1 or 2; 0 for none): the steps of the
    // traces in TraceColour on it are drawn faint, under the layer shown.
    int fadedLayer = 0;

    // The node markers over the scheme, each number centred in its circle.
    struct Marker {
        int index = 0;  // 0-based
        GridPoint at{};
    };
    std::vector<Marker> markers;
    // The nodes of a two-layer board that stand on one layer, ringed in that layer's trace
    // colour around their markers.
    struct LayerRing {
        GridPoint at{};
        NodeLayer layer = NodeLayer::Both;
    };
    std::vector<LayerRing> layerRings;

    // The wave view of one connection: tints and hatching under the scheme, plates with ring
    // numbers, the markers of the nodes in its way and the tags S and T over it.
    struct Plate {
        GridPoint at{};
        QString label;
        QRgb tint = 0;
        bool onTrace = false;  // framed in red: the trace walked over it
        int layer = 1;         // the layer of the crossing the wave labelled
    };
    struct Wave {
        // The look, at the 400-pixel layers' pitch.
        QRgb blockedColour = 0;
        int hatchSpacing = 5;
        QRgb digitColour = 0;
        int digitPixelSize = 13;
        int plateMargin = 2;
        int traceFrame = 2;
        QRgb endColour = 0;
        QRgb endLetterColour = 0;
        int endPixelSize = 11;

        std::vector<GridPoint> blocked;  // hatched
        // In step with `blocked`: the layer a crossing is blocked on, 0 for both (a node); empty
        // when every one is blocked on both.
        std::vector<uint8_t> blockedLayers;
        std::vector<Plate> plates;  // tinted, numbered
        std::vector<Marker> markers;
        std::optional<GridPoint> source;
        std::optional<GridPoint> target;
    };
    std::optional<Wave> wave;

    // The blue marker of the node being placed.
    std::optional<GridPoint> cursor;

    // "Проверь себя": the crossing asked about, framed; the right answer after a wrong one,
    // marked.
    std::optional<GridPoint> framed;
    std::optional<GridPoint> marked;
    // On a board of two layers, the layer of those crossings; 0 for either.
    int marksLayer = 0;
    // The nodes of the connection a question asks about, drawn and ringed over everything (the
    // start picture's markers may be gone by then).
    std::vector<Marker> asked;
};

}  // namespace wt
