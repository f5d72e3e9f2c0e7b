#pragma once
// A value copy of the whole work: the working state and the store lists. Taken before an
// operation that wipes the work in one click, it brings everything back as it was.

#include "working_state.h"

namespace tramoline {

struct WorkSnapshot {
    WorkingState State;
    Stores Lists;
    // Every field of both, as the compiler lists them.
    friend bool operator==(const WorkSnapshot&, const WorkSnapshot&) = default;
};

// What a restore leaves as it is now instead of bringing it back.
enum class RestoreScope {
    Everything,
    // The settings of the run stay: Language, ProgramFolder, WorkOnMainWindowOnly.
    Work,
    // Also what no curve edit changes: the display choices (CurveDrawMode, BigPoints,
    // BackgroundKind, TangentDisplay, ShowControlPoints, ShowTangentAtPoint), the five
    // background bitmaps, the photo, and the key points per part with the parts chosen for
    // them (a setting of the sampling: the key points are counted and sampled again after).
    CurveEdit,
};

WorkSnapshot TakeSnapshot(const WorkingState& state, const Stores& stores);
// Puts the state and the lists back as they were when `snapshot` was taken, but for what
// `scope` keeps.
void RestoreSnapshot(const WorkSnapshot& snapshot, WorkingState& state, Stores& stores,
                     RestoreScope scope = RestoreScope::Everything);

}  // namespace tramoline
