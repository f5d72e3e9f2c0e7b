/*
 * Turns the recorded pixels and delays of the key points into the text lines of their object
 * blocks. KeyPointReference chooses the rectangle that PositionLine measures percentages from, and
 * BuildKeyPointBlocks either writes all the lines or replaces just the position or time lines in
 * an existing list. The partial modes rely on every block having the same number of lines in the
 * same order.
 */
#include "keypoint_blocks.h"

#include "number_text.h"

#include <algorithm>
#include <charconv>

namespace tramoline {

namespace {

// 100 / (size / 2) in double; a rectangle without extent gives 0 rather than an infinity.
double PercentFactor(std::int32_t size)
{
    // Half the rectangle counts as 100 percent: a size of 800 gives 0.25 per pixel.
    return size > 0 ? 100.0 / (double(size) / 2.0) : 0.0;
}

// `prefix` followed by the decimal `value`, in one allocation.
QString PrefixedInteger(QLatin1StringView prefix, std::int64_t value, QLatin1StringView suffix = {})
{
    char buf[64];
    const qsizetype p = prefix.size();
    std::copy(prefix.begin(), prefix.end(), buf);
    // The number must end before buf + 40, which leaves 24 characters for the suffix. A 64-bit
    // value takes up to 20, so a prefix may have at most 20; the longest here, "object KeyPoint",
    // has 15.
    const auto res = std::to_chars(buf + p, buf + 40, value);
    char* end = std::copy(suffix.begin(), suffix.end(), res.ptr);
    return QString::fromLatin1(buf, end - buf);
}

QString TimeLine(std::int64_t t)
{
    return PrefixedInteger(QLatin1StringView("  Time="), t);
}

int BlockCount(const WorkingState& state)
{
    // Keeps the loops inside KeyPointPixels whatever the count says; a negative count becomes 0.
    return std::clamp(state.KeyPointCount, 0, KeyPointCapacity);
}

}  // namespace

BlockReference KeyPointReference(const WorkingState& state)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t w = state.WorkAreaWidth;
    std::int32_t h = state.WorkAreaHeight;
    // The mouse never leaves a frame without extent; a curve file could.
    if (state.FramePresent && state.FrameRight > state.FrameLeft &&
        state.FrameBottom > state.FrameTop) {
        left = state.FrameLeft;
        top = state.FrameTop;
        w = state.FrameRight - state.FrameLeft;
        h = state.FrameBottom - state.FrameTop;
    }
    BlockReference ref;
    // The centre uses whole-number halves, the factor a real one: w = 801 with left = 10 gives a
    // centre at 410, while the factor divides by 400.5.
    ref.centreX = w / 2 + left;
    ref.centreY = h / 2 + top;
    ref.factorX = PercentFactor(w);
    ref.factorY = PercentFactor(h);
    return ref;
}

QString PositionLine(const BlockReference& ref, std::int32_t x, std::int32_t y)
{
    // The factors are held in double; the products are taken in extended, like every other
    // real computation, so that a value next to a six-decimal half is rounded on its own.
    const long double px = static_cast<long double>(std::int64_t(x) - ref.centreX) * ref.factorX;
    const long double py = static_cast<long double>(std::int64_t(y) - ref.centreY) * ref.factorY;
    // Written into one buffer: one allocation for the line.
    constexpr QLatin1StringView prefix("  Position=");
    // sizeof counts the literal's closing null, and that spare place holds the comma between the
    // two numbers.
    char buf[sizeof "  Position=" + 2 * NumberTextCapacity];
    char* end = std::copy(prefix.begin(), prefix.end(), buf);
    end = WriteNumber(end, px);
    *end++ = ',';
    end = WriteNumber(end, py);
    return QString::fromLatin1(buf, end - buf);
}

QString BlockNameLine(int n)
{
    return PrefixedInteger(QLatin1StringView("object KeyPoint"), n, QLatin1StringView(":KeyPoint"));
}

BlockMode BuildKeyPointBlocks(WorkingState& state, QStringList& blocks, BlockMode mode)
{
    const int n = BlockCount(state);
    // The partial modes write to lines by index, so a list that does not match the present number
    // of points is rebuilt in full.
    if (mode != BlockMode::All && blocks.size() != qsizetype(n) * KeyPointBlockLines)
        mode = BlockMode::All;

    const BlockReference ref = KeyPointReference(state);
    // The first point's delay is its start time, and the sums below begin with it, so it is set
    // before any time is written. A first time of 500 with delays 200 and 300 gives 500, 700 and
    // 1000.
    if (n > 0) state.KeyPointPixels[0].Delay = state.Acquisition.FirstKeyPointTime;

    switch (mode) {
        case BlockMode::All: {
            const AcquisitionState& a = state.Acquisition;
            // The property lines are the same in every block: one shared string each.
            const QString origin = QStringLiteral("  Origin=SlideBegin");
            const QString opacity = QLatin1StringView("  Opacity=") + a.ObjectOpacity;
            const QString angle = QLatin1StringView("  Angle=") + a.ObjectAngle;
            const QString scaleX = QLatin1StringView("  ScaleX=") + a.ObjectScaleX;
            const QString scaleY = QLatin1StringView("  ScaleY=") + a.ObjectScaleY;
            const QString centre = QLatin1StringView("  CenterPos=") + a.ObjectCentreX +
                                   QLatin1Char(',') + a.ObjectCentreY;
            const QString angleX = QLatin1StringView("  AngleX=") + a.ObjectAngleX;
            const QString angleY = QLatin1StringView("  AngleY=") + a.ObjectAngleY;
            const QString zpos = QLatin1StringView("  ZPos=") + a.ObjectZPos;
            const QString end = QStringLiteral("end");
            QStringList out;
            out.reserve(qsizetype(n) * KeyPointBlockLines);
            std::int64_t t = 0;
            for (int k = 0; k < n; ++k) {
                const KeyPointPixel& p = state.KeyPointPixels[std::size_t(k)];
                t += p.Delay;
                // The order of these lines is a contract with the partial modes: counted from 0,
                // the time must stand at BlockTimeLine and the position at BlockPositionLine, and
                // the lines per block must number KeyPointBlockLines.
                out.append(BlockNameLine(k + 1));
                out.append(TimeLine(t));
                out.append(origin);
                out.append(opacity);
                out.append(angle);
                out.append(scaleX);
                out.append(scaleY);
                out.append(PositionLine(ref, p.X, p.Y));
                out.append(centre);
                out.append(angleX);
                out.append(angleY);
                out.append(zpos);
                out.append(end);
            }
            blocks = std::move(out);
            break;
        }
        // The time lines keep their old text here, so changed delays need one of the other modes.
        case BlockMode::PositionsOnly:
            for (int k = 0; k < n; ++k) {
                const KeyPointPixel& p = state.KeyPointPixels[std::size_t(k)];
                blocks[qsizetype(k) * KeyPointBlockLines + BlockPositionLine] =
                    PositionLine(ref, p.X, p.Y);
            }
            break;
        // A changed delay shifts every later point, so the sum restarts at the first point and all
        // the time lines are rewritten.
        case BlockMode::TimesOnly: {
            std::int64_t t = 0;
            for (int k = 0; k < n; ++k) {
                t += state.KeyPointPixels[std::size_t(k)].Delay;
                blocks[qsizetype(k) * KeyPointBlockLines + BlockTimeLine] = TimeLine(t);
            }
            state.Times.TimesEdited = 0;
            break;
        }
    }
    state.KeyPointListBuilt = 1;
    state.CurveEdited = 0;
    // May be All although a partial mode was asked for; it tells the caller which lines were
    // really replaced.
    return mode;
}

}  // namespace tramoline
