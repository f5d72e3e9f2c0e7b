/*
 * Edits the control points of a chained Bezier curve held in WorkingState, where index 0 is the
 * start and each part adds two handles and the point that ends it, so n points make (n - 1) / 3
 * parts. Adding a point builds the parts and gives every point a kind; moving, breaking, aligning
 * and closing then choose the companions to touch from that kind and from CurveClosed. On a closed
 * curve the last point lies on the first, so points 1 and n - 2 are the two handles of one
 * junction. The rest converts pixels to percent, lists handle lines and keeps key point counts and
 * times in step.
 */
#include "curve_geometry.h"

#include <algorithm>
#include <cmath>

#include "bezier.h"

namespace tramoline {

namespace {

int countOf(const WorkingState& s)
{
    // The clamp lets the rest of the code index the point and kind arrays by this count without
    // further checks, even when the stored count is negative or too large.
    return std::clamp(s.ControlPointCount, 0, MaxControlPoints);
}

void markAligned(std::int32_t& k)
{
    // A kind from 10 up carries the aligned flag. Testing before adding makes repeated marking
    // harmless: 1 becomes 11 and stays 11, never 21.
    if (k < 10) k += 10;
}

void markUnaligned(std::int32_t& k)
{
    if (k > 9) k -= 10;
}

// Coordinates stay within ±1e9 (as a typed percent does), so sums and mirrors of far points
// saturate instead of overflowing.
std::int32_t coord(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, -1000000000, 1000000000));
}

Point sub(Point a, Point b)
{
    return {coord(std::int64_t(a.X) - b.X), coord(std::int64_t(a.Y) - b.Y)};
}

Point add(Point a, Point b)
{
    return {coord(std::int64_t(a.X) + b.X), coord(std::int64_t(a.Y) + b.Y)};
}

// Q := 2·M − R
Point mirror(Point m, Point r)
{
    return {coord(2 * std::int64_t(m.X) - r.X), coord(2 * std::int64_t(m.Y) - r.Y)};
}

bool valid(int i, int n)
{
    return i >= 0 && i < n;
}

}  // namespace

void AssignPointKinds(WorkingState& s)
{
    // The kinds are written whole, so earlier aligned flags are lost. With 7 points the loop fills
    // indices 4 and 5 as first and second handle, and index 6 then becomes the end.
    if (!s.CurveDrawable) return;
    const int n = countOf(s);
    if (n < 4) return;
    auto& k = s.ControlPointKinds;
    k[0] = KindStart;
    k[1] = KindFirstHandle;
    k[2] = KindSecondHandle;
    k[3] = n == 4 ? KindEnd : KindJunction;
    static const std::int32_t cycle[3] = {KindFirstHandle, KindSecondHandle, KindJunction};
    for (int i = 4; i <= n - 2; ++i) k[i] = cycle[(i - 4) % 3];
    if (n > 4) k[n - 1] = KindEnd;
}

bool AddControlPoint(WorkingState& s)
{
    int n = countOf(s);
    if (n >= MaxControlPoints || s.PartCount >= MaxParts) return false;
    s.ControlPoints[n] = {s.MarkMouseX, s.MarkMouseY};
    s.ControlPointKinds[n] = 0;
    ++n;
    s.ControlPointCount = n;
    // A part is complete at 4, 7, 10 ... points: the first needs four, each later one three more,
    // because it starts from the previous end.
    const bool completed = n == 4 || (n > 4 && (n - 4) % 3 == 0);
    if (!completed) return false;
    if (n > 4) s.AllPartsSelected = 0;
    s.PartCount += 1;
    s.KeyPointsPerPart[s.PartCount - 1] = s.NewPartKeyPoints > 0 ? s.NewPartKeyPoints : 20;
    RecountKeyPoints(s);
    // This must come before AssignPointKinds, which does nothing while CurveDrawable is clear.
    s.CurveDrawable = 1;
    AssignPointKinds(s);
    s.TimesMatchCurve = 0;
    return true;
}

int DropUnfinishedPart(WorkingState& s)
{
    const int n = countOf(s);
    if (n == 0) return 0;
    // With 9 points, (9 - 1) % 3 = 2 are dropped and 7 remain, which is two whole parts. With 3
    // points two go as well, and the start point alone is left.
    const int dropped = (n - 1) % 3;
    s.ControlPointCount = n - dropped;
    return dropped;
}

void MoveControlPoint(WorkingState& s, int i, int x, int y)
{
    const int n = countOf(s);
    if (!valid(i, n)) return;
    auto& P = s.ControlPoints;
    // The difference is old minus new, so companions follow by subtracting it: a point moved from
    // x 10 to x 13 gives -3, and subtracting -3 shifts its handles by +3. It has to be taken
    // before the point is overwritten.
    const Point d = sub(P[i], Point{x, y});
    P[i] = {x, y};
    const bool closed = s.CurveClosed != 0;
    switch (s.ControlPointKinds[i]) {
        case KindStart:
            if (closed) P[n - 1] = P[0];
            break;
        case KindEnd:
            if (closed) P[0] = P[n - 1];
            break;
        case KindJunction + KindAligned:
            if (i - 1 >= 0) P[i - 1] = sub(P[i - 1], d);
            if (i + 1 < n) P[i + 1] = sub(P[i + 1], d);
            break;
        case KindFirstHandle + KindAligned:
            // The opposite handle sits two places back, across the junction at i - 1, and is
            // reflected through it, taking the same length. With the junction at (10, 10) and this
            // handle at (14, 12), the other goes to (6, 8). Handle 1 has no point before the
            // start, so on a closed curve its opposite is n - 2.
            if (i >= 3)
                P[i - 2] = mirror(P[i - 1], P[i]);
            else if (closed && i == 1 && n >= 2)
                P[n - 2] = sub(P[n - 1], sub(P[1], P[0]));
            break;
        case KindSecondHandle + KindAligned:
            // The same reflection in the other direction: the opposite handle is two places on, or
            // handle 1 when this is the last handle of a closed curve.
            if (i + 2 < n)
                P[i + 2] = mirror(P[i + 1], P[i]);
            else if (closed && i == n - 2)
                P[1] = sub(P[0], sub(P[n - 2], P[n - 1]));
            break;
        case KindStart + KindAligned:
            if (n > 1) P[1] = sub(P[1], d);
            // On a closed curve the end is copied from the start rather than shifted, so the two
            // cannot drift apart, and the last handle travels with them.
            if (closed && n >= 3) {
                P[n - 1] = P[0];
                P[n - 2] = sub(P[n - 2], d);
            }
            break;
        case KindEnd + KindAligned:
            if (n >= 2) P[n - 2] = sub(P[n - 2], d);
            if (closed && n >= 2) {
                P[0] = P[n - 1];
                P[1] = sub(P[1], d);
            }
            break;
        // Unaligned junctions and handles have no companions and move alone.
        default:
            break;
    }
    s.CurveEdited = 1;
}

void AlignAllTangents(WorkingState& s)
{
    const int n = countOf(s);
    if (n < 5) return;
    auto& P = s.ControlPoints;
    // The second handles at 2, 5, 8 ... lead and the first handle after each junction is
    // overwritten, so its former length and direction are lost. On a closed curve of 7 points, i =
    // 2 sets point 4 and i = 5 sets point 1 across the closing junction.
    for (int i = 2; i < n; i += 3) {
        if (i + 2 < n)
            P[i + 2] = mirror(P[i + 1], P[i]);
        else if (s.CurveClosed && i + 2 == n)
            P[1] = add(P[0], sub(P[n - 1], P[n - 2]));
    }
    for (int i = 0; i < n; ++i) markAligned(s.ControlPointKinds[i]);
}

void UnalignAllTangents(WorkingState& s)
{
    const int n = countOf(s);
    for (int i = 0; i < n; ++i) markUnaligned(s.ControlPointKinds[i]);
}

void BreakAt(WorkingState& s, int i)
{
    const int n = countOf(s);
    if (!valid(i, n)) return;
    auto& K = s.ControlPointKinds;
    // The kind is copied first because un(i) changes the stored one. Breaking clears flags and
    // moves no point.
    const int kind = K[i];
    if (kind < 10) return;
    const bool closed = s.CurveClosed != 0;
    auto un = [&](int j) {
        if (valid(j, n)) markUnaligned(K[j]);
    };
    switch (kind) {
        case KindJunction + KindAligned:
            un(i);
            if (i > 0) un(i - 1);
            if (i < n - 1) un(i + 1);
            break;
        case KindFirstHandle + KindAligned:
            un(i);
            un(i - 1);
            // A tangent is a junction with its two handles, and all three lose the flag together.
            // Clicking handle 4 clears 4, 3 and 2; on a closed curve of 7 points, clicking handle
            // 1 clears 1, 0, 5 and 6.
            if (i >= 3) {
                un(i - 2);
            } else if (closed && i == 1) {
                un(n - 2);
                un(n - 1);
            }
            break;
        case KindSecondHandle + KindAligned:
            un(i);
            un(i + 1);
            if (i + 2 < n)
                un(i + 2);
            else if (closed && i == n - 2)
                un(1);
            break;
        case KindStart + KindAligned:
            un(0);
            un(1);
            if (closed) {
                un(n - 1);
                un(n - 2);
            }
            break;
        case KindEnd + KindAligned:
            un(i);
            un(n - 2);
            if (closed) {
                un(0);
                un(1);
            }
            break;
        default:
            break;
    }
}

void AlignAt(WorkingState& s, int i)
{
    const int n = countOf(s);
    if (!valid(i, n)) return;
    auto& K = s.ControlPointKinds;
    auto& P = s.ControlPoints;
    const int kind = K[i];
    if (kind >= 10) return;
    const bool closed = s.CurveClosed != 0;
    auto al = [&](int j) {
        if (valid(j, n)) markAligned(K[j]);
    };
    switch (kind) {
        case KindJunction:
            al(i);
            al(i - 1);
            if (i < n - 1) {
                al(i + 1);
                // The handle before the junction keeps its place and the one after it is reflected
                // to match. The last point has no handle after it, hence the test above.
                if (i >= 1) P[i + 1] = mirror(P[i], P[i - 1]);
            }
            break;
        // Aligning from a handle sets flags without moving anything; the opposite handle falls
        // into line when MoveControlPoint next moves one of the pair.
        case KindFirstHandle:
            al(i);
            al(i - 1);
            if (i >= 3)
                al(i - 2);
            else if (closed && i == 1)
                al(n - 2);
            break;
        case KindSecondHandle:
            al(i);
            al(i + 1);
            if (i + 2 < n)
                al(i + 2);
            else if (closed && i == n - 2)
                al(1);
            break;
        case KindStart:
            al(0);
            al(1);
            if (closed) {
                al(n - 1);
                al(n - 2);
                // Across the closing junction the last handle leads, and handle 1 is reflected
                // through the start.
                if (K[1] >= 10 && n >= 3) P[1] = mirror(P[0], P[n - 2]);
            }
            break;
        case KindEnd:
            al(i);
            al(n - 2);
            if (closed) {
                al(0);
                al(1);
                if (K[1] >= 10 && n >= 3) P[1] = mirror(P[i], P[n - 2]);
            }
            break;
        default:
            break;
    }
}

void SetCurveClosed(WorkingState& s, bool closed)
{
    // The flag is set before the points are touched because AlignAllTangents reads it to decide
    // whether to align across the closing junction.
    s.CurveClosed = closed ? 1 : 0;
    const int n = countOf(s);
    if (n == 0) return;
    if (closed) {
        if (!s.CurveDrawable) return;
        s.ControlPoints[n - 1] = s.ControlPoints[0];
        if (s.AllTangentsAligned) AlignAllTangents(s);
    } else {
        // The shift separates the end from the start so that each can be grabbed. It is applied on
        // every opening call, whatever the flag was before.
        s.ControlPoints[n - 1] = sub(s.ControlPoints[n - 1], Point{5, 5});
    }
}

int ControlPointAt(const WorkingState& s, int x, int y)
{
    const int n = countOf(s);
    for (int i = 0; i < n; ++i) {
        const Point p = s.ControlPoints[i];
        const std::int64_t px = p.X, py = p.Y;
        // The square is half open: a point at x = 100 is hit from 92 to 107. The lowest index
        // wins, so where start and end coincide the start is grabbed. The 64-bit copies keep the
        // additions from overflowing.
        if (px - 8 <= x && x < px + 8 && py - 8 <= y && y < py + 8) return i;
    }
    return -1;
}

bool ReturnPointsToArea(WorkingState& s, int width, int height)
{
    const int n = countOf(s);
    auto& P = s.ControlPoints;
    bool moved = false;
    for (int i = 0; i < n; ++i) {
        const Point old = P[i];
        Point p = old;
        // A point on the right or bottom edge itself is not visible either.
        if (p.X < 0) p.X = 4;
        if (p.Y < 0) p.Y = 4;
        // With a width of 800, x = 800 becomes 796 and x = -3 becomes 4.
        if (p.X >= width) p.X = width - 4;
        if (p.Y >= height) p.Y = height - 4;
        if (p == old) continue;
        moved = true;
        P[i] = p;
        // This is new minus old, the reverse of MoveControlPoint, so the companions are shifted by
        // adding it.
        const Point d = sub(p, old);
        switch (s.ControlPointKinds[i]) {
            case KindJunction + KindAligned:
                if (i - 1 >= 0) P[i - 1] = add(P[i - 1], d);
                if (i + 1 < n) P[i + 1] = add(P[i + 1], d);
                break;
            case KindStart + KindAligned:
                if (n > 1) P[1] = add(P[1], d);
                if (s.CurveClosed && n >= 3) {
                    P[n - 1] = add(P[n - 1], d);
                    P[n - 2] = add(P[n - 2], d);
                }
                break;
            case KindEnd + KindAligned:
                if (i >= 1) P[i - 1] = add(P[i - 1], d);
                break;
            default:
                break;
        }
    }
    // A closed curve ends where it starts, whatever the kinds brought back above.
    if (s.CurveClosed && n >= 2 && P[n - 1] != P[0]) {
        P[n - 1] = P[0];
        moved = true;
    }
    return moved;
}

long double PercentX(const WorkingState& s, long double x)
{
    // A rectangle without width has no scale, so 0 is returned instead of dividing by zero.
    // Otherwise the edges lie at -100 and 100: with centre 400 and width 800, x = 600 gives 200 /
    // 400 * 100 = 50.
    if (s.RefWidth == 0) return 0;
    return (x - s.RefCentreX) / (static_cast<long double>(s.RefWidth) / 2) * 100;
}

long double PercentY(const WorkingState& s, long double y)
{
    if (s.RefHeight == 0) return 0;
    return (y - s.RefCentreY) / (static_cast<long double>(s.RefHeight) / 2) * 100;
}

int PixelX(const WorkingState& s, long double percent)
{
    const long double v = percent * (static_cast<long double>(s.RefWidth) / 2) / 100 + s.RefCentreX;
    // The clamp comes before the conversion because turning an out-of-range real into int is
    // undefined. It matches the bound of coord.
    return int(std::clamp(std::nearbyint(v), -1.0e9L, 1.0e9L));
}

int PixelY(const WorkingState& s, long double percent)
{
    const long double v =
        percent * (static_cast<long double>(s.RefHeight) / 2) / 100 + s.RefCentreY;
    return int(std::clamp(std::nearbyint(v), -1.0e9L, 1.0e9L));
}

void SetReferenceToWorkArea(WorkingState& s)
{
    s.RefCentreX = s.WorkAreaCentreX;
    s.RefCentreY = s.WorkAreaCentreY;
    s.RefWidth = s.WorkAreaWidth;
    s.RefHeight = s.WorkAreaHeight;
}

std::vector<HandleLine> AllHandleLines(const WorkingState& s)
{
    std::vector<HandleLine> lines;
    const int n = countOf(s);
    const auto& P = s.ControlPoints;
    // The position in the array decides here, not the kind, so points whose part is still
    // unfinished get lines too. With 6 points the lines are 1 to 0, 2 to 3 and 4 to 3; handle 5
    // has no point after it yet and is left out.
    for (int i = 1; i < n; ++i) {
        if (i % 3 == 1)
            lines.push_back({P[i], P[i - 1], ColourBlue});
        else if (i % 3 == 2 && i + 1 < n)
            lines.push_back({P[i], P[i + 1], ColourGreen});
    }
    return lines;
}

std::vector<HandleLine> HandleLinesInUse(const WorkingState& s, int i)
{
    std::vector<HandleLine> lines;
    const int n = countOf(s);
    if (!valid(i, n)) return lines;
    const auto& P = s.ControlPoints;
    const bool closed = s.CurveClosed != 0;
    auto line = [&](int a, int b, std::uint32_t colour) {
        // Index pairs that fall outside the curve are dropped here, so the cases below can name
        // neighbours freely.
        if (valid(a, n) && valid(b, n)) lines.push_back({P[a], P[b], colour});
    };
    switch (s.ControlPointKinds[i]) {
        case KindJunction:
        case KindJunction + KindAligned:
            line(i, i + 1, ColourBlue);
            line(i, i - 1, ColourGreen);
            break;
        case KindFirstHandle:
            line(i, i - 1, ColourBlue);
            break;
        case KindSecondHandle:
            line(i, i + 1, ColourGreen);
            break;
        case KindStart:
        case KindStart + KindAligned:
            line(0, 1, ColourBlue);
            if (closed) line(0, n - 2, ColourGreen);
            break;
        case KindEnd:
        case KindEnd + KindAligned:
            line(i, i - 1, ColourGreen);
            if (closed) line(i, 1, ColourBlue);
            break;
        case KindFirstHandle + KindAligned:
            line(i, i - 1, ColourBlue);
            // An aligned handle moves its opposite, so that handle's line is listed too.
            if (i >= 3)
                line(i - 1, i - 2, ColourGreen);
            else if (closed && i == 1)
                line(0, n - 2, ColourGreen);
            break;
        case KindSecondHandle + KindAligned:
            line(i, i + 1, ColourGreen);
            if (i + 2 < n)
                line(i + 1, i + 2, ColourBlue);
            else if (closed && i == n - 2)
                line(i + 1, 1, ColourBlue);
            break;
        default:
            break;
    }
    return lines;
}

void SetPartSelected(WorkingState& s, int p, bool checked, int perPart)
{
    if (p < 0 || p >= MaxParts) return;
    if (checked) {
        s.PartSelected[p] = 1;
        s.KeyPointsPerPart[p] = perPart;
    } else {
        // Unticking leaves the part's number of key points as it was, and perPart is not used.
        s.PartSelected[p] = 0;
    }
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    // Starting from this test keeps AllPartsSelected at 0 when there is no part.
    bool all = parts >= 1;
    for (int q = 0; q < parts; ++q) all = all && s.PartSelected[q];
    s.AllPartsSelected = all ? 1 : 0;
    RecountKeyPoints(s);
}

void ApplyPointsPerPart(WorkingState& s, int perPart)
{
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    for (int p = 0; p < parts; ++p)
        if (s.AllPartsSelected || s.PartSelected[p]) s.KeyPointsPerPart[p] = perPart;
    RecountKeyPoints(s);
}

void ResizeTimesToCurve(WorkingState& s)
{
    const int rows = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    const int oldRows = int(s.KeyPointTimes.size());
    const int from = std::min(s.KeyPointCountAtOK, oldRows) - 1;
    // The filler is copied by value before the resize, which may reallocate or cut the rows it
    // comes from. With no usable former row it is zero.
    const std::array<std::int32_t, 2> filler =
        from >= 0 ? s.KeyPointTimes[std::size_t(from)] : std::array<std::int32_t, 2>{0, 0};
    s.KeyPointTimes.resize(std::size_t(rows), filler);
    // resize fills only rows that did not exist, so rows left beyond the confirmed count are
    // overwritten here. With 21 confirmed, 30 stored and 41 wanted, resize fills 30 to 40 and this
    // loop rewrites 21 to 40 from row 20.
    for (int r = std::max(0, s.KeyPointCountAtOK); r < rows; ++r)
        s.KeyPointTimes[std::size_t(r)] = filler;
}

}  // namespace tramoline
