/*
 * Loads a picture, stretches it to the work area's size and derives a processed copy from it under
 * the control of three check boxes. The images and effect flags live in the shared WorkingState,
 * so the boxes and squares write there and the preview reads the result back. Each change goes
 * through ProcessPhoto, except a click on a colour square, which tints the photo directly.
 * EnsurePhotoBitmaps runs before the bitmaps are used. Painting the work area is left to whoever
 * receives backgroundChanged.
 */
#include "windows/photo_window.h"

#include "captions.h"
#include "curve_file.h"
#include "jpeg_reader.h"
#include "photo_effects.h"
#include "dialogs/user_dialogs.h"
#include "widgets/photo_bitmaps.h"
#include "widgets/widgets.h"
#include "working_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace tramoline {

namespace {

// Serves both as the background of PnlSliver and as the tint a click on it applies, so the square
// shows the colour it gives.
constexpr QRgb kSilver = 0xFFC0C0C0;

// The aspect ratio is ignored, so the result has exactly the asked size and a photo of other
// proportions is distorted. The conversion comes last because smooth scaling may change the pixel
// format.
QImage stretched(const QImage& photo, QSize size)
{
    return ToPhotoFormat(photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The box gets no text here: the constructor looks its caption up by the object name set below.
QCheckBox* checkBox(QWidget* parent, const char* name, const QRect& r)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setGeometry(r);
    return c;
}

}  // namespace

// Builds the widgets, then their captions, the strip and the initial colour, and connects the
// boxes last. The colour widgets start hidden to match an unchecked ChbxMonochrome;
// ChbxMonochromeClick shows them.
TFtraitePhoto::TFtraitePhoto(WorkingState& state, Stores& stores, UserDialogs& dialogs,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), st_(state), stores_(stores), dialogs_(dialogs)
{
    setObjectName("FtraitePhoto");
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(790, 530);

    ImgTraiter = MakeLabel(this, "ImgTraiter", QString(), QRect(8, 8, 600, 400));
    ImgTraiter->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    PnlTransfos = MakePanel(this, "PnlTransfos", QRect(620, 8, 162, 86), QFrame::Raised);
    PnlTransfos->setFrameShape(QFrame::Panel);
    ChbxMonochrome = checkBox(PnlTransfos, "ChbxMonochrome", QRect(8, 4, 150, 24));
    ChbxAttenuation = checkBox(PnlTransfos, "ChbxAttenuation", QRect(8, 30, 150, 24));
    ChbxTrait = checkBox(PnlTransfos, "ChbxTrait", QRect(8, 56, 150, 24));

    LblCliquerCouleur = MakeLabel(this, "LblCliquerCouleur", QString(), QRect(620, 100, 162, 20));
    ImgArcEnCiel = MakeLabel(this, "ImgArcEnCiel", QString(), QRect(620, 124, 19, 360));
    PnlChoixCouleur = MakePanel(this, "PnlChoixCouleur", QRect(650, 124, 32, 32), QFrame::Raised);
    PnlSliver = MakePanel(this, "PnlSliver", QRect(650, 164, 32, 32), QFrame::Raised);
    // Plain frames and labels have no clicked signal, so eventFilter watches the two squares and
    // the strip for mouse releases.
    for (QFrame* f : {PnlChoixCouleur, PnlSliver}) {
        f->setFrameShape(QFrame::Panel);
        f->setCursor(Qt::PointingHandCursor);
        f->installEventFilter(this);
    }
    ImgArcEnCiel->setCursor(Qt::CrossCursor);
    ImgArcEnCiel->installEventFilter(this);
    SetBackgroundColour(PnlSliver, QColor(kSilver));

    BtnOKTraitePhoto = new QPushButton(this);
    BtnOKTraitePhoto->setObjectName("BtnOKTraitePhoto");
    BtnOKTraitePhoto->setGeometry(620, 490, 100, 30);
    BtnOKTraitePhoto->setDefault(true);
    // Check boxes, labels and buttons share no setText in a common base class, but each has a
    // "text" property, so one loop can fill them all.
    for (QWidget* w : std::initializer_list<QWidget*>{ChbxMonochrome, ChbxAttenuation, ChbxTrait,
                                                      LblCliquerCouleur, BtnOKTraitePhoto})
        w->setProperty("text", Caption(w->objectName(), st_.Language));
    setWindowTitle(Caption(objectName(), st_.Language));

    // The hue strip: row y in the pure hue of y degrees, from row 1 (row 0 keeps the white of a
    // new picture).
    strip_ = QImage(19, 360, QImage::Format_RGB32);
    strip_.fill(Qt::white);
    // Row 120, for example, is pure green. The last row is 359, and hue 0 has no row of its own
    // because row 0 stays white.
    for (int y = 1; y < strip_.height(); ++y) {
        const Rgb c = HsvToRgb(y, 255, 255);
        const QRgb colour = qRgb(c.r, c.g, c.b);
        QRgb* line = reinterpret_cast<QRgb*>(strip_.scanLine(y));
        std::fill(line, line + strip_.width(), colour);
    }
    ImgArcEnCiel->setPixmap(QPixmap::fromImage(strip_));

    // Until one is picked, the chosen colour is the face colour of the panels.
    st_.Photo.ChosenColour = QApplication::palette().color(QPalette::Button).rgb();
    showChosenColour();
    for (QWidget* w : std::initializer_list<QWidget*>{ImgArcEnCiel, PnlChoixCouleur,
                                                      LblCliquerCouleur, PnlSliver})
        w->hide();

    connect(ChbxMonochrome, &QCheckBox::toggled, this, &TFtraitePhoto::ChbxMonochromeClick);
    connect(ChbxAttenuation, &QCheckBox::toggled, this, [this](bool on) {
        st_.Photo.AttenuationOn = on ? 1 : 0;
        ProcessPhoto();
    });
    connect(ChbxTrait, &QCheckBox::toggled, this, [this](bool on) {
        st_.Photo.LinesOn = on ? 1 : 0;
        ProcessPhoto();
    });
    connect(BtnOKTraitePhoto, &QPushButton::clicked, this, &TFtraitePhoto::BtnOKTraitePhotoClick);
}

// A cancelled dialog gives an empty path and changes nothing.
void TFtraitePhoto::ChoosePhoto()
{
    const QString path = dialogs_.openFileName(Caption("ChoosePhoto.filter", st_.Language));
    if (path.isEmpty()) return;
    LoadPhotoFile(path);
}

// Returns false before any state is touched when the picture cannot be read. A mismatch of
// proportions only informs the user: the photo is still stretched and processed, and true is
// returned.
bool TFtraitePhoto::LoadPhotoFile(const QString& path)
{
    const PictureLoad load = LoadPicture(path);
    if (!load.ok()) {
        dialogs_.error(PictureErrorText(load, path, st_.Language));
        return false;
    }
    st_.Photo.LoadedPhoto = load.image;
    st_.Photo.PhotoRatio = float(load.size.width()) / float(load.size.height());
    stores_.LbxColParametres << PhotoInfoLines(st_.ScreenRatio, st_.Photo.PhotoRatio);
    emit storeChanged(QStringLiteral("LbxColParametres"));
    const long double difference =
        static_cast<long double>(st_.Photo.PhotoRatio) - static_cast<long double>(st_.ScreenRatio);
    // Both values are width over height. A 4:3 photo (1.333) on a 16:9 screen (1.778) differs by
    // 0.444 and brings the message; the tolerance is 0.01 either way.
    if (std::fabs(difference) > 0.01L)
        dialogs_.information(Caption("ChoosePhoto.mismatch", st_.Language));
    // Without a known work area there is no size to stretch to, so PhotoBitmap is not replaced
    // here.
    if (st_.WorkAreaWidth > 0 && st_.WorkAreaHeight > 0)
        st_.PhotoBitmap = stretched(load.image, QSize(st_.WorkAreaWidth, st_.WorkAreaHeight));
    ProcessPhoto();
    // Kinds 2 and 3 are the photo and the processed photo in WorkArea::copyBackground; with
    // another background the new photo is not on screen.
    if (st_.BackgroundKind == 2 || st_.BackgroundKind == 3) emit backgroundChanged();
    return true;
}

void TFtraitePhoto::OpenPhotoProcessing()
{
    // Must come before PreviewSize, which takes its measures from PhotoBitmap.
    EnsurePhotoBitmaps(st_);
    const QSize preview = PreviewSize(st_.PhotoBitmap.width(), st_.PhotoBitmap.height());
    ImgTraiter->resize(preview);
    // The boxes show the effects of the last time; a change runs its handler.
    ChbxMonochrome->setChecked(st_.Photo.MonochromeOn);
    ChbxAttenuation->setChecked(st_.Photo.AttenuationOn);
    ChbxTrait->setChecked(st_.Photo.LinesOn);
    // Needed even after the boxes are set: setChecked emits toggled only on a change, so with
    // unchanged boxes no handler has drawn the preview at its new size.
    showPreview();
    show();
    activateWindow();
}

void TFtraitePhoto::ProcessPhoto()
{
    EnsurePhotoBitmaps(st_);
    if (st_.PhotoBitmap.isNull()) return;
    // The namespace is spelled out because the plain name would find this member function instead
    // of the free one that does the work.
    tramoline::ProcessPhoto(st_.Photo, st_.PhotoBitmap, st_.ProcessedPhotoBitmap,
                            st_.PhotoWorkBitmap);
    showPreview();
}

void TFtraitePhoto::showPreview()
{
    const QImage& processed = st_.ProcessedPhotoBitmap;
    // Scaling needs both a source and a non-empty target; otherwise the label is cleared so that
    // no earlier preview stays in it.
    if (processed.isNull() || ImgTraiter->size().isEmpty()) {
        ImgTraiter->clear();
        return;
    }
    ImgTraiter->setPixmap(QPixmap::fromImage(
        processed.scaled(ImgTraiter->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TFtraitePhoto::showChosenColour()
{
    SetBackgroundColour(PnlChoixCouleur, QColor(st_.Photo.ChosenColour));
}

// The effect flags and ChosenColour are left alone, so the tint lasts until the next ProcessPhoto,
// such as the one a toggled box starts.
void TFtraitePhoto::colourSquareClicked(QRgb colour)
{
    // Only this effect, whatever else is checked.
    EnsurePhotoBitmaps(st_);
    if (st_.PhotoBitmap.isNull()) return;
    Colorize(colour, st_.PhotoBitmap, st_.ProcessedPhotoBitmap);
    showPreview();
}

void TFtraitePhoto::ChbxMonochromeClick()
{
    // Also runs when OpenPhotoProcessing restores the box, which brings the colour widgets back
    // along with the effect.
    const bool on = ChbxMonochrome->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ImgArcEnCiel, PnlChoixCouleur,
                                                      LblCliquerCouleur, PnlSliver})
        w->setVisible(on);
    st_.Photo.MonochromeOn = on ? 1 : 0;
    ProcessPhoto();
}

void TFtraitePhoto::BtnOKTraitePhotoClick()
{
    // "traitée" is never the bare photo.
    EnsurePhotoBitmaps(st_);
    // With no effect counted, Attenuate fills the processed bitmap from the photo before the work
    // area is told to repaint.
    if (st_.Photo.ProcessingCount == 0 && !st_.PhotoBitmap.isNull())
        Attenuate(st_.PhotoBitmap, st_.ProcessedPhotoBitmap);
    emit backgroundChanged();
    hide();
}

// Handles left button releases on the strip and the two squares. Returning true stops the event
// there; false lets the widget receive it as usual.
bool TFtraitePhoto::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton) return false;
    if (watched == ImgArcEnCiel) {
        // A release dragged off the strip takes the nearest row and column of it.
        const QPoint p = e->position().toPoint();
        // Qt sends the release to the widget that was pressed, even from outside it. A release at
        // (25, 400) becomes (18, 359); one above the strip lands on row 0 and picks white.
        const int x = std::clamp(p.x(), 0, strip_.width() - 1);
        const int y = std::clamp(p.y(), 0, strip_.height() - 1);
        st_.Photo.ChosenColour = strip_.pixel(x, y);
        showChosenColour();
        ProcessPhoto();
        return true;
    }
    auto* square = qobject_cast<QFrame*>(watched);
    // Unlike the strip, a square ignores a release outside it, so dragging off cancels the click
    // as on a button.
    if ((square == PnlChoixCouleur || square == PnlSliver) &&
        square->rect().contains(e->position().toPoint())) {
        colourSquareClicked(square == PnlSliver ? kSilver : st_.Photo.ChosenColour);
        return true;
    }
    return false;
}

}  // namespace tramoline
