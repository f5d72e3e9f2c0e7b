/*
 * Checks the photo effects byte by byte: the RGB and HSV conversions, attenuation, line drawing,
 * colouring, the chain that combines them and the preview size. Small pictures are written out by
 * hand. Larger ones come from a seeded generator and are compared with a slower reference, either
 * linesByRule or the two conversions applied to each pixel. samePixels() compares whole pictures
 * through row().
 */
#include <QtTest>

#include <QRandomGenerator>

#include <cmath>

#include "photo_effects.h"
#include "photo_state.h"

using namespace tramoline;

namespace {

// The bytes run row by row, three to a pixel, and there must be at least w * h * 3 of them because
// the iterator is not checked. Each row is reached through scanLine, since QImage pads rows to a
// multiple of four bytes: a row of two pixels uses 6 of 8.
QImage picture(int w, int h, std::initializer_list<int> bytes)
{
    QImage img(w, h, PhotoFormat);
    auto it = bytes.begin();
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 3; ++i) img.scanLine(y)[i] = uchar(*it++);
    return img;
}

// The same size and seed give the same picture again, which processingChain uses to rebuild its
// photo and compare.
QImage randomPicture(int w, int h, quint32 seed)
{
    QRandomGenerator rng(seed);
    QImage img(w, h, PhotoFormat);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w * 3; ++i) img.scanLine(y)[i] = uchar(rng.bounded(256));
    return img;
}

QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, PhotoFormat);
    img.fill(c);
    return img;
}

// Channel bytes of row y.
QList<int> row(const QImage& img, int y)
{
    QList<int> out;
    for (int i = 0; i < img.width() * 3; ++i) out << img.constScanLine(y)[i];
    return out;
}

// Goes through row() so that the padding bytes at the end of a row, which may hold anything, are
// not compared.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (row(a, y) != row(b, y)) return false;
    return true;
}

// The lines rule written out pixel by pixel, for pictures of any size.
QImage linesByRule(const QImage& src)
{
    QImage out(src.size(), PhotoFormat);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            for (int c = 0; c < 3; ++c) {
                const int centre = src.constScanLine(y)[x * 3 + c];
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        const bool inside =
                            nx >= 0 && nx < src.width() && ny >= 0 && ny < src.height();
                        // A neighbour outside the picture counts as the pixel itself. It then adds
                        // nothing to the difference, so a border draws no line of its own.
                        const int v = inside ? src.constScanLine(ny)[nx * 3 + c] : centre;
                        // The weights are 1 for the eight neighbours and -8 for the centre. They
                        // cancel out, so an even area sums to 0 and ends up white.
                        sum += (dx == 0 && dy == 0 ? -8 : 1) * v;
                    }
                // Only pixels darker than their surroundings have a positive sum and turn dark. A
                // negative sum is cut to 0 and gives 255.
                out.scanLine(y)[x * 3 + c] = uchar(255 - std::clamp(sum, 0, 255));
            }
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(tramoline::Hsv)
Q_DECLARE_METATYPE(tramoline::Rgb)

class TestPhotoEffects : public QObject {
    Q_OBJECT
private slots:
    void rgbToHsv_data()
    {
        QTest::addColumn<Rgb>("rgb");
        QTest::addColumn<Hsv>("hsv");
        // Pure red has the hue 360 and not 0, because 0 is what a colour without hue gets.
        QTest::newRow("red") << Rgb{255, 0, 0} << Hsv{360, 255, 255};
        QTest::newRow("green") << Rgb{0, 255, 0} << Hsv{120, 255, 255};
        QTest::newRow("blue") << Rgb{0, 0, 255} << Hsv{240, 255, 255};
        QTest::newRow("grey has no hue") << Rgb{128, 128, 128} << Hsv{0, 0, 128};
        QTest::newRow("black") << Rgb{0, 0, 0} << Hsv{0, 0, 0};
        // (0 - 10) * 60 div 255 truncates to -2, not -3: 358.
        QTest::newRow("negative hue truncates") << Rgb{255, 0, 10} << Hsv{358, 255, 255};
        // At a tie the red formula applies: (200 - 0) * 60 / 200 = 60.
        QTest::newRow("red and green tie to red") << Rgb{200, 200, 0} << Hsv{60, 255, 200};
        QTest::newRow("green and blue tie to green") << Rgb{0, 90, 90} << Hsv{180, 255, 90};
        // The hue is (100 - 50) * 60 / 150 = 20, and the saturation (200 - 50) * 255 / 200 =
        // 191.25 is cut to 191.
        QTest::newRow("saturation truncates") << Rgb{200, 100, 50} << Hsv{20, 191, 200};
    }
    void rgbToHsv()
    {
        QFETCH(Rgb, rgb);
        QFETCH(Hsv, hsv);
        QCOMPARE(RgbToHsv(rgb.r, rgb.g, rgb.b), hsv);
    }

    void hsvToRgb_data()
    {
        QTest::addColumn<Hsv>("hsv");
        QTest::addColumn<Rgb>("rgb");
        QTest::newRow("360 is red") << Hsv{360, 255, 255} << Rgb{255, 0, 0};
        QTest::newRow("120 is green") << Hsv{120, 255, 255} << Rgb{0, 255, 0};
        QTest::newRow("240 is blue") << Hsv{240, 255, 255} << Rgb{0, 0, 255};
        QTest::newRow("no hue is grey") << Hsv{0, 0, 128} << Rgb{128, 128, 128};
        QTest::newRow("no saturation is grey") << Hsv{200, 0, 77} << Rgb{77, 77, 77};
        QTest::newRow("hue 30") << Hsv{30, 255, 255} << Rgb{255, 128, 0};
        // 200 * 191 / 255 is cut to 149, and 200 - 149 leaves 51. So the round trip is not exact:
        // a lowest channel of 50 comes back as 51.
        QTest::newRow("hue 240, s 191, v 200") << Hsv{240, 191, 200} << Rgb{51, 51, 200};
        QTest::newRow("hue 300") << Hsv{300, 255, 255} << Rgb{255, 0, 255};
        // 255 * 59 / 60 is cut to 250, which leaves 5 for blue.
        QTest::newRow("hue 359") << Hsv{359, 255, 255} << Rgb{255, 0, 5};
        QTest::newRow("beyond 360 is black") << Hsv{400, 255, 255} << Rgb{0, 0, 0};
    }
    void hsvToRgb()
    {
        QFETCH(Hsv, hsv);
        QFETCH(Rgb, rgb);
        QCOMPARE(HsvToRgb(hsv.h, hsv.s, hsv.v), rgb);
    }

    void attenuateEveryValue()
    {
        // The three figures that pin the rounding, then the rule in extended precision.
        QCOMPARE(int(AttenuateValue(0)), 178);
        QCOMPARE(int(AttenuateValue(128)), 205);
        QCOMPARE(int(AttenuateValue(255)), 232);
        // The same arithmetic in double gives 206 for 128: the test tells the two apart.
        const double m = std::nearbyint(128 * 0.7);
        // 128 * 0.7 rounds to 90, then 165 * 0.7 + 90 falls on 205.5. In double that is an exact
        // half and goes to the even 206; in extended precision the constant, slightly under 0.7,
        // keeps the sum below the half and gives 205. This holds only where long double is wider
        // than double.
        QCOMPARE(std::nearbyint((m - 255) * (-0.7) + m), 206.0);

        // One pixel for each possible value, so a single Attenuate call covers them all.
        QImage all(256, 1, PhotoFormat);
        for (int x = 0; x < 256; ++x) {
            const long double k = 0.7;  // the binary64 constant, the arithmetic extended
            const long double em = std::nearbyint(static_cast<long double>(x) * k);
            const int expected =
                int(std::clamp<long double>(std::nearbyint((em - 255) * -k + em), 0, 255));
            QCOMPARE(int(AttenuateValue(x)), expected);
            uchar* px = all.scanLine(0) + x * 3;
            px[0] = px[1] = px[2] = uchar(x);
        }
        // The output starts as a null image: the effect has to create it in the right size and
        // format.
        QImage out;
        Attenuate(all, out);
        QCOMPARE(out.format(), PhotoFormat);
        for (int x = 0; x < 256; ++x)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(int(out.constScanLine(0)[x * 3 + c]), int(AttenuateValue(x)));
    }

    void drawLines_data()
    {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<QImage>("expected");
        QTest::newRow("uniform is white")
            << filled(40, 5, QColor(90, 140, 20)) << filled(40, 5, Qt::white);
        {
            QImage dot = filled(21, 7, Qt::white);
            dot.setPixelColor(10, 3, Qt::black);
            QImage expected = filled(21, 7, Qt::white);
            // The dot's neighbours sum to 7 * 255 - 8 * 255 = -255, which is cut to 0, so they
            // stay white.
            expected.setPixelColor(10, 3, Qt::black);  // 2040 clamps to 255, inverted to 0
            QTest::newRow("black dot stays, the rest white") << dot << expected;
        }
        // Outside neighbours take the pixel's own value, not the nearest edge pixel's:
        // pixel 0: 110 + 7 * 100 - 8 * 100 = 10 -> 245; pixel 1: 100 + 7 * 110 - 880 < 0 -> 255.
        QTest::newRow("edges count the pixel itself")
            << picture(2, 1, {100, 100, 100, 110, 110, 110})
            << picture(2, 1, {245, 245, 245, 255, 255, 255});
        // All eight neighbours lie outside and count as the pixel itself, so the sum is 0.
        QTest::newRow("one pixel") << picture(1, 1, {7, 8, 9}) << picture(1, 1, {255, 255, 255});
        const QImage noisy = randomPicture(53, 9, 16);
        QTest::newRow("noise, every path") << noisy << linesByRule(noisy);
        // With two columns each pixel touches a side border, so there is no inner part at all.
        const QImage narrow = randomPicture(2, 6, 7);
        QTest::newRow("two columns") << narrow << linesByRule(narrow);
    }
    void drawLines()
    {
        QFETCH(QImage, source);
        QFETCH(QImage, expected);
        QImage out;
        DrawLines(source, out);
        QVERIFY(samePixels(out, expected));
    }

    void colorize_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QList<int>>("pixels");
        QTest::addColumn<QList<int>>("expected");
        // The colour gives only the hue; saturation and value come from the pixel. So 200, 100, 50
        // keeps s 191 and v 200 and turns into 200, 51, 51.
        QTest::newRow("green takes red")
            << QColor(255, 0, 0) << QList<int>{0, 255, 0, 200, 100, 50}
            << QList<int>{255, 0, 0, 200, 51, 51};
        QTest::newRow("blue") << QColor(0, 0, 255) << QList<int>{200, 100, 50, 9, 9, 9}
                              << QList<int>{51, 51, 200, 9, 9, 9};
        // No saturation gives no hue: every channel becomes the largest one.
        QTest::newRow("silver greys") << QColor(192, 192, 192)
                                      << QList<int>{200, 100, 50, 10, 30, 20}
                                      << QList<int>{200, 200, 200, 30, 30, 30};
    }
    void colorize()
    {
        QFETCH(QColor, colour);
        QFETCH(QList<int>, pixels);
        QFETCH(QList<int>, expected);
        // The list holds three bytes for each pixel, so its length must be a multiple of three.
        QImage src(int(pixels.size() / 3), 1, PhotoFormat);
        for (int i = 0; i < pixels.size(); ++i) src.scanLine(0)[i] = uchar(pixels[i]);
        QImage out;
        Colorize(colour.rgb(), src, out);
        QCOMPARE(row(out, 0), expected);
    }

    void colorizeFollowsTheConversions()
    {
        const QImage src = randomPicture(97, 31, 3);
        for (QRgb colour : {qRgb(255, 128, 0), qRgb(20, 40, 200), qRgb(0, 255, 1)}) {
            const int hue = RgbToHsv(qRed(colour), qGreen(colour), qBlue(colour)).h;
            QImage out;
            Colorize(colour, src, out);
            for (int y = 0; y < src.height(); ++y)
                for (int x = 0; x < src.width(); ++x) {
                    const uchar* p = src.constScanLine(y) + x * 3;
                    const Hsv hsv = RgbToHsv(p[0], p[1], p[2]);
                    // Colorize must match the two conversions byte for byte, including their
                    // truncation, whatever way it takes to get there.
                    const Rgb want = HsvToRgb(hue, hsv.s, hsv.v);
                    const uchar* q = out.constScanLine(y) + x * 3;
                    QCOMPARE((Rgb{q[0], q[1], q[2]}), want);
                }
        }
    }

    void processingChain_data()
    {
        QTest::addColumn<int>("flags");  // 1 monochrome, 2 attenuation, 4 lines
        for (int f = 0; f < 8; ++f) QTest::newRow(qPrintable(QString::number(f))) << f;
    }
    void processingChain()
    {
        QFETCH(int, flags);
        const QImage photo = randomPicture(37, 11, 5);
        const QRgb c = qRgb(30, 160, 90);
        PhotoState ps;
        // The switches are set to 0 or 1, so their sum below is the number of effects that ran.
        ps.MonochromeOn = (flags & 1) ? 1 : 0;
        ps.AttenuationOn = (flags & 2) ? 1 : 0;
        ps.LinesOn = (flags & 4) ? 1 : 0;
        ps.ChosenColour = c;
        QImage processed, work;
        ProcessPhoto(ps, photo, processed, work);
        QCOMPARE(ps.ProcessingCount, ps.MonochromeOn + ps.AttenuationOn + ps.LinesOn);

        QImage a, b;
        // Lines come first whenever they are on, but the other two change places: attenuation goes
        // before colour in case 3 and after it in case 7. Each case leaves its result in a, which
        // is why case 7 starts by drawing into a.
        switch (flags) {
            case 0: a = photo; break;
            case 1: Colorize(c, photo, a); break;
            case 2: Attenuate(photo, a); break;
            case 4: DrawLines(photo, a); break;
            case 3: Attenuate(photo, b), Colorize(c, b, a); break;
            case 5: DrawLines(photo, b), Colorize(c, b, a); break;
            case 6: DrawLines(photo, b), Attenuate(b, a); break;
            case 7: DrawLines(photo, a), Colorize(c, a, b), Attenuate(b, a); break;
        }
        QVERIFY(samePixels(processed, a));
        // The order matters: the other order gives another picture.
        if (flags == 3) {
            QImage other;
            Colorize(c, photo, b), Attenuate(b, other);
            // Guards the test itself: if both orders gave the same picture, the comparison above
            // would say nothing about the order.
            QVERIFY(!samePixels(processed, other));
        }
        QVERIFY(samePixels(photo, randomPicture(37, 11, 5)));  // the photo is never written
    }

    void previewSize_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("preview");
        // The preview fills a box of 600 x 400 and keeps the proportions. Here the height sets the
        // scale: 400 * 1008 / 756 = 533.3.
        QTest::newRow("4/3") << QSize(1008, 756) << QSize(533, 400);
        QTest::newRow("1280 x 720, 337.5 to even") << QSize(1280, 720) << QSize(600, 338);
        QTest::newRow("16/9 work area") << QSize(1329, 748) << QSize(600, 338);
        QTest::newRow("600 wide stays 400 high") << QSize(1500, 1000) << QSize(600, 400);
        // At full height the width would be 600.8, rounded to 601 and so too wide. The width is
        // then held at 600 and the height becomes 600 * 1000 / 1502 = 399.
        QTest::newRow("601 goes to 600") << QSize(1502, 1000) << QSize(600, 399);
        // An area smaller than the box is enlarged to fill it.
        QTest::newRow("square") << QSize(300, 300) << QSize(400, 400);
    }
    void previewSize()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, preview);
        QCOMPARE(PreviewSize(area.width(), area.height()), preview);
    }
};

QTEST_APPLESS_MAIN(TestPhotoEffects)
#include "test_photo_effects.moc"
