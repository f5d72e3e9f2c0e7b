#pragma once
// Working-state fields that only the time subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct TimeState {
    // The text last accepted in EdtTemps1st.
    QString AcquiredFirstTimeText;
    std::uint8_t FirstTimeChanged = 0;
    // Per-key-point work arrays of the global time tools, sized when times are set up.
    std::vector<std::int32_t> SavedDelays;
    std::vector<std::int32_t> Distances;
};

}  // namespace tramoline
