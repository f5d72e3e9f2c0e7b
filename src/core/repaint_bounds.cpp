#include "repaint_bounds.h"

#include <algorithm>
#include <cstdlib>

#include "bezier.h"

namespace tramoline {

namespace {

// A bounding box in 64 bits: points lie up to ±1e9 and marks reach beyond them.
struct Box {
    std::int64_t left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left

    bool empty() const { return right < left || bottom < top; }
    void add(std::int64_t x, std::int64_t y, std::int64_t reach = 0)
    {
        if (empty()) {
            left = x - reach;
            right = x + reach;
            top = y - reach;
            bottom = y + reach;
            return;
        }
        left = std::min(left, x - reach);
        right = std::max(right, x + reach);
        top = std::min(top, y - reach);
        bottom = std::max(bottom, y + reach);
    }
    void add(Point p, std::int64_t reach = 0) { add(p.X, p.Y, reach); }
    void add(const Box& b)
    {
        if (b.empty()) return;
        add(b.left, b.top);
        add(b.right, b.bottom);
    }
    void grow(std::int64_t by)
    {
        if (empty()) return;
        left -= by;
        top -= by;
        right += by;
        bottom += by;
    }
    // Within (0, 0)–(width, height); an empty QRect when nothing is left.
    QRect within(int width, int height) const
    {
        if (empty()) return {};
        const std::int64_t l = std::max<std::int64_t>(left, 0), t = std::max<std::int64_t>(top, 0);
        const std::int64_t r = std::min<std::int64_t>(right, width - 1),
                           b = std::min<std::int64_t>(bottom, height - 1);
        if (r < l || b < t) return {};
        return QRect(QPoint(int(l), int(t)), QPoint(int(r), int(b)));
    }
};

int partsOf(const CurveLayer& l)
{
    return std::clamp((l.count - 1) / 3, 0, MaxParts);
}

// How far a sample of a part can stray from its control polygon: each weighted coordinate is
// rounded to single, so with coordinates below 2^22 the sum stays within a quarter pixel of the
// polygon and rounds inside it.
std::int64_t sampleMargin(const Point* p)
{
    std::int64_t largest = 0;
    for (int j = 0; j < 4; ++j)
        largest = std::max({largest, std::abs(std::int64_t(p[j].X)), std::abs(std::int64_t(p[j].Y))});
    return largest >> 22;
}

Box partBox(const CurveLayer& l, int p)
{
    Box box;
    const int n = l.count;
    if (p < 0 || p >= partsOf(l)) return box;
    const Point* pts = &l.points[std::size_t(3 * p)];
    for (int j = 0; j < 4; ++j) box.add(pts[j]);
    const int mode = l.look.mode;
    std::int64_t margin = 0;
    if (mode == DrawBezier)
        margin = BezierPenReach;
    else if (mode == DrawSegments)
        margin = sampleMargin(pts);
    else
        margin = sampleMargin(pts) + (l.look.bigPoints ? BigKeyPointMarkReach : KeyPointMarkReach);
    box.grow(margin);
    if (l.look.markers) {
        // The handle lines join points of the part: inside the polygon's box already.
        for (int j = 3 * p; j <= 3 * p + 3; ++j) {
            const int kind = l.kinds[std::size_t(j)];
            int reach = ControlPointMarkerReach(kind);
            if (l.look.closed && (j == 0 || j == n - 1))
                reach = std::max(reach, ClosedEndMarkerReach(kind));
            box.add(l.points[std::size_t(j)], reach);
        }
    }
    return box;
}

// The first and the last sample of part p as the curve's plan computes them (the parameter
// summed step by step in single).
struct PartEnds {
    bool sampled = false;
    Point first, last;
};

PartEnds partEnds(const CurveLayer& l, int p)
{
    PartEnds e;
    const int n = l.look.keyPointsPerPart[std::size_t(p)];
    if (n <= 0) return e;
    const Point* c = &l.points[std::size_t(3 * p)];
    const float step = 1.0f / float(n);
    float t = 0;
    for (int j = 0; j < n; ++j) t = t + step;
    e.sampled = true;
    e.first = EvaluateCubic(c[0], c[1], c[2], c[3], step);
    e.last = EvaluateCubic(c[0], c[1], c[2], c[3], t);
    return e;
}

// The segments of the segment display that join one part's samples to the next ones (and the
// start point to the first sample, and the last sample back to the start of a closed curve).
std::vector<Segment> connectors(const CurveLayer& l)
{
    std::vector<Segment> out;
    Point previous = l.points[0];
    for (int p = 0; p < partsOf(l); ++p) {
        const PartEnds e = partEnds(l, p);
        if (!e.sampled) continue;
        out.push_back({previous, e.first});
        previous = e.last;
    }
    if (l.look.closed) out.push_back({previous, l.points[0]});
    return out;
}

bool sameLines(const std::vector<HandleLine>& a, const std::vector<HandleLine>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].from != b[i].from || a[i].to != b[i].to || a[i].colour != b[i].colour)
            return false;
    return true;
}

Box segmentBox(Point a, Point b, int reach)
{
    Box box;
    box.add(a, reach);
    box.add(b, reach);
    return box;
}

}  // namespace

// The markers are drawn on the rectangle (x − r, y − r)–(x + r, y + r) with its right and bottom
// edges excluded, outlined with a pen of 1 (2 for a closed end): they reach r from the point, one
// more with the wider pen.
int ControlPointMarkerReach(int kind)
{
    switch (kind) {
        case KindJunction:
        case KindStart:
        case KindEnd:
            return 4;
        case KindJunction + KindAligned:
        case KindStart + KindAligned:
        case KindEnd + KindAligned:
            return 5;
        case KindFirstHandle:
        case KindSecondHandle:
            return 3;
        case KindFirstHandle + KindAligned:
        case KindSecondHandle + KindAligned:
            return 4;
        default:
            return 0;
    }
}

int ClosedEndMarkerReach(int kind)
{
    return kind < KindAligned ? 5 : 6;
}

CurveLayer CaptureCurveLayer(const WorkingState& s, qint64 backgroundKey)
{
    CurveLayer l;
    CurveLayer::Look& k = l.look;
    k.width = s.WorkAreaWidth;
    k.height = s.WorkAreaHeight;
    k.drawable = s.CurveDrawable != 0;
    k.marking = s.MarkingActive != 0;
    k.mode = s.CurveDrawMode;
    k.bigPoints = s.BigPoints != 0;
    k.markers = s.ShowControlPoints != 0;
    k.closed = s.CurveClosed != 0;
    k.tangentDisplay = s.TangentDisplay;
    k.highlight = s.HighlightSelectedParts != 0;
    k.allSelected = s.AllPartsSelected != 0;
    k.parts = s.PartCount;
    k.selectedParts = s.PartSelected;
    k.keyPointsPerPart = s.KeyPointsPerPart;
    k.background = s.BackgroundKind;
    k.backgroundKey = backgroundKey;
    l.count = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    std::copy_n(s.ControlPoints.begin(), l.count, l.points.begin());
    std::copy_n(s.ControlPointKinds.begin(), l.count, l.kinds.begin());
    if (s.TangentDisplay == 2 && s.RedrawAfterDrag && s.ControlPointDragging)
        l.linesInUse = HandleLinesInUse(s, s.DraggedControlPoint);
    return l;
}

CurveOverlays CaptureCurveOverlays(const WorkingState& s)
{
    CurveOverlays o;
    const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    if (s.SelectedControlPoint >= 0 && s.SelectedControlPoint < n) {
        o.selected = s.SelectedControlPoint;
        o.selectedAt = s.ControlPoints[std::size_t(o.selected)];
    }
    o.tangentLines = s.ShowTangentAtPoint ? std::clamp(s.TangentLineState, 0, 2) : 0;
    for (int i = 0; i < o.tangentLines; ++i) o.tangents[std::size_t(i)] = s.TangentSegments[i];
    const bool rubberBand = s.FrameDrawing && s.FrameDragging;
    o.fixed.frame = rubberBand || s.FramePresent;
    if (o.fixed.frame)
        o.fixed.frameRect = {s.FrameLeft, s.FrameTop, rubberBand ? s.FrameDragX : s.FrameRight,
                             rubberBand ? s.FrameDragY : s.FrameBottom};
    const int keyPoints = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    if (s.CurrentStep >= 4 && s.ShownKeyPoint >= 0 && s.ShownKeyPoint < keyPoints) {
        o.fixed.crossAt = s.ShownKeyPoint;
        const KeyPointPixel& k = s.KeyPointPixels[std::size_t(s.ShownKeyPoint)];
        o.fixed.cross = {k.X, k.Y};
    }
    return o;
}

std::vector<int> PartsOfControlPoint(int i, int parts)
{
    std::vector<int> out;
    if (i < 0 || parts <= 0) return out;
    if (i % 3 == 0 && i / 3 - 1 >= 0 && i / 3 - 1 < parts) out.push_back(i / 3 - 1);
    if (i / 3 < parts) out.push_back(i / 3);
    return out;
}

std::vector<int> ChangedParts(const CurveLayer& a, const CurveLayer& b)
{
    std::vector<int> out;
    if (a.count != b.count) return out;
    const int parts = partsOf(a);
    std::array<bool, MaxParts> changed{};
    for (int j = 0; j < a.count; ++j) {
        const auto i = std::size_t(j);
        if (a.points[i] == b.points[i] && a.kinds[i] == b.kinds[i]) continue;
        for (int p : PartsOfControlPoint(j, parts)) changed[std::size_t(p)] = true;
    }
    for (int p = 0; p < parts; ++p)
        if (changed[std::size_t(p)]) out.push_back(p);
    return out;
}

QRect PartBounds(const CurveLayer& layer, int p)
{
    return partBox(layer, p).within(layer.look.width, layer.look.height);
}

std::optional<QRegion> RepaintBounds(const CurveDrawing& before, const CurveDrawing& after)
{
    const CurveLayer &a = before.layer, &b = after.layer;
    // A count that is not 3n + 1 draws what no part holds: the whole area then.
    if (!(a.look == b.look) || a.count != b.count || !a.look.drawable || a.look.marking ||
        a.count % 3 != 1 || !(before.overlays.fixed == after.overlays.fixed))
        return std::nullopt;
    const int w = b.look.width, h = b.look.height;
    QRegion region;
    const auto add = [&](const Box& box) { region += box.within(w, h); };
    for (int p : ChangedParts(a, b)) {
        add(partBox(a, p));
        add(partBox(b, p));
    }
    if (a.look.mode == DrawSegments) {
        const std::vector<Segment> ca = connectors(a), cb = connectors(b);
        for (std::size_t i = 0; i < std::max(ca.size(), cb.size()); ++i) {
            if (i < ca.size() && i < cb.size() && ca[i] == cb[i]) continue;
            if (i < ca.size()) add(segmentBox(ca[i].From, ca[i].To, 0));
            if (i < cb.size()) add(segmentBox(cb[i].From, cb[i].To, 0));
        }
    }
    if (!sameLines(a.linesInUse, b.linesInUse)) {
        for (const auto* lines : {&a.linesInUse, &b.linesInUse})
            for (const HandleLine& l : *lines) add(segmentBox(l.from, l.to, 0));
    }
    const CurveOverlays &oa = before.overlays, &ob = after.overlays;
    if (oa.selected != ob.selected || oa.selectedAt != ob.selectedAt) {
        if (oa.selected >= 0) add(segmentBox(oa.selectedAt, oa.selectedAt, SelectionCircleReach));
        if (ob.selected >= 0) add(segmentBox(ob.selectedAt, ob.selectedAt, SelectionCircleReach));
    }
    const bool sameTangents =
        oa.tangentLines == ob.tangentLines &&
        std::equal(oa.tangents.begin(), oa.tangents.begin() + oa.tangentLines, ob.tangents.begin());
    if (!sameTangents) {
        for (const CurveOverlays* o : {&oa, &ob})
            for (int i = 0; i < o->tangentLines; ++i)
                add(segmentBox(o->tangents[std::size_t(i)].From, o->tangents[std::size_t(i)].To,
                               TangentSegmentReach));
    }
    return region;
}

}  // namespace tramoline
