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
    // The step-5 panel's boxes and field texts as they stand, so that a replayed record starts
    // from what the panel shows (the panel writes it at every change).
    RangePanel Panel = InitialRangePanel();
    // The relative rotations the start and end fields last showed, with their exact values.
    ShownRotation RotationShownStart;
    ShownRotation RotationShownEnd;
    // Whether the last "Enregistrer" recorded its range (a value beyond the limit leaves it).
    std::uint8_t LastSaveRecorded = 0;
    bool operator==(const ParameterState&) const = default;
};

}  // namespace tramoline
