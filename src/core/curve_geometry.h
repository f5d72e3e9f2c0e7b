#pragma once
// Rules of the control points: kinds, moving by kind, alignment, closing, the hit test, bringing
// stray points back, and the percent coordinates of the reference rectangle.

#include <cstdint>
#include <vector>

#include "working_state.h"

namespace tramoline {

// Colour of a second handle and its line (0xBBGGRR).
constexpr std::uint32_t ColourGreen = 0x008000;

// Kinds 3, 1, 2, 0, 1, 2, 0 ... 4 from the count; aligned flags are dropped. Only while
// CurveDrawable is set.
void AssignPointKinds(WorkingState& state);

// Marking: adds (MarkMouseX, MarkMouseY). Returns true when it completed a part (PartCount,
// KeyPointsPerPart, KeyPointCount and the kinds are then updated).
bool AddControlPoint(WorkingState& state);
// Drops the points of an unfinished part; returns how many were dropped.
int DropUnfinishedPart(WorkingState& state);

// Moves point i to (x, y) and its companions by the rule of its kind; sets CurveEdited.
void MoveControlPoint(WorkingState& state, int i, int x, int y);

// Every junction aligned (nothing with fewer than 5 points), every kind marked aligned.
void AlignAllTangents(WorkingState& state);
// Every kind marked unaligned.
void UnalignAllTangents(WorkingState& state);
// "rompre là où je clique" / "aligner là où je clique" at the grabbed point i.
void BreakAt(WorkingState& state, int i);
void AlignAt(WorkingState& state, int i);

// Closes (end onto start, aligned again when AllTangentsAligned) or opens (end 5 pixels up and
// left) the curve; sets CurveClosed.
void SetCurveClosed(WorkingState& state, bool closed);

// The first control point whose 16 × 16 square holds (x, y), or -1.
int ControlPointAt(const WorkingState& state, int x, int y);

// Brings every control point outside (0, 0)–(width, height) back inside. Returns whether any
// point moved.
bool ReturnPointsToArea(WorkingState& state, int width, int height);

// Percent of the reference rectangle, from its centre.
long double PercentX(const WorkingState& state, long double x);
long double PercentY(const WorkingState& state, long double y);
// The pixel of a percent coordinate (Round ties to even).
// The largest magnitude of a point typed in percent. A small frame makes points of the work
// area lie at thousands of percent, so the bound is wide; it keeps the pixel (at most 10000
// half-sizes of the work area away) inside every coordinate the curve arithmetic handles.
constexpr long double PercentLimit = 1000000;
int PixelX(const WorkingState& state, long double percent);
int PixelY(const WorkingState& state, long double percent);

// The reference rectangle: the whole work area.
void SetReferenceToWorkArea(WorkingState& state);

struct HandleLine {
    Point from;
    Point to;
    std::uint32_t colour;
};
// The line of every handle to its junction.
std::vector<HandleLine> AllHandleLines(const WorkingState& state);
// The lines around point i while it is dragged.
std::vector<HandleLine> HandleLinesInUse(const WorkingState& state, int i);

// Part p checked or unchecked: PartSelected, KeyPointsPerPart (to `perPart` when checked),
// AllPartsSelected, KeyPointCount.
void SetPartSelected(WorkingState& state, int p, bool checked, int perPart);
// The points-per-part trackbar: every part (all selected) or the checked ones get `perPart`.
void ApplyPointsPerPart(WorkingState& state, int perPart);

// KeyPointTimes after a confirmed curve was changed in step 2: rows up to KeyPointCount, the new
// ones copying the last row of the former count.
void ResizeTimesToCurve(WorkingState& state);

}  // namespace tramoline
