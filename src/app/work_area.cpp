/*
 * Paints the work area in two layers. canvas_ holds the background, curve and control points,
 * which redraw rebuilds from the WorkingState; compose then lays the passing overlays (frame,
 * selection, cross, range marks, tangents) over a copy, image_, and paintEvent shows that. A
 * change of overlay therefore needs only refreshOverlays, without sampling the curve again. The
 * two images share their pixels when there is no overlay, so image_ is released before the canvas
 * is painted. DrawGrid stands apart and draws a grid into any image it is given.
 */
#include "work_area.h"

#include "bezier.h"
#include "curve_geometry.h"
#include "working_state.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>

namespace tramoline {

namespace {

// Colours are held with red in the low byte: yellow is 0x00FFFF, not 0xFFFF00. They must pass
// through rgbOf or WorkArea::colour before Qt uses them.
constexpr std::uint32_t ColourWhite = 0xFFFFFF;
constexpr std::uint32_t ColourLime = 0x00FF00;
constexpr std::uint32_t ColourYellow = 0x00FFFF;
constexpr std::uint32_t ColourCross = 0x008000;

// Swaps the byte order: 0x00FFFF gives red 255, green 255, blue 0. qRgb also sets the alpha to
// opaque.
QRgb rgbOf(std::uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QPoint qp(Point p)
{
    return {p.X, p.Y};
}

// The rectangle a canvas draws from (x1, y1) to (x2, y2): the right and bottom edges excluded.
QRect canvasRect(int x1, int y1, int x2, int y2)
{
    // Qt's outline with a 1-pixel pen reaches one pixel past the rectangle's width and height,
    // hence the extra -1. From 6 to 14 the width is 7 and the outline covers pixels 6 to 13.
    return {x1, y1, x2 - x1 - 1, y2 - y1 - 1};
}

QPen pen(std::uint32_t bgr, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(WorkArea::colour(bgr));
    p.setWidth(width);
    p.setStyle(style);
    return p;
}

// Lowers ControlPointCount to the complete parts while marking, so that an unfinished part is
// neither drawn nor reported as a bad count.
class CompletePartsOnly {
public:
    // Consecutive parts share a junction, so n parts take 3n + 1 points. While marking with 2
    // parts and 9 points, the count drops to 7 and the last two are left out.
    explicit CompletePartsOnly(WorkingState& s) : s_(s), saved_(s.ControlPointCount)
    {
        const int parts = std::clamp(s.PartCount, 0, MaxParts);
        const int complete = parts > 0 ? 3 * parts + 1 : 0;
        if (s.MarkingActive && s.ControlPointCount > complete) s.ControlPointCount = complete;
    }
    // The real count returns on every way out of the scope. Code that needs the unfinished points
    // must run after this.
    ~CompletePartsOnly() { s_.ControlPointCount = saved_; }

private:
    WorkingState& s_;
    int saved_;
};

// Points may lie partly or wholly outside the image, so each pixel is checked. The image must have
// 32 bits per pixel, as the row is written as QRgb.
void putPixel(QImage& img, int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
}

// The small marker is a plus of 5 pixels; the big one adds the four corners and four tips, giving
// a diamond of 13.
void pointMarker(QImage& img, Point p, QRgb c, bool big)
{
    const int x = p.X, y = p.Y;
    putPixel(img, x, y, c);
    putPixel(img, x - 1, y, c);
    putPixel(img, x + 1, y, c);
    putPixel(img, x, y - 1, c);
    putPixel(img, x, y + 1, c);
    if (!big) return;
    putPixel(img, x - 1, y - 1, c);
    putPixel(img, x - 1, y + 1, c);
    putPixel(img, x + 1, y - 1, c);
    putPixel(img, x + 1, y + 1, c);
    putPixel(img, x - 2, y, c);
    putPixel(img, x + 2, y, c);
    putPixel(img, x, y - 2, c);
    putPixel(img, x, y + 2, c);
}

// Plain points are squares and aligned ones are circles with a radius one larger. A kind that is
// not listed draws nothing.
void drawMarker(QPainter& p, Point pt, int kind)
{
    struct Look {
        bool circle;
        int r;
        std::uint32_t fill, outline;
    };
    Look look{};
    switch (kind) {
        case KindJunction:
        case KindStart:
        case KindEnd:
            look = {false, 4, ColourRed, ColourBlue};
            break;
        case KindJunction + KindAligned:
        case KindStart + KindAligned:
        case KindEnd + KindAligned:
            look = {true, 5, ColourRed, ColourBlue};
            break;
        case KindFirstHandle:
            look = {false, 3, ColourBlue, ColourBlue};
            break;
        case KindFirstHandle + KindAligned:
            look = {true, 4, ColourBlue, ColourBlue};
            break;
        case KindSecondHandle:
            look = {false, 3, ColourGreen, ColourGreen};
            break;
        case KindSecondHandle + KindAligned:
            look = {true, 4, ColourGreen, ColourGreen};
            break;
        default:
            return;
    }
    p.setPen(pen(look.outline, 1));
    p.setBrush(WorkArea::colour(look.fill));
    const QRect r = canvasRect(pt.X - look.r, pt.Y - look.r, pt.X + look.r, pt.Y + look.r);
    if (look.circle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

void drawLines(QPainter& p, const std::vector<HandleLine>& lines)
{
    p.setBrush(Qt::NoBrush);
    for (const HandleLine& l : lines) {
        p.setPen(pen(l.colour, 1));
        p.drawLine(qp(l.from), qp(l.to));
    }
}

}  // namespace

WorkArea::WorkArea(WorkingState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName("ImgDessin");
    setMouseTracking(true);
    // Tells Qt not to erase the widget before painting, so paintEvent has to cover it with image_.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor WorkArea::colour(std::uint32_t bgr)
{
    return QColor(rgbOf(bgr));
}

// Drops whatever was drawn: both images are white until the next redraw or paintBackground. The
// canvas is at least 1 by 1, so painters can open on it even for a zero size.
void WorkArea::resizeImage(int width, int height)
{
    image_ = QImage();
    canvas_ = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    canvas_.fill(Qt::white);
    image_ = canvas_;
    resize(width, height);
}

void WorkArea::setRangeMarks(const QList<int>& keyPoints)
{
    // An unchanged list costs nothing; a changed one only recomposes the overlays over the
    // existing canvas.
    if (keyPoints == rangeMarks_) return;
    rangeMarks_ = keyPoints;
    refreshOverlays();
}

void WorkArea::copyBackground()
{
    // Release what is on screen first, so the canvas is not shared and is painted in place.
    image_ = QImage();
    const WorkingState& s = state_;
    const QImage* bg = nullptr;
    switch (s.BackgroundKind) {
        case 1:
            bg = &s.PlainBitmap;
            break;
        case 2:
            bg = &s.PhotoBitmap;
            break;
        case 3:
            bg = &s.ProcessedPhotoBitmap;
            break;
        default:
            bg = &s.GridBitmap;
            break;
    }
    if (bg->isNull()) {
        canvas_.fill(Qt::white);
        return;
    }
    // With equal size and format the rows match byte for byte, so one block copy is enough.
    // Otherwise the background is stretched over the canvas by a painter.
    if (bg->size() == canvas_.size() && bg->format() == canvas_.format()) {
        std::memcpy(canvas_.bits(), bg->constBits(), std::size_t(canvas_.sizeInBytes()));
        return;
    }
    // White first, so that transparent parts of the background do not let the previous drawing
    // through.
    canvas_.fill(Qt::white);
    QPainter p(&canvas_);
    p.drawImage(QRect(QPoint(0, 0), canvas_.size()), *bg);
}

// Draws red discs for the points from index `from` on, and only while marking. It opens its own
// painter on canvas_, so no other may be active there.
void WorkArea::drawMarkingPoints(int from)
{
    const WorkingState& s = state_;
    const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    if (!s.MarkingActive || from >= n) return;
    QPainter p(&canvas_);
    p.setPen(pen(ColourRed, 1));
    p.setBrush(colour(ColourRed));
    for (int i = std::max(0, from); i < n; ++i) {
        const Point c = s.ControlPoints[i];
        p.drawEllipse(canvasRect(c.X - 5, c.Y - 5, c.X + 5, c.Y + 5));
    }
}

// Leaves the curve out; redraw is the one that puts it back.
void WorkArea::paintBackground()
{
    copyBackground();
    drawMarkingPoints(0);
    compose();
}

// Order matters, as later steps cover earlier ones: background, curve, control points, handle
// lines, unfinished marking points, then the overlays. When the curve is not drawable the result
// keeps its default values.
WorkArea::DrawResult WorkArea::redraw()
{
    DrawResult result;
    WorkingState& s = state_;
    copyBackground();
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    if (!s.CurveDrawable) {
        drawMarkingPoints(0);
        compose();
        return result;
    }
    {
        // The enclosing block ends both this and the painter before drawMarkingPoints below, which
        // needs the real count and a painter of its own.
        CompletePartsOnly complete(s);
        const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
        const int mode = s.CurveDrawMode;
        CurvePlan plan;
        // Mode 5 lets Qt draw the Bézier curve and samples nothing, so DuplicateKeyPoints keeps
        // its earlier value. Mode 1 joins the sampled points by lines; the other modes mark them
        // one by one.
        if (mode != 5) {
            plan = PlanCurve(s, mode == 1 ? 1 : 2);
            s.DuplicateKeyPoints = plan.duplicates;
            result.sampled = true;
            result.badPointCount = plan.badPointCount;
        }
        // These markers write straight into the canvas rows, so they are done before the painter
        // opens on it.
        if (mode != 5 && mode != 1) {
            for (std::size_t i = 0; i < plan.points.size(); ++i)
                pointMarker(canvas_, plan.points[i], rgbOf(plan.colours[i]), s.BigPoints != 0);
        }
        QPainter p(&canvas_);
        p.setBrush(Qt::NoBrush);
        if (mode == 5) {
            if (n >= 4) {
                QPainterPath path(qp(s.ControlPoints[0]));
                // Each step takes two handles and the next junction. With 7 points it runs at 0
                // and 3; with 6 only at 0, leaving out the incomplete part.
                for (int i = 0; i + 3 < n; i += 3)
                    path.cubicTo(qp(s.ControlPoints[i + 1]), qp(s.ControlPoints[i + 2]),
                                 qp(s.ControlPoints[i + 3]));
                p.setPen(pen(ColourBlack, 1));
                p.drawPath(path);
            }
        } else if (mode == 1 && !plan.points.empty()) {
            // Runs of one colour as one polyline each.
            std::size_t start = 0;
            QList<QPoint> run;
            // A segment takes the colour of its end point. With colours A A B B, the first run is
            // points 0-1 and the second 1-2-3: each run starts on the last point of the one
            // before, so the line has no gap.
            while (start + 1 < plan.points.size()) {
                const std::uint32_t c = plan.colours[start + 1];
                run.clear();
                run << qp(plan.points[start]);
                std::size_t j = start + 1;
                while (j < plan.points.size() && plan.colours[j] == c) run << qp(plan.points[j++]);
                p.setPen(pen(c, 1));
                p.drawPolyline(run.constData(), int(run.size()));
                start = j - 1;
            }
            if (plan.closingLine) {
                p.setPen(pen(plan.colours.back(), 1));
                p.drawLine(qp(plan.points.back()), qp(plan.points.front()));
            }
        }
        if (s.ShowControlPoints) {
            for (int i = 0; i < n; ++i) drawMarker(p, s.ControlPoints[i], s.ControlPointKinds[i]);
            if (s.CurveClosed && n >= 2) {
                // The two ends of a closed curve are painted again over their ordinary markers, in
                // white with a thick red outline. They keep the square or round shape of their
                // kind.
                for (int i : {0, n - 1}) {
                    const Point c = s.ControlPoints[i];
                    const int r = s.ControlPointKinds[i] < 10 ? 4 : 5;
                    p.setPen(pen(ColourRed, 2));
                    p.setBrush(colour(ColourWhite));
                    const QRect rect = canvasRect(c.X - r, c.Y - r, c.X + r, c.Y + r);
                    if (r == 4)
                        p.drawRect(rect);
                    else
                        p.drawEllipse(rect);
                }
            }
            if (s.TangentDisplay == 0) drawLines(p, AllHandleLines(s));
        }
        // Outside the ShowControlPoints test, so the lines in use appear during a drag even when
        // the control points are hidden.
        if (s.TangentDisplay == 2 && s.RedrawAfterDrag && s.ControlPointDragging)
            drawLines(p, HandleLinesInUse(s, s.DraggedControlPoint));
    }
    // Starts at the first point the block above left out: with 2 parts and 9 points, indexes 7 and
    // 8 are drawn.
    drawMarkingPoints(parts > 0 ? 3 * parts + 1 : 0);
    compose();
    return result;
}

void WorkArea::refreshOverlays()
{
    image_ = QImage();
    compose();
}

// Rebuilds image_ from the canvas and never paints on canvas_ itself, so an overlay disappears
// simply by composing again without it. Counts and indexes from the state are checked before they
// reach the arrays.
void WorkArea::compose()
{
    const WorkingState& s = state_;
    const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    const int keyPoints = std::clamp(s.KeyPointCount, 0, KeyPointCapacity);
    const bool rubberBand = s.FrameDrawing && s.FrameDragging;
    const bool frame = rubberBand || s.FramePresent;
    const bool selection = s.SelectedControlPoint >= 0 && s.SelectedControlPoint < n;
    const bool cross = s.CurrentStep >= 4 && s.ShownKeyPoint >= 0 && s.ShownKeyPoint < keyPoints;
    const int tangents = s.ShowTangentAtPoint ? std::clamp(s.TangentLineState, 0, 2) : 0;
    if (!frame && !selection && !cross && !tangents && rangeMarks_.isEmpty()) {
        image_ = canvas_;  // shared, no copy
        update();
        return;
    }
    image_ = canvas_.copy();
    QPainter p(&image_);
    p.setBrush(Qt::NoBrush);
    if (frame) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(pen(ColourLime, 1, Qt::DashLine));
        // While dragging, the moving corner replaces the stored one. Either may lie left of or
        // above the starting corner, so the sides are sorted before drawing.
        const int r = rubberBand ? s.FrameDragX : s.FrameRight;
        const int b = rubberBand ? s.FrameDragY : s.FrameBottom;
        const int l = std::min(s.FrameLeft, r), rr = std::max(s.FrameLeft, r);
        const int t = std::min(s.FrameTop, b), bb = std::max(s.FrameTop, b);
        // A frame under 2 pixels in one direction would give canvasRect an empty size, so it is
        // drawn as a line; one with no extent at all is not drawn.
        if (rr - l >= 2 && bb - t >= 2)
            p.drawRect(canvasRect(l, t, rr, bb));
        else if (rr > l || bb > t)
            p.drawLine(l, t, rr, bb);
    }
    if (selection) {
        // This mode combines the inverted pen with the picture: red stays red on white, yet still
        // changes with whatever lies beneath. The plain XOR used for the frame would turn lime
        // into magenta on white.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(pen(ColourRed, 2));
        const Point c = s.ControlPoints[s.SelectedControlPoint];
        p.drawEllipse(canvasRect(c.X - 10, c.Y - 10, c.X + 10, c.Y + 10));
    }
    if (cross) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        QPen cp = pen(ColourCross, 3);
        // A flat cap keeps the thick strokes from running past their end points. Where the two
        // arms cross, the second stroke undoes the first, so the picture shows through at the
        // centre.
        cp.setCapStyle(Qt::FlatCap);
        p.setPen(cp);
        const KeyPointPixel k = s.KeyPointPixels[s.ShownKeyPoint];
        p.drawLine(k.X, k.Y - 10, k.X, k.Y + 10);
        p.drawLine(k.X - 10, k.Y, k.X + 10, k.Y);
    }
    if (!rangeMarks_.isEmpty()) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(pen(ColourRed, 3));
        // Indexes outside the current key points are skipped. One listed twice would be drawn
        // twice and cancel itself out in this mode.
        for (int i : rangeMarks_) {
            if (i < 0 || i >= keyPoints) continue;
            const KeyPointPixel k = s.KeyPointPixels[i];
            p.drawLine(k.X - 4, k.Y - 4, k.X + 4, k.Y + 4);
            p.drawLine(k.X + 4, k.Y - 4, k.X - 4, k.Y + 4);
        }
    }
    if (tangents) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(pen(ColourYellow, 1));
        // The state is 1 or 2 here and says how many segments to draw; segment 0 comes last.
        for (int i = tangents - 1; i >= 0; --i)
            p.drawLine(qp(s.TangentSegments[i].From), qp(s.TangentSegments[i].To));
    }
    p.end();
    update();
}

void WorkArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

// Builds the grid outwards from the centre, so it stays symmetric about the axes whatever the
// size. The image must have 32 bits per pixel.
void DrawGrid(QImage& img)
{
    const int w = img.width(), h = img.height();
    img.fill(Qt::white);
    const int cx = w / 2, cy = h / 2;
    const QRgb faint = rgbOf(0xF0F4FF), strong = rgbOf(0xB0E0FF), axis = rgbOf(0x80B0D0);
    auto vline = [&](int x, QRgb c) {
        // The loops below can step just past an edge: a width of 600 gives a centre of 300 and, at
        // i = 60, columns 0 and 600, of which 600 is rejected here.
        if (x < 0 || x >= w) return;
        for (int y = 0; y < h; ++y) reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
    };
    auto hline = [&](int y, QRgb c) {
        if (y < 0 || y >= h) return;
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(row, row + w, c);
    };
    // Lines are 5 pixels apart and every fifth, at 25 pixels, is stronger. w / 10 steps on each
    // side cover half the width.
    for (int i = 1; i <= w / 10; ++i) {
        const QRgb c = i % 5 == 0 ? strong : faint;
        vline(cx - 5 * i, c);
        vline(cx + 5 * i, c);
    }
    for (int i = 1; i <= h / 10; ++i) {
        const QRgb c = i % 5 == 0 ? strong : faint;
        hline(cy - 5 * i, c);
        hline(cy + 5 * i, c);
    }
    // The axes come last so that no grid line crosses over them.
    vline(cx, axis);
    hline(cy, axis);
}

}  // namespace tramoline
