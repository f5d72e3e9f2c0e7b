/*
 * Drives the extras window with simulated clicks over an object of ten key points and compares the
 * widgets, the working state, the stores and the clipboard after each action. Fixture prepares
 * that data first and makes the window last, and the window writes its results back into the same
 * state and stores, where the tests read them. A click on LblExtrasAppliquer carries the choices
 * into the key-point lists, the object text and the clipboard, while LbSpAnnulerExtras closes the
 * window without applying them. Some counts, such as UsableKeyPoints, change as soon as a trackbar
 * moves. mainWindowWiring alone goes through the whole application, with AppFixture.
 */
#include "app_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include "keypoint_blocks.h"
#include "messages.h"
#include "output_object.h"
#include "traces.h"
#include "dialogs/user_dialogs.h"
#include "widgets/widgets.h"
#include "windows/extras_window.h"

using namespace tramoline;

namespace {

QStringList HostText()
{
    return {"[PicturesToExe-Objects]",
            "object Image1:Image",
            " GUID={00000000-0000-0000-0000-0000000000AA}",
            "  Name=Ballon",
            "  PanSpeed=1;0;1;0;0;0;1;0;1;",
            "  RotateSpeed=1;0;1;0;0;0;1;0;1;",
            "  ZoomSpeed=1;0;1;0;0;0;1;0;1;",
            "  object KeyPoint1:KeyPoint",
            "    Time=0",
            "    Origin=SlideBegin",
            "    Opacity=100",
            "    Angle=0",
            "    ScaleX=100",
            "    ScaleY=100",
            "    Position=0,0",
            "    CenterPos=0,0",
            "    AngleX=0",
            "    AngleY=0",
            "    ZPos=0",
            "  end",
            "  ReplaceWith=",
            "end"};
}

// Ten key points in step 6: the first at 1000 ms, then every 250 ms; the object assembled and
// on the clipboard; the extras window over it.
struct Fixture {
    // The window works on state, stores and dialogs as long as it lives, so it is declared after
    // them: members are destroyed in reverse order, and the window goes first.
    std::unique_ptr<WorkingState> state = std::make_unique<WorkingState>();
    Stores stores;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFExtras> window;

    // The order of the steps matters: the blocks are built from the key-point data, the object is
    // assembled from the blocks, and the clipboard text is taken from the object. Language 0 is
    // French and 1 is English.
    explicit Fixture(int language = 0)
    {
        WorkingState& s = *state;
        s.Language = std::uint8_t(language);
        s.WorkAreaWidth = 800;
        s.WorkAreaHeight = 400;
        s.KeyPointCount = 10;
        AcquisitionState& a = s.Acquisition;
        a.ObjectOpacity = a.ObjectScaleX = a.ObjectScaleY = "100";
        a.ObjectAngle = a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
        a.ObjectCentreX = a.ObjectCentreY = "0";
        a.FirstKeyPointTime = 1000;
        // The last number of each entry is the step in milliseconds, so key point i, counted from
        // 0, falls at 1000 + 250 * i: key point 2 at 1500 ms and key point 9 at 3250 ms.
        for (int i = 0; i < 10; ++i) s.KeyPointPixels[std::size_t(i)] = {400 + 20 * i, 200, 250};
        BuildKeyPointBlocks(s, stores.LbxListeKP, BlockMode::All);
        // Each block gets an angle of its own, 0 to 9. A test can then tell from the angle which
        // key point a block came from and whether 180 was added to it.
        for (int i = 0; i < 10; ++i)
            stores.LbxListeKP[13 * i + 4] = QStringLiteral("  Angle=%1").arg(i);
        stores.LbxAcquiClipboard = HostText();
        AssembleOutputObject(s, stores, stores.LbxListeKP, OutputMode::Plain);
        QGuiApplication::clipboard()->setText(ClipboardText(s, stores));
        window = std::make_unique<TFExtras>(s, stores, dialogs);
        open();
    }
    void open()
    {
        // The pending show and layout events are handled before a test clicks or reads a geometry.
        window->show();
        QCoreApplication::processEvents();
    }
    // Searches the whole tree below the window, so widgets in nested panels need no path. The type
    // takes part in the match: a name held by a widget of another type counts as missing and gives
    // the warning and a null pointer.
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        T* w = window->findChild<T*>(name);
        if (!w) qWarning("no widget named %s", qPrintable(name));
        return w;
    }
    void click(const QString& name) const
    {
        QWidget* w = find(name);
        QVERIFY2(w, qPrintable(name));
        QPoint at = w->rect().center();
        // Qt ignores a click past the indicator and caption of a check box or radio button, and
        // the centre of a wide one can lie there. These are clicked 8 pixels from the left, on the
        // indicator.
        if (w->inherits("QCheckBox") || w->inherits("QRadioButton"))
            at = QPoint(8, w->height() / 2);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
    bool checked(const QString& name) const { return find<QCheckBox>(name)->isChecked(); }
    bool visible(const QString& name) const
    {
        // isVisibleTo only asks whether the widget would appear if the window were shown, so the
        // second test is what makes the answer false for a closed window.
        return find(name)->isVisibleTo(window.get()) && window->isVisible();
    }
    QString text(const QString& name) const
    {
        // The line edit is looked up with findChild and not with find, so that asking for a label
        // does not print a warning first.
        if (auto* e = window->findChild<QLineEdit*>(name)) return e->text();
        return find<QLabel>(name)->text();
    }
    void setText(const QString& name, const QString& text) const
    {
        find<QLineEdit>(name)->setText(text);
    }
    TrackBar* bar(const QString& name) const { return find<TrackBar>(name); }
};

QString HostObject(int firstTime)
{
    QStringList lines = HostText();
    lines[8] = "    Time=" + QString::number(firstTime);
    return lines.join("\r\n") + "\r\n";
}

QList<QStringList> TraceObjects(const QStringList& lines)
{
    QList<QStringList> out;
    for (const QString& line : lines) {
        // A header line opens a new object, and the lines that follow go to the object opened
        // last. Lines before the first header are dropped, so a text without traces gives an empty
        // list.
        if (line.startsWith("object caillou")) out.append(QStringList());
        if (!out.isEmpty()) out.last() << line;
    }
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests, with init before each of them and before each data row.
// A slot ending in _data only supplies the rows for the slot it is named after.
class TestExtrasWindow : public QObject {
    Q_OBJECT

private slots:
    // The clipboard outlasts a Fixture. Emptying it keeps a test from passing on text that an
    // earlier one left there.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Follows the panels through one session of a single window, so each step relies on the boxes
    // and trackbars as the step before left them.
    void visibilityRules()
    {
        Fixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Extras"));
        QVERIFY(f.window->isModal());
        for (const char* hidden : {"Rdg_inverse180_OuPas", "PnlSupVoir", "PnlTracesSuivant",
                                   "PnlTraceVisible", "PnlDureeTrace"})
            QVERIFY2(!f.visible(hidden), hidden);
        f.click("ChbxInverserCourbe");
        QVERIFY(f.visible("Rdg_inverse180_OuPas"));
        f.click("ChBxSupKP");
        QVERIFY(f.visible("PnlSupVoir"));
        QVERIFY(!f.visible("ChBxRecalerTemps"));
        f.bar("TbrSupDeb")->setPosition(1);
        QVERIFY(f.visible("ChBxRecalerTemps"));
        f.click("ChbxLaisserTraces");
        QVERIFY(f.visible("PnlTracesSuivant"));
        QVERIFY(f.visible("PnlTraceVisible"));
        QVERIFY(!f.visible("PnlDureeTrace"));
        // With one key point deleted at the start and none at the end, the traces run from s + 1 =
        // 2 to n - e = 10, numbered from 1 along the whole course.
        QCOMPARE(f.text("Edt1ereTrace"), QStringLiteral("2"));
        QCOMPARE(f.text("EdtDerTrace"), QStringLiteral("10"));
        f.find<RadioGroup>("RgTraces")->setItemIndex(1);
        QVERIFY(f.visible("PnlDureeTrace"));
        // Moving a deletion trackbar takes the traces off.
        f.bar("TbrSupFin")->setPosition(1);
        QVERIFY(!f.checked("ChbxLaisserTraces"));
        QVERIFY(!f.visible("PnlTracesSuivant"));
        f.click("ChbxInverserCourbe");
        QVERIFY(!f.visible("Rdg_inverse180_OuPas"));
        // No deletion: s and e and their trackbars back at 0.
        f.click("ChBxSupKP");
        QVERIFY(!f.visible("PnlSupVoir"));
        QCOMPARE(f.state->Extras.DeletedAtStart, 0);
        QCOMPARE(f.state->Extras.DeletedAtEnd, 0);
        QCOMPARE(f.bar("TbrSupDeb")->position(), 0);
        QCOMPARE(f.bar("TbrSupFin")->position(), 0);
    }

    // The maximum of each trackbar follows the position of the other so that at least one key
    // point stays: n - e - 1 for the start and n - s - 1 for the end. With n = 10, s = 2 and e = 1
    // the maxima are 8 and 7, and 10 - 2 - 1 = 7 key points are left.
    void deletionBounds()
    {
        Fixture f;
        f.click("ChBxSupKP");
        TrackBar* deb = f.bar("TbrSupDeb");
        TrackBar* fin = f.bar("TbrSupFin");
        fin->setPosition(1);
        deb->setPosition(2);
        QCOMPARE(f.text("LblResteKP"), QStringLiteral("7 / 10"));
        QCOMPARE(f.text("LblSupDeb"), QStringLiteral("2"));
        QCOMPARE(f.text("LblSupFin"), QStringLiteral("1"));
        QCOMPARE(f.text("LblKpUtilisables"), QStringLiteral("7"));
        QCOMPARE(deb->max(), 8);
        QCOMPARE(fin->max(), 7);
        // 9 lies above the maximum of 8 and is cut to it. With s = 8 and e = 1 a single key point
        // is left, and the end trackbar can go no further than 10 - 8 - 1 = 1.
        deb->setPosition(9);
        QCOMPARE(deb->position(), 8);
        QCOMPARE(f.text("LblResteKP"), QStringLiteral("1 / 10"));
        QCOMPARE(fin->max(), 1);
        // The red ends: 8 and 1 tenths of the green bar, at its two ends.
        QWidget* bar = f.find("PnlVoisSup");
        QWidget* left = f.find("ShpSupDeb");
        QWidget* right = f.find("ShpSupFin");
        QVERIFY(left->isVisibleTo(bar) && right->isVisibleTo(bar));
        QCOMPARE(left->geometry(), QRect(0, 0, bar->width() * 8 / 10, bar->height()));
        QCOMPARE(right->width(), bar->width() / 10);
        // QRect::right is x + width - 1, so this places the red end flush with the edge of the
        // bar.
        QCOMPARE(right->geometry().right(), bar->width() - 1);
        // Key point 8 (at 3000 ms) is the one kept; moved back to 1000 ms.
        QCOMPARE(f.text("LblTemps1erPoint"), QStringLiteral("3 s 0 ms "));
        QCOMPARE(f.text("LblTempsDerPoint"), QStringLiteral("3 s 0 ms "));
        f.click("ChBxRecalerTemps");
        QCOMPARE(f.text("LblTemps1erPoint"), QStringLiteral("1 s 0 ms "));
        // The trace spacing is bounded by the key points before the end deletion, by the
        // trackbar moved last, and by n - e again when the window is shown.
        deb->setPosition(4);
        // With s = 4 and e = 1, moving the start trackbar has given 10 - 1 = 9. Moving the end
        // trackbar to 2 then gives 10 - 4 = 6, and showing the window again gives 10 - 2 = 8. The
        // label takes both deletions off: 10 - 4 - 2 = 4.
        QCOMPARE(f.state->Extras.UsableKeyPoints, 9);
        fin->setPosition(2);
        QCOMPARE(f.state->Extras.UsableKeyPoints, 6);
        f.window->hide();
        f.open();
        QCOMPARE(f.state->Extras.UsableKeyPoints, 8);
        QCOMPARE(f.text("LblResteKP"), QStringLiteral("4 / 10"));
    }

    // The reversal choice is recorded before the trace range is checked, not before the numbers.
    void cancelAfterFailedTraceCheck_data()
    {
        // A first trace of 0 is a number, so it gets as far as the range check: no beep, and the
        // reversal choice is already recorded. The text x fails while the numbers are read, with
        // one beep and nothing recorded. reversalBack is what the reversal box must show after a
        // cancel.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("reversalBack");
        QTest::newRow("range") << "Edt1ereTrace"
                               << "0" << msg::FirstTraceBad << 0 << true;
        QTest::newRow("number") << "EdtDerTrace"
                                << "x" << msg::LastTraceBad << 1 << false;
    }
    void cancelAfterFailedTraceCheck()
    {
        QFETCH(QString, edit);
        QFETCH(QString, value);
        QFETCH(int, message);
        Fixture f;
        const QString before = QGuiApplication::clipboard()->text();
        const QStringList object = f.stores.LbxAcquiClipboard;
        f.click("ChbxInverserCourbe");
        f.click("ChbxLaisserTraces");
        f.setText(edit, value);
        f.click("LblExtrasAppliquer");
        QCOMPARE(f.dialogs.lastText(), Message(message, 0));
        QTEST(f.dialogs.beeps, "beeps");
        // A refused application leaves the window open for a correction and the output as it was:
        // clipboard, object, applied flags and trace store.
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.state->Extras.CourseReversed, std::uint8_t(0));
        QCOMPARE(f.state->Extras.AppliedTraces, std::uint8_t(0));
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
        QCOMPARE(f.stores.LbxAcquiClipboard, object);
        QVERIFY(f.stores.LbxPoucet.isEmpty());

        // Cancelling puts back the recorded choice, not the course of the output. In the range
        // case the box therefore stays ticked although CourseReversed is 0.
        f.click("LbSpAnnulerExtras");
        QVERIFY(!f.window->isVisible());
        QTEST(f.checked("ChbxInverserCourbe"), "reversalBack");
        QVERIFY(!f.checked("ChbxLaisserTraces"));
        QCOMPARE(f.find<RadioGroup>("Rdg_inverse180_OuPas")->itemIndex(), 0);
        // Shown again, the box follows the course the output runs.
        f.open();
        QVERIFY(!f.checked("ChbxInverserCourbe"));
    }

    void clipboardWithTraces()
    {
        Fixture f;
        // The spies record only what is emitted after they are made, so they have to exist before
        // the click that applies.
        QSignalSpy witness(f.window.get(), &TFExtras::witnessChanged);
        QSignalSpy applied(f.window.get(), &TFExtras::applied);
        QSignalSpy closed(f.window.get(), &TFExtras::closed);
        f.click("ChbxInverserCourbe");
        f.click("ChBxSupKP");
        // Both trackbars are set before the traces are ticked, since moving one afterwards would
        // untick them.
        f.bar("TbrSupDeb")->setPosition(2);
        f.bar("TbrSupFin")->setPosition(1);
        f.click("ChbxLaisserTraces");
        f.setText("EdtTraces", "3");  // at 3, 6 and 9
        f.find<RadioGroup>("RgTraces")->setItemIndex(1);
        f.click("LblExtrasAppliquer");
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(applied.size(), 1);
        QCOMPARE(witness.size(), 1);
        QCOMPARE(witness[0][0].toBool(), true);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed[0][0].toString(),
                 QString::fromUtf8(" Courbe de Bézier pour objet PTE avec EXTRAS"));

        const QString clip = QGuiApplication::clipboard()->text();
        QVERIFY(clip.endsWith("\r\n"));
        QStringList lines = clip.split("\r\n");
        lines.removeLast();
        const QStringList& object = f.stores.LbxAcquiClipboard;
        QCOMPARE(lines.mid(0, object.size()), object);
        // The object runs the 7 kept blocks of the reversed course.
        QVERIFY(object.contains("  PanSpeed=7;1500;1750;2000;2250;2500;2750;3000;1;0;6;0;1;0;1;"));
        const QList<QStringList> traces = TraceObjects(lines.mid(object.size()));
        QCOMPARE(traces.size(), 3);
        // A trace has 6 opening lines, four key-point blocks of 13 lines and 2 closing lines, 60
        // in all. The exact total also shows that the clipboard holds nothing besides the object
        // and its traces.
        QCOMPARE(lines.size(), object.size() + 3 * (6 + 4 * 13 + 2));
        // The set drops duplicates, so a size of 3 at the end means that each trace has a GUID of
        // its own.
        QSet<QString> guids;
        const QStringList& kept = f.stores.LbxListeKPpartielle;
        static const QRegularExpression form(
            "^ GUID=\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
        for (int j = 0; j < 3; ++j) {
            const QStringList& t = traces[j];
            QCOMPARE(t[0], QStringLiteral("object caillou%1:Image").arg(j + 1));
            QVERIFY2(form.match(t[1]).hasMatch(), qPrintable(t[1]));
            guids.insert(t[1]);
            // Key point 3 + 3j of the course is kept block 3j.
            QCOMPARE(t[13], "  " + kept[13 * 3 * j + 7]);
            // Reversing leaves the times ascending: kept block 0 is at 1000 + 2 * 250 = 1500 ms.
            // Traces three key points apart are 750 ms apart, which gives 1500, 2250 and 3000.
            QCOMPARE(t[7], "    Time=" + QString::number(1500 + 750 * j));
        }
        QCOMPARE(guids.size(), 3);
    }

    // Applying three times: turned, not turned, turned again.
    void turnFollowsEachApplication()
    {
        Fixture f;
        auto angle = [&] { return f.stores.LbxKPinverse.value(4); };
        f.click("ChbxInverserCourbe");
        f.click("LblExtrasAppliquer");
        QCOMPARE(angle(), QStringLiteral("  Angle=189"));
        f.open();
        QVERIFY(f.checked("ChbxInverserCourbe"));
        f.find<RadioGroup>("Rdg_inverse180_OuPas")->setItemIndex(1);
        f.click("LblExtrasAppliquer");
        // Getting 9 back shows that the list is built again from the drawn blocks and not from the
        // turned ones of the last application.
        QCOMPARE(angle(), QStringLiteral("  Angle=9"));
        QCOMPARE(f.state->Extras.ReversalTurned, std::uint8_t(0));
        // "Annuler" puts back the turn the output was made with: applying again changes nothing.
        f.open();
        f.find<RadioGroup>("Rdg_inverse180_OuPas")->setItemIndex(0);
        f.click("LbSpAnnulerExtras");
        f.open();
        QCOMPARE(f.find<RadioGroup>("Rdg_inverse180_OuPas")->itemIndex(), 1);
        f.click("LblExtrasAppliquer");
        QCOMPARE(angle(), QStringLiteral("  Angle=9"));
        f.open();
        f.find<RadioGroup>("Rdg_inverse180_OuPas")->setItemIndex(0);
        f.click("LblExtrasAppliquer");
        QCOMPARE(angle(), QStringLiteral("  Angle=189"));
        // Forwards again: the drawn course and no witness.
        QSignalSpy witness(f.window.get(), &TFExtras::witnessChanged);
        // Made only now, the spies hold nothing from the earlier applications, and entry 0 belongs
        // to the one that follows.
        QSignalSpy closed(f.window.get(), &TFExtras::closed);
        f.open();
        f.click("ChbxInverserCourbe");
        f.click("LblExtrasAppliquer");
        QCOMPARE(f.state->Extras.CourseReversed, std::uint8_t(0));
        QCOMPARE(witness.value(0).value(0).toBool(), false);
        QCOMPARE(closed.value(0).value(0).toString(), Message(msg::MainCaption, 0));
        QVERIFY(f.stores.LbxAcquiClipboard.contains("    Angle=0"));
    }

    void englishCaptions()
    {
        Fixture f(1);
        QCOMPARE(f.find<QCheckBox>("ChBxSupKP")->text(), QStringLiteral("Delete keypoints"));
        QCOMPARE(f.find<RadioGroup>("Rdg_inverse180_OuPas")->itemText(0),
                 QStringLiteral("return the object (180 °)"));
        QCOMPARE(f.find<RadioGroup>("RgTraces")->title(),
                 QStringLiteral("  visibility of the traces  "));
        QCOMPARE(f.text("LbliKpUtilisables"), QStringLiteral("keypoints for use :"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Extras"));
    }

    // The main window opens the window in step 6 only, shows the witness and the caption, and
    // gives the applied extras to another object and to the parameters done again.
    void mainWindowWiring()
    {
        // Four marked points give one curve. LblStopMarquage and LblOKcourbe lead to step 4, and
        // each click on LblParaFini goes one step further, to step 6.
        test::AppFixture f;
        f.acquire(HostObject(1500));
        f.click("LbSpCreation");
        f.markPoints({{100, 300}, {150, 150}, {300, 150}, {350, 300}});
        f.click("LblStopMarquage");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        TFExtras* extras = f.form->extrasWindow();
        f.click("LblParaFini");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        QVERIFY(!extras->isVisible());
        f.click("LblExtras");
        QVERIFY(extras->isVisible());
        auto clickIn = [extras](const char* name) {
            QWidget* w = extras->findChild<QWidget*>(name);
            QPoint at = w->inherits("QCheckBox") ? QPoint(8, w->height() / 2) : w->rect().center();
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        };
        clickIn("ChbxInverserCourbe");
        clickIn("ChbxLaisserTraces");
        extras->findChild<QLineEdit*>("EdtTraces")->setText("10");
        clickIn("LblExtrasAppliquer");
        QVERIFY(!extras->isVisible());
        QVERIFY(f.visible("ShpTemoinExtra"));
        const QString shot = QDir(QCoreApplication::applicationDirPath())
                                 .filePath("screenshots/extras_main_step6.png");
        QDir().mkpath(QFileInfo(shot).path());
        QVERIFY(f.form->grab().save(shot));
        QCOMPARE(f.form->windowTitle(),
                 QString::fromUtf8(" Courbe de Bézier pour objet PTE avec EXTRAS"));
        const int n = f.state.KeyPointCount;
        // Without deletions the traces start at key point 1 and stand 10 apart. For n = 25 they
        // would be at 1, 11 and 21, and (25 - 1) / 10 + 1 in whole numbers gives 3.
        QCOMPARE(TraceObjects(f.clipboard().split("\r\n")).size(), (n - 1) / 10 + 1);

        // Another object, 600 ms earlier: the reversed course starts at its time, and its
        // traces come after it.
        const QStringList before = f.stores.LbxPoucet;
        f.setClipboard(HostObject(900));
        f.click("LbSpNvlObjet");
        QStringList lines = f.clipboard().split("\r\n");
        QVERIFY(lines.contains("    Time=900"));
        QVERIFY(!lines.contains("    Time=1500"));
        QCOMPARE(f.stores.LbxKPinverse[1], QStringLiteral("  Time=900"));
        // Index 13 * (n - 1) + 1 is the Time line of the last block. Both lists end at the same
        // time, because the reversal changes the order of the places and not the times.
        QCOMPARE(f.stores.LbxKPinverse[13 * (n - 1) + 1], f.stores.LbxListeKP[13 * (n - 1) + 1]);
        const QList<QStringList> traces = TraceObjects(lines);
        QCOMPARE(traces.size(), (n - 1) / 10 + 1);
        QCOMPARE(traces[0][7], QStringLiteral("    Time=900"));
        QVERIFY(traces[0][1] != before.value(1));

        // Back to the parameters and out again: the reversal stays, the traces go.
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 5);
        QVERIFY(!f.visible("ShpTemoinExtra"));
        f.click("LblParaFini");
        lines = f.clipboard().split("\r\n");
        QVERIFY(TraceObjects(lines).isEmpty());
        QCOMPARE(f.state.Extras.CourseReversed, std::uint8_t(1));
        QVERIFY(lines.contains("  " + f.stores.LbxKPinverse[7]));

        // Starting over also clears the reversal, which going back a single step had kept.
        f.click("LblRefaireTout");
        QCOMPARE(f.state.Extras.CourseReversed, std::uint8_t(0));
        QCOMPARE(f.state.Extras.AppliedReverse, std::uint8_t(0));
        QVERIFY(f.stores.LbxPoucet.isEmpty());
    }

    // All three actions open, in both languages.
    void screenshot_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("fr") << 0;
        QTest::newRow("en") << 1;
    }
    void screenshot()
    {
        QFETCH(int, language);
        Fixture f(language);
        f.click("ChbxInverserCourbe");
        f.click("ChBxSupKP");
        // A deletion at the start is what makes ChBxRecalerTemps visible, so the trackbar moves
        // before that box is clicked. The traces come last because a later trackbar move would
        // take them off.
        f.bar("TbrSupDeb")->setPosition(2);
        f.bar("TbrSupFin")->setPosition(1);
        f.click("ChBxRecalerTemps");
        f.click("ChbxLaisserTraces");
        f.find<RadioGroup>("RgTraces")->setItemIndex(1);
        for (const char* name : {"Rdg_inverse180_OuPas", "PnlSupVoir", "ChBxRecalerTemps",
                                 "PnlTracesSuivant", "PnlTraceVisible", "PnlDureeTrace"})
            QVERIFY2(f.visible(name), name);
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(language ? "screenshots/extras_window_en.png"
                                                    : "screenshots/extras_window.png");
        // QPixmap::save does not create folders, so the path beside the test program is made
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(f.window->grab().save(path));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so the moc output has to be included after it;
// without that the link fails.
QTEST_MAIN(TestExtrasWindow)
#include "test_extras_window.moc"
