#pragma once
// Working-state fields that only the parameter subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct ParameterState {
    std::int32_t RangeRecordCount = 0;
    long double AngleOffset = 0;
    long double RotationZeroOffset = 0;
};

}  // namespace tramoline
