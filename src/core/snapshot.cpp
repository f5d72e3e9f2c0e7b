#include "snapshot.h"

namespace tramoline {

WorkSnapshot TakeSnapshot(const WorkingState& state, const Stores& stores)
{
    return WorkSnapshot{state, stores};
}

void RestoreSnapshot(const WorkSnapshot& snapshot, WorkingState& state, Stores& stores)
{
    state = snapshot.State;
    stores = snapshot.Lists;
}

}  // namespace tramoline
