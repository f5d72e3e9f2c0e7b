#pragma once
// Working-state fields that only the acquisition subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct AcquisitionState {
    bool FirstTimeCertain = false;
    std::int32_t FirstKeyPointOrigin = 0;  // index into the origin texts, 4 for none
    std::int32_t PanSpeedLine = 0;
    std::int32_t PanSpeedFirstTime = 0;
    std::int32_t SlideTimeOffset = 0;
    std::int32_t FirstKeyPointTime = 0;
    QString FirstKeyPointTimeText;
    // The first block's values, as written in the object text. (The Time text as read is kept
    // in TimeState::AcquiredFirstTimeText, which step 4 maintains.)
    QString ObjectOpacity;
    QString ObjectAngle;
    QString ObjectScaleX;
    QString ObjectScaleY;
    QString ObjectAngleX;
    QString ObjectAngleY;
    QString ObjectZPos;
    QString ObjectCentreX;
    QString ObjectCentreY;
    bool ObjectScaleEqual = false;
    bool ObjectCentreEqual = false;
    long double ObjectAngleValue = 0;
    bool operator==(const AcquisitionState&) const = default;
};

}  // namespace tramoline
