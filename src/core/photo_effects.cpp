/*
 * Recolours, softens or traces edges in photos held as three bytes per pixel, and runs the chosen
 * effects in a fixed order. ProcessPhoto picks the chain from the flags in PhotoState and passes
 * the picture from effect to effect through two caller-owned buffers. Each effect converts its
 * input, prepares its target and then walks the rows, using a lookup table or an SSE2 path where
 * one applies. The hue table is kept per thread and the attenuation table is built once, so
 * repeated calls skip that work.
 */
#include "photo_effects.h"

#include "photo_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tramoline {

// Integer HSV with s and v in 0..255. A coloured pixel gets a hue of 1..360, so pure red is 360
// and not 0, because HsvToRgb reads hue 0 as grey.
Hsv RgbToHsv(int r, int g, int b)
{
    const int mn = std::min({r, g, b});
    const int mx = std::max({r, g, b});
    const int d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx == 0 ? 0 : (d * 255) / mx;
    // For byte channels s is zero exactly when d is zero, so this return also protects the
    // divisions by d below.
    if (out.s == 0) return out;
    int h;
    if (r == mx)
        h = ((g - b) * 60) / d;
    else if (g == mx)
        h = ((b - r) * 60) / d + 120;
    else
        h = ((r - g) * 60) / d + 240;
    if (h <= 0) h += 360;
    out.h = h;
    return out;
}

Rgb HsvToRgb(int h, int s, int v)
{
    // The grey test must come before 360 is folded to 0, otherwise pure red would come out grey.
    // With h = 360, s = 255, v = 200 the sector is 0 and the result is (200, 0, 0).
    if (h == 0 || s == 0 || v == 0) return {v, v, v};
    if (h == 360) h = 0;
    const int f = h % 60;
    const int p = v - (s * v) / 255;
    // 15300 is 255 * 60: it removes the scale of s and of the position f inside the 60-degree
    // sector in one division.
    const int q = v - (s * v * f) / 15300;
    const int t = v - (s * v * (60 - f)) / 15300;
    switch (h / 60) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        case 5:
            return {v, p, q};
        // Reached by hues above 360, for example 420 / 60 = 7, which give black.
        default:
            return {0, 0, 0};
    }
}

QImage ToPhotoFormat(const QImage& image)
{
    return image.format() == PhotoFormat ? image : image.convertToFormat(PhotoFormat);
}

namespace {

// `target` sized and formatted like `source`, detached, ready to be written.
void prepareTarget(const QImage& source, QImage& target)
{
    // A buffer of the right size and format is reused, so repeated processing does not allocate a
    // new one.
    if (target.size() != source.size() || target.format() != PhotoFormat)
        target = QImage(source.size(), PhotoFormat);
    // The non-const access detaches now, so pixels still shared with another QImage, possibly the
    // source, stay as they were.
    target.bits();
}

uchar clampByte(int v)
{
    return uchar(std::clamp(v, 0, 255));
}

// The new channels of Colorize depend only on a pixel's largest and smallest channel (its
// brightness and saturation) once the hue is fixed: one table per hue, 3 bytes per (max, min).
const std::vector<uchar>& colorizeTable(int hue)
{
    // The returned reference stays good until the same thread asks for another hue, which refills
    // this vector in place.
    thread_local std::vector<uchar> table;
    thread_local int tableHue = -1;
    if (tableHue == hue && !table.empty()) return table;
    table.assign(256 * 256 * 3, 0);
    for (int mx = 0; mx < 256; ++mx) {
        // Entries with mn above mx stay zero and are not looked up, since a pixel's smallest
        // channel cannot exceed its largest.
        for (int mn = 0; mn <= mx; ++mn) {
            const int s = mx == 0 ? 0 : ((mx - mn) * 255) / mx;
            // For hue 360, mx = 200 and mn = 100, s is 127 and the entry becomes (200, 101, 101).
            // When mx equals mn, s is 0 and the entry is plain grey, so grey pixels keep their
            // value whatever the hue.
            const Rgb c = HsvToRgb(hue, s, mx);
            uchar* e = &table[std::size_t(mx * 256 + mn) * 3];
            e[0] = clampByte(c.r);
            e[1] = clampByte(c.g);
            e[2] = clampByte(c.b);
        }
    }
    tableHue = hue;
    return table;
}

const std::array<uchar, 256>& attenuateTable()
{
    static const std::array<uchar, 256> table = [] {
        std::array<uchar, 256> t{};
        for (int x = 0; x < 256; ++x) t[std::size_t(x)] = AttenuateValue(x);
        return t;
    }();
    return table;
}

// The lines sum of channel byte `i` of pixel (x, y), any neighbour outside the picture counting
// with the pixel's own value.
int linesSum(const QImage& src, int x, int y, int c)
{
    const int w = src.width(), h = src.height();
    const int centre = src.constScanLine(y)[x * 3 + c];
    // Starting at -8 times the centre makes the total the sum of the eight differences to the
    // neighbours. A flat area gives 0, and a neighbour outside the picture adds nothing.
    int sum = -8 * centre;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || nx >= w || ny < 0 || ny >= h)
                sum += centre;
            else
                sum += src.constScanLine(ny)[nx * 3 + c];
        }
    }
    return sum;
}

void linesPixel(const QImage& src, QImage& dst, int x, int y)
{
    uchar* out = dst.scanLine(y) + x * 3;
    // Flat areas and pixels brighter than their surroundings become 255; pixels darker than them
    // become dark. A centre of 100 among eight neighbours of 110 sums to 80 and is written as 175.
    for (int c = 0; c < 3; ++c) out[c] = uchar(255 - std::clamp(linesSum(src, x, y, c), 0, 255));
}

// Channel bytes [from, to) of an inner row: every neighbour exists.
void linesInner(const uchar* u, const uchar* m, const uchar* d, uchar* out, int from, int to)
{
    int i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(char(0xFF));
    auto load = [](const uchar* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // The furthest byte read is i + 18, at most to + 2. With `to` at (w - 1) * 3 that is the last
    // pixel byte of the row, so the wide loads stay inside it.
    for (; i + 16 <= to; i += 16) {
        const __m128i n[8] = {load(u + i - 3), load(u + i),     load(u + i + 3), load(m + i - 3),
                              load(m + i + 3), load(d + i - 3), load(d + i),     load(d + i + 3)};
        const __m128i centre = load(m + i);
        // The shift by 3 is the factor 8. Sums lie within -2040..2040, so signed 16-bit lanes
        // cannot overflow.
        __m128i lo = _mm_slli_epi16(_mm_unpacklo_epi8(centre, zero), 3);
        __m128i hi = _mm_slli_epi16(_mm_unpackhi_epi8(centre, zero), 3);
        __m128i sumLo = _mm_sub_epi16(zero, lo), sumHi = _mm_sub_epi16(zero, hi);
        for (const __m128i& v : n) {
            sumLo = _mm_add_epi16(sumLo, _mm_unpacklo_epi8(v, zero));
            sumHi = _mm_add_epi16(sumHi, _mm_unpackhi_epi8(v, zero));
        }
        // The unsigned saturation is the clamp to 0..255; x ^ 255 is 255 - x.
        const __m128i value = _mm_packus_epi16(sumLo, sumHi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_xor_si128(value, ones));
    }
#endif
    for (; i < to; ++i) {
        const int sum = u[i - 3] + u[i] + u[i + 3] + m[i - 3] + m[i + 3] + d[i - 3] + d[i] +
                        d[i + 3] - 8 * m[i];
        out[i] = uchar(255 - std::clamp(sum, 0, 255));
    }
}

}  // namespace

void Colorize(QRgb colour, const QImage& sourceImage, QImage& target)
{
    // This handle keeps the input pixels alive and unchanged even when the caller passes the same
    // image as source and target.
    const QImage source = ToPhotoFormat(sourceImage);
    prepareTarget(source, target);
    // Just the hue of the chosen colour counts; brightness and saturation come from each pixel.
    const int hue = RgbToHsv(qRed(colour), qGreen(colour), qBlue(colour)).h;
    const std::vector<uchar>& table = colorizeTable(hue);
    const int w = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = target.scanLine(y);
        for (int x = 0; x < w; ++x, in += 3, out += 3) {
            const int r = in[0], g = in[1], b = in[2];
            const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
            const uchar* e = &table[std::size_t(mx * 256 + mn) * 3];
            out[0] = e[0];
            out[1] = e[1];
            out[2] = e[2];
        }
    }
}

// Two rounded steps map 0..255 onto 178..232. For x = 128, m is 90 and y is just under 205.5,
// giving 205.
std::uint8_t AttenuateValue(int x)
{
    // Extended precision: in double, (90 - 255) * (-0.7) + 90 for x = 128 lands on 205.5 exactly
    // and rounds to 206; the constants stay the binary64 0.7.
    const long double k = 0.7;
    const long double m = std::nearbyint(static_cast<long double>(x) * k);
    const long double y = std::nearbyint((m - 255) * (-k) + m);
    return std::uint8_t(std::clamp<long double>(y, 0, 255));
}

namespace {

// Bytes [0, n) through the attenuation; returns how many were done. In integers the rule reads
// m = (7x + 4) div 10 and y = 178 + (3m + 9) div 10 (the binary64 0.7 lies just below 0.7, so
// both exact halves go down), sixteen bytes at a time. Used only once it has given the table's
// value for every byte.
int attenuateWide(const uchar* in, uchar* out, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k3 = _mm_set1_epi16(3), k4 = _mm_set1_epi16(4), k7 = _mm_set1_epi16(7);
    const __m128i k9 = _mm_set1_epi16(9), k178 = _mm_set1_epi16(178);
    const __m128i tenth = _mm_set1_epi16(short(52429));  // v div 10 = (v * 52429) >> 19
    // The high-half multiply already shifts by 16, so 3 more make 19. It must be the unsigned
    // multiply, because 52429 does not fit a signed short.
    auto div10 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, tenth), 3); };
    auto rule = [&](__m128i x) {
        // For x = 128: 900 div 10 gives m = 90, then 279 div 10 is 27, and 178 + 27 = 205, as in
        // AttenuateValue.
        const __m128i m = div10(_mm_add_epi16(_mm_mullo_epi16(x, k7), k4));
        return _mm_add_epi16(div10(_mm_add_epi16(_mm_mullo_epi16(m, k3), k9)), k178);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i y = _mm_packus_epi16(rule(_mm_unpacklo_epi8(x, zero)),
                                           rule(_mm_unpackhi_epi8(x, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), y);
    }
#else
    (void)in;
    (void)out;
    (void)n;
#endif
    // A multiple of 16, or 0 without SSE2; the caller finishes the row from the table.
    return i;
}

bool attenuateWideHolds()
{
    static const bool holds = [] {
        std::array<uchar, 256> in{}, out{};
        for (int x = 0; x < 256; ++x) in[std::size_t(x)] = uchar(x);
        // 256 is a multiple of 16, so the wide path covers all byte values here; without SSE2 the
        // count is 0 and the table does the whole job.
        if (attenuateWide(in.data(), out.data(), 256) != 256) return false;
        return out == attenuateTable();
    }();
    return holds;
}

}  // namespace

void Attenuate(const QImage& sourceImage, QImage& target)
{
    const QImage source = ToPhotoFormat(sourceImage);
    prepareTarget(source, target);
    const std::array<uchar, 256>& table = attenuateTable();
    const bool wide = attenuateWideHolds();
    const int n = source.width() * 3;
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = target.scanLine(y);
        int i = wide ? attenuateWide(in, out, n) : 0;
        for (; i < n; ++i) out[i] = table[in[i]];
    }
}

void DrawLines(const QImage& sourceImage, QImage& target)
{
    // A copy shares the pixels, so writing the target never changes what is read.
    const QImage source = ToPhotoFormat(sourceImage);
    prepareTarget(source, target);
    const int w = source.width(), h = source.height();
    if (w == 0 || h == 0) return;
    for (int y = 0; y < h; ++y) {
        const bool edgeRow = y == 0 || y == h - 1;
        // Edge rows lack a neighbour row, and a picture under three pixels wide has no inner
        // pixel, so these go through the bounds-checked version.
        if (edgeRow || w < 3) {
            for (int x = 0; x < w; ++x) linesPixel(source, target, x, y);
            continue;
        }
        linesPixel(source, target, 0, y);
        // The range starts at byte 3 and stops before the last pixel, leaving both edge columns to
        // linesPixel.
        linesInner(source.constScanLine(y - 1), source.constScanLine(y),
                   source.constScanLine(y + 1), target.scanLine(y), 3, (w - 1) * 3);
        linesPixel(source, target, w - 1, y);
    }
}

void ProcessPhoto(PhotoState& photo, const QImage& source, QImage& processed, QImage& work)
{
    photo.ProcessingCount = photo.MonochromeOn + photo.AttenuationOn + photo.LinesOn;
    const QRgb c = photo.ChosenColour;
    const bool mono = photo.MonochromeOn, soft = photo.AttenuationOn, lines = photo.LinesOn;
    // The most specific combinations are tested first, since a later branch such as mono && soft
    // would also match when all three are on.
    if (mono && soft && lines) {
        // Three passes need just two buffers: processed holds the line drawing until the last pass
        // overwrites it.
        DrawLines(source, processed);
        Colorize(c, processed, work);
        Attenuate(work, processed);
    } else if (mono && soft) {
        // Without lines the attenuation runs before the colouring, the reverse of the three-effect
        // chain; the order changes the result, because attenuation alters the saturation Colorize
        // reads.
        Attenuate(source, work);
        Colorize(c, work, processed);
    } else if (mono && lines) {
        DrawLines(source, work);
        Colorize(c, work, processed);
    } else if (soft && lines) {
        DrawLines(source, work);
        Attenuate(work, processed);
    } else if (mono) {
        Colorize(c, source, processed);
    } else if (soft) {
        Attenuate(source, processed);
    } else if (lines) {
        DrawLines(source, processed);
    } else {
        // Shared until one of them is written: every effect detaches its target first.
        processed = ToPhotoFormat(source);
    }
}

// Fits the picture to a height of 400, or to a width of 600 when that would be wider. 1600 x 1200
// gives 533 x 400; 1920 x 1080 would need 711, so it gives 600 x 338.
QSize PreviewSize(int w, int h)
{
    if (w <= 0 || h <= 0) return {0, 0};
    const long double lw = w, lh = h;
    const long double pw = std::nearbyint(lw / lh * 400);
    if (pw >= 601) return {600, int(std::nearbyint(lh / lw * 600))};
    return {int(pw), 400};
}

}  // namespace tramoline
