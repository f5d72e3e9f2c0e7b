#pragma once
// The 13-line key point blocks of LbxListeKP: one block per sampled key point, with the time,
// the position in percent of the reference rectangle and the object's first values.

#include <QString>
#include <QStringList>

#include "working_state.h"

namespace tramoline {

enum class BlockMode { All, PositionsOnly, TimesOnly };

constexpr int KeyPointBlockLines = 13;
constexpr int BlockTimeLine = 1;
constexpr int BlockPositionLine = 7;

// The rectangle the positions are measured in: the frame while one is set, otherwise the work
// area. `factorX` and `factorY` turn a pixel offset from the centre into percent.
struct BlockReference {
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    double factorX = 0;
    double factorY = 0;
};
BlockReference KeyPointReference(const WorkingState& state);

// "  Position=x,y" for the pixel (x, y).
QString PositionLine(const BlockReference& ref, std::int32_t x, std::int32_t y);
// "object KeyPointn:KeyPoint" for block number n (from 1).
QString BlockNameLine(int n);

// Writes the blocks into `blocks`: every line (All), the Position lines (PositionsOnly) or the
// Time lines (TimesOnly). The partial modes need one block per key point; on a list of another
// size they rebuild everything. Returns the mode actually applied.
BlockMode BuildKeyPointBlocks(WorkingState& state, QStringList& blocks, BlockMode mode);

}  // namespace tramoline
