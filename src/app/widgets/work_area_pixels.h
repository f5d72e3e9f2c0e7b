#pragma once
// The pixel work of the work area: plain stores into its RGB32 image within a clip, the lines and
// key point marks drawn as a canvas draws them, and the control point markers.
#include <QImage>
#include <QPen>
#include <QRect>

#include <cstdint>
#include <vector>

#include "bezier.h"
#include "curve_geometry.h"
#include "working_state.h"

namespace tramoline {

namespace work_area_pixels {

constexpr std::uint32_t ColourWhite = 0xFFFFFF;
constexpr std::uint32_t ColourLime = 0x00FF00;
constexpr std::uint32_t ColourYellow = 0x00FFFF;
constexpr std::uint32_t ColourCross = 0x008000;

inline QRgb rgbOf(std::uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline QPoint qp(Point p)
{
    return {p.X, p.Y};
}

// The rectangle a canvas draws from (x1, y1) to (x2, y2): the right and bottom edges excluded.
inline QRect canvasRect(int x1, int y1, int x2, int y2)
{
    return {x1, y1, x2 - x1 - 1, y2 - y1 - 1};
}

QPen pen(std::uint32_t bgr, int width, Qt::PenStyle style = Qt::SolidLine);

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

inline void putPixel(const Pixels& img, int x, int y, QRgb c)
{
    if (img.inside(x, y)) img.row(y)[x] = c;
}

// The mark of a key point: a cross of 3 × 3, or a diamond of 5 × 5 for the big points.
inline void pointMarker(const Pixels& img, Point p, QRgb c, bool big)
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
void plotLine(const Pixels& img, Point a, Point b, QRgb c);

void drawLines(const Pixels& img, const std::vector<HandleLine>& lines);

// A marker drawn once by the canvas into a small transparent image and then copied onto every
// point: without antialiasing a shape at integer coordinates has the same pixels wherever it is.
struct Sprite {
    QImage pixels;  // ARGB32, the point at (origin, origin)
    int origin = 0;

    Sprite() = default;
    Sprite(bool circle, int r, std::uint32_t fill, std::uint32_t outline, int penWidth);
    void stamp(const Pixels& img, Point at) const;
};

}  // namespace work_area_pixels

// The markers of one work area, drawn when it is made. What a repaint grows a point by for them
// is ControlPointMarkerReach and ClosedEndMarkerReach (repaint_bounds.h).
struct WorkAreaSprites {
    using Sprite = work_area_pixels::Sprite;

    Sprite junction{false, 4, ColourRed, ColourBlue, 1};
    Sprite alignedJunction{true, 5, ColourRed, ColourBlue, 1};
    Sprite firstHandle{false, 3, ColourBlue, ColourBlue, 1};
    Sprite alignedFirstHandle{true, 4, ColourBlue, ColourBlue, 1};
    Sprite secondHandle{false, 3, ColourGreen, ColourGreen, 1};
    Sprite alignedSecondHandle{true, 4, ColourGreen, ColourGreen, 1};
    Sprite closedEnd{false, 4, work_area_pixels::ColourWhite, ColourRed, 2};
    Sprite alignedClosedEnd{true, 5, work_area_pixels::ColourWhite, ColourRed, 2};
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

}  // namespace tramoline
