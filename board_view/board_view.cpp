/*
 * Paints the parts of a board onto a layer's canvas, turning grid crossings into pixels through
 * the cell pitch. Pen settings stay on the canvas between calls: the grid is drawn with whatever
 * pen was left there, while connection lines and node markers set their own. Later drawing covers
 * earlier, so a marker hides the line ends under it only when it is drawn after them.
 */
#include "board_view/board_view.h"

#include "toolkit/colors.h"

namespace wt {

void ClearLayer(ImageLayer& layer) {
    layer.resize(LayerSide, LayerSide);
    FillLayerWhite(layer);
}

void FillLayerWhite(ImageLayer& layer) {
    layer.Canvas().FillWhite(QRect(0, 0, LayerSide, LayerSide));
}

void DrawGridLines(ImageLayer& layer, int overhang, int boardWidth, int boardHeight,
                   int cellPitch) {
    Canvas& canvas = layer.Canvas();
    const int c = cellPitch;
    for (int k = 1; k <= boardWidth; ++k) {
        // Crossings count from 1, so the lines start one pitch in: pitch 40, height 3 and overhang
        // 5 give y from 35 to 125.
        canvas.MoveTo(k * c, c - overhang);
        canvas.LineTo(k * c, boardHeight * c + overhang);
    }
    for (int k = 1; k <= boardHeight; ++k) {
        canvas.MoveTo(c - overhang, k * c);
        canvas.LineTo(boardWidth * c + overhang, k * c);
    }
}

void DrawConnectionLine(ImageLayer& layer, GridPoint a, GridPoint b, int cellPitch) {
    Canvas& canvas = layer.Canvas();
    const int ax = CellToPixel(a.x, cellPitch), ay = CellToPixel(a.y, cellPitch);
    const int bx = CellToPixel(b.x, cellPitch), by = CellToPixel(b.y, cellPitch);
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 5;
    canvas.MoveTo(ax, ay);
    canvas.LineTo(bx, by);
    // The narrow pass must come second: it covers the middle 3 of the 5 black pixels, and a black
    // pass after it would hide it.
    canvas.Pen.Color = clMenuBar;
    canvas.Pen.Width = 3;
    canvas.MoveTo(ax, ay);
    canvas.LineTo(bx, by);
}

QString NodeLabel(int k, LabelForm form) {
    QString label = QString::number(k + 1);
    // Padding applies to k from 0 to 8: k = 6 gives " 7", k = 9 gives "10" in both forms.
    if (form == LabelPadded && label.size() == 1) {
        label.prepend(QLatin1Char(' '));
    }
    return label;
}

void DrawNodeMarker(ImageLayer& layer, int k, GridPoint p, LabelForm form, int cellPitch) {
    Canvas& canvas = layer.Canvas();
    const int px = CellToPixel(p.x, cellPitch), py = CellToPixel(p.y, cellPitch);
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = clMenuBar;
    canvas.Font.Color = clBlack;
    canvas.Ellipse(px - 10, py - 10, px + 10, py + 10);
    canvas.TextOut(px - 7, py - 7, NodeLabel(k, form));
}

}  // namespace wt
