#include "widgets/work_area.h"

#include "bezier.h"
#include "curve_geometry.h"
#include "curve_marking.h"
#include "widgets/photo_bitmaps.h"
#include "working_state.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>

namespace tramoline {

namespace {

constexpr std::uint32_t ColourWhite = 0xFFFFFF;
constexpr std::uint32_t ColourLime = 0x00FF00;
constexpr std::uint32_t ColourYellow = 0x00FFFF;
constexpr std::uint32_t ColourCross = 0x008000;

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
    return {x1, y1, x2 - x1 - 1, y2 - y1 - 1};
}

QPen pen(std::uint32_t bgr, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(WorkArea::colour(bgr));
    p.setWidth(width);
    p.setStyle(style);
    return p;
}

// Plain stores into an RGB32 image: one detach for the whole drawing instead of one per pixel.
// Only the pixels of the clip (the whole image unless given) are written; what is drawn is
// worked out on the whole image all the same, so a clipped drawing has the pixels of the full
// one inside the clip.
struct Pixels {
    QRgb* bits;
    qsizetype stride;
    int w, h;
    int clipLeft = 0, clipTop = 0, clipRight, clipBottom;  // right and bottom excluded
    explicit Pixels(QImage& img)
        : bits(reinterpret_cast<QRgb*>(img.bits())),
          stride(img.bytesPerLine() / 4),
          w(img.width()),
          h(img.height()),
          clipRight(w),
          clipBottom(h)
    {
    }
    Pixels(QImage& img, const QRect& clip) : Pixels(img)
    {
        const QRect c = clip.intersected(img.rect());
        clipLeft = c.left();
        clipTop = c.top();
        clipRight = c.isEmpty() ? clipLeft : c.right() + 1;
        clipBottom = c.isEmpty() ? clipTop : c.bottom() + 1;
    }
    bool inside(int x, int y) const
    {
        return x >= clipLeft && y >= clipTop && x < clipRight && y < clipBottom;
    }
    // Whether the pixels (left..right, top..bottom) meet the clip.
    bool meets(int left, int top, int right, int bottom) const
    {
        return right >= clipLeft && bottom >= clipTop && left < clipRight && top < clipBottom;
    }
    QRgb* row(int y) const { return bits + y * stride; }
};

void putPixel(const Pixels& img, int x, int y, QRgb c)
{
    if (img.inside(x, y)) img.row(y)[x] = c;
}

void pointMarker(const Pixels& img, Point p, QRgb c, bool big)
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

// 1-pixel solid line from a to b in copy mode, the end pixel excluded, as a canvas's LineTo
// draws it. The part outside the image is clipped first, so a point far outside costs nothing.
void plotLine(const Pixels& img, Point a, Point b, QRgb c)
{
    const int w = img.w, h = img.h;
    double x0 = a.X, y0 = a.Y, x1 = b.X, y1 = b.Y;
    // Liang–Barsky against the image with a one-pixel border.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + 1, w - x0, y0 + 1, h - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return;
    }
    const bool clippedEnd = t1 < 1;
    int xa = a.X, ya = a.Y, xb = b.X, yb = b.Y;
    if (t0 > 0) {
        xa = int(std::lround(x0 + t0 * dx));
        ya = int(std::lround(y0 + t0 * dy));
    }
    if (clippedEnd) {
        xb = int(std::lround(x0 + t1 * dx));
        yb = int(std::lround(y0 + t1 * dy));
    }
    if (!img.meets(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)))
        return;
    const int ddx = std::abs(xb - xa), ddy = -std::abs(yb - ya);
    const int sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
    int err = ddx + ddy;
    int x = xa, y = ya;
    for (;;) {
        const bool last = x == xb && y == yb;
        if (last && !clippedEnd) break;
        if (img.inside(x, y)) img.row(y)[x] = c;
        if (last) break;
        const int e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            x += sx;
        }
        if (e2 <= ddx) {
            err += ddx;
            y += sy;
        }
    }
}

// A marker drawn once by the canvas into a small transparent image and then copied onto every
// point: without antialiasing a shape at integer coordinates has the same pixels wherever it is.
struct Sprite {
    QImage pixels;  // ARGB32, the point at (origin, origin)
    int origin = 0;

    Sprite() = default;
    Sprite(bool circle, int r, std::uint32_t fill, std::uint32_t outline, int penWidth)
    {
        origin = r + 2;
        pixels = QImage(2 * origin + 1, 2 * origin + 1, QImage::Format_ARGB32);
        pixels.fill(Qt::transparent);
        QPainter p(&pixels);
        p.setPen(pen(outline, penWidth));
        p.setBrush(WorkArea::colour(fill));
        const int o = origin;
        const QRect rect = canvasRect(o - r, o - r, o + r, o + r);
        if (circle)
            p.drawEllipse(rect);
        else
            p.drawRect(rect);
    }

    void stamp(const Pixels& img, Point at) const
    {
        const int left = at.X - origin, top = at.Y - origin;
        if (!img.meets(left, top, left + pixels.width() - 1, top + pixels.height() - 1)) return;
        for (int y = 0; y < pixels.height(); ++y) {
            const int iy = top + y;
            if (iy < img.clipTop || iy >= img.clipBottom) continue;
            const QRgb* src = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            QRgb* dst = img.row(iy);
            for (int x = 0; x < pixels.width(); ++x) {
                const int ix = left + x;
                if (ix >= img.clipLeft && ix < img.clipRight && qAlpha(src[x]) != 0)
                    dst[ix] = src[x] | 0xFF000000u;
            }
        }
    }
};

void drawLines(const Pixels& img, const std::vector<HandleLine>& lines)
{
    for (const HandleLine& l : lines) plotLine(img, l.from, l.to, rgbOf(l.colour));
}

}  // namespace

// The markers of one work area, drawn when it is made.
struct WorkAreaSprites {
    Sprite junction{false, 4, ColourRed, ColourBlue, 1};
    Sprite alignedJunction{true, 5, ColourRed, ColourBlue, 1};
    Sprite firstHandle{false, 3, ColourBlue, ColourBlue, 1};
    Sprite alignedFirstHandle{true, 4, ColourBlue, ColourBlue, 1};
    Sprite secondHandle{false, 3, ColourGreen, ColourGreen, 1};
    Sprite alignedSecondHandle{true, 4, ColourGreen, ColourGreen, 1};
    Sprite closedEnd{false, 4, ColourWhite, ColourRed, 2};
    Sprite alignedClosedEnd{true, 5, ColourWhite, ColourRed, 2};
    Sprite marked{true, 5, ColourRed, ColourRed, 1};

    const Sprite* forKind(int kind) const
    {
        switch (kind) {
            case KindJunction:
            case KindStart:
            case KindEnd:
                return &junction;
            case KindJunction + KindAligned:
            case KindStart + KindAligned:
            case KindEnd + KindAligned:
                return &alignedJunction;
            case KindFirstHandle:
                return &firstHandle;
            case KindFirstHandle + KindAligned:
                return &alignedFirstHandle;
            case KindSecondHandle:
                return &secondHandle;
            case KindSecondHandle + KindAligned:
                return &alignedSecondHandle;
            default:
                return nullptr;
        }
    }
};

WorkArea::WorkArea(WorkingState& state, QWidget* parent)
    : QWidget(parent), state_(state), sprites_(std::make_unique<const WorkAreaSprites>())
{
    setObjectName("ImgDessin");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WorkArea::~WorkArea() = default;

QColor WorkArea::colour(std::uint32_t bgr)
{
    return QColor(rgbOf(bgr));
}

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
    for (auto it = under_.rbegin(); it != under_.rend(); ++it) putBack(image_, it->at, it->pixels);
    under_.clear();
}

void WorkArea::saveUnder(const QRect& r)
{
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
        std::memcpy(image_.bits(), bg->constBits(), std::size_t(image_.sizeInBytes()));
        return;
    }
    image_.fill(Qt::white);
    QPainter p(&image_);
    p.drawImage(QRect(QPoint(0, 0), image_.size()), *bg);
}

void WorkArea::drawMarkingPoints(int from)
{
    const WorkingState& s = state_;
    const int n = std::clamp(s.ControlPointCount, 0, MaxControlPoints);
    if (!s.MarkingActive || from >= n) return;
    const Pixels px(image_);
    for (int i = std::max(0, from); i < n; ++i) sprites_->marked.stamp(px, s.ControlPoints[i]);
}

void WorkArea::paintBackground()
{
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
    paintLayer(curve, image_.rect());
    layerShown_ = captureLayer(background());
    compose();
}

void WorkArea::redrawChanged(const DrawnCurve& curve)
{
    const QImage& bg = background();
    // A background of another size is stretched over the whole area: drawn whole.
    const bool copied = bg.isNull() || (bg.size() == image_.size() && bg.format() == image_.format());
    CurveDrawing now{captureLayer(bg), CaptureCurveOverlays(state_)};
    std::optional<QRegion> dirty;
    if (layerShown_ && copied && rangeMarkPixels() == marksShown_)
        dirty = RepaintBounds({*layerShown_, overlaysShown_}, now);
    if (!dirty) {
        redraw(curve);
        return;
    }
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
    const Pixels px(image_, clip);
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    if (!s.CurveDrawable) {
        drawMarkingPoints(0);
        return;
    }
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
                for (int i = 0; i + 3 < n; i += 3)
                    path.cubicTo(qp(s.ControlPoints[i + 1]), qp(s.ControlPoints[i + 2]),
                                 qp(s.ControlPoints[i + 3]));
                QPainter p(&image_);
                if (!whole) p.setClipRect(clip);
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(ColourBlack, 1));
                p.drawPath(path);
            }
        } else if (mode == DrawSegments && !plan.points.empty()) {
            // Each segment in the colour of the part it ends in.
            for (std::size_t j = 1; j < plan.points.size(); ++j)
                plotLine(px, plan.points[j - 1], plan.points[j], rgbOf(plan.colours[j]));
            if (plan.closingLine)
                plotLine(px, plan.points.back(), plan.points.front(), rgbOf(plan.colours.back()));
        }
        if (s.ShowControlPoints) {
            const WorkAreaSprites& look = *sprites_;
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
        if (s.TangentDisplay == 2 && s.RedrawAfterDrag && s.ControlPointDragging)
            drawLines(px, HandleLinesInUse(s, s.DraggedControlPoint));
    }
    drawMarkingPoints(parts > 0 ? 3 * parts + 1 : 0);
}

std::vector<QPoint> WorkArea::rangeMarkPixels() const
{
    std::vector<QPoint> out;
    const int keyPoints = std::clamp(state_.KeyPointCount, 0, KeyPointCapacity);
    for (int i : rangeMarks_)
        if (i >= 0 && i < keyPoints)
            out.emplace_back(state_.KeyPointPixels[i].X, state_.KeyPointPixels[i].Y);
    return out;
}

void WorkArea::refreshOverlays()
{
    compose();
}

// The dashed outline of the pixels (left..right − 1, top..bottom − 1), each pixel XORed with
// lime once: 4 on, 2 off along the outline, as the canvas draws a dashed 1-pixel pen.
void WorkArea::xorFrameOutline(int left, int top, int right, int bottom)
{
    if (right == left && bottom == top) return;
    const int x1 = left, y1 = top;
    const int x2 = std::max(left, right - 1), y2 = std::max(top, bottom - 1);
    const QRgb lime = rgbOf(ColourLime) & 0x00FFFFFF;
    int step = 0;
    const Pixels px(image_);
    auto dot = [&](int x, int y) {
        if (step++ % 6 >= 4) return;
        if (px.inside(x, y)) px.row(y)[x] ^= lime;
    };
    saveUnder(QRect(x1, y1, x2 - x1 + 1, 1));
    saveUnder(QRect(x1, y2, x2 - x1 + 1, 1));
    saveUnder(QRect(x1, y1, 1, y2 - y1 + 1));
    saveUnder(QRect(x2, y1, 1, y2 - y1 + 1));
    if (x1 == x2) {
        for (int y = y1; y <= y2; ++y) dot(x1, y);
        return;
    }
    if (y1 == y2) {
        for (int x = x1; x <= x2; ++x) dot(x, y1);
        return;
    }
    for (int x = x1; x <= x2; ++x) dot(x, y1);
    for (int y = y1 + 1; y <= y2; ++y) dot(x2, y);
    for (int x = x2 - 1; x >= x1; --x) dot(x, y2);
    for (int y = y2 - 1; y > y1; --y) dot(x1, y);
}

void WorkArea::compose(const QRegion* shown)
{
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

void DrawGrid(QImage& img)
{
    // The lines are stored as 32-bit pixels.
    if (img.format() != QImage::Format_RGB32)
        img = QImage(std::max(1, img.width()), std::max(1, img.height()), QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    img.fill(Qt::white);
    const int cx = w / 2, cy = h / 2;
    const QRgb faint = rgbOf(0xF0F4FF), strong = rgbOf(0xB0E0FF), axis = rgbOf(0x80B0D0);
    const Pixels px(img);
    auto vline = [&](int x, QRgb c) {
        if (x < 0 || x >= w) return;
        for (int y = 0; y < h; ++y) px.row(y)[x] = c;
    };
    auto hline = [&](int y, QRgb c) {
        if (y < 0 || y >= h) return;
        std::fill(px.row(y), px.row(y) + w, c);
    };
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
    vline(cx, axis);
    hline(cy, axis);
}

void WorkArea::showRangeEnds(int start, int end)
{
    QList<int> marks;
    if (start >= 0) marks << start;
    if (end >= 0) marks << end;
    setRangeMarks(marks);
    refreshOverlays();
}

}  // namespace tramoline
