/*
 * Checks picture loading against files built in memory, so no sample pictures are needed on disk.
 * The helpers encode small JPEGs and a PNG, then cut, scramble or patch their bytes to imitate
 * damaged files and headers that claim another size. Qt Test runs a slot once for each row of the
 * matching _data slot, and the row carries the bytes and the expected result. Decoding from bytes
 * is tested apart from loading by path, where the kind of file has to be found first.
 */
#include <QtTest>

#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
}

#include "jpeg_reader.h"
#include "photo_effects.h"

using namespace tramoline;

// Lets the enum travel in a QVariant, which the PictureError columns and their QFETCH lines rely
// on.
Q_DECLARE_METATYPE(tramoline::PictureError)

namespace {

// A w x h picture encoded here with libjpeg: a red/green gradient over a blue level, or the same
// in CMYK or grey.
QByteArray encodeJpeg(int w, int h, J_COLOR_SPACE space = JCS_RGB, bool progressive = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // With a null pointer and a zero size, jpeg_mem_dest allocates the buffer itself and leaves it
    // to the caller. jpeg_destroy_compress does not release it, hence the free at the end.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = space == JCS_CMYK ? 4 : space == JCS_GRAYSCALE ? 1 : 3;
    cinfo.in_color_space = space;
    // The defaults are chosen from in_color_space, so that must be set first. Quality and
    // progression change those defaults and have to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 98, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(w * cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        // Both ramps reach 255 on the last pixel: with w = 64, x = 63 gives 63 * 255 / 63 = 255.
        // The max keeps a one-pixel side from dividing by zero. Grey has component 0 alone, so it
        // holds just the left-to-right ramp.
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < cinfo.input_components; ++c)
                row[std::size_t(x * cinfo.input_components + c)] =
                    uchar(c == 0 ? x * 255 / std::max(1, w - 1)
                                 : c == 1 ? y * 255 / std::max(1, h - 1) : 90);
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The pointer and size are final once jpeg_finish_compress has run. QByteArray takes a copy,
    // so the buffer can be freed afterwards.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

// The same picture with the frame header (SOF) claiming another size.
QByteArray claimSize(QByteArray bytes, int w, int h)
{
    // The search starts after the two-byte start marker. After FF C0 (baseline) or FF C2
    // (progressive) come two length bytes and one precision byte, so height sits at +5 and width
    // at +7, high byte first: 60000 is EA 60. Without a frame header the result is empty.
    for (int i = 2; i + 9 < bytes.size(); ++i) {
        if (uchar(bytes[i]) == 0xFF && (uchar(bytes[i + 1]) == 0xC0 || uchar(bytes[i + 1]) == 0xC2)) {
            bytes[i + 5] = char(h >> 8);
            bytes[i + 6] = char(h & 0xFF);
            bytes[i + 7] = char(w >> 8);
            bytes[i + 8] = char(w & 0xFF);
            return bytes;
        }
    }
    return {};
}

// A small PNG whose header (IHDR, with its checksum made again) claims w x h.
QByteArray pngClaiming(int w, int h)
{
    QByteArray png;
    {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
    }
    // Signature (8), length (4), "IHDR" (4), width, height.
    for (int k = 0; k < 4; ++k) {
        png[16 + k] = char((w >> (24 - 8 * k)) & 0xFF);
        png[20 + k] = char((h >> (24 - 8 * k)) & 0xFF);
    }
    // The PNG checksum covers the chunk type and its 13 data bytes, offsets 12 to 28, and is
    // stored at 29. Left stale, it would make the header corrupt, and the row could fail for that
    // reason instead of the claimed size.
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= uchar(png[i]);
        for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) png[29 + k] = char((crc >> (24 - 8 * k)) & 0xFF);
    return png;
}

QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray b(n, '\0');
    for (char& c : b) c = char(rng.bounded(256));
    return b;
}

}  // namespace

class TestJpegReader : public QObject {
    Q_OBJECT
private slots:
    void goodPictureDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("baseline") << encodeJpeg(64, 48);
        QTest::newRow("progressive") << encodeJpeg(64, 48, JCS_RGB, true);
        QTest::newRow("grey") << encodeJpeg(64, 48, JCS_GRAYSCALE);
    }
    void goodPictureDecodes()
    {
        QFETCH(QByteArray, bytes);
        const PictureLoad load = DecodeJpeg(bytes);
        QVERIFY2(load.ok(), qPrintable(load.detail));
        QCOMPARE(load.size, QSize(64, 48));
        QCOMPARE(load.image.size(), QSize(64, 48));
        QCOMPARE(load.image.format(), PhotoFormat);
        const bool grey = QTest::currentDataTag() == QByteArray("grey");
        // Lossy, but close: the red ramp runs left to right, green top to bottom.
        for (const QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 47), QPoint(40, 20)}) {
            // Three bytes per pixel. At (40, 20) the expected red is 40 * 255 / 63 = 161 and green
            // 20 * 255 / 47 = 108, each within 6 to allow for JPEG loss.
            const uchar* px = load.image.constScanLine(p.y()) + p.x() * 3;
            const int r = p.x() * 255 / 63;
            QVERIFY2(qAbs(px[0] - r) <= 6, qPrintable(QString::number(px[0])));
            if (grey) {
                QCOMPARE(px[1], px[0]);
                QCOMPARE(px[2], px[0]);
            } else {
                QVERIFY(qAbs(px[1] - p.y() * 255 / 47) <= 6);
                QVERIFY(qAbs(px[2] - 90) <= 6);
            }
        }
    }

    void largePictureDecodedSmaller()
    {
        // Above the pixels kept, at half scale: the picture's own size still gives its ratio.
        const PictureLoad load = DecodeJpeg(encodeJpeg(5700, 5660));
        QVERIFY2(load.ok(), qPrintable(load.detail));
        QCOMPARE(load.size, QSize(5700, 5660));
        QCOMPARE(load.image.size(), QSize(2850, 2830));
    }

    void badPicturesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureError>("error");
        const QByteArray good = encodeJpeg(64, 48);
        QTest::newRow("empty") << QByteArray() << PictureError::EmptyFile;
        // libjpeg by itself answers an early end of data with a warning and a made-up end marker.
        // These rows demand a refusal even when just the last byte, half of the end marker, is
        // gone.
        for (int n : {1, 2, 3, 20, 200, int(good.size() / 2), int(good.size() - 40),
                      int(good.size() - 1)})
            QTest::newRow(qPrintable(QStringLiteral("truncated to %1").arg(n)))
                << good.left(n) << PictureError::Damaged;
        const QByteArray progressive = encodeJpeg(64, 48, JCS_RGB, true);
        QTest::newRow("progressive truncated")
            << progressive.left(progressive.size() * 2 / 3) << PictureError::Damaged;
        QTest::newRow("random bytes") << randomBytes(5000, 1) << PictureError::Damaged;
        QByteArray scrambled = good;
        const QByteArray noise = randomBytes(300, 2);
        scrambled.replace(good.size() / 2, noise.size(), noise);
        QTest::newRow("random scan data") << scrambled << PictureError::Damaged;
        QTest::newRow("CMYK") << encodeJpeg(32, 32, JCS_CMYK) << PictureError::Cmyk;
        // 60000 still fits the 16-bit size fields, so the header stays well formed and the size
        // itself is what gets refused.
        QTest::newRow("60000 x 60000 claimed")
            << claimSize(good, 60000, 60000) << PictureError::TooLarge;
        QTest::newRow("zero height claimed") << claimSize(good, 64, 0) << PictureError::Damaged;
    }
    void badPicturesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PictureError, error);
        const PictureLoad load = DecodeJpeg(bytes);
        QCOMPARE(load.error, error);
        QVERIFY(load.image.isNull());
        const QString text = PictureErrorText(load, "/tmp/a.jpg", 0);
        QVERIFY(text.contains("a.jpg"));
        // The claimed size must reach the message although no image was made, with its digits
        // unbroken by a group separator.
        if (error == PictureError::TooLarge) QVERIFY(text.contains("60000"));
    }

    // The files, by their contents: a JPEG named .bmp is still read as a JPEG, a BMP through Qt.
    void loadPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureError>("error");
        QTest::addColumn<QSize>("size");
        QByteArray bmp;
        {
            QImage img(30, 20, QImage::Format_RGB32);
            img.fill(QColor(10, 200, 30));
            QBuffer b(&bmp);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "BMP");
        }
        QTest::newRow("bmp") << "p.bmp" << bmp << PictureError::None << QSize(30, 20);
        // The header's width and height (little-endian at 18 and 22) claim 60000 x 60000.
        QByteArray huge = bmp;
        // 60000 is 0xEA60, so the four bytes become 60 EA 00 00. Unlike the PNG making the same
        // claim, this row expects NotAPicture.
        for (int at : {18, 22})
            for (int k = 0; k < 4; ++k) huge[at + k] = char((60000 >> (8 * k)) & 0xFF);
        QTest::newRow("bmp claiming 60000 x 60000")
            << "h.bmp" << huge << PictureError::NotAPicture << QSize();
        QTest::newRow("png claiming 60000 x 60000")
            << "h.png" << pngClaiming(60000, 60000) << PictureError::TooLarge << QSize();
        QTest::newRow("jpeg named bmp")
            << "q.bmp" << encodeJpeg(16, 8) << PictureError::None << QSize(16, 8);
        QTest::newRow("text") << "t.jpg" << QByteArray("not a picture\n")
                              << PictureError::NotAPicture << QSize();
        QTest::newRow("empty") << "e.jpg" << QByteArray() << PictureError::EmptyFile << QSize();
    }
    void loadPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(PictureError, error);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
        // Closing flushes the buffered bytes before LoadPicture opens the same path.
        f.close();
        const PictureLoad load = LoadPicture(f.fileName());
        QCOMPARE(load.error, error);
        if (error == PictureError::None) {
            QCOMPARE(load.image.size(), size);
            QCOMPARE(load.image.format(), PhotoFormat);
            if (name == "p.bmp") QCOMPARE(load.image.pixelColor(3, 3), QColor(10, 200, 30));
        }
        // Nothing creates this name in the temporary directory, so a failed open must be reported
        // apart from an empty or unreadable picture.
        QCOMPARE(LoadPicture(dir.filePath("missing.jpg")).error, PictureError::CannotOpen);
    }

    void messagesInBothLanguages()
    {
        const PictureLoad load = DecodeJpeg(encodeJpeg(8, 8, JCS_CMYK));
        const QString fr = PictureErrorText(load, "x.jpg", 0);
        const QString en = PictureErrorText(load, "x.jpg", 1);
        QVERIFY(fr.contains("CMJN"));
        QVERIFY(en.contains("CMYK"));
    }
};

// Supplies a main without an application object. The moc output is included below because the
// Q_OBJECT class lives in a .cpp file.
QTEST_APPLESS_MAIN(TestJpegReader)
#include "test_jpeg_reader.moc"
