#pragma once
// Working-state fields that only the extras subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct ExtrasState {
    // The output runs the reversed blocks of LbxKPinverse instead of LbxListeKP.
    std::uint8_t CourseReversed = 0;
    // The trace objects of LbxPoucet follow the object on the clipboard.
    std::uint8_t AppliedTraces = 0;
    // Key points left in LbxListeKPpartielle after deleting some at the start or end.
    std::int32_t RemainingKeyPoints = 0;
};

}  // namespace tramoline
