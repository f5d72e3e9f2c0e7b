#pragma once
// Working-state fields that only the parameter subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "parameters.h"

namespace tramoline {

struct ParameterState {
    std::int32_t RangeRecordCount = 0;
    long double AngleOffset = 0;
    long double RotationZeroOffset = 0;
    // The range last saved (filled by each save, then applied).
    TParametres CurrentRange;
    // The last accepted texts of the two opacity fields.
    QString LastOpacityStart = QStringLiteral("100");
    QString LastOpacityEnd = QStringLiteral("100");
    bool operator==(const ParameterState&) const = default;
};

}  // namespace tramoline
