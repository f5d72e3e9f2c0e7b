#include "time_operations.h"

#include "messages.h"

#include <algorithm>

namespace tramoline {

namespace {

int timeRows(const WorkingState& state)
{
    return std::min<int>(int(state.KeyPointTimes.size()), state.KeyPointCount);
}

// The chooser's trackbar moved to `index`: the shown key point follows while it is tracked.
void moveChooser(WorkingState& state, int index)
{
    if (state.KeyPointTrackActive) state.ShownKeyPoint = index;
}

// A delay the edits take: digits, above 0, up to MaxEditedDelay.
bool usableDelay(const QString& text)
{
    const auto v = DigitsValue(text);
    return v && *v > 0 && *v <= MaxEditedDelay;
}

// LbxTempsKP follows the committed times; a curve file's replay writes it once, at its end.
void followTimeList(const WorkingState& state, Stores& stores)
{
    if (!state.CurveFromFile) RefreshTimeListLines(state, stores.LbxTempsKP);
}

// What follows a commit of the personal times: LbxTempsKP, the key points' delays, the first
// key point's time, and the blocks' Time lines when the blocks exist.
std::optional<BlockMode> afterCommit(WorkingState& state, Stores& stores)
{
    followTimeList(state, stores);
    CopyCommittedToKeyPoints(state);
    if (!state.KeyPointTimes.empty())
        state.Acquisition.FirstKeyPointTime = state.KeyPointTimes[0][0];
    if (!state.Times.TimesEdited || !state.KeyPointListBuilt) return std::nullopt;
    const BlockMode done = BuildKeyPointBlocks(state, stores.LbxListeKP, BlockMode::TimesOnly);
    state.Times.TimesEdited = 0;
    return done;
}

// A tool's save closes it: the saved first time goes with it.
void saveFirstTimeWithTool(WorkingState& state, Stores& stores)
{
    if (state.Times.FirstTimeChanged) SaveFirstTimeOnly(state, stores);
}

// The fill a replayed range asked for last. Every fill of a range writes the same delays, so a
// replay that sets both texts and the geometric box runs only the last one, at its save.
struct HeldFill {
    bool asked = false;
    int a = 0, b = 0;
    std::int32_t first = 0, last = 0;
    bool geometric = false;
};

bool fillPendingRange(WorkingState& state, HeldFill* held);
bool editRangeDelay(WorkingState& state, bool start, const QString& text, HeldFill* held);
bool chooseTimeRangeEnd(WorkingState& state, int e, HeldFill* held);
bool setGeometricFill(WorkingState& state, bool on, HeldFill* held);

bool setRangeDelayText(WorkingState& state, bool start, const QString& text, HeldFill* held)
{
    const QString& shown = start ? state.Times.StartEditText : state.Times.EndEditText;
    if (shown == text) return false;
    editRangeDelay(state, start, text, held);
    return true;
}

}  // namespace

std::optional<std::int64_t> DigitsValue(const QString& text)
{
    if (text.isEmpty()) return std::nullopt;
    std::int64_t v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = std::min<std::int64_t>(v * 10 + (c.unicode() - '0'), std::int64_t(1) << 40);
    }
    return v;
}

// --- Entering the step, the personal range ------------------------------------------------------

void EnterTimeStepState(WorkingState& state, Stores& stores)
{
    TimeState& ts = state.Times;
    // A slow-down left open when the step was left by "Etape précédente" was never saved: its
    // lines go, so that the log holds only what the committed times hold.
    if (ts.TimeToolMode == ToolSlowDown && ts.SlowDownApplied) {
        const int mark = std::clamp<int>(ts.SlowDownLineMark, 0, int(stores.LbxColTemps.size()));
        while (stores.LbxColTemps.size() > mark) stores.LbxColTemps.removeLast();
    }
    ts.SlowDownApplied = 0;
    state.RangeStart = -1;
    state.RangeEnd = -1;
    ts.RangeTimesValid = 0;
    ts.StartTimeValid = 0;
    ts.EndTimeValid = 0;
    // The chooser runs from key point 1 (key point 0 is no range end) and shows it.
    state.KeyPointTrackActive = 1;
    state.ShownKeyPoint = 1;
    state.TimeStepActive = 1;
    ts.TimeToolMode = ToolPersonal;
    if (!state.CurveConfirmed) ts.TimeRecordCount = 0;
    state.CurrentStep = 4;
    state.InfoMessage = msg::Step4Info;
    followTimeList(state, stores);
}

void LeaveTimeStepState(WorkingState& state, Stores& stores)
{
    TimeState& ts = state.Times;
    if (ts.TimeToolMode >= ToolConstantTime) CancelToolState(state, stores);
    RestoreTimes(state);
    ts.TimeToolMode = ToolPersonal;
    ts.SlowDownApplied = 0;
    state.RangeStart = -1;
    state.RangeEnd = -1;
    ts.RangeTimesValid = 0;
    ts.StartTimeValid = 0;
    ts.EndTimeValid = 0;
}

bool TimeWorkPending(const WorkingState& state)
{
    return state.RangeStart >= 0 || state.Times.TimeToolMode != ToolPersonal;
}

bool TimeRangeComplete(const WorkingState& state)
{
    return state.Times.RangeTimesValid && state.RangeStart >= 1 &&
           state.RangeEnd >= state.RangeStart;
}

bool ChooseTimeRangeStart(WorkingState& state, int p)
{
    TimeState& ts = state.Times;
    if (!state.TimeStepActive || ts.TimeToolMode != ToolPersonal || state.RangeStart >= 0)
        return false;
    if (p < 1 || p >= state.KeyPointCount - 1 || p >= timeRows(state)) return false;
    state.RangeStart = p;
    state.ShownKeyPoint = p + 1;
    SetRangeDelayText(state, true, QString::number(state.KeyPointTimes[std::size_t(p)][0]));
    ts.StartTimeText = ts.StartEditText;
    return true;
}

bool ChooseTimeRangeEnd(WorkingState& state, int e)
{
    return chooseTimeRangeEnd(state, e, nullptr);
}

namespace {

bool chooseTimeRangeEnd(WorkingState& state, int e, HeldFill* held)
{
    TimeState& ts = state.Times;
    if (!state.TimeStepActive || state.RangeStart < 0 || state.RangeEnd >= 0) return false;
    if (e <= state.RangeStart || e >= timeRows(state)) return false;
    state.RangeEnd = e;
    state.KeyPointTrackActive = 0;  // the chooser is hidden until the range is saved or dropped
    state.ShownKeyPoint = -1;
    setRangeDelayText(state, false, QString::number(state.KeyPointTimes[std::size_t(e)][1]), held);
    ts.EndTimeText = ts.EndEditText;
    // A delay above what the edits take (a tool can make one) leaves the edit on its last
    // accepted text, which may be empty: the range is complete only with two usable texts.
    ts.StartTimeValid = usableDelay(ts.StartTimeText);
    ts.EndTimeValid = usableDelay(ts.EndTimeText);
    ts.RangeTimesValid = ts.StartTimeValid && ts.EndTimeValid;
    return true;
}

}  // namespace

bool EditFirstTime(WorkingState& state, const QString& text)
{
    TimeState& ts = state.Times;
    bool refused = false;
    if (!text.isEmpty()) {
        const auto v = DigitsValue(text);
        if (v && (text.size() <= 5 || *v <= MaxFirstKeyPointTime)) {
            ts.AcquiredFirstTimeText = text;
            // Outside step 4 (the set-up at confirmation) the text is taken as it is.
            if (state.TimeStepActive) ts.FirstTimeChanged = 1;
        } else {
            // The edit goes back to the accepted text, whose own change is handled in turn.
            refused = true;
            if (ts.AcquiredFirstTimeText != text) EditFirstTime(state, ts.AcquiredFirstTimeText);
        }
    }
    if (!state.KeyPointTimes.empty()) {
        const auto v = DigitsValue(ts.AcquiredFirstTimeText);
        state.KeyPointTimes[0][1] =
            v ? std::int32_t(std::min<std::int64_t>(*v, MaxFirstKeyPointTime * 10LL)) : 0;
    }
    return refused;
}

bool EditRangeDelay(WorkingState& state, bool start, const QString& text)
{
    return editRangeDelay(state, start, text, nullptr);
}

bool SetRangeDelayText(WorkingState& state, bool start, const QString& text)
{
    return setRangeDelayText(state, start, text, nullptr);
}

bool SetGeometricFill(WorkingState& state, bool on)
{
    return setGeometricFill(state, on, nullptr);
}

bool FillPendingRange(WorkingState& state)
{
    return fillPendingRange(state, nullptr);
}

namespace {

bool editRangeDelay(WorkingState& state, bool start, const QString& text, HeldFill* held)
{
    TimeState& ts = state.Times;
    QString& shown = start ? ts.StartEditText : ts.EndEditText;
    QString& accepted = start ? ts.StartTimeText : ts.EndTimeText;
    std::uint8_t& valid = start ? ts.StartTimeValid : ts.EndTimeValid;
    shown = text;
    bool refused = false;
    if (text.isEmpty()) {
        valid = 0;
    } else {
        const auto v = DigitsValue(text);
        valid = v && *v > 0;
        if (!v || *v > MaxEditedDelay) {
            // The edit goes back to the accepted text, whose own change is handled in turn.
            refused = true;
            if (accepted != text) editRangeDelay(state, start, accepted, held);
        } else {
            accepted = text;
        }
    }
    ts.RangeTimesValid = ts.StartTimeValid && ts.EndTimeValid;
    fillPendingRange(state, held);
    return refused;
}

bool setGeometricFill(WorkingState& state, bool on, HeldFill* held)
{
    if (bool(state.Times.GeometricFill) == on) return false;
    state.Times.GeometricFill = on;
    if (state.TimeStepActive) fillPendingRange(state, held);
    return true;
}

bool fillPendingRange(WorkingState& state, HeldFill* held)
{
    const TimeState& ts = state.Times;
    if (!TimeRangeComplete(state)) return false;
    const auto first = DigitsValue(ts.StartTimeText);
    const auto last = DigitsValue(ts.EndTimeText);
    if (!first || !last) return true;
    const HeldFill fill{true,
                        state.RangeStart,
                        state.RangeEnd,
                        std::int32_t(*first),
                        std::int32_t(*last),
                        bool(ts.GeometricFill)};
    if (held)
        *held = fill;
    else
        FillTimeRange(state, fill.a, fill.b, fill.first, fill.last, fill.geometric);
    return true;
}

}  // namespace

// --- "Enregistrer", "Annuler" -------------------------------------------------------------------

TimeSaveResult SaveTimesState(WorkingState& state, Stores& stores)
{
    TimeSaveResult result;
    if (!state.TimeStepActive) return result;
    TimeState& ts = state.Times;
    switch (ts.TimeToolMode) {
        case ToolConstantTime:
        case ToolConstantSpeed:
            saveFirstTimeWithTool(state, stores);
            SaveConstantTool(state, stores);
            ts.LastSaved = ts.TimeToolMode == ToolConstantTime ? TimeMark::ConstantTime
                                                               : TimeMark::ConstantSpeed;
            break;
        case ToolProportional:
            saveFirstTimeWithTool(state, stores);
            SaveProportional(state, stores);
            break;
        case ToolSlowDown:
            saveFirstTimeWithTool(state, stores);
            CommitTimes(state);
            ts.LastSaved = TimeMark::SlowDown;
            break;
        default:
            if (ts.RangeTimesValid && state.RangeStart >= 1 && state.RangeEnd > state.RangeStart) {
                SavePersonalRange(state, stores, ts.GeometricFill);
                ts.LastSaved = TimeMark::Personal;
                const int e = state.RangeEnd;
                EnterTimeStepState(state, stores);
                if (e < state.KeyPointCount - 1) moveChooser(state, e);
                result.saved = TimeSave::Range;
            } else if (ts.FirstTimeChanged) {
                SaveFirstTimeOnly(state, stores);
                result.saved = TimeSave::FirstTime;
            }
            result.blocks = afterCommit(state, stores);
            return result;
    }
    // A tool's save does not reach the key points: that waits for a personal save or "Terminé".
    CloseToolState(state);
    followTimeList(state, stores);
    result.saved = TimeSave::Tool;
    return result;
}

void CancelTimesState(WorkingState& state, Stores& stores)
{
    if (!state.TimeStepActive) return;
    TimeState& ts = state.Times;
    switch (ts.TimeToolMode) {
        case ToolPersonal:
            state.RangeStart = -1;
            state.RangeEnd = -1;
            ts.RangeTimesValid = 0;
            ts.EndTimeValid = 0;
            RestoreTimes(state);
            // The chooser comes back on key point 1, from where a range can start.
            state.KeyPointTrackActive = 1;
            state.ShownKeyPoint = 1;
            break;
        case ToolOptionsOpen:
            ts.TimeToolMode = ToolPersonal;
            break;
        default:
            CancelToolState(state, stores);
            break;
    }
}

QList<BlockMode> FinishTimeStepState(WorkingState& state, Stores& stores)
{
    // Only the committed times leave the step. The blocks take the first key point's time from
    // FirstKeyPointTime, so it follows row 0 as well (a tool's save may have changed it).
    CopyCommittedToKeyPoints(state);
    if (!state.KeyPointTimes.empty())
        state.Acquisition.FirstKeyPointTime = state.KeyPointTimes[0][0];
    state.TimeStepActive = 0;
    QList<BlockMode> built;
    const auto build = [&](BlockMode mode) {
        built << BuildKeyPointBlocks(state, stores.LbxListeKP, mode);
    };
    // The blocks follow the curve and the times before step 5 shows them.
    if (!state.KeyPointListBuilt) {
        build(BlockMode::All);
    } else {
        if (state.CurveEdited) build(BlockMode::PositionsOnly);
        if (state.Times.TimesEdited) build(BlockMode::TimesOnly);
    }
    state.Times.TimesEdited = 0;
    return built;
}

// --- The options panel and its tools ------------------------------------------------------------

bool OpenTimeOptionsState(WorkingState& state, Stores& stores)
{
    if (!state.TimeStepActive) return false;
    if (TimeWorkPending(state)) CancelTimesState(state, stores);
    MeasureDistances(state);
    state.Times.TimeToolMode = ToolOptionsOpen;
    return true;
}

void PrepareToolState(WorkingState& state, Stores& stores)
{
    // Another tool's unsaved work is dropped first, so that the log and the times agree.
    if (state.Times.TimeToolMode >= ToolConstantTime) CancelTimesState(state, stores);
    if (state.Times.TimeToolMode == ToolPersonal) OpenTimeOptionsState(state, stores);
}

bool StartSlowDownState(WorkingState& state, Stores& stores)
{
    if (!state.TimeStepActive) return false;
    PrepareToolState(state, stores);
    TimeState& ts = state.Times;
    ts.SlowDownApplied = 0;
    ts.SlowDownLineMark = int(stores.LbxColTemps.size());
    ts.TimeToolMode = ToolSlowDown;
    return true;
}

void SetConstantDelay(WorkingState& state, std::int32_t delay)
{
    state.Times.ConstantDelay = delay;
    for (int k = 1; k < timeRows(state); ++k) state.KeyPointTimes[std::size_t(k)][1] = delay;
}

// --- The curve-file replay ----------------------------------------------------------------------

void BeginTimeReplay(WorkingState& state)
{
    state.ShownKeyPoint = 1;
    state.TimeStepActive = 1;
    state.Times.TimeToolMode = ToolPersonal;
}

void EndTimeReplay(const WorkingState& state, Stores& stores)
{
    RefreshTimeListLines(state, stores.LbxTempsKP);
}

bool ApplyPersonalRange(WorkingState& state, Stores& stores, int start, int end, int startDelay,
                        int endDelay, bool geometric)
{
    moveChooser(state, start);
    if (!ChooseTimeRangeStart(state, start)) return false;
    SetRangeDelayText(state, true, QString::number(startDelay));
    moveChooser(state, end);
    HeldFill held;
    if (!chooseTimeRangeEnd(state, end, &held)) return false;
    setRangeDelayText(state, false, QString::number(endDelay), &held);
    setGeometricFill(state, geometric, &held);
    if (held.asked) FillTimeRange(state, held.a, held.b, held.first, held.last, held.geometric);
    SaveTimesState(state, stores);
    return state.RangeStart < 0;  // the save closed the range
}

bool ApplyConstantTime(WorkingState& state, Stores& stores, int delay)
{
    if (!state.TimeStepActive) return false;
    PrepareToolState(state, stores);
    StartConstantTimeState(state);
    SetConstantDelay(state, delay);
    SaveTimesState(state, stores);
    return state.Times.TimeToolMode == ToolPersonal;  // the save closed the tool
}

bool ApplyConstantSpeed(WorkingState& state, Stores& stores, int savedCoefficient, int savedSum)
{
    if (!OpenTimeOptionsState(state, stores)) return false;
    TimeState& ts = state.Times;
    const auto c = ReplayedSpeedCoefficient(savedCoefficient, savedSum, ts.DistanceSum,
                                            ts.DistanceMin, ts.DistanceMax);
    if (!c) return false;
    PrepareToolState(state, stores);
    StartConstantSpeedWith(state, *c);
    ApplyCurrentSpeed(state);
    SaveTimesState(state, stores);
    return ts.TimeToolMode == ToolPersonal;
}

bool ApplyProportional(WorkingState& state, Stores& stores, long double factor, long double base,
                       long double max)
{
    if (!state.TimeStepActive) return false;
    PrepareToolState(state, stores);
    StartProportionalState(state);
    TimeState& ts = state.Times;
    // The factor applies to the delays the tool found when it opened.
    auto opened = state.KeyPointTimes;
    if (ts.SavedDelays.size() == opened.size())
        for (std::size_t k = 0; k < opened.size(); ++k) opened[k][1] = ts.SavedDelays[k];
    const auto delays = ProportionalDelays(opened, factor, base);
    if (!delays) return false;
    ts.ProportionalFactor = factor;
    ts.ProportionalBase = base;
    ts.ProportionalMax = max;
    for (std::size_t k = 1; k < state.KeyPointTimes.size(); ++k)
        state.KeyPointTimes[k][1] = (*delays)[k - 1];
    SaveTimesState(state, stores);
    return ts.TimeToolMode == ToolPersonal;
}

bool ApplySlowDown(WorkingState& state, Stores& stores, bool atEnd, int point, int strength)
{
    if (!SlowDownFits(state.KeyPointTimes, point, strength)) return false;
    if (!OpenTimeOptionsState(state, stores) || !StartSlowDownState(state, stores)) return false;
    moveChooser(state, point);  // the work area shows where the slow-down ends or begins
    const bool applied = atEnd ? ApplySlowDownAtEnd(state, stores, point, strength)
                               : ApplySlowDownAtStart(state, stores, point, strength);
    if (!applied) return false;
    SaveTimesState(state, stores);
    return state.Times.TimeToolMode == ToolPersonal;
}

bool ApplyTimeOperation(WorkingState& state, Stores& stores, const TimeOperation& op)
{
    using Kind = TimeOperation::Kind;
    if (!TimeOperationFits(op, state.KeyPointCount)) return false;
    if (int(state.KeyPointTimes.size()) != state.KeyPointCount) return false;
    switch (op.kind) {
        case Kind::Personal:
            return ApplyPersonalRange(state, stores, op.start, op.end, op.startDelay, op.endDelay,
                                      op.geometric);
        case Kind::OtherCode:
            return true;
        case Kind::ConstantTime:
            return ApplyConstantTime(state, stores, op.delay);
        case Kind::ConstantSpeed:
            return ApplyConstantSpeed(state, stores, op.coefficient, op.distanceSum);
        case Kind::Proportional:
            return ApplyProportional(state, stores, op.factor, op.base, op.max);
        case Kind::SlowDown:
            return ApplySlowDown(state, stores, op.atEnd, op.point, op.strength);
    }
    return false;
}

}  // namespace tramoline
