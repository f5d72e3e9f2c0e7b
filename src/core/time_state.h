#pragma once
// Working-state fields that only the time subsystem owns (step 4 and its tools).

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
    // SavedDelays: the working column when the proportional tool opened.
    std::vector<std::int32_t> SavedDelays;
    // KeyPointDistances: entry i >= 1 is the distance in pixels from key point i - 1 to i.
    std::vector<std::int32_t> Distances;

    // 0 personal times, -1 options open without a tool, 1 constant time, 2 constant speed,
    // 3 slow-down, 4 proportional change.
    std::int32_t TimeToolMode = 0;
    // Texts last accepted in EdtTempsDeb / EdtTempsFin.
    QString StartTimeText;
    QString EndTimeText;
    std::uint8_t StartTimeValid = 0;
    std::uint8_t EndTimeValid = 0;
    std::uint8_t RangeTimesValid = 0;
    // Saved time records since the whole course was last set; shown in LblQpara.
    std::int32_t TimeRecordCount = 0;
    // Times were committed since the blocks' Time lines were last written.
    std::uint8_t TimesEdited = 0;

    // Global tools.
    std::int32_t DistanceSum = 0;
    std::int32_t DistanceMin = 1;
    std::int32_t DistanceMax = 1;
    std::int32_t SpeedCoefficient = 0;
    std::int32_t ConstantDelay = 0;
    std::int32_t ConstantDelayMax = 0;
    long double ProportionalBase = 0;
    long double ProportionalMax = 0;
    long double ProportionalStep = 0;
    long double ProportionalFactor = 0;
    // Which heading LblindicReglage shows: 0 constant time, 1 constant speed, 2 proportional.
    std::int32_t ToolCaptionIndex = 0;

    // Slow-down.
    std::int32_t SlowDownStrength = 6;
    std::int32_t SlowDownLineMark = 0;
    std::uint8_t SlowDownApplied = 0;
    long double SlowDownRatio = 1;
    bool operator==(const TimeState&) const = default;
};

}  // namespace tramoline
