#pragma once
// What the clicks of step 4 do to the working state, as named operations: entering the step,
// the personal range ("Début", "Fin", the start and end edits, "progression géométrique"),
// "Enregistrer" and "Annuler" by tool, the options panel and its tools; and the operations of a
// curve file's time section, each followed by its save, built from the same steps.
//
// The time panel calls these and shows what they leave; the curve-file replay calls
// ApplyTimeOperation and the panel shows the end state once. What a display shows (crosses,
// labels, buttons) is the caller's; the state it reads is written here: ShownKeyPoint and
// KeyPointTrackActive as the key point chooser leaves them, the texts the edits show.

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "curve_file.h"
#include "keypoint_blocks.h"
#include "timing.h"
#include "working_state.h"

namespace tramoline {

// The value of a text made only of digits; none for anything else. Very long texts saturate.
std::optional<std::int64_t> DigitsValue(const QString& text);

// --- Entering the step, the personal range ------------------------------------------------------

// The data part of entering step 4: the lines of a slow-down left open go, no range, no tool,
// the chooser on key point 1, LbxTempsKP from the committed times.
void EnterTimeStepState(WorkingState& state, Stores& stores);
// "Etape précédente" from step 4: what was not saved goes (the range, a tool's work and lines).
void LeaveTimeStepState(WorkingState& state, Stores& stores);
// Something waits that "Annuler" drops: a range begun, the options panel or a tool open.
bool TimeWorkPending(const WorkingState& state);
// Both ends of the range are chosen and both accepted texts are valid.
bool TimeRangeComplete(const WorkingState& state);

// "Début" on key point `p`: the range starts there, the chooser moves on to p + 1, and the start
// edit is set to the committed delay of p. False, with nothing changed, unless step 4 is active
// with no tool and no range begun and 1 <= p < last.
bool ChooseTimeRangeStart(WorkingState& state, int p);
// "Fin" on key point `e`, after the start: the end edit is set to the working delay of e; the
// range is complete when both accepted texts are usable delays.
bool ChooseTimeRangeEnd(WorkingState& state, int e);

// A text in EdtTemps1st, typed or set: up to five characters, or a value up to
// MaxFirstKeyPointTime, is accepted (in step 4 it waits for a save); otherwise it is refused and
// the edit shows the accepted text again (returns true). Working row 0 follows the accepted text.
bool EditFirstTime(WorkingState& state, const QString& text);

// A text in the start (`start`) or end edit, typed or set: accepted when it is empty or a delay
// up to MaxEditedDelay, otherwise refused, and then the edit shows the accepted text again
// (returns true). A complete range is filled from the accepted texts.
bool EditRangeDelay(WorkingState& state, bool start, const QString& text);
// The program sets the edit: as EditRangeDelay when the text differs from what the edit shows
// (returns whether it did).
bool SetRangeDelayText(WorkingState& state, bool start, const QString& text);
// ChBxSpeedUp ticked or not: in step 4 a change fills the range again. Whether it changed.
bool SetGeometricFill(WorkingState& state, bool on);
// Fills the complete range from the accepted texts (in equal ratios with GeometricFill).
// Whether a range was complete.
bool FillPendingRange(WorkingState& state);

// --- "Enregistrer", "Annuler" -------------------------------------------------------------------

enum class TimeSave { Nothing, FirstTime, Range, Tool };
struct TimeSaveResult {
    TimeSave saved = TimeSave::Nothing;
    // The blocks' Time lines were rewritten (blocks that exist follow a personal save).
    std::optional<BlockMode> blocks;
};
// "Enregistrer" in step 4, by TimeToolMode. A personal range enters the step again with the
// chooser on the range's end (unless it is the last key point), so the next range can start
// there; LbxTempsKP follows the committed times.
TimeSaveResult SaveTimesState(WorkingState& state, Stores& stores);
// "Annuler" in step 4, by TimeToolMode: the range or the tool's work dropped, the working times
// back. (The first-time edit, which is not held here, is the panel's to show again.)
void CancelTimesState(WorkingState& state, Stores& stores);

// "Terminé" in step 4, once what waits is dropped: the committed times reach the key points and
// the blocks, which are built whole when there are none yet; step 4 ends. The block builds
// done, in order.
QList<BlockMode> FinishTimeStepState(WorkingState& state, Stores& stores);

// --- The options panel and its tools ------------------------------------------------------------

// LblChoixTemps: pending work dropped, the distances measured, TimeToolMode -1.
bool OpenTimeOptionsState(WorkingState& state, Stores& stores);
// Before a tool opens: another tool's unsaved work dropped, the options opened when closed.
void PrepareToolState(WorkingState& state, Stores& stores);
// LblAllerAAuRalenti: the slow-down tool, which remembers where its lines will begin.
bool StartSlowDownState(WorkingState& state, Stores& stores);
// Constant time with every delay from key point 1 on at `delay`.
void SetConstantDelay(WorkingState& state, std::int32_t delay);

// --- The curve-file replay ----------------------------------------------------------------------

// Before the first operation: the chooser on key point 1, step 4 active, no tool.
void BeginTimeReplay(WorkingState& state);
// After the last operation: LbxTempsKP, which the operations of a replay leave as it was,
// written from the committed times.
void EndTimeReplay(const WorkingState& state, Stores& stores);

// Each operation as the panel does it, followed by "Enregistrer". False where the file's
// operation does not land as written (the range, the tool or the slow-down is refused, a
// delay would leave its bounds); what happened before stays.
bool ApplyPersonalRange(WorkingState& state, Stores& stores, int start, int end, int startDelay,
                        int endDelay, bool geometric);
bool ApplyConstantTime(WorkingState& state, Stores& stores, int delay);
// The saved coefficient scaled by the saved course length over the current one; the tool keeps
// it (as it does while CurveFromFile is set).
bool ApplyConstantSpeed(WorkingState& state, Stores& stores, int savedCoefficient, int savedSum);
// Every delay from key point 1 on := Round(delay when the tool opened × factor + base).
bool ApplyProportional(WorkingState& state, Stores& stores, long double factor, long double base,
                       long double max);
bool ApplySlowDown(WorkingState& state, Stores& stores, bool atEnd, int point, int strength);

// One operation of a time section, after TimeOperationFits on the current curve.
bool ApplyTimeOperation(WorkingState& state, Stores& stores, const TimeOperation& op);

}  // namespace tramoline
