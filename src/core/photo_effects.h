#pragma once
// The photo effects and their colour conversions. Every effect reads one 24-bit image and writes
// another of the same size, channel by channel, clamping each result to 0..255.

#include <QImage>
#include <QRgb>
#include <QSize>

#include <cstdint>

namespace tramoline {

struct PhotoState;

struct Hsv {
    int h = 0;  // 1..360 for a coloured pixel, 0 for no hue
    int s = 0;
    int v = 0;
    friend bool operator==(const Hsv&, const Hsv&) = default;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Integer conversions; every division truncates towards zero.
Hsv RgbToHsv(int r, int g, int b);
Rgb HsvToRgb(int h, int s, int v);

// The 24-bit form every effect works on.
constexpr QImage::Format PhotoFormat = QImage::Format_RGB888;
// `image` in PhotoFormat (shared when it already is).
QImage ToPhotoFormat(const QImage& image);

// Each pixel keeps its saturation and brightness and takes the hue of `colour`.
void Colorize(QRgb colour, const QImage& source, QImage& target);
// The washed-out value of one channel: 0 -> 178, 128 -> 205, 255 -> 232.
std::uint8_t AttenuateValue(int x);
void Attenuate(const QImage& source, QImage& target);
// Edges as dark lines on white: the 3 x 3 kernel with -8 at the centre, a neighbour outside the
// picture counting with the value of the pixel itself, clamped and inverted.
void DrawLines(const QImage& source, QImage& target);

// ProcessedPhotoBitmap from PhotoBitmap with the effects set in `photo` (PhotoWorkBitmap holds
// the intermediate result); sets ProcessingCount.
void ProcessPhoto(PhotoState& photo, const QImage& source, QImage& processed, QImage& work);

// The preview of a w x h picture: 400 high, or 600 wide when it would be wider.
QSize PreviewSize(int w, int h);

}  // namespace tramoline
