#pragma once

#include <cstdint>
#include <vector>

#include "core/board_model.h"
#include "core/routing_record.h"

namespace wt {

// Akers' marking of Lee's wave: the rings are marked 1 1 2 2 1 1 2 2 ... instead of numbered, two
// bits a crossing. Along any path down the wave the marks run 2 2 1 1 2 2 ..., and the two
// neighbours of a crossing one ring nearer and one ring farther always carry different marks, so
// the marks alone show the way back.

// The mark of ring k (from 1).
inline int32_t AkersMark(int ring) {
    return ((ring - 1) / 2) % 2 + 1;
}

// Writes each ring's mark as its label.
void LabelRingsWithAkersMarks(WaveRings& rings);

// Traces back from the target to the source reading only the marks the wave wrote before it
// reached the target (rings 1 to the first that holds a neighbour of the target) and the place of
// each step in the sequence of marks: onto the source as soon as it is a neighbour, else onto the
// first of the neighbours left, right, up, down that carries the mark the sequence expects. This
// is the trace of Lee's wave step for step. `marks` is room for a mark a cell of a board of the
// given size with its border ring. Returns false, with `steps` empty, when the wave never reached
// the target.
bool TraceByAkersMarks(const WaveRings& rings, int width, int height, GridPoint source,
                       GridPoint target, std::vector<uint8_t>& marks,
                       std::vector<TraceStep>& steps);

}  // namespace wt
