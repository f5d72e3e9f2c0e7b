// Paints the photo shown under the work area until the user chooses one (photo_fond.jpg): a
// mountain lake at sunset, from arithmetic alone, written with libjpeg.
//   bash scripts/make-default-photo.sh
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <vector>

#include <jpeglib.h>

namespace {

// Positions are mostly fractions of W and H, but noise scales, the sun's radius and the pines are
// in pixels, so a new size changes the composition.
constexpr int W = 1600;
constexpr int H = 900;

struct Colour {
    double r, g, b;
};

// t is held to 0..1 here because callers pass values outside it: land's depth exceeds 1 more than
// 225 rows below a ridge.
Colour mix(Colour a, Colour b, double t)
{
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Repeatable value noise in 0..1.
double hash(int x, int y)
{
    // Unsigned arithmetic wraps without undefined behaviour, so negative coordinates are fine too
    // and a point gives the same value on every run.
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double smoothNoise(double x, double y)
{
    // floor, not a plain cast, keeps fx and fy in 0..1 for negative coordinates as well.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1),
                 d = hash(ix + 1, iy + 1);
    // Blends the four corners: sx = sy = 0 gives a, and sx = sy = 1 leaves d.
    return a + (b - a) * sx + (c - a) * sy + (a - b - c + d) * sx * sy;
}

double fractal(double x, double y, int octaves)
{
    // The amplitudes 0.5, 0.25, 0.125 and so on keep the sum below 1; three octaves reach at most
    // 0.875.
    double sum = 0, amp = 0.5, f = 1;
    for (int i = 0; i < octaves; ++i, amp *= 0.5, f *= 2) sum += amp * smoothNoise(x * f, y * f);
    return sum;
}

// Height of a ridge (in rows from the top) at column x.
double ridge(double x, double base, double height, double scale, int seed)
{
    // Rows count downwards, so the height is subtracted. The seed moves the sample along both
    // noise axes, which gives the layers different outlines.
    return base - height * fractal(x / scale + seed * 17.0, seed * 3.0, 6);
}

constexpr double Horizon = 0.62 * H;  // the lake's shore

Colour sky(double x, double y)
{
    const Colour top{38, 74, 140}, middle{120, 150, 200}, low{250, 196, 140};
    const double t = y / Horizon;
    // The two gradients meet at t = 0.6, row 334.8 of the 558 above the shore, where both give the
    // middle colour.
    Colour c = t < 0.6 ? mix(top, middle, t / 0.6) : mix(middle, low, (t - 0.6) / 0.4);
    const double sunX = 0.7 * W, sunY = 0.44 * H;
    const double d = std::hypot(x - sunX, y - sunY);
    // Returning here keeps the glow and the clouds off the disc. Outside it the glow starts at
    // 0.85 and falls to about 0.31 after 90 more pixels.
    if (d < 34) return {255, 248, 220};
    c = mix(c, Colour{255, 226, 160}, std::exp(-(d - 34) / 90.0) * 0.85);
    // A few thin clouds.
    const double cloud = fractal(x / 260.0, y / 40.0, 5);
    if (y < 0.4 * H && cloud > 0.55) c = mix(c, Colour{245, 232, 236}, (cloud - 0.55) * 2.2);
    return c;
}

Colour land(double x, double y)
{
    struct Layer {
        double base, height, scale;
        Colour near, far;
    };
    // Far to near, because a later layer paints over an earlier one. The second base, row 522,
    // lies above the shore at 558, so land reaches the water in every column.
    const Layer layers[] = {
        {0.50 * H, 0.22 * H, 420, {120, 128, 160}, {160, 160, 186}},
        {0.58 * H, 0.20 * H, 300, {70, 92, 98}, {110, 128, 140}},
        {0.64 * H, 0.12 * H, 180, {40, 70, 44}, {70, 100, 70}},
    };
    Colour c = sky(x, y);
    for (int i = 0; i < 3; ++i) {
        const Layer& l = layers[i];
        const double top = ridge(x, l.base, l.height, l.scale, i + 1);
        if (y < top) continue;
        const double depth = (y - top) / (0.25 * H);
        c = mix(l.far, l.near, depth);
        // Snow on the far peaks, light on the slopes facing the sun.
        if (i == 0 && top < 0.37 * H)
            c = mix(c, Colour{236, 236, 244},
                    (0.37 * H - top) / 25.0 * std::max(0.0, 1 - (y - top) / 40.0));
        // A positive difference means the ridge drops towards the right. 10 rows give a tint of
        // 0.1, and from 20 rows on it stays at 0.2.
        const double slope = ridge(x + 25, l.base, l.height, l.scale, i + 1) - top;
        if (slope > 0) c = mix(c, Colour{220, 170, 120}, std::min(0.2, slope * 0.01));
        c = mix(c, Colour{0, 0, 0}, (fractal(x / 30.0, y / 30.0, 3) - 0.5) * 0.25);
    }
    // Dark pines on the nearest ridge.
    const double cell = 23;
    const int k = int(x / cell);
    if (hash(k, 7) > 0.35) {
        const double cx = (k + 0.5) * cell, h = 40 + 50 * hash(k, 8);
        // The ridge arguments repeat those of the third layer and must change with them, or the
        // pines leave their ground.
        const double foot = ridge(cx, 0.64 * H, 0.12 * H, 180, 3) + 12;
        // Zero at the tip and 0.45 of a cell at the foot, 10.35 of 23 columns. That is under half
        // a cell, so testing the pixel's own cell is enough.
        const double halfWidth = (y - (foot - h)) / h * cell * 0.45;
        if (y > foot - h && y < foot && std::abs(x - cx) < halfWidth)
            c = mix(Colour{22, 48, 30}, Colour{36, 70, 40}, hash(int(x), int(y)) * 0.6);
    }
    return c;
}

Colour pixel(int px, int py)
{
    const double x = px, y = py;
    if (y < Horizon) return land(x, y);
    // The lake mirrors the land above the shore, rippled, darker towards the front.
    const double depth = (y - Horizon) / (H - Horizon);
    if (depth < 0.72) {
        const double ripple = std::sin(y * 0.9 + 6 * fractal(x / 80.0, y / 6.0, 3)) * 4 * depth;
        // Row 558 mirrors row 557, and row 804, the last of the water, mirrors row 311.
        const double my = Horizon - (y - Horizon) - 1;
        Colour c = land(x + ripple * 3, my < 0 ? 0 : my);
        c = mix(c, Colour{30, 60, 90}, 0.25 + 0.4 * depth);
        if (std::abs(x - 0.7 * W) < 30 + 60 * depth && std::sin(y * 1.7 + x * 0.05) > 0.3)
            c = mix(c, Colour{255, 230, 180}, 0.5 * (1 - depth));
        return c;
    }
    // A meadow along the front, with grass and a few flowers.
    const double t = (depth - 0.72) / 0.28;
    Colour c = mix(Colour{92, 130, 52}, Colour{52, 86, 30}, t);
    c = mix(c, Colour{20, 40, 10}, std::abs(std::sin(x * 0.8 + 9 * fractal(x / 15.0, y / 60.0, 3))) *
                                       0.35);
    // Dividing by 6 makes a flower a 6 x 6 square. Its colour depends on the column alone, so
    // flowers above one another match.
    if (hash(px / 6, py / 6) > 0.985) c = hash(px / 6, 1) > 0.5 ? Colour{240, 220, 60}
                                                                  : Colour{230, 110, 140};
    return c;
}

unsigned char byte(double v)
{
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
}

}  // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "photo_fond.jpg";
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard handler prints a fatal error and exits the process, so the calls below return
    // no status to test. It must be in place before the compressor is created.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = W;
    cinfo.image_height = H;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so they come after it and before the quality
    // settings, which they would overwrite.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(W * 3);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Colour c = pixel(x, y);
            row[x * 3] = byte(c.r);
            row[x * 3 + 1] = byte(c.g);
            row[x * 3 + 2] = byte(c.b);
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    // Writes out what libjpeg still buffers, so it must come before fclose and after all H rows.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // A full disk may show up only when the last buffered bytes are written, so closing is checked
    // too.
    if (std::fclose(out) != 0) {
        std::perror(path);
        return 1;
    }
    return 0;
}
