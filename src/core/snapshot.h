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

WorkSnapshot TakeSnapshot(const WorkingState& state, const Stores& stores);
// Puts the state and the lists back as they were when `snapshot` was taken.
void RestoreSnapshot(const WorkSnapshot& snapshot, WorkingState& state, Stores& stores);

}  // namespace tramoline
