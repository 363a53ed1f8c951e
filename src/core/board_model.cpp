#include "core/board_model.h"

#include <algorithm>

namespace wt {

Pitch ComputePitch(int boardWidth, int boardHeight) {
    // The sides must be at least 1; a smaller side (a number typed past the spin edit's limits)
    // is taken as 1, so that the division is always defined.
    const int32_t width = std::max(boardWidth, 1);
    const int32_t height = std::max(boardHeight, 1);

    Pitch pitch;
    pitch.PitchX = LayerSide / (width + 1);
    pitch.PitchY = LayerSide / (height + 1);
    pitch.CellPitch = pitch.PitchY < pitch.PitchX ? pitch.PitchY : pitch.PitchX;
    return pitch;
}

void BoardModel::ApplyPitchRule(int boardWidth, int boardHeight) {
    const Pitch pitch = ComputePitch(boardWidth, boardHeight);
    PitchX = pitch.PitchX;
    PitchY = pitch.PitchY;
    CellPitch = pitch.CellPitch;
}

std::string BoardModel::Cell(int column, int row) const {
    if (column < 0 || column >= TableCells || row < 0 || row >= TableCells) {
        return {};
    }
    return Cells[static_cast<size_t>(column * TableCells + row)];
}

CellTextReader BoardModel::CellReader() const {
    return [cells = Cells](int column, int row) -> std::string {
        if (column < 0 || column >= TableCells || row < 0 || row >= TableCells) {
            return {};
        }
        return cells[static_cast<size_t>(column * TableCells + row)];
    };
}

}  // namespace wt
