#pragma once
// Reversing the course and deleting key points at its start and end: the lists LbxKPinverse and
// LbxListeKPpartielle derived from the blocks of LbxListeKP, and the times the kept key points
// will have. The choices are arguments; the fields of ExtrasState hold the rest.

#include <QStringList>

#include <cstdint>

#include "output_object.h"
#include "working_state.h"

namespace tramoline {

// Block lines the extras rewrite.
constexpr int BlockHeaderLine = 0;
constexpr int BlockAngleLine = 4;

// LbxKPinverse := LbxListeKP run backwards: block i takes the position and angle of block
// m - 1 - i and the time Delay[0] + Delay[n-1] + ... + Delay[n-i]; every other line stays with
// its block. With `turn` the angles get 180 more. ReversalTurned follows `turn`; CourseReversed
// := 1.
void ReverseCourse(WorkingState& state, Stores& stores, bool turn);

// Adds `delta` degrees to the angle of every block of LbxKPinverse. A line whose value is no
// number is left as it is.
void TurnAngles(Stores& stores, long double delta);

// The times of the first and last kept key point as the output will have them, and the offset
// taken off when the first kept key point is moved back to the first key point's time.
struct KeptTimes {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int32_t retimeOffset = 0;
};
// Uses DeletedAtStart and DeletedAtEnd; sets RetimeOffset.
KeptTimes ComputeKeptTimes(WorkingState& state, bool reversed, bool retime);

// LbxListeKPpartielle := blocks s to n - 1 - e of LbxKPinverse (CourseReversed) or LbxListeKP,
// renamed KeyPoint1 .. KeyPointR; with `retime` their times start again at Delay[0] and keep
// their delays. RemainingKeyPoints := the number of blocks kept.
void DeleteKeyPoints(WorkingState& state, Stores& stores, bool retime);

// The blocks the output runs with the extras last applied, for an assembly that follows a change
// of the blocks (a new object, the parameters done again): the reversed course rebuilt from
// LbxListeKP with the applied turn while CourseReversed, then the kept key points while a
// deletion is applied. Sets OutputList and returns its assembly mode.
OutputMode RebuildExtrasOutput(WorkingState& state, Stores& stores);

// The list of blocks the output was last assembled from (OutputList).
const QStringList& OutputListBlocks(const WorkingState& state, const Stores& stores);

}  // namespace tramoline
