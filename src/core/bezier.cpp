#include "bezier.h"

#include <QLocale>

#include <cmath>
#include <numbers>

namespace tramoline {

namespace {

// Ties to even under the default rounding mode; rint rather than nearbyint, which saves and
// restores the floating-point environment on every call. The whole number goes through double
// (exact) because converting extended to int directly switches the x87 rounding mode twice.
int roundEven(long double v)
{
    return int(double(std::rint(v)));
}

// Coordinates below 2^20 and t = 0 or t in [2^-7, 1] (a multiple of 2^-30): both products of an
// interpolation and their sum are exact in double, so double rounds the very value extended
// would, at a fraction of the cost.
bool smallCoordinates(Point p)
{
    constexpr int limit = 1 << 20;
    return p.X > -limit && p.X < limit && p.Y > -limit && p.Y < limit;
}

bool exactInDouble(float t)
{
    return t == 0 || (t >= 0x1p-7f && t <= 1);
}

inline Point lerpDouble(Point u, Point v, double t)
{
    return {int(std::rint(double(v.X) * t + (1.0 - t) * double(u.X))),
            int(std::rint(double(v.Y) * t + (1.0 - t) * double(u.Y)))};
}

// The rounded interpolation of the de Casteljau construction, in extended.
Point lerpRounded(Point u, Point v, float t)
{
    if (exactInDouble(t) && smallCoordinates(u) && smallCoordinates(v)) return lerpDouble(u, v, t);
    const long double lt = t;
    const long double x = static_cast<long double>(float(v.X)) * lt +
                          (1.0L - lt) * static_cast<long double>(float(u.X));
    const long double y = static_cast<long double>(float(v.Y)) * lt +
                          (1.0L - lt) * static_cast<long double>(float(u.Y));
    return {roundEven(x), roundEven(y)};
}

int partCountOf(const WorkingState& s)
{
    return std::clamp(s.PartCount, 0, MaxParts);
}

int completeControlPoints(const WorkingState& s)
{
    return std::clamp(s.ControlPointCount, 0, MaxControlPoints);
}

QString angleText(long double pteDegrees)
{
    QString text = QLocale().toString(double(pteDegrees), 'f', 1);
    // A value that rounds to zero is shown without its sign.
    if (text.startsWith(QLocale().negativeSign()) && std::fabs(pteDegrees) < 0.05L)
        text.remove(0, 1);
    return text + QChar(0x00B0);
}

}  // namespace

Point EvaluateCubic(Point a, Point b, Point c, Point d, float t)
{
    const float t2 = t * t;
    const float t3 = t * t2;
    const long double lt = t, lt2 = t2, lt3 = t3;
    const long double w0 = (1 - 3 * lt) + 3 * lt2 - lt3;
    const long double w1 = (3 * lt - 6 * lt2) + 3 * lt3;
    const long double w2 = 3 * lt2 - 3 * lt3;
    const long double w3 = lt3;
    auto coord = [&](int pa, int pb, int pc, int pd) {
        const float fa = float(w0 * pa);
        const float fb = float(w1 * pb);
        const float fc = float(w2 * pc);
        const float fd = float(w3 * pd);
        return roundEven(static_cast<long double>(fa) + fb + fc + fd);
    };
    return {coord(a.X, b.X, c.X, d.X), coord(a.Y, b.Y, c.Y, d.Y)};
}

void SampleKeyPoints(WorkingState& s)
{
    const int count = completeControlPoints(s);
    if (count > 0) {
        s.KeyPointPixels[0].X = s.ControlPoints[0].X;
        s.KeyPointPixels[0].Y = s.ControlPoints[0].Y;
    }
    int k = 1;
    int part = 0;
    for (int pos = 1; pos < count; ++pos) {
        if (pos % 3 != 0) continue;
        if (part >= MaxParts) break;
        const int n = s.KeyPointsPerPart[part];
        const Point a = s.ControlPoints[pos - 3], b = s.ControlPoints[pos - 2],
                    c = s.ControlPoints[pos - 1], d = s.ControlPoints[pos];
        ++part;
        if (n <= 0) continue;
        const float step = 1.0f / float(n);
        float t = 0;
        for (int j = 0; j < n && k < KeyPointCapacity; ++j) {
            t = t + step;
            const Point p = EvaluateCubic(a, b, c, d, t);
            s.KeyPointPixels[k].X = p.X;
            s.KeyPointPixels[k].Y = p.Y;
            ++k;
        }
    }
    s.KeyPointCount = k;
}

CurvePlan PlanCurve(const WorkingState& s, int mode)
{
    CurvePlan plan;
    const int count = completeControlPoints(s);
    plan.badPointCount = count % 3 != 1;
    if (count == 0) return plan;
    auto partColour = [&](int p) -> std::uint32_t {
        if (mode == 2) {
            if (s.AllPartsSelected) return ColourBlack;
            return (s.PartSelected[p] && s.HighlightSelectedParts) ? ColourRed : ColourBlack;
        }
        static const std::uint32_t byPart[3] = {ColourBlack, ColourRed, ColourBlue};
        return byPart[p % 3];
    };
    Point prev = s.ControlPoints[0];
    plan.points.push_back(prev);
    plan.colours.push_back(partColour(0));
    const int parts = std::min(count / 3, MaxParts);
    for (int p = 0; p < parts; ++p) {
        const int n = s.KeyPointsPerPart[p];
        const Point a = s.ControlPoints[3 * p], b = s.ControlPoints[3 * p + 1],
                    c = s.ControlPoints[3 * p + 2], d = s.ControlPoints[3 * p + 3];
        const std::uint32_t colour = partColour(p);
        if (n <= 0) continue;
        const float step = 1.0f / float(n);
        float t = 0;
        for (int j = 0; j < n; ++j) {
            t = t + step;
            const Point q = EvaluateCubic(a, b, c, d, t);
            if (q == prev) ++plan.duplicates;
            plan.points.push_back(q);
            plan.colours.push_back(colour);
            prev = q;
        }
    }
    plan.closingLine = mode == 1 && s.CurveClosed;
    return plan;
}

namespace {

// atan of v / m rounded to single as the extended computation rounds it. The double result is
// within 2^-50 of the true value relative (ratio and atan each within an ulp) and the extended one
// nearer still, so where no single-precision rounding boundary lies within 2^-40 of it both round
// alike; only the rare value near a boundary pays for the extended atan.
float atanRatio(float v, float m)
{
    const double a = std::atan(double(v) / double(m));
    const double margin = std::fabs(a) * 0x1p-40;
    if (float(a - margin) == float(a + margin)) return float(a);
    return float(std::atan(static_cast<long double>(v) / static_cast<long double>(m)));
}

}  // namespace

float VectorAngle(std::int32_t dx, std::int32_t dy)
{
    // Each rounded once to single from the exact integer, as from extended (rounding is
    // symmetric, and negating after it keeps the -0 of dy = 0).
    const float m = float(std::abs(std::int64_t(dx)));
    const float v = -float(std::int64_t(dy));
    if (dx == 0) return v >= 0 ? 1.5707964f : 4.712389f;
    float a = atanRatio(v, m);
    if (dx < 0) a = float(std::numbers::pi_v<long double> - a);
    return a;
}

TangentResult TangentAngleAt(const WorkingState& s, float t, int first)
{
    TangentResult r;
    const int count = std::clamp(s.ControlPointCount, 0, ControlPointCapacity);
    r.badPointCount = count % 3 != 1;
    if (first < 0 || first > count - 1 || first % 3 != 0 || t < 0 || t > 1 ||
        first + 3 >= ControlPointCapacity || first + 3 > count - 1) {
        r.refused = true;
        return r;
    }
    const Point p0 = s.ControlPoints[first], p1 = s.ControlPoints[first + 1],
                p2 = s.ControlPoints[first + 2], p3 = s.ControlPoints[first + 3];
    const Point q0 = lerpRounded(p0, p1, t), q1 = lerpRounded(p1, p2, t),
                q2 = lerpRounded(p2, p3, t);
    const Point r0 = lerpRounded(q0, q1, t), r1 = lerpRounded(q1, q2, t);
    r.segment = {r0, r1};
    r.angle = VectorAngle(r1.X - r0.X, r1.Y - r0.Y);
    return r;
}

namespace {

KeyPointTangent keyPointTangent(WorkingState& s, int i, bool store, bool withLabel)
{
    KeyPointTangent out;
    s.TangentLineState = 0;
    const int parts = partCountOf(s);
    if (i < 0 || i >= s.KeyPointCount || i >= KeyPointCapacity || parts == 0) return out;
    int k = 0;
    int sum = 0;
    for (k = 0; k < parts; ++k) {
        sum += s.KeyPointsPerPart[k];
        if (sum >= i) break;
    }
    if (k >= parts) return out;
    const int nk = s.KeyPointsPerPart[k];
    const int b = sum - nk;
    const float t = nk > 0 ? float(double(i - b) / double(nk)) : 0.0f;
    constexpr long double degPerRad = 57.29577951308232L;

    auto tangent = [&](float tt, int first) {
        const TangentResult r = TangentAngleAt(s, tt, first);
        out.badPointCountMessages += r.badPointCount ? 1 : 0;
        if (!r.refused && s.ShowTangentAtPoint && s.TangentLineState < 2)
            s.TangentSegments[s.TangentLineState] = r.segment;
        return r;
    };

    const TangentResult r = tangent(t, 3 * k);
    if (s.ShowTangentAtPoint && !r.refused) s.TangentLineState = 1;
    const long double deg = static_cast<long double>(r.angle) * degPerRad;
    s.ShownTangentAngle = deg;
    if (store) s.KeyPointAngles[i] = double(90 - deg);
    if (withLabel) out.label = QStringLiteral("angle (PTE) : ") + angleText(90 - deg);

    bool second = false;
    TangentResult r2;
    if (i == sum && k < parts - 1) {
        r2 = tangent(0.0f, 3 * (k + 1));
        second = true;
    } else if (s.CurveClosed) {
        if (i == s.KeyPointCount - 1 && i != 0) {
            r2 = tangent(0.0f, 0);
            second = true;
        } else if (i == 0) {
            r2 = tangent(1.0f, 3 * (parts - 1));
            second = true;
        }
    }
    if (second) {
        const long double deg2 = static_cast<long double>(r2.angle) * degPerRad;
        s.ShownTangentAngle = deg2;
        if (s.ShowTangentAtPoint && !r2.refused) s.TangentLineState = 2;
        if (withLabel) out.label += QLatin1Char('/') + angleText(90 - deg2);
    }
    return out;
}

}  // namespace

KeyPointTangent ShowKeyPointTangent(WorkingState& s, int i, bool store)
{
    return keyPointTangent(s, i, store, true);
}

KeyPointTangent FollowKeyPointTangent(WorkingState& s, int i)
{
    return keyPointTangent(s, i, false, false);
}

namespace {

// Whether the angles of every key point but the last can be computed part by part with nothing
// else: a curve whose key points are exactly those of its parts, with every tangent accepted and
// no segment or message to keep on the way.
bool plainAngleWalk(const WorkingState& s, int n)
{
    const int parts = partCountOf(s);
    const int count = std::clamp(s.ControlPointCount, 0, ControlPointCapacity);
    if (s.ShowTangentAtPoint || parts == 0 || count % 3 != 1 || count < 3 * parts + 1 ||
        3 * parts + 1 > ControlPointCapacity)
        return false;
    long long sum = 1;
    for (int p = 0; p < parts; ++p) {
        if (s.KeyPointsPerPart[p] <= 0) return false;
        sum += s.KeyPointsPerPart[p];
    }
    return sum == n && n == s.KeyPointCount;
}

// KeyPointAngles[i] for i < n - 1 of such a curve, walking the parts in order; what
// keyPointTangent stores for them, without its search, labels and second angles.
void walkAngles(WorkingState& s, int n)
{
    constexpr long double degPerRad = 57.29577951308232L;
    const int parts = partCountOf(s);
    auto angleAt = [&](int first, float t, bool small) {
        const Point p0 = s.ControlPoints[first], p1 = s.ControlPoints[first + 1],
                    p2 = s.ControlPoints[first + 2], p3 = s.ControlPoints[first + 3];
        Point r0, r1;
        if (small && exactInDouble(t)) {
            // Every rounded interpolation stays between its ends, so within the bounds of
            // smallCoordinates: the whole construction is exact in double.
            const double dt = t;
            const auto lerp = [dt](Point u, Point v) { return lerpDouble(u, v, dt); };
            const Point q0 = lerp(p0, p1), q1 = lerp(p1, p2), q2 = lerp(p2, p3);
            r0 = lerp(q0, q1);
            r1 = lerp(q1, q2);
        } else {
            const Point q0 = lerpRounded(p0, p1, t), q1 = lerpRounded(p1, p2, t),
                        q2 = lerpRounded(p2, p3, t);
            r0 = lerpRounded(q0, q1, t);
            r1 = lerpRounded(q1, q2, t);
        }
        const float a = VectorAngle(r1.X - r0.X, r1.Y - r0.Y);
        return double(90 - static_cast<long double>(a) * degPerRad);
    };
    auto smallPart = [&](int first) {
        return smallCoordinates(s.ControlPoints[first]) &&
               smallCoordinates(s.ControlPoints[first + 1]) &&
               smallCoordinates(s.ControlPoints[first + 2]) &&
               smallCoordinates(s.ControlPoints[first + 3]);
    };
    if (n > 1) s.KeyPointAngles[0] = angleAt(0, 0.0f, smallPart(0));
    int i = 1;
    for (int k = 0; k < parts && i < n - 1; ++k) {
        const int nk = s.KeyPointsPerPart[k];
        const bool small = smallPart(3 * k);
        for (int j = 1; j <= nk && i < n - 1; ++j, ++i)
            s.KeyPointAngles[i] = angleAt(3 * k, float(double(j) / double(nk)), small);
    }
}

}  // namespace

KeyPointTangent ComputeKeyPointAngles(WorkingState& s)
{
    KeyPointTangent last;
    const int n = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    if (n > 0 && plainAngleWalk(s, n)) {
        walkAngles(s, n);
        last = keyPointTangent(s, n - 1, true, true);
        UnwrapKeyPointAngles(s);
        return last;
    }
    int messages = 0;
    for (int i = 0; i < n; ++i) {
        // Only the last label stays on screen.
        last = keyPointTangent(s, i, true, i == n - 1);
        messages += last.badPointCountMessages;
    }
    last.badPointCountMessages = messages;
    UnwrapKeyPointAngles(s);
    return last;
}

void UnwrapKeyPointAngles(WorkingState& s)
{
    const int n = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    long double turns = 0;
    for (int i = 1; i < n; ++i) {
        s.KeyPointAngles[i] = double(s.KeyPointAngles[i] + 360 * turns);
        const long double a = s.KeyPointAngles[i];
        const long double q = s.KeyPointAngles[i - 1];
        const long double e0 = std::fabs(std::rint(a - q));
        const long double e1 = std::fabs(std::rint(a - 360 - q));
        const long double e2 = std::fabs(std::rint(a + 360 - q));
        const long double m = std::min({e0, e1, e2});
        if (e1 == m) {
            s.KeyPointAngles[i] = double(a - 360);
            turns -= 1;
        } else if (e2 == m) {
            s.KeyPointAngles[i] = double(a + 360);
            turns += 1;
        }
    }
}

}  // namespace tramoline
