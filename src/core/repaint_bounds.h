#pragma once
// What a change of the control points repaints on the work area: the union of the old and the
// new bounds of the parts it changes (their curve, key point marks, control point markers and
// handle lines, with the pens' widths) and of the overlays that move with them. A change of
// anything else the drawing reads (display mode, markers, parts' counts, background, frame...)
// asks for the whole area.

#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "curve_geometry.h"
#include "working_state.h"

namespace tramoline {

// How far, in pixels, what the work area draws reaches from the point it stands on.
constexpr int SelectionCircleReach = 12;  // radius 10 with a pen of 2, and the pixels kept under it
constexpr int TangentSegmentReach = 2;    // the XOR tangent segments and the pixels kept under them
constexpr int BezierPenReach = 1;         // the curve drawn whole, a pen of 1
constexpr int KeyPointMarkReach = 1;      // a cross of 3 × 3
constexpr int BigKeyPointMarkReach = 2;   // the big points: a diamond of 5 × 5
// The square or circle of a control point of `kind`; 0 for a kind without one.
int ControlPointMarkerReach(int kind);
// The marker of a closed curve's end (white, red outline) over its point of `kind`.
int ClosedEndMarkerReach(int kind);

// The layer a redraw paints from the state: everything but the overlays.
struct CurveLayer {
    // The look: when any of it differs, nothing is known of what moved.
    struct Look {
        int width = 0, height = 0;
        bool drawable = false, marking = false;
        int mode = 0;
        bool bigPoints = false, markers = false, closed = false;
        int tangentDisplay = 0;
        bool highlight = false, allSelected = false;
        int parts = 0;
        std::array<Flag, MaxParts> selectedParts{};
        std::array<std::int32_t, MaxParts> keyPointsPerPart{};
        int background = 0;
        qint64 backgroundKey = 0;  // the bitmap's QImage::cacheKey: a new picture is another look
        bool operator==(const Look&) const = default;
    } look;
    int count = 0;  // control points drawn
    std::array<Point, ControlPointCapacity> points{};
    std::array<std::int32_t, ControlPointCapacity> kinds{};
    std::vector<HandleLine> linesInUse;  // the handle lines shown only while a point is dragged
};

// The overlays composed over the layer.
struct CurveOverlays {
    int selected = -1;  // the selection circle's point, -1 without one
    Point selectedAt;
    int tangentLines = 0;
    std::array<Segment, 2> tangents{};
    // What moves only by other edits: when it differs, the whole area.
    struct Fixed {
        bool frame = false;
        std::array<int, 4> frameRect{};
        int crossAt = -1;  // the key point cross, -1 without one
        Point cross;
        bool operator==(const Fixed&) const = default;
    } fixed;
};

struct CurveDrawing {
    CurveLayer layer;
    CurveOverlays overlays;
};

// What a redraw of the state paints; `backgroundKey` is the cache key of the background bitmap.
CurveLayer CaptureCurveLayer(const WorkingState& state, qint64 backgroundKey);
CurveOverlays CaptureCurveOverlays(const WorkingState& state);

// The parts whose drawing reads control point i of a curve of `parts` parts: a junction both
// of its parts, a handle its own.
std::vector<int> PartsOfControlPoint(int i, int parts);

// The parts drawn from a control point or kind that differs between the two layers (same count).
std::vector<int> ChangedParts(const CurveLayer& before, const CurveLayer& after);

// Everything drawn for part p of the layer: its control polygon (the curve and its key points
// lie in it) with the marks' reach, its control point markers and handle lines.
QRect PartBounds(const CurveLayer& layer, int p);

// What to repaint when the screen shows `before` and the state is `after`: the union of the old
// and new bounds of each changed part and of the overlays that moved, within the work area
// (empty when nothing changed). Nothing when the whole area is to be repainted.
std::optional<QRegion> RepaintBounds(const CurveDrawing& before, const CurveDrawing& after);

}  // namespace tramoline
