/*
 * Derives the reversed and the shortened key point lists from the full one, rewriting only some
 * lines of each block. Times are summed again from the delays in the state, not parsed from the
 * blocks. A rebuild reverses first and deletes second, because the deletion cuts the reversed list
 * when the course is reversed. The mode it stores then decides which list is handed out as the
 * output.
 */
#include "extras.h"

#include "keypoint_blocks.h"
#include "number_text.h"

#include <algorithm>

namespace tramoline {

namespace {

// An index outside the array counts as a delay of 0. The 64-bit result keeps the sums from
// wrapping.
std::int64_t Delay(const WorkingState& state, int i)
{
    if (i < 0 || i >= KeyPointCapacity) return 0;
    return state.KeyPointPixels[std::size_t(i)].Delay;
}

// The key points the delays describe, within the capacity.
int KeyPoints(const WorkingState& state)
{
    return std::clamp(state.KeyPointCount, 0, KeyPointCapacity);
}

QString TimeLine(std::int64_t t)
{
    return QStringLiteral("  Time=") + QString::number(t);
}

}  // namespace

void ReverseCourse(WorkingState& state, Stores& stores, bool turn)
{
    const QStringList& source = stores.LbxListeKP;
    const int m = int(std::min<qsizetype>(source.size() / KeyPointBlockLines, KeyPointCapacity));
    QStringList reversed = source.mid(0, qsizetype(m) * KeyPointBlockLines);
    std::int64_t t = Delay(state, 0);
    for (int i = 0; i < m; ++i) {
        const qsizetype to = qsizetype(i) * KeyPointBlockLines;
        const qsizetype from = qsizetype(m - 1 - i) * KeyPointBlockLines;
        reversed[to + BlockTimeLine] = TimeLine(t);
        reversed[to + BlockPositionLine] = source[from + BlockPositionLine];
        reversed[to + BlockAngleLine] = source[from + BlockAngleLine];
        // Delays 5, 10, 20 give the times 5, 25, 35: the steps are walked from the last one back,
        // and the Delay[0] added at the end is not used.
        t += Delay(state, m - 1 - i);
    }
    stores.LbxKPinverse = std::move(reversed);
    state.Extras.ReversalTurned = 0;
    if (turn) {
        // Works on the list just rebuilt from LbxListeKP, so repeated calls do not add up to 360.
        TurnAngles(stores, 180);
        state.Extras.ReversalTurned = 1;
    }
    state.Extras.CourseReversed = 1;
}

// The sum is not wrapped here: 270 turned by 180 is formatted from 450. An incomplete last block
// is left alone.
void TurnAngles(Stores& stores, long double delta)
{
    QStringList& blocks = stores.LbxKPinverse;
    for (qsizetype b = 0; (b + 1) * KeyPointBlockLines <= blocks.size(); ++b) {
        QString& line = blocks[b * KeyPointBlockLines + BlockAngleLine];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const std::optional<long double> x = ParseNumberText(line.mid(eq + 1));
        if (!x) continue;
        line = QStringLiteral("  Angle=") + FormatNumber(*x + delta);
    }
}

// With delays 5, 10, 20, 30 and one key point deleted at each end, the forward course keeps 15 to
// 35; retiming takes off 10 and gives 5 to 25. If no key point remains, last equals first.
KeptTimes ComputeKeptTimes(WorkingState& state, bool reversed, bool retime)
{
    const int n = KeyPoints(state);
    const int s = state.Extras.DeletedAtStart;
    const int e = state.Extras.DeletedAtEnd;
    // Delay of the step that reaches key point b of the chosen course.
    auto step = [&](int b) { return reversed ? Delay(state, n - b) : Delay(state, b); };
    std::int64_t a = Delay(state, 0);
    for (int b = 1; b <= s; ++b) a += step(b);
    const std::int64_t offset = s > 0 && retime ? a - Delay(state, 0) : 0;
    state.Extras.RetimeOffset =
        std::int32_t(std::clamp<std::int64_t>(offset, INT32_MIN, INT32_MAX));
    KeptTimes out;
    out.retimeOffset = state.Extras.RetimeOffset;
    out.first = a - offset;
    for (int b = s + 1; b <= n - 1 - e; ++b) a += step(b);
    out.last = a - offset;
    return out;
}

void DeleteKeyPoints(WorkingState& state, Stores& stores, bool retime)
{
    const bool reversed = state.Extras.CourseReversed != 0;
    const QStringList& source = reversed ? stores.LbxKPinverse : stores.LbxListeKP;
    const int n = KeyPoints(state);
    const int available = int(std::min<qsizetype>(source.size() / KeyPointBlockLines, n));
    const int s = std::max(0, state.Extras.DeletedAtStart);
    const int e = std::max(0, state.Extras.DeletedAtEnd);
    // Deleting more than there is keeps 0 blocks, which leaves the list empty and skips the loop.
    const int kept = std::max(0, available - s - e);
    QStringList& partial = stores.LbxListeKPpartielle;
    partial = source.mid(qsizetype(s) * KeyPointBlockLines, qsizetype(kept) * KeyPointBlockLines);
    std::int64_t t = Delay(state, 0);
    for (int k = 0; k < kept; ++k) {
        const qsizetype at = qsizetype(k) * KeyPointBlockLines;
        partial[at + BlockHeaderLine] = BlockNameLine(k + 1);
        if (retime) {
            partial[at + BlockTimeLine] = TimeLine(t);
            // Adds the step to the next kept block, the same delay ComputeKeptTimes takes for it,
            // so both agree on the times.
            t += reversed ? Delay(state, n - 1 - s - k) : Delay(state, s + k + 1);
        }
    }
    state.Extras.RemainingKeyPoints = kept;
}

OutputMode RebuildExtrasOutput(WorkingState& state, Stores& stores)
{
    ExtrasState& x = state.Extras;
    OutputMode mode = OutputMode::Plain;
    if (x.CourseReversed) {
        // The turn is passed by value, since ReverseCourse clears ReversalTurned before setting it
        // again.
        ReverseCourse(state, stores, x.ReversalTurned != 0);
        mode = OutputMode::Reversed;
    }
    // The traces count their key points from the amounts the output is made with.
    x.DeletedAtStart = x.AppliedDelete ? x.AppliedDeletedAtStart : 0;
    x.DeletedAtEnd = x.AppliedDelete ? x.AppliedDeletedAtEnd : 0;
    // Runs after the amounts are copied, because DeleteKeyPoints reads them from the state.
    if (x.AppliedDelete) {
        DeleteKeyPoints(state, stores, x.AppliedRetime != 0);
        mode = OutputMode::Partial;
    }
    x.OutputList = int(mode);
    return mode;
}

// Returns a reference into the stores, so a later rebuild changes what a caller holding it sees.
const QStringList& OutputListBlocks(const WorkingState& state, const Stores& stores)
{
    switch (state.Extras.OutputList) {
        case 1:
            return stores.LbxKPinverse;
        case 2:
            return stores.LbxListeKPpartielle;
        default:
            return stores.LbxListeKP;
    }
}

}  // namespace tramoline
