/*
 * Shows one help picture at a time in a fixed-size dialog, chosen from the step, the information
 * line and the language. The constructor makes one hidden, empty label per picture name; showPage
 * turns its arguments into a name, finds the label by it and fills it from the program's resources
 * before showing it. JPEG data goes through libjpeg, whose fatal errors jump back into the decoder
 * and come out as a null picture. The names in roles() and in pictureFor must agree, since they
 * are the keys of the label table.
 */
#include "windows/help_window.h"

#include "captions.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tramoline {

namespace {

constexpr QSize kWindowSize(1000, 700);
constexpr QSize kPageSize(984, 664);
// The button stands at its place on the window, over the page's free corner.
constexpr QRect kOkGeometry(872, 600, 89, 49);
constexpr int kOkFontPx = 19;
// Pictures come with the program; anything larger is not one of them.
constexpr unsigned kMaxPictureSide = 4096;

// libjpeg hands its callbacks a pointer to `manager`; it can be cast back to JpegError because
// `manager` is the first member, so that order must stay.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, so control goes back to the setjmp in decodeJpeg,
// which then sees 1.
[[noreturn]] void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Replaces libjpeg's default message output, which writes to stderr.
void quiet(j_common_ptr) {}

// Kept apart so that nothing with a destructor lives in the frame that longjmp returns to:
// `out` belongs to the caller, which drops it on failure.
bool decodeJpeg(const QByteArray& data, QImage* out)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = quiet;
    // Set before the first libjpeg call that can fail. setjmp gives 0 on the way in and 1 after an
    // error, so this branch is the common cleanup for errors raised further down.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads straight from the bytes of `data`, which must stay alive and unchanged until
    // decoding ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // The sides are checked before the image is allocated: 4096 by 4096 still passes, 4097 on
    // either side does not.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 ||
        info.image_height == 0 || info.image_width > kMaxPictureSide ||
        info.image_height > kMaxPictureSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header, which fills in the default output format, and before decompression
    // starts. RGB gives three bytes per pixel, as Format_RGB888 needs.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (out->isNull() || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // QImage pads each row to a multiple of four bytes: a width of 5 has 15 bytes of pixels in a
    // row of 16. Hence the row address is asked for each time; jpeg_read_scanlines itself advances
    // output_scanline.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QPixmap LoadWindowPicture(const QString& role)
{
    QFile file(QStringLiteral(":/help/") + role + QStringLiteral(".jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImage image;
    if (!decodeJpeg(file.readAll(), &image)) return {};
    return QPixmap::fromImage(image);
}

// Each name here gets a label in the constructor. A name that pictureFor returns but this list
// lacks would open the window without a page.
const QStringList& TFAide::roles()
{
    static const QStringList all = {"ImgAideT1Fr", "ImgAideT1Eng", "ImgT2fr", "ImgT2eng",
                                    "ImgT3frbis",  "ImgT3engbis",  "ImgT3fr", "ImgT3eng",
                                    "ImgT4fr",     "ImgT4eng",     "ImgT5Fr", "ImgT5Eng",
                                    "ImgT6Fr",     "ImgT6Eng"};
    return all;
}

// Language 1 is English and any other value falls back to French. The information line counts in
// step 3 alone: step 3, message 4, language 0 gives "ImgT3frbis", while message 5 gives "ImgT3fr".
QString TFAide::pictureFor(int step, int infoMessage, int language)
{
    const bool english = language == 1;
    switch (step) {
        case 1:
            return english ? "ImgAideT1Eng" : "ImgAideT1Fr";
        case 2:
            return english ? "ImgT2eng" : "ImgT2fr";
        case 3:
            if (infoMessage == 4) return english ? "ImgT3engbis" : "ImgT3frbis";
            return english ? "ImgT3eng" : "ImgT3fr";
        case 4:
            return english ? "ImgT4eng" : "ImgT4fr";
        case 5:
            return english ? "ImgT5Eng" : "ImgT5Fr";
        case 6:
            return english ? "ImgT6Eng" : "ImgT6Fr";
        default:
            return {};
    }
}

TFAide::TFAide(QWidget* parent) : QDialog(parent)
{
    setObjectName("FAide");
    // The same caption in both languages.
    RegisterCaptions({{"FAide", -1, QStringLiteral("Aide"), QStringLiteral("Aide")}});
    setWindowTitle(Caption("FAide", 0));
    setFixedSize(kWindowSize);
    setModal(true);
    // Centres the page: margins of (1000 - 984) / 2 = 8 pixels at the sides and (700 - 664) / 2 =
    // 18 above and below.
    const QPoint pageAt((kWindowSize.width() - kPageSize.width()) / 2,
                        (kWindowSize.height() - kPageSize.height()) / 2);
    for (const QString& role : roles()) {
        auto* l = new QLabel(this);
        l->setObjectName(role);
        l->setGeometry(QRect(pageAt, kPageSize));
        l->hide();
        pictures_.insert(role, l);
    }
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName("BtnOK");
    BtnOK->setGeometry(kOkGeometry);
    QFont f = BtnOK->font();
    f.setPixelSize(kOkFontPx);
    BtnOK->setFont(f);
    // The pages cover the button's place, so it has to stay above them in the stacking order.
    BtnOK->raise();
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFAide::showPage(int step, int infoMessage, int language)
{
    for (QLabel* l : std::as_const(pictures_)) l->hide();
    const QString role = pictureFor(step, infoMessage, language);
    // An empty name has no entry, so value() gives null and the window opens with no page. A
    // picture that failed to load leaves its label's pixmap null and is tried again at the next
    // call.
    if (QLabel* l = pictures_.value(role)) {
        // Decoded the first time it is needed.
        if (l->pixmap().isNull()) l->setPixmap(LoadWindowPicture(role));
        l->show();
    }
    show();
    activateWindow();
}

void TFAide::keyPressEvent(QKeyEvent* e)
{
    // Only "OK" and the close box close the window.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace tramoline
