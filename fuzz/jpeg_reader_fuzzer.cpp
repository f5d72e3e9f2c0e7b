// The picture chosen as the photo, read as a JPEG through libjpeg with our error handling.
// A bad file is refused with a message in both languages and no picture; a good one gives a
// 24-bit picture within the size limits, decoded whole or at 1/2, 1/4 or 1/8.
//
// Input: the file's bytes.

#include "fuzz_check.h"

#include "jpeg_reader.h"
#include "photo_effects.h"

using namespace tramoline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PictureLoad load = DecodeJpeg(bytes);
    if (!load.ok()) {
        FUZZ_CHECK(load.image.isNull());
        for (int language : {0, 1})
            FUZZ_CHECK(!PictureErrorText(load, QStringLiteral("photo.jpg"), language).isEmpty());
        return 0;
    }
    const QSize own = load.size;
    const QImage& image = load.image;
    FUZZ_CHECK(!image.isNull() && image.format() == PhotoFormat);
    FUZZ_CHECK(own.width() >= 1 && own.height() >= 1);
    FUZZ_CHECK(own.width() <= MaxPictureSide && own.height() <= MaxPictureSide);
    FUZZ_CHECK(qint64(own.width()) * own.height() <= MaxPicturePixels);
    FUZZ_CHECK(qint64(image.width()) * image.height() <= MaxDecodedPixels);
    // The decoder's scales round the sides up.
    bool scaled = false;
    for (int d : {1, 2, 4, 8})
        scaled = scaled || (image.width() == (own.width() + d - 1) / d &&
                            image.height() == (own.height() + d - 1) / d);
    FUZZ_CHECK(scaled);
    return 0;
}
