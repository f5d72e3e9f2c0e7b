/*
 * Exercises choosing, stretching and processing a photo, first through a window on its own and
 * then through the main window. A WorkingState carries everything between the parts: the work
 * area's size goes in, the stretched photo and its processed copy come out, and the tests read
 * both from there. Expected pictures are computed here by calling the effect functions on the same
 * stretched photo, then compared pixel by pixel, so no reference image is stored. The work area
 * must be set before the bitmaps are prepared, and signal spies must exist before the action they
 * count.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <memory>

#include "app_fixture.h"
#include "steps/curve_editor.h"
#include "jpeg_reader.h"
#include "photo_effects.h"
#include "dialogs/user_dialogs.h"
#include "windows/photo_window.h"
#include "widgets/photo_bitmaps.h"
#include "working_state.h"

using namespace tramoline;

namespace {

// A picture with edges and colours: a blue-to-orange gradient, a dark square and a white bar.
QImage scene(int w, int h)
{
    // All positions are fractions of the size, so the same spot can be found again after the
    // picture is stretched to another shape.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(40, 90, 200));
    g.setColorAt(1, QColor(250, 160, 60));
    p.fillRect(img.rect(), g);
    // The square runs from 1/4 to 1/2 of the width and from 1/4 to 7/12 of the height, so its
    // centre is at 3/8 and 5/12. choosePhoto samples that point; move the square and the sample
    // must move too.
    p.fillRect(QRect(w / 4, h / 4, w / 4, h / 3), QColor(30, 60, 20));
    p.fillRect(QRect(w / 2, h / 2, w / 3, h / 10), Qt::white);
    return img;
}

// Returns the full path, or an empty string when the picture could not be saved, which callers can
// test before going on. JPEG loses detail even at quality 95, so a reloaded picture must not be
// expected to equal the one passed in.
QString writePicture(const QTemporaryDir& dir, const QString& name, const QImage& img,
                     const char* format)
{
    const QString path = dir.filePath(name);
    if (!img.save(path, format, 95)) return {};
    return path;
}

bool samePixels(const QImage& a, const QImage& b)
{
    // Both sides are brought to the common photo format first, so two images that differ only in
    // how they store their pixels still compare equal. The size test comes first and spares the
    // conversion when the sizes differ.
    return a.size() == b.size() && ToPhotoFormat(a) == ToPhotoFormat(b);
}

// Holds one photo window with the state, stores and scripted dialogs it is built on. Members are
// destroyed in reverse order, so the window goes before the three objects its constructor was
// given; keep it declared after them.
struct PhotoFixture {
    WorkingState st;
    Stores stores;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFtraitePhoto> window;
    QTemporaryDir dir;

    // The ratio is set apart from the area: with the defaults, 1329 / 748 is about 1.7767 while
    // the ratio is 1.7777778. A test that passes another area keeps this ratio unless it gives its
    // own.
    explicit PhotoFixture(QSize area = QSize(1329, 748), float ratio = 1.7777778f, int language = 0)
    {
        st.Language = std::uint8_t(language);
        // The area has to be in the state before PreparePhotoBitmaps runs below, since without one
        // no bitmap is made.
        st.WorkAreaWidth = area.width();
        st.WorkAreaHeight = area.height();
        st.ScreenRatio = ratio;
        window = std::make_unique<TFtraitePhoto>(st, stores, dialogs);
        PreparePhotoBitmaps(st);
    }
    // Saves a scene under a name built from size and format, such as p320x180.jpeg, and returns
    // its path, empty on failure. Asking twice for the same size and format in one fixture
    // overwrites the first file.
    QString picture(QSize size, const char* format = "JPEG")
    {
        return writePicture(dir,
                            QStringLiteral("p%1x%2.%3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(QString::fromLatin1(format).toLower()),
                            scene(size.width(), size.height()), format);
    }
    // Sends the release alone, without a press before it, so the colour areas used with it have to
    // act on the release.
    void releaseOn(QWidget* w, QPoint at) { QTest::mouseRelease(w, Qt::LeftButton, {}, at); }
};

}  // namespace

class TestPhotoWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row, even one that stopped at a failed check.
    // Without it the French or English locale set by one test would change how numbers are written
    // in the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void defaultPhotoIsReadWhenTheWorkAreaNeedsIt()
    {
        WorkingState st;
        Stores stores;
        ScriptedDialogs dialogs;
        TFtraitePhoto window(st, stores, dialogs);
        PreparePhotoBitmaps(st);  // no work area yet: nothing is made
        QVERIFY(st.Photo.LoadedPhoto.isNull());
        QVERIFY(st.PhotoBitmap.isNull());
        st.WorkAreaWidth = 1008;
        st.WorkAreaHeight = 756;
        PreparePhotoBitmaps(st);
        // The default photo keeps its own 16:9 size once read; only the bitmap made from it takes
        // the 4:3 shape of the work area.
        QCOMPARE(st.Photo.LoadedPhoto.size(), QSize(1600, 900));
        QCOMPARE(st.PhotoBitmap.size(), QSize(1008, 756));
        QCOMPARE(st.PhotoBitmap.format(), PhotoFormat);
        QVERIFY(samePixels(st.ProcessedPhotoBitmap, st.PhotoBitmap));  // no effect checked
        QVERIFY(dialogs.shown.isEmpty());
    }

    void choosePhoto_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QLocale>("locale");
        // The three lines give the screen's ratio, the photo's ratio and the photo's minus the
        // screen's. The long decimals are single-precision values written with 15 digits: 16/9
        // becomes 1.77777779102325. For 1600 x 1200 the difference is 1.33333337306976 -
        // 1.77777779102325, about -0.444444418, and the French locale writes it with a comma.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("mismatch");
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        const QLocale fr(QLocale::French, QLocale::France);
        QTest::newRow("1600 x 900 JPEG, same format")
            << QSize(1600, 900) << QByteArray("JPEG") << en
            << QStringList{"RapportHV = 1.77777779102325", "RapportHVphoto = 1.77777779102325",
                           QString::fromUtf8("différence = 0")}
            << false;
        QTest::newRow("1600 x 1200 BMP, distorted, French")
            << QSize(1600, 1200) << QByteArray("BMP") << fr
            << QStringList{"RapportHV = 1,77777779102325", "RapportHVphoto = 1,33333337306976",
                           QString::fromUtf8("différence = -0,444444417953491")}
            << true;
        // 1.79 - 1.7777778 is just above 0.01.
        QTest::newRow("1790 x 1000 PNG, just off")
            << QSize(1790, 1000) << QByteArray("PNG") << en
            << QStringList{"RapportHV = 1.77777779102325", "RapportHVphoto = 1.78999996185303",
                           QString::fromUtf8("différence = 0.0122221708297729")}
            << true;
    }
    void choosePhoto()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(QLocale, locale);
        QFETCH(QStringList, lines);
        QFETCH(bool, mismatch);
        // Set before the fixture is built and the photo chosen, because the information lines are
        // written with the default locale's decimal sign.
        QLocale::setDefault(locale);
        PhotoFixture f;
        f.st.BackgroundKind = 3;
        // Two lines are already in the list, so the mid(2) below shows that the new ones are added
        // after them and replace nothing.
        f.stores.LbxColParametres = {"=== Etape 5 les paramètres ===", "---"};
        const QString path = f.picture(size, format.constData());
        QVERIFY(!path.isEmpty());
        QSignalSpy repaint(f.window.get(), &TFtraitePhoto::backgroundChanged);
        QSignalSpy store(f.window.get(), &TFtraitePhoto::storeChanged);
        f.dialogs.fileNames = {path};
        f.window->ChoosePhoto();

        QCOMPARE(f.stores.LbxColParametres.mid(2), lines);
        // Three lines are added but the change is announced once.
        QCOMPARE(store.count(), 1);
        QCOMPARE(f.st.Photo.PhotoRatio, float(size.width()) / float(size.height()));
        // A mismatch only warns: the checks that follow expect the photo to be loaded and
        // stretched in every row.
        QCOMPARE(f.dialogs.texts(), mismatch
                                        ? QStringList{QString::fromUtf8(
                                              "Le format ne correspond pas, l'image sera déformée")}
                                        : QStringList{});
        QCOMPARE(f.st.PhotoBitmap.size(), QSize(1329, 748));
        // Stretched: the dark square keeps its place in proportion.
        const QColor inSquare = f.st.PhotoBitmap.pixelColor(1329 * 3 / 8, 748 * 5 / 12);
        // The square is painted with green 60 and blue 20. The gradient at this point would have
        // green near 117 and blue near 146 in the 1600 x 900 case, so the limits 90 and 60 leave
        // room for JPEG and scaling losses and still catch a misplaced picture.
        QVERIFY2(inSquare.green() < 90 && inSquare.blue() < 60, qPrintable(inSquare.name()));
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, f.st.PhotoBitmap));
        QCOMPARE(repaint.count(), 1);  // "traitée" is shown
    }

    // Kinds 2 and 3 show the photo and the processed photo, so a new file changes what is on
    // screen. Under the grid or the plain background it must load without a repaint.
    void chooseRepaintsOnlyOverAPhoto_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("repaints");
        QTest::newRow("grid") << 0 << 0;
        QTest::newRow("plain") << 1 << 0;
        QTest::newRow("photo") << 2 << 1;
        QTest::newRow("processed") << 3 << 1;
    }
    void chooseRepaintsOnlyOverAPhoto()
    {
        QFETCH(int, background);
        QFETCH(int, repaints);
        PhotoFixture f;
        f.st.BackgroundKind = background;
        QSignalSpy repaint(f.window.get(), &TFtraitePhoto::backgroundChanged);
        QVERIFY(f.window->LoadPhotoFile(f.picture(QSize(320, 180))));
        QCOMPARE(repaint.count(), repaints);
    }

    void badFileLeavesThePreviousPhoto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Only a fragment of the message, looked for with contains(), so the wording around it may
        // change.
        QTest::addColumn<QString>("reason");
        QByteArray jpeg;
        {
            // The buffer writes straight into the byte array; the inner block ends it before the
            // bytes are cut below.
            QBuffer b(&jpeg);
            b.open(QIODevice::WriteOnly);
            scene(200, 100).save(&b, "JPEG");
        }
        QTest::newRow("truncated JPEG")
            << jpeg.left(jpeg.size() / 2) << QString::fromUtf8("tronquée ou endommagée");
        QTest::newRow("empty") << QByteArray() << QString::fromUtf8("vide");
        QTest::newRow("not a picture") << QByteArray("hello\n") << QString::fromUtf8("lisible");
    }
    void badFileLeavesThePreviousPhoto()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        PhotoFixture f;
        f.st.BackgroundKind = 2;
        // A good photo first, so there is something that the bad file could spoil.
        QVERIFY(f.window->LoadPhotoFile(f.picture(QSize(1600, 900))));
        f.window->ChbxTrait->setChecked(true);
        // copy() gives these images their own pixels, so they keep the earlier content whatever
        // happens to the state's bitmaps.
        const QImage photo = f.st.PhotoBitmap.copy(), processed = f.st.ProcessedPhotoBitmap.copy();
        const QStringList lines = f.stores.LbxColParametres;
        const float ratio = f.st.Photo.PhotoRatio;
        // Messages from the good photo are dropped here, so the count of one below belongs to the
        // bad file alone.
        f.dialogs.clear();

        QFile file(f.dir.filePath("bad.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out the buffered bytes, so the window reads the complete file.
        file.close();
        QSignalSpy repaint(f.window.get(), &TFtraitePhoto::backgroundChanged);
        f.dialogs.fileNames = {file.fileName()};
        f.window->ChoosePhoto();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::Error);
        QVERIFY2(f.dialogs.lastText().contains("bad.jpg") && f.dialogs.lastText().contains(reason),
                 qPrintable(f.dialogs.lastText()));
        QVERIFY(samePixels(f.st.PhotoBitmap, photo));
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, processed));
        QCOMPARE(f.stores.LbxColParametres, lines);
        QCOMPARE(f.st.Photo.PhotoRatio, ratio);
        QCOMPARE(repaint.count(), 0);

        f.dialogs.clear();
        // The single scripted file name was used up by the first call, which is how the cancel
        // comes about. A cancel must show no message and add no line.
        f.window->ChoosePhoto();  // cancelled: no file name
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.stores.LbxColParametres, lines);
    }

    void previewFollowsTheWorkArea_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("preview");
        // The preview fits a box of 600 x 400 and keeps the work area's shape, not the fixture's
        // 16:9 ratio. 1008 x 756 is limited by the height: 400 * 4/3 gives 533. 1280 x 720 is
        // limited by the width: 600 * 9/16 is 337.5, rounded to 338.
        QTest::newRow("4/3") << QSize(1008, 756) << QSize(533, 400);
        QTest::newRow("1280 x 720") << QSize(1280, 720) << QSize(600, 338);
    }
    void previewFollowsTheWorkArea()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, preview);
        PhotoFixture f(area);
        // The window is modal, yet the call returns while it is open, so the test can go on and
        // examine it.
        f.window->OpenPhotoProcessing();
        QVERIFY(f.window->isVisible());
        QVERIFY(f.window->isModal());
        QCOMPARE(f.window->ImgTraiter->size(), preview);
        QCOMPARE(f.window->ImgTraiter->pixmap().size(), preview);
        f.window->hide();
    }

    void effectsFollowTheBoxes()
    {
        PhotoFixture f;
        QVERIFY(f.window->LoadPhotoFile(f.picture(QSize(800, 450))));
        f.window->OpenPhotoProcessing();
        // The colour controls stay hidden until Monochrome is checked.
        for (QWidget* w : {static_cast<QWidget*>(f.window->ImgArcEnCiel),
                           static_cast<QWidget*>(f.window->PnlChoixCouleur)})
            QVERIFY(!w->isVisible());

        // The point lies near the left edge, where the box itself is drawn. Without a point the
        // click would go to the widget's centre, which may be past the caption.
        QTest::mouseClick(f.window->ChbxTrait, Qt::LeftButton, {}, QPoint(8, 12));
        QCOMPARE(f.st.Photo.LinesOn, 1);
        QImage expected;
        // The effect is applied to the photo already stretched to the work area, not to the file
        // as it was loaded.
        DrawLines(f.st.PhotoBitmap, expected);
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, expected));

        QTest::mouseClick(f.window->ChbxMonochrome, Qt::LeftButton, {}, QPoint(8, 12));
        QCOMPARE(f.st.Photo.MonochromeOn, 1);
        for (QWidget* w : {static_cast<QWidget*>(f.window->ImgArcEnCiel),
                           static_cast<QWidget*>(f.window->PnlChoixCouleur),
                           static_cast<QWidget*>(f.window->LblCliquerCouleur),
                           static_cast<QWidget*>(f.window->PnlSliver)})
            QVERIFY(w->isVisible());
        // Row 240 of the strip is pure blue; the lines are then coloured with it.
        f.releaseOn(f.window->ImgArcEnCiel, QPoint(9, 240));
        QCOMPARE(f.st.Photo.ChosenColour, qRgb(0, 0, 255));
        QCOMPARE(f.window->PnlChoixCouleur->palette().color(QPalette::Window), QColor(0, 0, 255));
        // The order matters: lines are drawn first and the result is then coloured. Here the
        // output of DrawLines is the input of Colorize.
        QImage lines, blue;
        DrawLines(f.st.PhotoBitmap, lines);
        Colorize(qRgb(0, 0, 255), lines, blue);
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, blue));
        QCOMPARE(f.st.Photo.ProcessingCount, 2);

        // The silver square: only the grey picture, whatever is checked.
        f.releaseOn(f.window->PnlSliver, QPoint(10, 10));
        // Computed from the plain photo although both boxes are still checked, as the square's
        // release leaves the lines out.
        QImage grey;
        Colorize(qRgb(192, 192, 192), f.st.PhotoBitmap, grey);
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, grey));
        // The chosen colour's square: that colour alone on the photo.
        f.releaseOn(f.window->PnlChoixCouleur, QPoint(10, 10));
        Colorize(qRgb(0, 0, 255), f.st.PhotoBitmap, blue);
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, blue));

        // Shown again as they were when the window opens anew.
        f.window->hide();
        f.window->OpenPhotoProcessing();
        // The two squares changed the picture only; the boxes still hold what was clicked.
        QVERIFY(f.window->ChbxMonochrome->isChecked() && f.window->ChbxTrait->isChecked());
        QVERIFY(!f.window->ChbxAttenuation->isChecked());
        f.window->hide();
    }

    void hueStripRows()
    {
        PhotoFixture f;
        const QImage& strip = f.window->hueStrip();
        QCOMPARE(strip.size(), QSize(19, 360));
        // Each row's number is its hue in degrees at full saturation and value, so row 120 is pure
        // green and row 240 pure blue. Row 0 is left out of the comparison. Columns 0 and 18 are
        // the two edges of the strip.
        for (int y = 1; y < 360; ++y) {
            const Rgb c = HsvToRgb(y, 255, 255);
            QCOMPARE(strip.pixel(0, y), qRgb(c.r, c.g, c.b));
            QCOMPARE(strip.pixel(18, y), qRgb(c.r, c.g, c.b));
        }
        QCOMPARE(strip.pixel(5, 120), qRgb(0, 255, 0));
    }

    void okAttenuatesWhenNothingIsChecked_data()
    {
        QTest::addColumn<bool>("lines");
        QTest::newRow("nothing checked") << false;
        QTest::newRow("lines checked") << true;
    }
    void okAttenuatesWhenNothingIsChecked()
    {
        QFETCH(bool, lines);
        PhotoFixture f;
        // No file was loaded, so the work is done on the default photo that the fixture prepared.
        f.window->OpenPhotoProcessing();
        f.window->ChbxTrait->setChecked(lines);
        // Created after the box is set, so that only the repaint caused by OK is counted.
        QSignalSpy repaint(f.window.get(), &TFtraitePhoto::backgroundChanged);
        QTest::mouseClick(f.window->BtnOKTraitePhoto, Qt::LeftButton);
        QCOMPARE(repaint.count(), 1);
        QVERIFY(!f.window->isVisible());
        QImage expected;
        if (lines)
            DrawLines(f.st.PhotoBitmap, expected);
        else
            Attenuate(f.st.PhotoBitmap, expected);
        QVERIFY(samePixels(f.st.ProcessedPhotoBitmap, expected));
    }

    // The main window's two buttons, the information lines, and the work area repainted with the
    // photo and with the processed photo.
    void mainWindowButtons()
    {
        // Fixes the decimal point expected in the information lines further down.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        test::AppFixture f;
        f.form->workflow->EnterStep1();
        f.click("LbSpCreation");
        // Nothing of the photo is made until a photo is shown.
        QVERIFY(f.state.PhotoBitmap.isNull());
        QVERIFY(f.state.Photo.LoadedPhoto.isNull());
        f.markPoints({{100, 600}, {200, 420}, {420, 420}, {520, 600}});
        f.click("LblStopMarquage");
        const QString shots = qEnvironmentVariable("TRAMOLINE_SCREENSHOTS");
        // Clicks near the left edge at mid-height, on the button's own mark. A failed check inside
        // a lambda leaves only the lambda: the failure is recorded, but the test body carries on.
        auto clickRadio = [&](const QString& name) {
            QWidget* b = f.find(name);
            QVERIFY2(b, qPrintable(name));
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
        };
        // Compares three sample points, all outside the rectangle spanned by the four marked
        // points, so the drawing near them does not disturb the result. The last one, (1328, 747),
        // is the bottom right pixel of the 1329 x 748 area.
        auto areaShowsBackground = [&](const QImage& bg) {
            const QImage& shown = f.form->ImgDessin->image();
            for (const QPoint p : {QPoint(3, 3), QPoint(1000, 200), QPoint(1328, 747)})
                if (shown.pixel(p) != bg.pixel(p)) return false;
            return true;
        };
        clickRadio("RdgFond_2");
        QCOMPARE(f.state.PhotoBitmap.size(), QSize(1329, 748));
        QVERIFY(areaShowsBackground(f.state.PhotoBitmap));  // the default photo

        QTemporaryDir dir;
        const QString path = writePicture(dir, "p.jpg", scene(1600, 1200), "JPEG");
        f.dialogs.fileNames = {path};
        // Drops the recorded messages only; the file name scripted just above survives for the
        // click that follows.
        f.dialogs.clear();
        f.click("LblChoisirPhoto");
        QCOMPARE(
            f.dialogs.texts(),
            QStringList{QString::fromUtf8("Le format ne correspond pas, l'image sera déformée")});
        // Earlier steps may have written to the same list, so only its last three lines are
        // compared.
        QCOMPARE(f.stores.LbxColParametres.mid(f.stores.LbxColParametres.size() - 3),
                 (QStringList{"RapportHV = 1.77777779102325", "RapportHVphoto = 1.33333337306976",
                              QString::fromUtf8("différence = -0.444444417953491")}));
        QVERIFY(areaShowsBackground(f.state.PhotoBitmap));
        if (!shots.isEmpty()) QVERIFY(f.form->ImgDessin->grab().save(shots + "/area_photo.png"));

        clickRadio("RdgFond_3");
        const char* names[] = {"none", "monochrome", "attenuation", "lines", "all"};
        // One bit per box: 1 for monochrome, 2 for attenuation, 4 for lines, so 7 checks all
        // three.
        const int flags[] = {0, 1, 2, 4, 7};
        for (int k = 0; k < 5; ++k) {
            f.click("LblTraiter");
            TFtraitePhoto* w = f.form->photoWindow();
            QVERIFY(w->isVisible());
            QCOMPARE(w->ImgTraiter->size(), QSize(600, 338));
            // The boxes keep their state from one round to the next, so each is set explicitly,
            // off as well as on.
            w->ChbxMonochrome->setChecked(flags[k] & 1);
            if (flags[k] & 1)
                QTest::mouseRelease(w->ImgArcEnCiel, Qt::LeftButton, {}, QPoint(9, 200));
            w->ChbxAttenuation->setChecked(flags[k] & 2);
            w->ChbxTrait->setChecked(flags[k] & 4);
            QTest::mouseClick(w->BtnOKTraitePhoto, Qt::LeftButton);
            QVERIFY(!w->isVisible());
            QImage expected, work;
            // Works on a copy, so computing the expected picture cannot alter the application's
            // own photo state.
            PhotoState ps = f.state.Photo;
            tramoline::ProcessPhoto(ps, f.state.PhotoBitmap, expected, work);
            // ProcessPhoto leaves the photo as it is when nothing is checked, while OK attenuates
            // it in that case, so the expected picture is replaced for the first round.
            if (flags[k] == 0) Attenuate(f.state.PhotoBitmap, expected);
            QVERIFY(samePixels(f.state.ProcessedPhotoBitmap, expected));
            QVERIFY2(areaShowsBackground(f.state.ProcessedPhotoBitmap), names[k]);
            if (!shots.isEmpty())
                QVERIFY(f.form->ImgDessin->grab().save(
                    shots + QStringLiteral("/area_processed_%1.png").arg(names[k])));
        }
        // The main window's language switch reaches the photo window's captions.
        f.form->English->trigger();
        QCOMPARE(f.form->photoWindow()->windowTitle(), "Photo processing");
        QCOMPARE(f.form->photoWindow()->ChbxTrait->text(), "Lines");
        QCOMPARE(f.form->photoWindow()->ChbxAttenuation->text(), "Softening");
    }

    void captions_data()
    {
        QTest::addColumn<int>("language");
        // In the order in which captions() gathers them: title, the three boxes, then the hint.
        // Both lists must change together.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("French") << 0
                                << QStringList{QString::fromUtf8("Traitement d'une photo"),
                                               "Monochrome", QString::fromUtf8("Atténuation"),
                                               "Traits", "Cliquez sur une couleur"};
        QTest::newRow("English") << 1
                                 << QStringList{"Photo processing", "Monochrome", "Softening",
                                                "Lines", "Click on a color"};
    }
    void captions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        // The language is in the state before the window is built, so this checks the captions
        // given at construction.
        PhotoFixture f(QSize(1329, 748), 1.7777778f, language);
        TFtraitePhoto* w = f.window.get();
        QCOMPARE(
            (QStringList{w->windowTitle(), w->ChbxMonochrome->text(), w->ChbxAttenuation->text(),
                         w->ChbxTrait->text(), w->LblCliquerCouleur->text()}),
            texts);
        // Looked at by hand: TRAMOLINE_SCREENSHOTS=dir keeps a picture of the window.
        const QString shots = qEnvironmentVariable("TRAMOLINE_SCREENSHOTS");
        if (!shots.isEmpty()) {
            QVERIFY(w->LoadPhotoFile(f.picture(QSize(1600, 900))));
            w->OpenPhotoProcessing();
            // Checked before the strip is used, as the strip is hidden until then.
            w->ChbxMonochrome->setChecked(true);
            f.releaseOn(w->ImgArcEnCiel, QPoint(9, 30));
            w->ChbxTrait->setChecked(true);
            QVERIFY(w->grab().save(shots + QStringLiteral("/photo_window_%1.png").arg(language)));
            w->hide();
        }
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPhotoWindow)
#include "test_photo_window.moc"
