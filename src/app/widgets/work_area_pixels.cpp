/*
 * Writes lines, markers and the grid straight into 32-bit image rows, with Pixels giving access to
 * the rows and the clip. Lines are cut to the image before they are stepped, so ends far outside
 * cost little; a marker is painted once into a small sprite and then stamped at each point.
 * DrawGrid stands apart and fills a whole background image.
 */
#include "widgets/work_area_pixels.h"

#include "widgets/work_area.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tramoline {

namespace work_area_pixels {

QPen pen(std::uint32_t bgr, int width, Qt::PenStyle style)
{
    QPen p(WorkArea::colour(bgr));
    p.setWidth(width);
    p.setStyle(style);
    return p;
}

void plotLine(const Pixels& img, Point a, Point b, QRgb c)
{
    // Cut against the whole image, not the clip, so that a partial repaint steps through the same
    // pixels as a full one.
    const int w = img.w, h = img.h;
    double x0 = a.X, y0 = a.Y, x1 = b.X, y1 = b.Y;
    // Liang–Barsky against the image with a one-pixel border.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    // Distances to the borders at -1 and w (or h). With w = 100, a line from x = -51 to 149 has t0
    // = 50 / 200 and t1 = 151 / 200, so it runs from -1 to 100.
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
        // The end pixel is left to the next segment, so a line of no length draws nothing; a cut
        // end is not the line's own and is not left out.
        if (last && !clippedEnd) break;
        if (img.inside(x, y)) img.row(y)[x] = c;
        if (last) break;
        // Both tests use the same e2, so one pass can step diagonally: from 0, 0 to 4, 2 the
        // pixels are 0, 0, then 1, 1, then 2, 1 and 3, 2.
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

Sprite::Sprite(bool circle, int r, std::uint32_t fill, std::uint32_t outline, int penWidth)
{
    // Two pixels of margin leave room for the outline: r = 3 gives 11 × 11 pixels centred on 5, 5.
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

void Sprite::stamp(const Pixels& img, Point at) const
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
            // Transparent sprite pixels leave the image alone; the others replace it, made fully
            // opaque.
            if (ix >= img.clipLeft && ix < img.clipRight && qAlpha(src[x]) != 0)
                dst[ix] = src[x] | 0xFF000000u;
        }
    }
}

void drawLines(const Pixels& img, const std::vector<HandleLine>& lines)
{
    for (const HandleLine& l : lines) plotLine(img, l.from, l.to, rgbOf(l.colour));
}

}  // namespace work_area_pixels

void DrawGrid(QImage& img)
{
    using namespace work_area_pixels;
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
    // Offsets reach half the width: for w = 200, i = 20 gives x = 0 and x = 200, and vline drops
    // the second.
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
    // The axes come last, so no grid line crosses over them.
    vline(cx, axis);
    hline(cy, axis);
}

}  // namespace tramoline
