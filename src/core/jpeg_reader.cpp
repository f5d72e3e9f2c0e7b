/*
 * Loads a picture file into a PictureLoad that carries either an image in PhotoFormat or an error
 * code. LoadPicture checks the file size, reads the bytes and chooses the decoder by their
 * signature: DecodeJpeg with libjpeg, or decodeOther with QImageReader. A libjpeg error leaves
 * decode() by longjmp, and DecodeJpeg then releases the decompressor exactly as after a success.
 * PictureErrorText turns the code, with the size or the decoder's words where they apply, into the
 * message.
 */
#include "jpeg_reader.h"

#include "captions.h"
#include "photo_effects.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace tramoline {

namespace {

// libjpeg's default error handler calls exit(); ours jumps back to the decoder with the text.
struct ErrorManager {
    // Must stay the first member: libjpeg only knows a pointer to this part, and onError casts it
    // back to the whole ErrorManager.
    jpeg_error_mgr pub;
    // Filled by setjmp in decode() and valid only while that call is running.
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    // The text is formatted before the jump, while the message code and its parameters are still
    // at hand. libjpeg requires that this handler never returns.
    auto* e = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->text);
    std::longjmp(e->jump, 1);
}

// Warnings (level -1) that mean missing or damaged pixel data end the decoding: a truncated file
// would otherwise come out padded with grey. Harmless ones (stray bytes between markers, an
// unknown JFIF version or Adobe transform) are let through, as real cameras write them.
void onMessage(j_common_ptr cinfo, int level)
{
    // Levels from 0 up are trace messages, not warnings.
    if (level >= 0) return;
    switch (cinfo->err->msg_code) {
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_JFIF_MAJOR:
        case JWRN_ADOBE_XFORM:
            return;
        default:
            onError(cinfo);
    }
}

// Replaces the default output, which would print to stderr.
void silent(j_common_ptr) {}

struct JpegJob {
    // A reference, not a copy: the bytes must outlive the job, because libjpeg reads straight from
    // them.
    const QByteArray& bytes;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    PictureLoad result;
};

// Every automatic object that outlives a longjmp lives in the job, outside this frame.
bool decode(JpegJob& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    // jpeg_std_error fills in all the handlers, so our own are set after it. All of this precedes
    // jpeg_create_decompress, which can itself report an error.
    cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = onError;
    job.err.pub.emit_message = onMessage;
    job.err.pub.output_message = silent;
    // setjmp returns 0 on the first pass; a jump from onError arrives here again with 1. It must
    // stand before the first library call that can fail, or the jump would have no target.
    if (setjmp(job.err.jump)) {
        job.result.image = QImage();
        job.result.error = job.err.pub.msg_code == JERR_OUT_OF_MEMORY ? PictureError::OutOfMemory
                                                                       : PictureError::Damaged;
        job.result.detail = QString::fromLocal8Bit(job.err.text);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Progressive pictures keep all their coefficients in memory: the library refuses beyond this.
    cinfo.mem->max_memory_to_use = 512L * 1024 * 1024;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(job.bytes.constData()),
                 static_cast<unsigned long>(job.bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const qint64 w = cinfo.image_width, h = cinfo.image_height;
    // Recorded before the limits are tested, because the TooLarge message quotes it.
    job.result.size = QSize(int(w), int(h));
    // The product is taken in 64 bits. 30000 x 4000 is exactly 120,000,000 and passes; 30000 x
    // 4001 is refused.
    if (w > MaxPictureSide || h > MaxPictureSide || w * h > MaxPicturePixels) {
        job.result.error = PictureError::TooLarge;
        return false;
    }
    // libjpeg has no conversion from these colour spaces to the RGB output asked for below.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        job.result.error = PictureError::Cmyk;
        return false;
    }
    if (cinfo.num_components != 1 && cinfo.num_components != 3) {
        job.result.error = PictureError::NotAPicture;
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    // Halves the scale until the pixels fit, rounding the sides up as libjpeg does. 12000 x 8000
    // is 96 million, too many; at 1/2 it is 6000 x 4000, 24 million, and the loop stops.
    while (cinfo.scale_denom < 8) {
        const qint64 d = cinfo.scale_denom;
        if (((w + d - 1) / d) * ((h + d - 1) / d) <= MaxDecodedPixels) break;
        cinfo.scale_denom *= 2;
    }
    // Gives the scaled size before decoding starts, so that the image can be allocated first and a
    // failure reported without a jump.
    jpeg_calc_output_dimensions(&cinfo);
    job.result.image = QImage(int(cinfo.output_width), int(cinfo.output_height), PhotoFormat);
    if (job.result.image.isNull()) {
        job.result.error = PictureError::OutOfMemory;
        return false;
    }
    jpeg_start_decompress(&cinfo);
    // jpeg_read_scanlines advances output_scanline itself. Each row is written directly into the
    // image, and its address is asked for anew because QImage pads its rows.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = job.result.image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Still reads up to the end marker, so a warning here can also jump back and turn the picture
    // into a failure.
    jpeg_finish_decompress(&cinfo);
    return true;
}

PictureLoad failed(PictureError e, const QString& detail = {})
{
    PictureLoad r;
    r.error = e;
    r.detail = detail;
    return r;
}

bool isJpeg(const QByteArray& bytes)
{
    // The start-of-image marker FF D8, followed by the FF that opens the next marker.
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 &&
           uchar(bytes[2]) == 0xFF;
}

PictureLoad decodeOther(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
                           qint64(size.width()) * size.height() > MaxPicturePixels)) {
        // The size goes with the refusal, since PictureErrorText fills it into the message.
        PictureLoad r = failed(PictureError::TooLarge);
        r.size = size;
        return r;
    }
    if (!reader.canRead()) return failed(PictureError::NotAPicture, reader.errorString());
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return failed(PictureError::Damaged, reader.errorString());
    PictureLoad r;
    r.size = image.size();
    r.image = ToPhotoFormat(image);
    if (r.image.isNull()) return failed(PictureError::OutOfMemory);
    return r;
}

}  // namespace

PictureLoad DecodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return failed(PictureError::EmptyFile);
    JpegJob job{bytes, {}, {}, {}};
    const bool ok = decode(job);
    // Needed on both outcomes, as a jump skips any cleanup inside decode(). The job starts zeroed,
    // so this also copes with a decompressor whose creation failed.
    jpeg_destroy_decompress(&job.cinfo);
    // ok() looks only at the error code, so a failure must not leave here with None.
    if (!ok && job.result.error == PictureError::None) job.result.error = PictureError::Damaged;
    if (!ok) job.result.image = QImage();
    // A member is not moved implicitly on return, hence the explicit move.
    return std::move(job.result);
}

PictureLoad LoadPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failed(PictureError::CannotOpen, file.errorString());
    // Tested before readAll, so that an oversized file is not brought into memory.
    if (file.size() > MaxPictureFileSize) return failed(PictureError::FileTooLarge);
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return failed(PictureError::EmptyFile);
    return isJpeg(bytes) ? DecodeJpeg(bytes) : decodeOther(bytes);
}

QString PictureErrorText(const PictureLoad& load, const QString& path, int language)
{
    const char* reason = "PictureError.unreadable";
    switch (load.error) {
        case PictureError::None:
            return {};
        case PictureError::CannotOpen:
            reason = "PictureError.open";
            break;
        case PictureError::EmptyFile:
            reason = "PictureError.empty";
            break;
        case PictureError::FileTooLarge:
            reason = "PictureError.file";
            break;
        case PictureError::NotAPicture:
            reason = "PictureError.unreadable";
            break;
        case PictureError::Damaged:
            reason = "PictureError.damaged";
            break;
        case PictureError::Cmyk:
            reason = "PictureError.cmyk";
            break;
        case PictureError::TooLarge:
            reason = "PictureError.size";
            break;
        case PictureError::OutOfMemory:
            reason = "PictureError.memory";
            break;
    }
    QString why = Caption(QString::fromLatin1(reason), language);
    // Only this reason takes numbers: the width first, then the height.
    if (load.error == PictureError::TooLarge)
        why = why.arg(load.size.width()).arg(load.size.height());
    QString text = Caption("PictureError", language).arg(QFileInfo(path).fileName()) +
                   QLatin1Char('\n') + why;
    if (!load.detail.isEmpty()) text += QStringLiteral(" (") + load.detail + QLatin1Char(')');
    return text;
}

}  // namespace tramoline
