#pragma once
// Cubic Bézier parts: evaluation with its exact rounding, key point sampling, the sampling the
// curve is drawn from, and tangent angles in PTE's convention.

#include <QString>

#include <cstdint>
#include <vector>

#include "working_state.h"

namespace tramoline {

inline const QString BadPointCountMessage = QStringLiteral("Incorrect number of points (nx3)+1");

// Colours as 0xBBGGRR.
constexpr std::uint32_t ColourBlack = 0x000000;
constexpr std::uint32_t ColourRed = 0x0000FF;
constexpr std::uint32_t ColourBlue = 0xFF0000;

// The point of the part A B C D at t, each coordinate rounded ties to even.
Point EvaluateCubic(Point a, Point b, Point c, Point d, float t);

// Refills KeyPointPixels (X, Y; Delay is kept) and KeyPointCount from the complete parts.
void SampleKeyPoints(WorkingState& state);

// What drawing the curve in mode 1 (segments) or 2 (points) paints, and the duplicates it counts.
struct CurvePlan {
    std::vector<Point> points;           // the start point, then every sample in order
    std::vector<std::uint32_t> colours;  // colour of each point (of the segment ending there)
    bool closingLine = false;            // mode 1 on a closed curve: a line back to the start
    bool badPointCount = false;          // the count is not 3n + 1: show the message once
    int duplicates = 0;
};
CurvePlan PlanCurve(const WorkingState& state, int mode);

// Result of a tangent computation.
struct TangentResult {
    float angle = 0;  // radians, mathematical convention
    bool refused = false;
    bool badPointCount = false;
    Segment segment;  // R0 → R1
};
// Tangent of the part whose first control point is `first`, at t. Refused (angle 0) for an
// index or t out of range.
TangentResult TangentAngleAt(const WorkingState& state, float t, int first);

// Angle of a screen vector (Y down), radians, in (−π/2, 3π/2).
float VectorAngle(std::int32_t dx, std::int32_t dy);

struct KeyPointTangent {
    QString label;  // "angle (PTE) : 12,5°" or with a second angle after "/"
    int badPointCountMessages = 0;
};
// Computes ShownTangentAngle, the tangent segments (when ShowTangentAtPoint) and, when `store`,
// KeyPointAngles[i]. Out-of-range i gives an empty label and changes nothing.
KeyPointTangent ShowKeyPointTangent(WorkingState& state, int i, bool store);
// The same without the label, for callers that only follow the state (the tangent shown, the
// count of bad points).
KeyPointTangent FollowKeyPointTangent(WorkingState& state, int i);

// KeyPointAngles for every key point, made continuous. Returns the last label.
KeyPointTangent ComputeKeyPointAngles(WorkingState& state);
// The continuity pass of ComputeKeyPointAngles: each angle from the second on is moved by the
// whole turns of the one before, then by -360 or +360 where that brings it nearer (tested in
// this order, so a jump of exactly 180 after rounding subtracts 360).
void UnwrapKeyPointAngles(WorkingState& state);

}  // namespace tramoline
