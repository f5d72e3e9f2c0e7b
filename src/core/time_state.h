#pragma once
// Working-state fields that only the time subsystem owns (step 4 and its tools).

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

// The values of TimeToolMode: which tool of step 4 is open.
enum TimeTool : std::int32_t {
    ToolOptionsOpen = -1,  // the options panel is open, no tool chosen
    ToolPersonal = 0,      // personal times (no tool)
    ToolConstantTime = 1,
    ToolConstantSpeed = 2,
    ToolSlowDown = 3,
    ToolProportional = 4,
};

// The slow-down strengths of "léger", "moyen", "fort": the factor between the delay at the far
// end of a slow-down and the delay where it joins the normal pace.
enum class SlowDownLevel : std::int32_t { Light = 3, Medium = 6, Strong = 9 };

// The level of the item `index` of RdgbxRalForce (0 "léger", 1 "moyen", 2 "fort"); "moyen" for
// any other index.
constexpr SlowDownLevel SlowDownLevelOfItem(int index)
{
    return index == 0   ? SlowDownLevel::Light
           : index == 2 ? SlowDownLevel::Strong
                        : SlowDownLevel::Medium;
}

// The kind of the last saved time setting, which ShpTemoin shows (blue, green, lime).
enum class TimeMark : std::uint8_t { None, Personal, ConstantTime, ConstantSpeed, SlowDown };

struct TimeState {
    // The text last accepted in EdtTemps1st.
    QString AcquiredFirstTimeText;
    std::uint8_t FirstTimeChanged = 0;
    // Per-key-point work arrays of the global time tools, sized when times are set up.
    // SavedDelays: the working column when the proportional tool opened.
    std::vector<std::int32_t> SavedDelays;
    // KeyPointDistances: entry i >= 1 is the distance in pixels from key point i - 1 to i.
    std::vector<std::int32_t> Distances;

    // A TimeTool. Held as an integer while the replay still writes it as one.
    TimeTool TimeToolMode = ToolPersonal;
    // Texts last accepted in EdtTempsDeb / EdtTempsFin.
    QString StartTimeText;
    QString EndTimeText;
    // What EdtTempsDeb / EdtTempsFin show and whether ChBxSpeedUp is ticked: an edit's handler
    // runs only when its text changes, so what follows depends on what it showed.
    QString StartEditText;
    QString EndEditText;
    std::uint8_t GeometricFill = 0;
    std::uint8_t StartTimeValid = 0;
    std::uint8_t EndTimeValid = 0;
    std::uint8_t RangeTimesValid = 0;
    // Saved time records since the whole course was last set; shown in LblQpara.
    std::int32_t TimeRecordCount = 0;
    // Times were committed since the blocks' Time lines were last written.
    std::uint8_t TimesEdited = 0;
    TimeMark LastSaved = TimeMark::None;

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
    SlowDownLevel SlowDownStrength = SlowDownLevel::Medium;
    std::int32_t SlowDownLineMark = 0;
    std::uint8_t SlowDownApplied = 0;
    long double SlowDownRatio = 1;
    bool operator==(const TimeState&) const = default;
};

}  // namespace tramoline
