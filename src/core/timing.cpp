/*
 * Calculates the delays of a curve's key points and writes the text lines that record how they
 * were set. Each row of KeyPointTimes holds a committed delay in column 0 and a working one in
 * column 1. The tools change only the working column; a save copies it to column 0 and adds lines
 * to LbxColTemps, while a cancel brings the earlier values back. The speed and slow-down tools
 * read the distances left by MeasureDistances, so that has to run first. The proportional tool
 * scales a snapshot taken when it opens. TimeToolMode decides what a trackbar move, a save or a
 * cancel acts on.
 */
#include "timing.h"

#include "curve_description.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace tramoline {

namespace {

// The table may not yet match KeyPointCount after the curve changes; taking the smaller number
// keeps row indexes valid for both.
int rowCount(const WorkingState& state)
{
    return std::min<int>(int(state.KeyPointTimes.size()), state.KeyPointCount);
}

// Saturates instead of wrapping, so an oversized sum or product ends at the nearest 32-bit limit.
std::int32_t clampToInt32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// The distances measured for the current key points, or null.
const std::vector<std::int32_t>* distancesFor(const WorkingState& state)
{
    // Only the size is tested. The zeros that PrepareTimeStep lays down pass as well, so a
    // non-null result does not prove that MeasureDistances has run.
    if (int(state.Times.Distances.size()) < state.KeyPointCount) return nullptr;
    return &state.Times.Distances;
}

}  // namespace

// Larger units appear only once they are reached: 999 gives "999 ms" and 3661005 gives "1 h 1 min
// 1 s 5 ms ". From one second on, the text ends with a space, which the short form lacks.
QString DurationText(std::int64_t n)
{
    if (n < 1000) return QString::number(n) + QStringLiteral(" ms");
    const std::int64_t s = n / 1000;
    const QString msPart = QString::number(n % 1000) + QStringLiteral(" ms ");
    if (s < 60) return QString::number(s) + QStringLiteral(" s ") + msPart;
    const QString sPart = QString::number(s % 60) + QStringLiteral(" s ");
    const std::int64_t m = s / 60;
    if (m < 60) return QString::number(m) + QStringLiteral(" min ") + sPart + msPart;
    return QString::number(m / 60) + QStringLiteral(" h ") + QString::number(m % 60) +
           QStringLiteral(" min ") + sPart + msPart;
}

std::int32_t RoundToInt32(long double v)
{
    if (std::isnan(v)) return 0;
    const long double r = std::nearbyint(v);
    if (r >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(r);
}

// Commits every row, not just a chosen range, so whatever waits in the working column becomes
// permanent, row 0 included.
void CommitTimes(WorkingState& state)
{
    for (auto& row : state.KeyPointTimes) row[0] = row[1];
}

// The reverse of CommitTimes: unsaved work in all rows is lost.
void RestoreTimes(WorkingState& state)
{
    for (auto& row : state.KeyPointTimes) row[1] = row[0];
}

// Delays are relative to the previous key point, so the absolute time is the sum of rows 0 to
// index: delays 0, 100 and 250 put key point 2 at 350. An index past the end stops at the last row
// and a negative one gives 0. The sum is 64-bit because many 32-bit delays can exceed their own
// type.
std::int64_t AbsoluteTime(const WorkingState& state, int index, int column)
{
    const int n = int(state.KeyPointTimes.size());
    const int last = std::min(index, n - 1);
    std::int64_t sum = 0;
    for (int i = 0; i <= last; ++i) sum += state.KeyPointTimes[std::size_t(i)][column & 1];
    return sum;
}

// With no rows the index becomes -1, for which AbsoluteTime returns 0.
std::int64_t TotalTime(const WorkingState& state, int column)
{
    return AbsoluteTime(state, rowCount(state) - 1, column);
}

// Fills working rows a to b inclusive; bounds outside the table or in the wrong order change
// nothing. From 100 to 800 over rows 1 to 4, the geometric fill has factor 2 and gives 200 and 400
// between the ends; the linear one adds 233.33 and gives 333 and 567.
void FillTimeRange(WorkingState& state, int a, int b, std::int32_t first, std::int32_t last,
                   bool geometric)
{
    const int n = int(state.KeyPointTimes.size());
    if (a < 0 || b >= n || a > b) return;
    auto& t = state.KeyPointTimes;
    if (first == last) {
        for (int i = a; i <= b; ++i) t[std::size_t(i)][1] = first;
        return;
    }
    t[std::size_t(a)][1] = first;
    t[std::size_t(b)][1] = last;
    // Both divisions below use b - a, so a single row must leave here. It keeps `last`, which was
    // written second.
    if (a == b) return;
    // A ratio needs two positive ends; otherwise the range is filled in equal differences.
    const bool useRatio = geometric && first > 0 && last > 0;
    // The running value stays unrounded; only the copy stored in each row is rounded, so rounding
    // does not build up along the range.
    float v = float(first);
    float factor = 0;
    if (useRatio) {
        factor = float(std::exp(std::log(static_cast<long double>(last) / first) /
                                static_cast<long double>(std::abs(b - a))));
    } else {
        factor = float(static_cast<long double>(last - first) / (b - a));
    }
    // The ends are left out so that they keep exactly the values asked for, whatever the float
    // steps add up to.
    for (int i = a + 1; i <= b - 1; ++i) {
        v = useRatio ? v * factor : v + factor;
        t[std::size_t(i)][1] = RoundToInt32(static_cast<long double>(v));
    }
}

// Integer square root by Newton steps on the squared distance. For offsets 3 and 4 the square is
// 25 and r goes 13, 7, 5, then stays at 5. The number of steps is part of the result: speeds and
// slow-downs are computed from these integers, so changing it can change delays.
std::int32_t IntegerDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const std::int64_t dx = std::int64_t(x2) - x1;
    const std::int64_t dy = std::int64_t(y2) - y1;
    const std::int64_t e = dx * dx + dy * dy;
    // Coincident points start at r = 0, and the r > 0 test in the loop then prevents a division by
    // zero.
    std::int64_t r = (e + 1) / 2;
    for (int step = 0; step < 12; ++step)
        if (r > 0) r = (r + e / r) / 2;
    return clampToInt32(r);
}

// Entry 0 stays 0 because no segment leads to key point 0. The array has at least one entry even
// without key points.
void MeasureDistances(WorkingState& state)
{
    TimeState& ts = state.Times;
    const int n = std::clamp(state.KeyPointCount, 0, KeyPointCapacity);
    ts.Distances.assign(std::size_t(std::max(n, 1)), 0);
    // Starting at 5000 also caps the minimum: if every segment is longer, or there is none,
    // DistanceMin is 5000.
    std::int32_t mn = 5000;
    std::int32_t mx = 1;
    std::int64_t sum = 0;
    for (int i = 1; i < n; ++i) {
        const KeyPointPixel& p = state.KeyPointPixels[std::size_t(i)];
        const KeyPointPixel& q = state.KeyPointPixels[std::size_t(i - 1)];
        const std::int32_t d = IntegerDistance(p.X, p.Y, q.X, q.Y);
        ts.Distances[std::size_t(i)] = d;
        sum += d;
        mn = std::min(mn, d);
        mx = std::max(mx, d);
    }
    ts.DistanceSum = clampToInt32(sum);
    // DistanceMin is used as a divisor by the speed tool, so two coincident key points must not
    // make it 0.
    ts.DistanceMin = std::max<std::int32_t>(mn, 1);
    ts.DistanceMax = mx;
}

// Here x is milliseconds per pixel, so x = 2.5 over 40 pixels gives 100. The floor of 1 keeps a
// zero-length segment from getting no delay. Row 0, the time of the first key point, is untouched,
// and nothing happens without distances.
void ApplySpeedCoefficient(WorkingState& state, long double x)
{
    const auto* d = distancesFor(state);
    if (!d) return;
    const int n = rowCount(state);
    for (int i = 1; i < n; ++i)
        state.KeyPointTimes[std::size_t(i)][1] =
            std::max<std::int32_t>(1, RoundToInt32(x * (*d)[std::size_t(i)]));
}

// Shares the time budget among the segments to find the longest constant delay. The coarse
// trackbar counts in steps of 20, matching ToolTrackbarChanged: a maximum of 5000 gives 250
// positions, starting at 25, which stands for 500. No delay changes until the trackbar is applied.
TrackbarSetup StartConstantTimeState(WorkingState& state)
{
    TimeState& ts = state.Times;
    ts.TimeToolMode = ToolConstantTime;
    ts.ToolCaptionIndex = 0;
    ts.ConstantDelayMax = ConstantTimeBudget / std::max(1, state.KeyPointCount - 1);
    TrackbarSetup s;
    s.coarseMax = ts.ConstantDelayMax / 20;
    s.coarsePosition = s.coarseMax / 10;
    return s;
}

// Only selects the tool and its coefficient; the delays follow when ApplyCurrentSpeed is called.
void StartConstantSpeedWith(WorkingState& state, std::int32_t coefficient)
{
    TimeState& ts = state.Times;
    ts.TimeToolMode = ToolConstantSpeed;
    ts.ToolCaptionIndex = 1;
    ts.SpeedCoefficient = coefficient;
}

std::optional<TrackbarSetup> StartConstantSpeedState(WorkingState& state)
{
    TimeState& ts = state.Times;
    StartConstantSpeedWith(state, ts.SpeedCoefficient);
    // For a curve from a file the coefficient is kept and the working times stay as they are; the
    // empty result tells the caller that there is no trackbar range to set.
    if (state.CurveFromFile) return std::nullopt;
    // A trial run at 10000 measures the course duration. If that exceeds the budget, the
    // coefficient is reduced in proportion: twice the budget halves it to 5000. The trial delays
    // remain in the working column until the speed is applied again.
    ts.SpeedCoefficient = 10000;
    ApplySpeedCoefficient(state, 10000.0L / std::max(1, ts.DistanceMin));
    std::int64_t sum = 0;
    for (int i = 1; i < rowCount(state); ++i) sum += state.KeyPointTimes[std::size_t(i)][1];
    if (sum > SpeedTimeBudget)
        ts.SpeedCoefficient =
            RoundToInt32(static_cast<long double>(SpeedTimeBudget) / sum * ts.SpeedCoefficient);
    // Moves up to the next multiple of 20, so 4999 becomes 5000 and 5000 becomes 5020. The result
    // is at least 20, which leaves the coarse trackbar at least one step.
    ts.SpeedCoefficient = (ts.SpeedCoefficient / 20) * 20 + 20;
    TrackbarSetup s;
    s.coarseMax = ts.SpeedCoefficient / 20;
    s.coarsePosition = s.coarseMax / 10;
    return s;
}

// Dividing by DistanceMin makes the coefficient the delay of the shortest segment: with 500 and a
// minimum of 10 pixels, a 40-pixel segment gets 2000.
void ApplyCurrentSpeed(WorkingState& state)
{
    const TimeState& ts = state.Times;
    ApplySpeedCoefficient(
        state, static_cast<long double>(ts.SpeedCoefficient) / std::max(1, ts.DistanceMin));
}

// Takes a snapshot of the working column, then derives the smallest factor, the largest one and
// the step of the trackbar. Row 0 is saved for a cancel but does not count in the minimum or
// maximum.
void StartProportionalState(WorkingState& state)
{
    TimeState& ts = state.Times;
    ts.TimeToolMode = ToolProportional;
    ts.ToolCaptionIndex = 2;
    const int n = rowCount(state);
    ts.SavedDelays.assign(std::size_t(std::max(n, 1)), 0);
    for (int i = 0; i < n; ++i)
        ts.SavedDelays[std::size_t(i)] = state.KeyPointTimes[std::size_t(i)][1];
    std::int32_t mn = 10000;
    std::int32_t mx = 0;
    for (int i = 1; i < n; ++i) {
        mn = std::min(mn, ts.SavedDelays[std::size_t(i)]);
        mx = std::max(mx, ts.SavedDelays[std::size_t(i)]);
    }
    // A zero delay would otherwise make the next division fail.
    mn = std::max<std::int32_t>(1, mn);
    ts.ProportionalBase = 5.0L / mn;
    if (mx <= 0) {
        // Every delay is 0: nothing to scale towards the budget.
        ts.ProportionalMax = ts.ProportionalBase;
    } else {
        ts.ProportionalMax = 5000.0L / mx;
        long double total = n > 0 ? ts.SavedDelays[0] : 0;
        for (int i = 1; i < n; ++i)
            total += RoundToInt32(ts.SavedDelays[std::size_t(i)] * ts.ProportionalMax);
        // The first limit brings the longest delay to 5000; this one then scales it so that the
        // whole course meets the budget, upwards as well as downwards. Single delays can therefore
        // go beyond 5000.
        if (total > 0) ts.ProportionalMax = ts.ProportionalMax * SpeedTimeBudget / total;
    }
    ts.ProportionalStep = (ts.ProportionalMax - ts.ProportionalBase) / 100;
}

// Works from the snapshot, never from the current column, so successive trackbar moves do not
// multiply each other. A saved delay of 200 with factor 1.5 and base 0.1 gives 300.1, stored as
// 300.
void ApplyProportionalFactor(WorkingState& state, long double factor)
{
    TimeState& ts = state.Times;
    ts.ProportionalFactor = factor;
    const int n = std::min<int>(rowCount(state), int(ts.SavedDelays.size()));
    for (int i = 1; i < n; ++i)
        state.KeyPointTimes[std::size_t(i)][1] =
            RoundToInt32(ts.SavedDelays[std::size_t(i)] * factor + ts.ProportionalBase);
}

// Turns both trackbars into one value for the open tool. Coarse 12 and fine 7 make 247 for
// constant time or speed. For the proportional tool, coarse 50 and fine 15 with a step of 0.1 make
// a factor of 5.05. Other modes ignore the move.
void ToolTrackbarChanged(WorkingState& state, int coarse, int fine)
{
    TimeState& ts = state.Times;
    switch (ts.TimeToolMode) {
        case ToolConstantTime: {
            ts.ConstantDelay = clampToInt32(std::int64_t(coarse) * 20 + fine);
            for (int i = 1; i < rowCount(state); ++i)
                state.KeyPointTimes[std::size_t(i)][1] = ts.ConstantDelay;
            break;
        }
        case ToolConstantSpeed:
            ts.SpeedCoefficient = clampToInt32(std::int64_t(coarse) * 20 + fine);
            ApplyCurrentSpeed(state);
            break;
        case ToolProportional:
            ApplyProportionalFactor(
                state, coarse * ts.ProportionalStep + (ts.ProportionalStep / 30) * fine);
            break;
        default:
            break;
    }
}

// With 30 key points and wide current bounds, the start gives 3 to 15 with position 9, and the end
// gives 10 to 26 with position 18. On short curves a bound may be ignored, so the result then
// depends on `current`.
SlowDownRange SlowDownBounds(int keyPointCount, bool atStart, SlowDownRange current)
{
    // Set one after the other, as on the trackbar: a lower bound above the upper one, or an
    // upper bound below the lower one, is ignored.
    SlowDownRange r = current;
    const auto setMin = [&r](int v) {
        if (v <= r.max) r.min = v;
    };
    const auto setMax = [&r](int v) {
        if (v >= r.min) r.max = v;
    };
    if (atStart) {
        setMin(3);
        setMax(keyPointCount / 2);
    } else {
        setMax(keyPointCount - 4);
        setMin(keyPointCount / 3);
    }
    r.position = r.min + (r.max - r.min) / 2;
    return r;
}

namespace {

// The common part of both slow-downs. `from`..`to` are the key points whose distances make the
// range; `far` is the row that receives d * S; the rows are then recomputed walking away from E.
bool applySlowDown(WorkingState& state, Stores& stores, int E, int S, bool atStart)
{
    const int n = rowCount(state);
    const int L = n - 1;
    const auto* dist = distancesFor(state);
    // Refusal comes before any write, so a false result leaves delays and lines unchanged.
    if (!dist || L < 1 || E < 1 || E > L || S < 1) return false;
    TimeState& ts = state.Times;
    auto& t = state.KeyPointTimes;
    const std::int32_t d = t[std::size_t(E)][1];
    std::int64_t sum = 0;
    if (atStart)
        for (int i = 1; i <= E; ++i) sum += (*dist)[std::size_t(i)];
    else
        for (int i = E + 1; i <= L; ++i) sum += (*dist)[std::size_t(i)];
    // Stays 1 when the delay at E or the distance is 0. The delays are then unchanged, yet the
    // line is still added and the call succeeds.
    ts.SlowDownRatio = 1;
    if (d > 0 && sum > 0) {
        const int far = atStart ? 1 : L;
        // This value sets the target for the ratio; the walk below may write the row again.
        t[std::size_t(far)][1] = clampToInt32(std::int64_t(d) * S);
        // The ratio is per pixel, the sum-th root of S, so a delay grows with the distance from E
        // and not with the number of key points. At the end, with d = 100, S = 3 and two segments
        // of 10 pixels, the rows become 173 and 300.
        const long double r = std::exp(std::log(static_cast<long double>(t[std::size_t(far)][1]) /
                                                static_cast<long double>(t[std::size_t(E)][1])) /
                                       static_cast<long double>(sum));
        ts.SlowDownRatio = r;
        // Carried from row to row, so each delay includes all the distance walked since E. A
        // segment of length 0 repeats the previous delay.
        long double acc = 1;
        if (atStart) {
            for (int i = E; i >= 2; --i) {
                for (std::int32_t k = 0; k < (*dist)[std::size_t(i)]; ++k) acc *= r;
                t[std::size_t(i - 1)][1] = RoundToInt32(d * acc);
            }
        } else {
            for (int j = E + 1; j <= L; ++j) {
                for (std::int32_t k = 0; k < (*dist)[std::size_t(j)]; ++k) acc *= r;
                t[std::size_t(j)][1] = RoundToInt32(d * acc);
            }
        }
    }
    // The line is written when the tool is applied, before any save. SlowDownApplied is what lets
    // CancelToolState take it out again.
    stores.LbxColTemps << SlowDownLine(atStart, E, S);
    ts.SlowDownApplied = 1;
    return true;
}

}  // namespace

// With E of 2 or more, rows 1 to E - 1 are recalculated and E keeps its delay, the pace that the
// slow-down joins.
bool ApplySlowDownAtStart(WorkingState& state, Stores& stores, int E, int S)
{
    return applySlowDown(state, stores, E, S, true);
}

// Recalculates the rows after E up to the last. With E on the last row there is no distance to
// spread over, so only the line is added.
bool ApplySlowDownAtEnd(WorkingState& state, Stores& stores, int E, int S)
{
    return applySlowDown(state, stores, E, S, false);
}

QString GeneralRealText(long double v)
{
    if (std::isnan(v) || std::isinf(v) || v == 0) return QStringLiteral("0");
    // Fifteen significant digits, then the fixed form for 1E-5 <= |v| < 1E15, else "dE-n".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", v);
    const QString all = QString::fromLatin1(buf);
    const bool negative = all.startsWith(QLatin1Char('-'));
    const int e = all.indexOf(QLatin1Char('e'));
    QString digits = all.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.remove(QLatin1Char('.'));
    const int exponent = all.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    // The separator follows the default locale, so 1.5 is written "1,5" under a French one, and
    // the recorded lines vary with it.
    const QChar point = QLocale().decimalPoint().at(0);
    QString out;
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            QString whole = digits.left(exponent + 1);
            while (whole.size() < exponent + 1) whole += QLatin1Char('0');
            const QString fraction = digits.mid(exponent + 1);
            out = fraction.isEmpty() ? whole : whole + point + fraction;
        } else {
            // For 0.00125 the digits are 125 and the exponent is -3, which puts two zeros after
            // the separator.
            out = QStringLiteral("0") + point + QString(-exponent - 1, QLatin1Char('0')) + digits;
        }
    } else {
        out = digits.left(1);
        if (digits.size() > 1) out += point + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exponent);
    }
    return negative ? QLatin1Char('-') + out : out;
}

// The code at the end tells which kind of record follows: 0 for a personal range, or the
// TimeToolMode of a constant tool.
QString TimeRangeLine(int start, int end, int code)
{
    return QStringLiteral("début/fin : (%1,%2) choix temps +%3").arg(start).arg(end).arg(code);
}

// The dash before the last number belongs to the fixed text, so the line ends in "--1" for a
// geometric fill and "-0" otherwise.
QString RangeTimesLine(const QString& startText, const QString& endText, bool geometric)
{
    return QStringLiteral("temps : (") + startText + QLatin1Char('/') + endText +
           QStringLiteral(")  vitesse : -") +
           (geometric ? QStringLiteral("-1") : QStringLiteral("0"));
}

QString ConstantDelayLine(std::int32_t delay)
{
    return QStringLiteral("constante de durée tous points : (%1)").arg(delay);
}

// The distance sum is recorded with the coefficient so that a replay can rescale it for a course
// of another length.
QString ConstantSpeedLine(std::int32_t coefficient, std::int32_t sum, std::int32_t min,
                          std::int32_t max)
{
    return QStringLiteral("PourCoef {%1}  SommeDistances (%2)  DistMini-DistMaxi [%3/%4]")
        .arg(coefficient)
        .arg(sum)
        .arg(min)
        .arg(max);
}

QString SlowDownLine(bool atStart, int keyPoint, int strength)
{
    return (atStart ? QStringLiteral("Ralenti -début : (") : QStringLiteral("Ralenti -fin : (")) +
           QString::number(keyPoint) + QLatin1Char(',') + QString::number(strength) +
           QLatin1Char(')');
}

QString ProportionalLine(long double factor, long double base, long double max)
{
    return QStringLiteral("propo : (") + GeneralRealText(factor) + QStringLiteral(")  [") +
           GeneralRealText(base) + QStringLiteral("]  {") + GeneralRealText(max) + QLatin1Char('}');
}

// The two lines kept are the section title and the first key point's time; every record after them
// goes.
void KeepFixedTimeLines(QStringList& colTemps)
{
    while (colTemps.size() > 2) colTemps.removeLast();
}

void ReplaceFirstTimeLine(QStringList& colTemps, const QString& text)
{
    const QString line = FirstTimeLine(text);
    for (QString& l : colTemps) {
        // This prefix has to match what FirstTimeLine writes; otherwise each save would insert
        // another line instead of replacing the old one.
        if (l.startsWith(QStringLiteral("temps 1er point:"))) {
            l = line;
            return;
        }
    }
    // A section without its fixed lines gets them back.
    if (colTemps.isEmpty()) colTemps << line::Step4Title;
    // Index 1 is valid here because an empty list has just received its title.
    colTemps.insert(1, line);
}

namespace {
// "point " + index + " : " + time, written into `buf`; returns its length.
qsizetype TimeListLine(char (&buf)[40], int index, int time)
{
    // At most 6 + 11 + 3 + 11 = 31 characters are written, so the 40-byte buffer cannot run out.
    // No terminator is added; callers need the returned length.
    static constexpr char head[] = "point ";
    static constexpr char middle[] = " : ";
    char* p = std::copy(head, head + 6, buf);
    p = std::to_chars(p, buf + sizeof buf, index).ptr;
    p = std::copy(middle, middle + 3, p);
    p = std::to_chars(p, buf + sizeof buf, time).ptr;
    return p - buf;
}

// A line against the ASCII text that would replace it: the times are the end of the line, and
// most lines of a save are unchanged, so a plain loop from the end beats a general compare.
bool SameLine(const QString& line, const char* text, qsizetype size)
{
    if (line.size() != size) return false;
    const QChar* chars = line.constData();
    for (qsizetype i = size - 1; i >= 0; --i)
        if (chars[i].unicode() != char16_t(text[i])) return false;
    return true;
}
}  // namespace

QStringList TimeListLines(const WorkingState& state)
{
    QStringList lines;
    RefreshTimeListLines(state, lines);
    return lines;
}

// Shows the committed column only. When the row count is unchanged, just the lines that differ are
// replaced; another count rebuilds the list.
void RefreshTimeListLines(const WorkingState& state, QStringList& lines)
{
    const int n = int(state.KeyPointTimes.size());
    if (lines.size() != n) {
        lines.clear();
        lines.reserve(n);
    }
    char buf[40];
    for (int i = 0; i < n; ++i) {
        const qsizetype size = TimeListLine(buf, i, state.KeyPointTimes[std::size_t(i)][0]);
        // Reading through std::as_const avoids detaching a shared list, so comparing unchanged
        // lines makes no copy.
        if (i >= lines.size())
            lines << QString(QLatin1StringView(buf, size));
        else if (!SameLine(std::as_const(lines)[i], buf, size))
            lines[i] = QString(QLatin1StringView(buf, size));
    }
}

void SavePersonalRange(WorkingState& state, Stores& stores, bool geometric)
{
    TimeState& ts = state.Times;
    ts.TimesEdited = 1;
    CommitTimes(state);
    // A range over the whole course replaces every earlier delay setting, so the old records go
    // before the new one is added and the count restarts at 1.
    if (state.RangeStart == 1 && state.RangeEnd == state.KeyPointCount - 1) {
        KeepFixedTimeLines(stores.LbxColTemps);
        ts.TimeRecordCount = 0;
    }
    ++ts.TimeRecordCount;
    // The first time has a fixed line of its own, rewritten only if it was edited, and is not part
    // of the range record.
    if (ts.FirstTimeChanged) {
        ReplaceFirstTimeLine(stores.LbxColTemps, ts.AcquiredFirstTimeText);
        ts.FirstTimeChanged = 0;
    }
    stores.LbxColTemps << TimeRangeLine(state.RangeStart, state.RangeEnd, 0)
                       << RangeTimesLine(ts.StartTimeText, ts.EndTimeText, geometric);
}

// Commits row 0 alone, so unsaved delays in the other rows stay in the working column.
void SaveFirstTimeOnly(WorkingState& state, Stores& stores)
{
    TimeState& ts = state.Times;
    if (!state.KeyPointTimes.empty()) state.KeyPointTimes[0][0] = state.KeyPointTimes[0][1];
    ReplaceFirstTimeLine(stores.LbxColTemps, ts.AcquiredFirstTimeText);
    ts.FirstTimeChanged = 0;
    ts.TimesEdited = 1;
}

// Has to run while TimeToolMode still names the tool, hence before CloseToolState: the mode
// selects the second line and is written in the first. Both constant tools set the whole course,
// so earlier records are dropped and the count becomes 1.
void SaveConstantTool(WorkingState& state, Stores& stores)
{
    TimeState& ts = state.Times;
    CommitTimes(state);
    ts.TimeRecordCount = 1;
    KeepFixedTimeLines(stores.LbxColTemps);
    stores.LbxColTemps << TimeRangeLine(1, state.KeyPointCount - 1, ts.TimeToolMode);
    if (ts.TimeToolMode == ToolConstantTime) {
        // Read after the commit; row 1 stands for all because the constant-time tool gives the
        // same delay to each row from 1 on.
        const std::int32_t d = state.KeyPointTimes.size() > 1 ? state.KeyPointTimes[1][0] : 0;
        stores.LbxColTemps << ConstantDelayLine(d);
    } else {
        stores.LbxColTemps << ConstantSpeedLine(ts.SpeedCoefficient, ts.DistanceSum, ts.DistanceMin,
                                                ts.DistanceMax);
    }
}

// Earlier lines are kept because the factor applies to the delays they produced; without them the
// record could not be replayed.
void SaveProportional(WorkingState& state, Stores& stores)
{
    const TimeState& ts = state.Times;
    CommitTimes(state);
    stores.LbxColTemps << ProportionalLine(ts.ProportionalFactor, ts.ProportionalBase,
                                           ts.ProportionalMax);
}

// TimesEdited marks the blocks' Time lines as out of date after a tool's work is kept.
void CloseToolState(WorkingState& state)
{
    state.Times.TimeToolMode = ToolPersonal;
    state.Times.TimesEdited = 1;
}

// The proportional tool goes back to its snapshot, which may hold working values that were never
// committed; the tools from constant time to slow-down go back to the committed column. In other
// modes only the mode is reset.
void CancelToolState(WorkingState& state, Stores& stores)
{
    TimeState& ts = state.Times;
    if (ts.TimeToolMode == ToolProportional) {
        const int n = std::min<int>(int(state.KeyPointTimes.size()), int(ts.SavedDelays.size()));
        for (int i = 0; i < n; ++i)
            state.KeyPointTimes[std::size_t(i)][1] = ts.SavedDelays[std::size_t(i)];
    } else if (ts.TimeToolMode >= ToolConstantTime && ts.TimeToolMode <= ToolSlowDown) {
        RestoreTimes(state);
        if (ts.SlowDownApplied) {
            // Everything after the mark was added by the slow-down: with a mark of 4 and 6 lines,
            // the last 2 go. Clamping covers a list that has become shorter meanwhile.
            const int mark =
                std::clamp<int>(ts.SlowDownLineMark, 0, int(stores.LbxColTemps.size()));
            while (stores.LbxColTemps.size() > mark) stores.LbxColTemps.removeLast();
            ts.SlowDownApplied = 0;
        }
    }
    ts.TimeToolMode = ToolPersonal;
}

// Reads the committed column, so unsaved working times do not reach the key points.
void CopyCommittedToKeyPoints(WorkingState& state)
{
    const int n = std::min<int>(int(state.KeyPointTimes.size()), KeyPointCapacity);
    for (int i = 0; i < n; ++i)
        state.KeyPointPixels[std::size_t(i)].Delay = state.KeyPointTimes[std::size_t(i)][0];
}

// Rebuilds the table for a new curve or a changed number of key points, and otherwise only drops
// unsaved work. The return value tells whether it was rebuilt. At least one key point is needed,
// since row 0 is written in either case or read afterwards.
bool PrepareTimeStep(WorkingState& s, Stores& stores, bool newCurve)
{
    const int n = s.KeyPointCount;
    const bool anew = newCurve || int(s.KeyPointTimes.size()) != n;
    if (anew) {
        bool ok = false;
        const int t1 = s.Acquisition.FirstKeyPointTimeText.toInt(&ok);
        const int d = DefaultDelay(n);
        s.KeyPointTimes.assign(std::size_t(n), {d, d});
        // Both columns start equal, so nothing counts as unsaved; a first time that is not a
        // number becomes 0.
        s.KeyPointTimes[0] = {ok ? t1 : 0, ok ? t1 : 0};
        s.Times.SavedDelays.assign(std::size_t(n), 0);
        s.Times.Distances.assign(std::size_t(n), 0);
        s.KeyPointCountAtOK = n;
        s.TimesMatchCurve = 1;
        // The new time section has no records yet, whatever the old one counted.
        s.Times.TimeRecordCount = 0;
        s.Times.LastSaved = TimeMark::None;
        // Built after row 0 is set, because the section's first time comes from it.
        stores.LbxColTemps = NewTimeSection(QString::number(s.KeyPointTimes[0][0]), n);
    } else {
        for (auto& row : s.KeyPointTimes) row[1] = row[0];
    }
    s.Times.AcquiredFirstTimeText = QString::number(s.KeyPointTimes[0][0]);
    s.Times.FirstTimeChanged = 0;
    return anew;
}

}  // namespace tramoline
