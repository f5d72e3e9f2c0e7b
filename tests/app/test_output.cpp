/*
 * Drives the form from an acquired object through step 6 and compares the text left on the
 * clipboard with the blocks held in the stores. The steps must run in order, since the clicks
 * depend on the state left by the earlier ones; one helper does the whole walk, and tests that
 * need another route click through it themselves. Other helpers cut the clipboard text into lines
 * and blocks, so that output, store and list model can be compared line by line. Later tests swap
 * the object, edit positions or click in the list, then check which lines changed and which had to
 * stay.
 */
#include "app_fixture.h"
#include "example_object.h"
#include "steps/keypoint_list_view.h"
#include "messages.h"
#include "object_text.h"
#include "steps/object_exchange.h"
#include "widgets/point_chooser.h"

#include <QListView>
#include <QPainter>
#include <QStringListModel>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// The first point is the curve's fixed start and the second, (150, 150), is the handle dragged
// later; moving either changes the expected pixels and positions below.
const QList<QPoint> kFourPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300}};

// Differs from the example in name and opacity, so a test can tell which object a value came from:
// 40 in the output would mean the new object's opacity was taken, 100 that the first one's was
// kept.
QString SecondObject(int firstTime)
{
    QString text = ExampleObject(firstTime);
    text.replace("Image1", "Image2");
    text.replace("Opacity=100", "Opacity=40");
    return text;
}

// The text must end with CR LF. If it does not, the single explanatory line returned here makes
// the caller's comparison fail and shows up in its message. The last CR LF is cut first because
// split would otherwise add an empty line at the end and put every size off by one.
QStringList ClipboardLines(const AppFixture& f)
{
    QString text = f.clipboard();
    if (!text.endsWith("\r\n")) return {"clipboard text without a final CR LF"};
    text.chop(2);
    return text.split("\r\n");
}

// The blocks of an object text, each without its two extra leading spaces.
QStringList BlocksOf(const QStringList& lines)
{
    QStringList blocks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Matches exactly two leading spaces, the depth of a block inside its object. The stores
        // hold the blocks without them, which is why mid(2) is needed before comparing.
        if (!lines[i].startsWith("  object KeyPoint")) continue;
        // A block is 13 lines, header included. The second bound keeps a truncated text from being
        // read past its end; the result is then simply shorter and the size checks fail.
        for (qsizetype j = i; j < i + 13 && j < lines.size(); ++j) blocks << lines[j].mid(2);
        i += 12;
    }
    return blocks;
}

// From the acquisition to step 6 with "Terminé" or with "Etape suivante".
void RunToStepSix(AppFixture& f, const QString& button)
{
    f.acquire(ExampleObject(1500));
    f.click("LbSpCreation");
    f.markPoints(kFourPoints);
    QCOMPARE(f.state.ControlPointCount, 4);
    f.click("LblStopMarquage");
    QCOMPARE(f.state.CurrentStep, 3);
    // Step 3 is left by a different button than the later steps: the "Terminé" route confirms the
    // curve with LblOKcourbe, while the other route uses LblEtapeApres throughout. From step 4 on,
    // the same button is clicked twice.
    f.click(button == "LblParaFini" ? "LblOKcourbe" : "LblEtapeApres");
    QCOMPARE(f.state.CurrentStep, 4);
    f.click(button);
    QCOMPARE(f.state.CurrentStep, 5);
    f.click(button);
    QCOMPARE(f.state.CurrentStep, 6);
}

// Sums the darkness of the pixels: white adds 0, black 255. Bold text therefore gives a larger sum
// than the same text in normal weight on the same background.
int InkOf(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

}  // namespace

// Line numbers are used as offsets throughout: within a block, 0 is the header, 1 the Time, 3 the
// Opacity and 7 the Position. In the clipboard text seven lines come before the first block, so
// block k, counted from 0, starts at 7 + 13 * k.
class TestOutput : public QObject {
    Q_OBJECT
private slots:
    // French writes decimals with a comma. Running under that locale shows that positions such as
    // -99.924755 keep their point, as the comma already separates the two coordinates.
    void init() { QLocale::setDefault(QLocale(QLocale::French)); }
    // The default locale is global to the process, so it is put back after each test function and
    // data row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void throughStepsFourAndFiveToTheClipboard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Terminé") << "LblParaFini";
        QTest::newRow("Etape suivante") << "LblEtapeApres";
    }
    void throughStepsFourAndFiveToTheClipboard()
    {
        QFETCH(QString, button);
        AppFixture f;
        RunToStepSix(f, button);
        const int n = f.state.KeyPointCount;
        QCOMPARE(n, 21);

        const QStringList host = SplitObjectLines(ExampleObject(1500));
        const QStringList lines = ClipboardLines(f);
        // The host object has one block of 13 lines, which the n new ones replace: with 21 key
        // points the text grows by 260 lines.
        QCOMPARE(lines.size(), host.size() - 13 + 13 * n);
        QCOMPARE(lines.mid(0, 4), host.mid(0, 4));
        // Key points are 261 ms apart: 1500, 1761, 2022, and the twenty-first at 1500 + 20 * 261 =
        // 6720, the last time checked below.
        QVERIFY2(lines[4].startsWith("  PanSpeed=21;1500;1761;2022;"), qPrintable(lines[4]));
        QVERIFY(lines[5].startsWith("  RotateSpeed=21;1500;"));
        QVERIFY(lines[6].startsWith("  ZoomSpeed=21;1500;"));
        QVERIFY(lines[4].endsWith(";6720;1;0;20;0;1;0;1;"));
        QCOMPARE(BlocksOf(lines), f.stores.LbxListeKP);
        QCOMPARE(lines[7], "  object KeyPoint1:KeyPoint");
        QCOMPARE(lines[8], "    Time=1500");
        QCOMPARE(lines[10], "    Opacity=100");
        QCOMPARE(lines.mid(7 + 13 * n), host.mid(20));

        QCOMPARE(f.form->LbInfos->text(), Message(7, 0));
        for (const char* name : {"LbSpTransfertSeul", "LbSpNvlObjet", "LblEnregistrerCourbe",
                                 "LblTempsMiniVueFinal", "PnlDockOrgExtras"})
            QVERIFY2(f.visible(name), name);
        for (const char* name : {"PnlDockParasOrg", "GbxInfoParaPoint", "LblOKcourbe",
                                 "LblTravauxEnCours", "PnlDockAffichageOrg"})
            QVERIFY2(!f.visible(name), name);
        QVERIFY(f.form->LblTempsMiniVueFinal->text().startsWith(Message(20, 0)));
        QVERIFY(!f.form->LblEtapeApres->isEnabled());
        QVERIFY(f.dialogs.shown.isEmpty());

        // The stores panel shows the same blocks.
        const QAbstractItemModel* list = f.form->Fparametres->list("LbxListeKP")->model();
        QCOMPARE(list->rowCount(), 13 * n);
        // Row 267 is the Position line of the last block, so a model that stopped early or slipped
        // by a line would show here.
        QCOMPARE(list->index(13 * 20 + 7, 0).data().toString(), f.stores.LbxListeKP[13 * 20 + 7]);
    }

    void blocksMissingAtTheEndOfStepFiveAreBuilt()
    {
        AppFixture f;
        f.acquire(ExampleObject(1500));
        f.click("LbSpCreation");
        f.setCurve(kFourPoints);
        f.click("LblOKcourbe");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 5);
        // KeyPointCount stays at 21 while the list holds 52 lines. Leaving step 5 must notice the
        // mismatch and rebuild, otherwise only 4 blocks would reach the clipboard.
        f.stores.LbxListeKP = f.stores.LbxListeKP.mid(0, 13 * 4);  // a stale list of 4 blocks
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        const QStringList lines = ClipboardLines(f);
        QVERIFY(lines[4].startsWith("  PanSpeed=21;"));
        QCOMPARE(BlocksOf(lines).size(), 13 * 21);
    }

    void sameObjectAgainAndAnotherObject()
    {
        AppFixture f;
        RunToStepSix(f, "LblParaFini");
        const QString output = f.clipboard();
        const QStringList firstBlocks = f.stores.LbxListeKP;

        // Overwrites the clipboard first, so that finding the output there again proves the click
        // wrote it.
        f.setClipboard("something else");
        f.click("LbSpTransfertSeul");
        QCOMPARE(f.clipboard(), output);

        // Another object with its own first time: same blocks, times moved.
        f.setClipboard(SecondObject(4000));
        f.click("LbSpNvlObjet");
        QVERIFY(f.dialogs.shown.isEmpty());
        const QStringList lines = ClipboardLines(f);
        QCOMPARE(lines[1], "object Image2:Image");
        QVERIFY2(lines[4].startsWith("  PanSpeed=21;4000;4261;"), qPrintable(lines[4]));
        const QStringList blocks = BlocksOf(lines);
        QCOMPARE(blocks.size(), 13 * 21);
        QCOMPARE(blocks, f.stores.LbxListeKP);
        for (int k = 0; k < 21; ++k) {
            QCOMPARE(blocks[13 * k + 1], QString("  Time=%1").arg(4000 + 261 * k));
            // The first object's values stay: the new object's own opacity is not taken.
            QCOMPARE(blocks[13 * k + 3], "  Opacity=100");
            for (int line : {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
                QCOMPARE(blocks[13 * k + line], firstBlocks[13 * k + line]);
        }
        QCOMPARE(f.state.KeyPointTimes[0], (std::array<std::int32_t, 2>{4000, 4000}));
        QCOMPARE(f.stores.LbxColTemps[1], "temps 1er point: (4000)");
        QCOMPARE(f.form->LbInfos->text(), Message(8, 0));
        QVERIFY(f.visible("LbSpNvlObjet"));
        QVERIFY(!f.visible("LblTravauxEnCours"));

        // A third object whose slide time runs 1000 ms ahead of its blocks: the blocks take
        // its first time, the speed lines the slide's times.
        QString third = SecondObject(4500);
        // Only the PanSpeed time is moved. The slide then runs from 5500 to 5500 + 5220 = 10720,
        // while the blocks run from 4500 to 4500 + 5220 = 9720.
        third.replace("PanSpeed=1;4500;", "PanSpeed=1;5500;");
        f.setClipboard(third);
        f.click("LbSpNvlObjet");
        QVERIFY(f.dialogs.shown.isEmpty());
        const QStringList thirdLines = ClipboardLines(f);
        QVERIFY2(thirdLines[4].startsWith("  PanSpeed=21;5500;5761;"), qPrintable(thirdLines[4]));
        QVERIFY(thirdLines[4].endsWith(";10720;1;0;20;0;1;0;1;"));
        QCOMPARE(thirdLines[8], "    Time=4500");
        QCOMPARE(thirdLines[8 + 13 * 20], "    Time=9720");
        QCOMPARE(thirdLines.size(), lines.size());
        QCOMPARE(f.stores.LbxColTemps[1], "temps 1er point: (4500)");
        // A repeated transfer must give the third object's text with both time bases intact, not
        // one rebuilt from the block times alone.
        f.setClipboard("something else");
        f.click("LbSpTransfertSeul");
        QCOMPARE(ClipboardLines(f), thirdLines);
    }

    void refusedObjectKeepsTheOutput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("language");
        QTest::newRow("not an object") << "hello" << int(msg::NotPteObject) << 0;
        QString two = SecondObject(4000);
        // Closes the first object early and opens another behind it, which gives a text with two
        // object headers.
        two.replace("  ReplaceWith=", "  ReplaceWith=\r\nend\r\nobject Image3:Image");
        QTest::newRow("two objects") << two << int(msg::SeveralObjects) << 0;
        QTest::newRow("two objects, English") << two << int(msg::SeveralObjects) << 1;
        QTest::newRow("header missing, English")
            << SecondObject(4000).replace("PicturesToExe-Objects", "Objects")
            << int(msg::NotPteObject) << 1;
    }
    void refusedObjectKeepsTheOutput()
    {
        QFETCH(QString, text);
        QFETCH(int, message);
        QFETCH(int, language);
        AppFixture f;
        RunToStepSix(f, "LblParaFini");
        QCOMPARE(f.form->LbInfos->text(), Message(7, 0));
        const QString output = f.clipboard();
        const QStringList object = f.stores.LbxAcquiClipboard;
        // The language changes only after step 6 was reached in language 0. The dialog must use
        // the new one, whereas LbInfos must still show message 7 in language 0, which proves that
        // the refusal did not rewrite it.
        f.state.Language = std::uint8_t(language);
        f.setClipboard(text);
        f.click("LbSpNvlObjet");
        QCOMPARE(f.dialogs.texts(), QStringList{Message(message, language)});
        QCOMPARE(f.form->LbInfos->text(), Message(7, 0));
        QCOMPARE(f.state.InfoMessage, 7);
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(f.stores.LbxAcquiClipboard, object);
        QVERIFY(!f.visible("LblTravauxEnCours"));
        // The refused text is still on the clipboard, so this transfer shows that the earlier
        // object and its blocks remain usable.
        f.click("LbSpTransfertSeul");
        QCOMPARE(f.clipboard(), output);
    }

    void positionsRebuiltInTheList()
    {
        AppFixture f;
        RunToStepSix(f, "LblParaFini");
        const QAbstractItemModel* list = f.form->Fparametres->list("LbxListeKP")->model();
        // Both spies must be connected before the rebuild, since they only count signals sent
        // after their creation.
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(list, &QAbstractItemModel::modelReset);
        const QStringList before = f.stores.LbxListeKP;
        // The work area is 1329 x 748: the odd width puts the left edge at -99.924755.
        f.state.KeyPointPixels[2] = {0, 0, f.state.KeyPointPixels[2].Delay};
        // Set by hand as an edit would leave it; it must be down again once the blocks are rebuilt
        // and announced.
        f.state.CurveEdited = 1;
        f.form->notifier().blocksRebuilt(
            BuildKeyPointBlocks(f.state, f.stores.LbxListeKP, BlockMode::PositionsOnly));
        QVERIFY(!f.state.CurveEdited);
        // With a centre of (664, 374), pixel 0 gives -664 / 664.5 = -99.924755 % across and -374 /
        // 374 = -100 % down.
        QCOMPARE(f.stores.LbxListeKP[13 * 2 + 7], "  Position=-99.924755,-100");
        QCOMPARE(list->index(13 * 2 + 7, 0).data().toString(), "  Position=-99.924755,-100");
        // Rewritten line for line: the rows are repainted in place, the view is not started again.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        // The single signal may cover a wider range, but row 33, the rewritten Position line, has
        // to lie within it.
        QVERIFY(changed[0][0].toModelIndex().row() <= 13 * 2 + 7);
        QVERIFY(changed[0][1].toModelIndex().row() >= 13 * 2 + 7);
        // The old list with one line exchanged: times, opacity and the other blocks must come
        // through a positions-only rebuild untouched.
        QStringList expected = before;
        expected[13 * 2 + 7] = "  Position=-99.924755,-100";
        QCOMPARE(f.stores.LbxListeKP, expected);
        QCOMPARE(list->rowCount(), expected.size());
    }

    void dragInStepThreeRewritesThePositions()
    {
        AppFixture f;
        RunToStepSix(f, "LblParaFini");
        const QStringList before = f.stores.LbxListeKP;
        for (int step = 5; step >= 3; --step) {
            f.click("LblEtapeAvant");
            QCOMPARE(f.state.CurrentStep, step);
        }
        // Drag the first handle with the mouse.
        WorkArea* area = f.form->ImgDessin;
        QTest::mouseMove(area, QPoint(150, 150));
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(150, 150));
        QTest::mouseMove(area, QPoint(180, 100));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(180, 100));
        // Index 1, because index 0 is the start point at (100, 300).
        QCOMPARE(f.state.ControlPoints[1], (Point{180, 100}));
        const QStringList& after = f.stores.LbxListeKP;
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (int i = 0; i < after.size(); ++i) {
            if (after[i] == before[i]) continue;
            QCOMPARE(i % 13, 7);  // only Position lines
            ++changed;
        }
        // Moving one handle shifts a large part of the curve, though not necessarily every key
        // point, hence a lower bound out of 21 rather than an exact count.
        QVERIFY(changed >= 15);
        QCOMPARE(after[7], before[7]);  // the start point did not move
        const QAbstractItemModel* list = f.form->Fparametres->list("LbxListeKP")->model();
        QCOMPARE(list->rowCount(), after.size());
        for (int k = 0; k < 21; ++k)
            QCOMPARE(list->index(13 * k + 7, 0).data().toString(), after[13 * k + 7]);
    }

    void frameDrawnInStepThreeMovesThePositionsIntoIt()
    {
        AppFixture f;
        RunToStepSix(f, "LblParaFini");
        for (int step = 5; step >= 3; --step) f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 3);
        const QStringList before = f.stores.LbxListeKP;
        f.click("LblCadre");
        WorkArea* area = f.form->ImgDessin;
        // The drag spans 400 x 300. The height is kept and the width follows the work area's
        // ratio: 300 * 1329 / 748 = 533, so the right edge lands at 633 instead of 500.
        QTest::mouseMove(area, QPoint(100, 100));
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(area, QPoint(300, 200));
        QTest::mouseMove(area, QPoint(500, 400));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(500, 400));
        QVERIFY(f.state.FramePresent);
        // The frame keeps the screen's ratio: 533 x 300 from (100, 100), centred on (366, 250).
        QCOMPARE(QRect(QPoint(f.state.FrameLeft, f.state.FrameTop),
                       QPoint(f.state.FrameRight, f.state.FrameBottom)),
                 QRect(QPoint(100, 100), QPoint(633, 400)));
        // The start point (100, 300): -266 / 266.5 and 50 / 150 of the half sizes.
        const QStringList& after = f.stores.LbxListeKP;
        QCOMPARE(after[7], "  Position=-99.812383,33.333333");
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            if (i % 13 != 7) QCOMPARE(after[i], before[i]);
        QCOMPARE(f.form->Fparametres->list("LbxListeKP")->model()->index(7, 0).data().toString(),
                 after[7]);

        // Through steps 4 and 5 again: the output carries the frame's positions.
        f.click("LblOKcourbe");
        f.click("LblParaFini");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(ClipboardLines(f)[14], "    Position=-99.812383,33.333333");
    }

    void clickOnABlockMovesTheTrackbarOrShowsItsValues()
    {
        AppFixture f;
        f.acquire(ExampleObject(1500));
        f.click("LbSpCreation");
        f.setCurve(kFourPoints);
        f.click("LblOKcourbe");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 5);
        TrackBar* tb = f.form->PnlLePoint->TbMontrePoint;
        tb->setRange(0, f.state.KeyPointCount - 1);
        f.state.KeyPointTrackActive = 1;
        // Goes to 1 first so that the return to 0 is a change of position and the shown key point
        // gets updated.
        tb->setPosition(1);
        tb->setPosition(0);
        QCOMPARE(f.state.ShownKeyPoint, 0);

        f.form->Fparametres->show();
        QListView* list = f.form->Fparametres->list("LbxListeKP");
        QVERIFY(list->isVisible());
        auto rowAt = [&](int row) { return list->model()->index(row, 0); };
        const int row = 13 * 5 + 3;  // a line of block 6
        // The row must be scrolled into view first: visualRect would otherwise lie outside the
        // viewport and the click would miss it.
        list->scrollTo(rowAt(row));
        const QPoint at = list->visualRect(rowAt(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.form->keyPointList()->clickedRow(), row);
        // Row 68 / 13 = 5 in whole numbers, the trackbar's zero-based position for block 6.
        QCOMPARE(tb->position(), 5);
        // kept while the click moved the trackbar
        QVERIFY(list->selectionModel()->isSelected(rowAt(row)));
        QVERIFY(SaveShot(list->grab(), "output_keypoint_list"));

        tb->setPosition(7);  // moved by other means: the block is unselected
        QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());

        // While a time range is being set the click leaves the trackbar and the panel alone.
        f.state.Times.RangeTimesValid = 1;
        // The title "x" is a marker: if the click filled the panel, it would be replaced.
        f.form->GbxInfoParaPoint->setTitle("x");
        f.form->keyPointList()->LbxListeKPClick(13 * 2);
        QCOMPARE(tb->position(), 7);
        QCOMPARE(f.form->GbxInfoParaPoint->title(), "x");
        QCOMPARE(f.form->keyPointList()->clickedRow(), 13 * 2);
        f.state.Times.RangeTimesValid = 0;

        // With the start of a range after the block, its values are shown instead.
        f.state.RangeStart = 9;
        const int second = 13 * 3;
        list->scrollTo(rowAt(second));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(rowAt(second)).center());
        QCOMPARE(tb->position(), 7);
        QCOMPARE(f.form->GbxInfoParaPoint->title(), " (4) ");

        // Before step 4 a click only remembers the line.
        f.state.CurrentStep = 3;
        f.form->GbxInfoParaPoint->setTitle("x");
        // Takes the range case out again, so that the step number alone decides what the click
        // does.
        f.state.RangeStart = -1;
        f.form->keyPointList()->LbxListeKPClick(13 * 8);
        QCOMPARE(tb->position(), 7);
        QCOMPARE(f.form->GbxInfoParaPoint->title(), "x");
        QCOMPARE(f.form->keyPointList()->clickedRow(), 13 * 8);
    }

    void drawingBoldFirstLinesAndTheSelection()
    {
        // The rows carry the same text, so a difference in ink can only come from how the delegate
        // draws them. Fourteen rows are the fewest that include the first line of a second block,
        // row 13.
        QStringList rows(14, "object KeyPoint1:KeyPoint");
        QStringListModel model(rows);
        QListView view;
        view.setModel(&model);
        view.resize(300, 400);
        KeyPointBlockDelegate delegate;
        auto paintRow = [&](int row, bool selected) {
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.rect = QRect(0, 0, 260, 20);
            option.font = view.font();
            if (selected) option.state |= QStyle::State_Selected;
            QImage image(option.rect.size(), QImage::Format_RGB32);
            // Starts from black so that an area the delegate fails to clear stays visible: it
            // would count as ink and fail the corner pixel checks.
            image.fill(Qt::black);
            QPainter p(&image);
            delegate.paint(&p, option, model.index(row));
            return image;
        };
        const QImage first = paintRow(0, false);
        const QImage second = paintRow(1, false);
        const QImage thirteenth = paintRow(13, false);
        // Asks for over 10 % more ink, so that tiny rendering differences do not pass for bold.
        QVERIFY(InkOf(first) > InkOf(second) * 11 / 10);  // bold
        QCOMPARE(InkOf(thirteenth), InkOf(first));
        QCOMPARE(first.pixel(259, 0), qRgb(255, 255, 255));  // the rectangle is cleared

        const QImage selected = paintRow(1, true);
        // The top right corner is clear of the text and shows the selection's plain background,
        // yellow.
        QCOMPARE(selected.pixel(259, 0), qRgb(255, 255, 0));
        bool red = false;
        // Smoothed glyph edges blend red with yellow, so one pixel of pure red is enough and the
        // search stops there.
        for (int y = 0; y < selected.height() && !red; ++y)
            for (int x = 0; x < selected.width() && !red; ++x)
                red = selected.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY(red);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class, for the slots to be found and the program to link.
QTEST_MAIN(TestOutput)
#include "test_output.moc"
