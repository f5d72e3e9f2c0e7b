#pragma once
// Working-state fields that only the acquisition subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct AcquisitionState {
    // Text of the first key point's time, from the acquired object.
    QString FirstKeyPointTimeText;
    // Angle value of the acquired object's first key point, in degrees.
    long double ObjectAngleValue = 0;
};

}  // namespace tramoline
