#pragma once
// The times of the key points (step 4): the committed and working columns of KeyPointTimes,
// the text of a duration, range filling, the global tools (constant time, constant speed,
// proportional change), the slow-down, and the LbxColTemps lines each save writes.
//
// Every operation works on the working state alone, so the curve-file replay can drive it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>

#include "working_state.h"

namespace tramoline {

constexpr std::int32_t MaxFirstKeyPointTime = 300000;
constexpr std::int32_t MaxEditedDelay = 45000;
constexpr std::int32_t ConstantTimeBudget = 450000;
constexpr std::int32_t SpeedTimeBudget = 300000;

// "999 ms", "1 s 500 ms ", "1 min 0 s 0 ms ", "1 h 2 min 3 s 4 ms ".
QString DurationText(std::int64_t ms);

// Round to nearest, ties to even, into int32: clamped at the int32 bounds, NaN gives 0.
std::int32_t RoundToInt32(long double v);

// Column 1 (working) into column 0 (committed), and back.
void CommitTimes(WorkingState& state);
void RestoreTimes(WorkingState& state);
// Sum of rows 0..index of `column` (index clamped to the rows that exist).
std::int64_t AbsoluteTime(const WorkingState& state, int index, int column = 1);
// The absolute time of the last key point.
std::int64_t TotalTime(const WorkingState& state, int column = 1);

// Working rows a..b from a start delay `first` to an end delay `last`: equal differences held
// in single precision, or equal ratios when `geometric`; each row rounded ties to even.
// Rows outside KeyPointTimes are never touched.
void FillTimeRange(WorkingState& state, int a, int b, std::int32_t first, std::int32_t last,
                   bool geometric);

// Integer square root of the squared distance by twelve Newton steps (exactly twelve).
std::int32_t IntegerDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Times.Distances, DistanceSum, DistanceMin (1..5000), DistanceMax (>= 1) from KeyPointPixels.
void MeasureDistances(WorkingState& state);
// Working delay i := max(1, Round(x * distance i)) for every key point i >= 1.
void ApplySpeedCoefficient(WorkingState& state, long double x);

// What a tool gives the coarse trackbar TbrVitGros when it opens.
struct TrackbarSetup {
    int coarseMax = 0;
    int coarsePosition = 0;
};

// Constant time: mode 1, heading 0, ConstantDelayMax; the coarse trackbar's new bounds.
TrackbarSetup StartConstantTimeState(WorkingState& state);
// Constant speed: mode 2, heading 1; unless CurveFromFile, SpeedCoefficient is derived so that
// the whole course takes about SpeedTimeBudget, and the coarse trackbar's bounds are returned.
std::optional<TrackbarSetup> StartConstantSpeedState(WorkingState& state);
// Constant speed keeping `coefficient` (a replayed one): mode 2, heading 1.
void StartConstantSpeedWith(WorkingState& state, std::int32_t coefficient);
// ApplySpeedCoefficient(SpeedCoefficient / DistanceMin).
void ApplyCurrentSpeed(WorkingState& state);
// Proportional change: mode 4, heading 2; SavedDelays := working column; the multiplier's
// bounds and step. When every delay from row 1 on is 0 there is no upper bound to derive:
// ProportionalMax is then kept equal to ProportionalBase (no division by zero).
void StartProportionalState(WorkingState& state);
// Working delay i >= 1 := Round(saved delay i * factor + ProportionalBase).
void ApplyProportionalFactor(WorkingState& state, long double factor);
// Change handler of TbrVitGros / TbrVitFin for the tool in TimeToolMode (constant time,
// constant speed or proportional change).
void ToolTrackbarChanged(WorkingState& state, int coarse, int fine);

// The bounds of TbEtendueRalenti for "le début" (atStart) or "la fin", and its middle, from
// the trackbar's `current` bounds.
struct SlowDownRange {
    int min = 0;
    int max = 0;
    int position = 0;
};
SlowDownRange SlowDownBounds(int keyPointCount, bool atStart,
                             SlowDownRange current = {std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max(), 0});

// A slow-down ending at key point E (start) or beginning there (end), strength S, on the working
// delays in extended precision, one multiplication per pixel of distance; appends its
// "Ralenti" line. When the distances of its range add up to 0 or the delay at E is 0 the delays
// are left as they are (the line is still written, so a replay logs the same operation).
// False, with nothing changed, for an E outside 1..last or a strength below 1.
bool ApplySlowDownAtStart(WorkingState& state, Stores& stores, int E, int S);
bool ApplySlowDownAtEnd(WorkingState& state, Stores& stores, int E, int S);

// --- LbxColTemps lines ---------------------------------------------------------------------
// General format, 15 significant digits, the user's decimal separator.
QString GeneralRealText(long double v);
QString TimeRangeLine(int start, int end, int code);
QString RangeTimesLine(const QString& startText, const QString& endText, bool geometric);
QString ConstantDelayLine(std::int32_t delay);
QString ConstantSpeedLine(std::int32_t coefficient, std::int32_t sum, std::int32_t min,
                          std::int32_t max);
QString SlowDownLine(bool atStart, int keyPoint, int strength);
QString ProportionalLine(long double factor, long double base, long double max);
// Removes every line after the second.
void KeepFixedTimeLines(QStringList& colTemps);
// The "temps 1er point:" line := FirstTimeLine(text).
void ReplaceFirstTimeLine(QStringList& colTemps, const QString& text);
// LbxTempsKP: "point i : committed time".
QStringList TimeListLines(const WorkingState& state);
// The same lines written into `lines`, rewriting only those that differ: the list follows every
// edit of a time.
void RefreshTimeListLines(const WorkingState& state, QStringList& lines);

// --- Saves (the data part of "Enregistrer") ----------------------------------------------------
// A personal range (RangeTimesValid): commit, the whole-course reset, the record count, the
// first-time line, the range and time lines (`geometric`: "progression géométrique").
void SavePersonalRange(WorkingState& state, Stores& stores, bool geometric);
// Only the first key point's time changed.
void SaveFirstTimeOnly(WorkingState& state, Stores& stores);
// Constant time (mode 1) or constant speed (mode 2): commit, the whole section reset, its block.
void SaveConstantTool(WorkingState& state, Stores& stores);
// Proportional change (mode 4): commit and the "propo" line.
void SaveProportional(WorkingState& state, Stores& stores);
// What closing any tool does to the state: mode 0, TimesEdited.
void CloseToolState(WorkingState& state);
// "Annuler" of a tool (modes 1 to 4): the working delays back, slow-down lines removed.
void CancelToolState(WorkingState& state, Stores& stores);
// Committed column into KeyPointPixels[i].Delay.
void CopyCommittedToKeyPoints(WorkingState& state);

// The times as the confirmed curve enters step 4: for a new curve (or another key point count)
// new times (the acquired first time, then the default delay), a new time section, no record
// and no mark of a saved setting; otherwise the pending column goes back to the committed one.
// Returns whether the times were made anew.
bool PrepareTimeStep(WorkingState& state, Stores& stores, bool newCurve);

}  // namespace tramoline
