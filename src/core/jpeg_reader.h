#pragma once
// Reading a picture file chosen as the photo: JPEG through libjpeg with our own error handling
// (a bad file never ends the program), the other formats the platform reads through QImage.
// Every limit is checked from the header, before the pixels are allocated.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace tramoline {

enum class PictureError {
    None,
    CannotOpen,
    EmptyFile,
    FileTooLarge,
    NotAPicture,
    Damaged,     // truncated or corrupt data
    Cmyk,        // CMYK or YCCK JPEG
    TooLarge,    // the header claims more pixels than any photo has
    OutOfMemory,
};

struct PictureLoad {
    QImage image;     // 24-bit (PhotoFormat), possibly decoded at a reduced scale
    QSize size;       // the picture's own size, from its header
    PictureError error = PictureError::None;
    QString detail;   // the decoder's own words, when it gave some
    bool ok() const { return error == PictureError::None; }
};

// The largest file read, and the largest picture taken (each side and in all).
constexpr qint64 MaxPictureFileSize = 256LL * 1024 * 1024;
constexpr int MaxPictureSide = 30000;
constexpr qint64 MaxPicturePixels = 120'000'000;
// A larger JPEG is decoded at 1/2, 1/4 or 1/8 so that the pixels kept stay below this.
constexpr qint64 MaxDecodedPixels = 32'000'000;

PictureLoad DecodeJpeg(const QByteArray& bytes);
// JPEG by its signature, whatever the file's extension; anything else through QImageReader.
PictureLoad LoadPicture(const QString& path);

// The message shown when `load` failed for the file `path`, in `language`.
QString PictureErrorText(const PictureLoad& load, const QString& path, int language);

}  // namespace tramoline
