/*
 * Keeps one image holding the layer (background, curve, markers, handle lines) with the overlays
 * XORed on top. A redraw paints the layer from the working state, records what it painted and ends
 * in compose, which draws the overlays and asks Qt for an update; paintEvent then copies the image
 * to the screen. Pixels must go through saveUnder before an overlay touches them, and restoreUnder
 * must run before the layer is repainted in part. While held_ is above zero, painting requests are
 * only noted, and the last release carries one out.
 */
#include "widgets/work_area.h"

#include "bezier.h"
#include "curve_geometry.h"
#include "curve_marking.h"
#include "widgets/photo_bitmaps.h"
#include "widgets/work_area_pixels.h"
#include "working_state.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tramoline {

using namespace work_area_pixels;

WorkArea::WorkArea(WorkingState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName("ImgDessin");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because the header only forward-declares WorkAreaSprites, and the unique_ptr needs
// the complete type to delete it.
WorkArea::~WorkArea() = default;

QColor WorkArea::colour(std::uint32_t bgr)
{
    return QColor(rgbOf(bgr));
}

// The patches and the layer record describe the old image, so both are dropped with it; a stale
// patch could be copied back outside the new one. The image is at least 1 × 1 even for a size of
// zero.
void WorkArea::resizeImage(int width, int height)
{
    under_.clear();
    layerShown_.reset();
    image_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image_.fill(Qt::white);
    resize(width, height);
}

void WorkArea::setRangeMarks(const QList<int>& keyPoints)
{
    if (keyPoints == rangeMarks_) return;
    rangeMarks_ = keyPoints;
    refreshOverlays();
}

namespace {

// Copies a kept patch back into `dst` row by row (both RGB32).
void putBack(QImage& dst, QPoint at, const QImage& pixels)
{
    const Pixels px(dst);
    // Four bytes per RGB32 pixel. Nothing is clipped here: saveUnder has already cut each patch to
    // the image.
    const std::size_t bytes = std::size_t(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(px.row(at.y() + y) + at.x(), pixels.constScanLine(y), bytes);
}

}  // namespace

QImage WorkArea::canvas() const
{
    QImage layer = image_.copy();
    for (auto it = under_.rbegin(); it != under_.rend(); ++it) putBack(layer, it->at, it->pixels);
    return layer;
}

void WorkArea::restoreUnder()
{
    // Newest first: a patch kept after the frame was drawn, such as the one under the selection
    // circle, can contain frame pixels. The older frame patch must come back after it to restore
    // the layer.
    for (auto it = under_.rbegin(); it != under_.rend(); ++it) putBack(image_, it->at, it->pixels);
    under_.clear();
}

void WorkArea::saveUnder(const QRect& r)
{
    // An overlay partly off the image keeps only the part inside: a reach of 12 around 5, 5 gives
    // a patch from 0, 0 to 17, 17.
    const QRect clipped = r.intersected(image_.rect());
    if (clipped.isEmpty()) return;
    under_.push_back({clipped.topLeft(), image_.copy(clipped)});
}

const QImage& WorkArea::background()
{
    if (state_.BackgroundKind == 2 || state_.BackgroundKind == 3) EnsurePhotoBitmaps(state_);
    const WorkingState& s = state_;
    switch (s.BackgroundKind) {
        case 1:
            return s.PlainBitmap;
        case 2:
            return s.PhotoBitmap;
        case 3:
            return s.ProcessedPhotoBitmap;
        default:
            return s.GridBitmap;
    }
}

void WorkArea::copyBackground()
{
    // The whole image is painted over: nothing under the overlays is kept.
    under_.clear();
    const QImage* bg = &background();
    if (bg->isNull()) {
        image_.fill(Qt::white);
        return;
    }
    if (bg->size() == image_.size() && bg->format() == image_.format()) {
        // Equal keys mean that neither image was written to since the last copy, not even by an
        // overlay, so the pixels are already the background.
        if (image_.cacheKey() == backgroundCopy_.image &&
            bg->cacheKey() == backgroundCopy_.background)
            return;
        std::memcpy(image_.bits(), bg->constBits(), std::size_t(image_.sizeInBytes()));
        // The keys are read after the write, because bits() itself gives the image a new key.
        backgroundCopy_ = {image_.cacheKey(), bg->cacheKey()};
        return;
    }
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.drawImage(QRect(QPoint(0, 0), image_.size()), *bg);
}

const WorkAreaSprites& WorkArea::sprites()
{
    if (!sprites_) sprites_ = std::make_unique<const WorkAreaSprites>();
    return *sprites_;
}

void WorkArea::drawMarkingPoints(int from)
{
    const WorkingState& s = state_;
    const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    // Returns before taking writable pixels, which alone would change the image's key and cost the
    // next copyBackground its shortcut. The stamps below ignore any clip, but repeating them is
    // harmless to the picture because a stamp overwrites instead of blending.
    if (!s.MarkingActive || from >= n) return;
    const Pixels px(image_);
    for (int i = std::max(0, from); i < n; ++i) sprites().marked.stamp(px, s.ControlPoints[i]);
}

void WorkArea::releaseRedraws()
{
    // Only the outermost release paints: after two holds, the first release leaves held_ at 1 and
    // returns. A release without a hold does nothing.
    if (held_ == 0 || --held_ > 0) return;
    const Pending pending = std::exchange(pending_, Pending::None);
    const std::optional<DrawnCurve> curve = std::exchange(pendingCurve_, std::nullopt);
    switch (pending) {
        case Pending::None:
            break;
        case Pending::Overlays:
            refreshOverlays();
            break;
        case Pending::Background:
            paintBackground();
            break;
        case Pending::Curve:
            redraw(*curve);
            break;
    }
}

void WorkArea::paintBackground()
{
    if (held_ > 0) {
        pending_ = Pending::Background;
        pendingCurve_.reset();
        return;
    }
    // The image will show no curve, so the next redrawChanged must find no layer to compare with
    // and paint everything.
    layerShown_.reset();
    copyBackground();
    drawMarkingPoints(0);
    compose();
}

WorkArea::DrawResult WorkArea::redraw()
{
    const DrawnCurve curve = PlanDrawnCurve(state_);
    redraw(curve);
    return {curve.sampled, curve.plan.badPointCount};
}

void WorkArea::redraw(const DrawnCurve& curve)
{
    if (held_ > 0) {
        pending_ = Pending::Curve;
        // The plan is kept as it is now, whereas the control points, markers and overlays are read
        // from the state when the release paints.
        pendingCurve_ = curve;
        return;
    }
    paintLayer(curve, image_.rect());
    layerShown_ = captureLayer(background());
    compose();
}

void WorkArea::redrawChanged(const DrawnCurve& curve)
{
    if (held_ > 0) return redraw(curve);
    const QImage& bg = background();
    // A background of another size is stretched over the whole area: drawn whole.
    const bool copied = bg.isNull() || (bg.size() == image_.size() && bg.format() == image_.format());
    CurveDrawing now{captureLayer(bg), CaptureCurveOverlays(state_)};
    std::optional<QRegion> dirty;
    // Range marks are compared on their own, by pixel position, so a mark whose key point moved
    // also leads to a full redraw.
    if (layerShown_ && copied && rangeMarkPixels() == marksShown_)
        dirty = RepaintBounds({*layerShown_, overlaysShown_}, now);
    if (!dirty) {
        redraw(curve);
        return;
    }
    // paintLayer copies background rows without bounds checks, so the region must lie within the
    // image.
    const QRegion region = dirty->intersected(image_.rect());
    // The layer everywhere, then its pixels inside the region as a full redraw paints them.
    restoreUnder();
    for (const QRect& r : region) paintLayer(curve, r);
    layerShown_ = std::move(now.layer);
    compose(&region);
}

CurveLayer WorkArea::captureLayer(const QImage& bg) const
{
    CurveLayer layer = CaptureCurveLayer(state_, bg.cacheKey());
    // Bounded by the image the layer is drawn on.
    layer.look.width = image_.width();
    layer.look.height = image_.height();
    return layer;
}

void WorkArea::paintLayer(const DrawnCurve& curve, const QRect& clip)
{
    WorkingState& s = state_;
    // A partial clip comes only from redrawChanged, which has checked that the background is null
    // or has the image's size and format; the row copy below relies on that.
    const bool whole = clip == image_.rect();
    if (whole) {
        copyBackground();
    } else if (!clip.isEmpty()) {
        const QImage& bg = background();
        if (bg.isNull()) {
            QPainter(&image_).fillRect(clip, Qt::white);
        } else {
            const Pixels px(image_);
            const std::size_t bytes = std::size_t(clip.width()) * 4;
            for (int y = clip.top(); y <= clip.bottom(); ++y)
                std::memcpy(px.row(y) + clip.left(),
                            reinterpret_cast<const QRgb*>(bg.constScanLine(y)) + clip.left(),
                            bytes);
        }
    }
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    if (!s.CurveDrawable) {
        drawMarkingPoints(0);
        return;
    }
    // Made only to draw: writable pixels count as a change of the image.
    const Pixels px(image_, clip);
    {
        CompletePartsOnly complete(s);
        const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
        const int mode = s.CurveDrawMode;
        const CurvePlan& plan = curve.plan;
        if (curve.sampled && mode != DrawSegments) {
            const bool big = s.BigPoints != 0;
            const int reach = big ? 2 : 1;
            for (std::size_t i = 0; i < plan.points.size(); ++i) {
                const Point p = plan.points[i];
                if (px.meets(p.X - reach, p.Y - reach, p.X + reach, p.Y + reach))
                    pointMarker(px, p, rgbOf(plan.colours[i]), big);
            }
        }
        if (mode == DrawBezier) {
            if (n >= 4 && !clip.isEmpty()) {
                QPainterPath path(qp(s.ControlPoints[0]));
                // Each cubic starts where the last one ended and takes three more points: 7 points
                // give curves at i = 0 and 3, 6 points only the first.
                for (int i = 0; i + 3 < n; i += 3)
                    path.cubicTo(qp(s.ControlPoints[i + 1]), qp(s.ControlPoints[i + 2]),
                                 qp(s.ControlPoints[i + 3]));
                QPainter p(&image_);
                // QPainter knows nothing of the clip given to px, so it is set here as well.
                if (!whole) p.setClipRect(clip);
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(ColourBlack, 1));
                p.drawPath(path);
            }
        } else if (mode == DrawSegments && !plan.points.empty()) {
            // Each segment in the colour of the part it ends in.
            for (std::size_t j = 1; j < plan.points.size(); ++j)
                plotLine(px, plan.points[j - 1], plan.points[j], rgbOf(plan.colours[j]));
            // Drawn in the last point's colour. plotLine leaves out its end pixel, so the first
            // point keeps the colour the first segment gave it.
            if (plan.closingLine)
                plotLine(px, plan.points.back(), plan.points.front(), rgbOf(plan.colours.back()));
        }
        if (s.ShowControlPoints) {
            const WorkAreaSprites& look = sprites();
            for (int i = 0; i < n; ++i)
                if (const Sprite* m = look.forKind(s.ControlPointKinds[i]))
                    m->stamp(px, s.ControlPoints[i]);
            if (s.CurveClosed && n >= 2) {
                for (int i : {0, n - 1}) {
                    const Sprite& m =
                        s.ControlPointKinds[i] < 10 ? look.closedEnd : look.alignedClosedEnd;
                    m.stamp(px, s.ControlPoints[i]);
                }
            }
            if (s.TangentDisplay == 0) drawLines(px, AllHandleLines(s));
        }
        // Unlike the full set above, these lines do not depend on ShowControlPoints and belong to
        // the dragged point alone.
        if (s.TangentDisplay == 2 && s.RedrawAfterDrag && s.ControlPointDragging)
            drawLines(px, HandleLinesInUse(s, s.DraggedControlPoint));
    }
    // Complete parts use 3 * parts + 1 points: with 2 parts, points 0 to 6 belong to the curve and
    // stamping starts at 7. Without a complete part it starts at 0.
    drawMarkingPoints(parts > 0 ? 3 * parts + 1 : 0);
}

std::vector<QPoint> WorkArea::rangeMarkPixels() const
{
    std::vector<QPoint> out;
    const int keyPoints = std::clamp(state_.KeyPointCount, 0, KeyPointCapacity);
    // The marks are stored as indices and can outlast a change of the key points, so those now out
    // of range are skipped.
    for (int i : rangeMarks_)
        if (i >= 0 && i < keyPoints)
            out.emplace_back(state_.KeyPointPixels[i].X, state_.KeyPointPixels[i].Y);
    return out;
}

void WorkArea::refreshOverlays()
{
    if (held_ > 0) {
        // A noted background or curve ends in compose anyway, so it must not be replaced by
        // overlays alone.
        if (pending_ == Pending::None) pending_ = Pending::Overlays;
        return;
    }
    compose();
}

// The dashed outline of the pixels (left..right − 1, top..bottom − 1), each pixel XORed with
// lime once: 4 on, 2 off along the outline, as the canvas draws a dashed 1-pixel pen.
void WorkArea::xorFrameOutline(int left, int top, int right, int bottom)
{
    if (right == left && bottom == top) return;
    const int x1 = left, y1 = top;
    // right and bottom are exclusive: 10 and 15 give columns 10 to 14. The max keeps one column
    // when left equals right.
    const int x2 = std::max(left, right - 1), y2 = std::max(top, bottom - 1);
    const QRgb lime = rgbOf(ColourLime) & 0x00FFFFFF;
    int step = 0;
    const Pixels px(image_);
    auto dot = [&](int x, int y) {
        // Steps 0 to 3 are drawn, 4 and 5 skipped. Pixels off the image are counted too, so the
        // dashes do not shift when part of the frame lies outside.
        if (step++ % 6 >= 4) return;
        if (px.inside(x, y)) px.row(y)[x] ^= lime;
    };
    // Four thin strips instead of the whole rectangle. All are kept before the first dot, so the
    // corners they share hold layer pixels.
    saveUnder(QRect(x1, y1, x2 - x1 + 1, 1));
    saveUnder(QRect(x1, y2, x2 - x1 + 1, 1));
    saveUnder(QRect(x1, y1, 1, y2 - y1 + 1));
    saveUnder(QRect(x2, y1, 1, y2 - y1 + 1));
    // A frame one pixel wide gets a single pass: going down and back would XOR pixels twice and
    // erase them.
    if (x1 == x2) {
        for (int y = y1; y <= y2; ++y) dot(x1, y);
        return;
    }
    if (y1 == y2) {
        for (int x = x1; x <= x2; ++x) dot(x, y1);
        return;
    }
    // Clockwise from the top left, each corner once: an outline of 5 × 4 pixels takes 5, 3, 4 and
    // 2 dots, 14 in all.
    for (int x = x1; x <= x2; ++x) dot(x, y1);
    for (int y = y1 + 1; y <= y2; ++y) dot(x2, y);
    for (int x = x2 - 1; x >= x1; --x) dot(x, y2);
    for (int y = y2 - 1; y > y1; --y) dot(x1, y);
}

void WorkArea::compose(const QRegion* shown)
{
    // The layer's pixels come back first, because XORing over an overlay still in place would
    // erase it.
    restoreUnder();
    overlaysShown_ = CaptureCurveOverlays(state_);
    marksShown_ = rangeMarkPixels();
    const auto show = [&] {
        lastRepaint_ = shown ? *shown : QRegion(rect());
        if (shown)
            update(*shown);
        else
            update();
    };
    const WorkingState& s = state_;
    const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    const int keyPoints = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    const bool rubberBand = s.FrameDrawing && s.FrameDragging;
    const bool frame = rubberBand || s.FramePresent;
    const bool selection = s.SelectedControlPoint >= 0 && s.SelectedControlPoint < n;
    const bool cross = s.CurrentStep >= 4 && s.ShownKeyPoint >= 0 && s.ShownKeyPoint < keyPoints;
    const int tangents = s.ShowTangentAtPoint ? std::clamp(s.TangentLineState, 0, 2) : 0;
    if (frame) {
        const int r = rubberBand ? s.FrameDragX : s.FrameRight;
        const int b = rubberBand ? s.FrameDragY : s.FrameBottom;
        // The dragged corner may lie left of or above the fixed one: FrameLeft 80 with FrameDragX
        // 30 gives 30 to 80.
        xorFrameOutline(std::min(s.FrameLeft, r), std::min(s.FrameTop, b), std::max(s.FrameLeft, r),
                        std::max(s.FrameTop, b));
    }
    if (!selection && !cross && !tangents && rangeMarks_.isEmpty()) {
        show();
        return;
    }
    // Every pixel an overlay can reach is kept before any is drawn.
    auto around = [](int x, int y, int r) { return QRect(x - r, y - r, 2 * r + 1, 2 * r + 1); };
    if (selection) {
        const Point c = s.ControlPoints[s.SelectedControlPoint];
        saveUnder(around(c.X, c.Y, 12));
    }
    if (cross) {
        const KeyPointPixel k = s.KeyPointPixels[s.ShownKeyPoint];
        saveUnder(around(k.X, k.Y, 12));
    }
    for (int i : rangeMarks_) {
        if (i < 0 || i >= keyPoints) continue;
        const KeyPointPixel k = s.KeyPointPixels[i];
        saveUnder(around(k.X, k.Y, 8));
    }
    for (int i = 0; i < tangents; ++i) {
        const Segment& g = s.TangentSegments[i];
        saveUnder(QRect(QPoint(std::min(g.From.X, g.To.X), std::min(g.From.Y, g.To.Y)),
                        QPoint(std::max(g.From.X, g.To.X), std::max(g.From.Y, g.To.Y)))
                      .adjusted(-2, -2, 2, 2));
    }
    QPainter p(&image_);
    p.setBrush(Qt::NoBrush);
    if (selection) {
        // This mode XORs the inverted pen colour with the pixel, so over white the pen shows in
        // its own colour.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(pen(ColourRed, 2));
        const Point c = s.ControlPoints[s.SelectedControlPoint];
        p.drawEllipse(canvasRect(c.X - 10, c.Y - 10, c.X + 10, c.Y + 10));
    }
    if (cross) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        QPen cp = pen(ColourCross, 3);
        cp.setCapStyle(Qt::FlatCap);
        p.setPen(cp);
        const KeyPointPixel k = s.KeyPointPixels[s.ShownKeyPoint];
        p.drawLine(k.X, k.Y - 10, k.X, k.Y + 10);
        p.drawLine(k.X - 10, k.Y, k.X + 10, k.Y);
    }
    if (!rangeMarks_.isEmpty()) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(pen(ColourRed, 3));
        for (int i : rangeMarks_) {
            // The same test as for the patches above: a mark drawn without kept pixels could not
            // be taken away again.
            if (i < 0 || i >= keyPoints) continue;
            const KeyPointPixel k = s.KeyPointPixels[i];
            p.drawLine(k.X - 4, k.Y - 4, k.X + 4, k.Y + 4);
            p.drawLine(k.X + 4, k.Y - 4, k.X - 4, k.Y + 4);
        }
    }
    if (tangents) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(pen(ColourYellow, 1));
        for (int i = tangents - 1; i >= 0; --i)
            p.drawLine(qp(s.TangentSegments[i].From), qp(s.TangentSegments[i].To));
    }
    p.end();
    show();
}

void WorkArea::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect(), image_, e->rect());
}

void WorkArea::showRangeEnds(int start, int end)
{
    QList<int> marks;
    if (start >= 0) marks << start;
    if (end >= 0) marks << end;
    setRangeMarks(marks);
    // setRangeMarks returns early for unchanged indices, but the key points behind them may have
    // moved, so the overlays are composed in any case.
    refreshOverlays();
}

}  // namespace tramoline
