/*
 * Drives the application's windows as a user would and checks that a curve saved to a .bzp file
 * can be replayed. Helpers make file lines from a WorkingState or play a whole session by clicks
 * and keys; the file is then loaded into an AppFixture that has acquired an object, and the tests
 * compare state, stores, clipboard output and widgets. A good load is judged against the session
 * that wrote the file, a load into a new window or values worked out by hand, a refused one
 * against the Fingerprint taken before it. File names and answers have to be queued in the
 * fixture's dialogs before the action that asks for them.
 */
#include "app_fixture.h"
#include "curve_description.h"
#include "curve_file.h"
#include "steps/curve_file_controller.h"
#include "example_object.h"
#include "../core/child_process_fixture.h"
#include "messages.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "widgets/work_area.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <QProcess>
#include <QTemporaryDir>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// The marker keeps a file that can't be opened apart from an empty one, so a comparison fails with
// a text that tells why.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE return from the function they stand in, which must therefore be void. A
// failure here marks the test as failed, but the caller goes on with its next line.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file of one part on a 1280 × 720 work area, as the step workflow writes it.
QStringList OnePartFile(
    int width = 1280, int height = 720,
    std::array<Point, 4> points = {{{640, 360}, {300, 50}, {900, 600}, {1200, 100}}},
    bool closed = false)
{
    WorkingState s;
    s.WorkAreaWidth = width;
    s.WorkAreaHeight = height;
    s.ControlPointCount = 4;
    s.CurveClosed = closed;
    // The kinds come out as 3, 1, 2, 4: 3 for the first point, 4 for the last, and the index
    // itself for the two between.
    for (int i = 0; i < 4; ++i) {
        s.ControlPoints[i] = points[std::size_t(i)];
        s.ControlPointKinds[i] = i == 0 ? 3 : i == 3 ? 4 : i;
    }
    s.PartCount = 1;
    s.KeyPointsPerPart[0] = 20;
    // Has to run before the sections are written, since NewTimeSection takes KeyPointCount. One
    // part of 20 key points counts as 21, numbered 0 to 20.
    RecountKeyPoints(s);
    // The date is fixed, so the lines are the same whenever the tests run. The file ends with the
    // step-5 title and one RecordEnd; tests append their parameter blocks after that.
    return Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s) +
           NewTimeSection("1500", s.KeyPointCount) + QStringList{Step5Title, RecordEnd};
}

// The same with a frame, several time operations and parameter ranges.
QStringList RichFile()
{
    QStringList f = OnePartFile();
    // Index 12, counted from 0, is the frame line. Its last comma belongs to the format: one of
    // the malformed files differs from this one by that comma alone.
    f[12] = "cadre : 100,50,700,400,";
    const int step5 = int(f.indexOf(Step5Title));
    // Four inserts at the same index land in reverse order. With step5 at 19 the file reads
    // début/fin at 19, temps at 20, Ralenti at 21 and propo at 22, and the step-5 title moves to
    // 23. The malformed files address these lines by number.
    f.insert(step5, "propo : (1,5)  [0,2]  {3}");
    f.insert(step5, "Ralenti -fin : (15,6)");
    f.insert(step5, "temps : (100/500)  vitesse : --1");
    f.insert(step5, "début/fin : (3,7) choix temps +0");
    // Both blocks fit a curve whose last key point is 20, and the second starts at the key point
    // where the first ends.
    f << "Début-Fin : (0/10)"
      << "1-Opacité : (100/0)"
      << "2-ZoomX : (100/150)"
      << "ZoomEgal : vrai"
      << "3-ZoomY : (100/150)" << RecordEnd << "Début-Fin : (10/20)"
      << "4-rotation : (12,5/0)  avec angle : Non  " << RecordEnd;
    return f;
}

void Tick(AppFixture& f, const char* name, bool on = true)
{
    auto* b = f.find<QCheckBox>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    // The click goes 6 pixels from the left edge, onto the box itself. The default, the middle of
    // the widget, may lie beyond the caption, where a QCheckBox does not react. A box already in
    // the wanted state is left alone, as a click would turn it over.
    if (b->isChecked() != on) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QCOMPARE(b->isChecked(), on);
}

// Clicks near the left edge for the same reason as Tick, but checks nothing afterwards; a caller
// that depends on the effect has to test it.
void ClickItem(AppFixture& f, const char* name)
{
    QWidget* w = f.find(QString::fromLatin1(name));
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Goes through key events instead of setText, so that textEdited is emitted and a validator sees
// each character. The Backspace on the full selection leaves the field empty for a moment. The
// text must already hold the locale's decimal separator.
void Retype(AppFixture& f, const char* name, const QString& text)
{
    auto* e = f.find<QLineEdit>(QString::fromLatin1(name));
    QVERIFY2(e, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

void ChooseRange(AppFixture& f, int a, int b)
{
    // One track bar serves for both ends: LblVarDep takes its position as the start and LblVarFin
    // as the end, so each click must come before the bar moves on.
    TrackBar* tb = f.form->PnlLePoint->TbMontrePoint;
    tb->setPosition(a);
    f.click("LblVarDep");
    tb->setPosition(b);
    f.click("LblVarFin");
    QCOMPARE(f.state.RangeStart, a);
    QCOMPARE(f.state.RangeEnd, b);
}

// A whole interactive session from the acquisition to step 6: two parts, a frame, a closed
// curve, every time tool and several parameter ranges. Returns the output object.
QString InteractiveSession(AppFixture& f, int firstTime)
{
    f.acquire(ExampleObject(firstTime));
    // QVERIFY can't be used in a function that returns a value, so a failed step returns its
    // reason instead. Callers notice it because it lacks the header line of an output object, and
    // print it.
    if (f.state.CurrentStep != 1) return "not in step 1";
    f.click("LbSpCreation");
    // Seven points make two parts: four for the first and three for the second, which starts at
    // the last point of the first.
    f.markPoints(
        {{200, 300}, {300, 120}, {500, 120}, {600, 300}, {700, 480}, {400, 560}, {250, 420}});
    f.click("LblStopMarquage");
    WorkArea* area = f.form->ImgDessin;
    f.click("LblCadre");
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(area, QPoint(400, 250));
    QTest::mouseMove(area, QPoint(750, 600));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(750, 600));
    if (!f.state.FramePresent) return "no frame";
    ClickItem(f, "RdgCadreOuPoints_1");
    Tick(f, "ChBxFermerCourbe");
    if (!f.state.CurveClosed) return "not closed";
    f.find<TrackBar>("TbrQPoints")->setPosition(30);
    f.click("LblOKcourbe");
    if (f.state.CurrentStep != 4) return "not in step 4";

    // Step 4: constant speed (it resets the section), a personal range, slow-downs at both ends,
    // a proportional change.
    f.click("LblChoixTemps");
    // Comes before the other time tools because its reset would drop the operations saved earlier
    // in step 4.
    f.click("LblVitConstante");
    f.find<TrackBar>("TbrVitFin")->setPosition(7);
    f.click("LblVarSave");
    ChooseRange(f, 3, 9);
    Retype(f, "EdtTempsDeb", "120");
    Retype(f, "EdtTempsFin", "480");
    Tick(f, "ChBxSpeedUp");
    f.click("LblVarSave");
    f.click("LblChoixTemps");
    // LblAppliquer is clicked twice and LblVarSave once after both; the saved file then holds two
    // Ralenti lines, which the round trip test counts.
    f.click("LblAllerAAuRalenti");
    ClickItem(f, "RdgChoixRalenti_1");
    f.find<TrackBar>("TbEtendueRalenti")->setPosition(8);
    f.click("LblAppliquer");
    ClickItem(f, "RdgChoixRalenti_2");
    ClickItem(f, "RdgbxRalForce_2");
    f.click("LblAppliquer");
    f.click("LblVarSave");
    f.click("LblChoixTemps");
    f.click("LblChoixProportionnel");
    f.find<TrackBar>("TbrVitGros")->setPosition(17);
    f.find<TrackBar>("TbrVitFin")->setPosition(21);
    f.click("LblVarSave");
    f.click("LblParaFini");
    if (f.state.CurrentStep != 5) return "not in step 5";

    // Step 5: opacity with zoom "Egaux", a rotation with the tangent, centre X alone, 3D Y, a
    // rotation without the tangent. Decimals are typed with the locale's separator.
    const QString sep = QLocale().decimalPoint();
    // The four ranges of this step are 0 to 12, 12 to 40, 5 to 25 and 30 to 36. They overlap, and
    // the start goes down from 12 to 5, so a replay has to cope with blocks that are not sorted.
    ChooseRange(f, 0, 12);
    Tick(f, "ChbxOpacite");
    Retype(f, "EdtOpaFin", "20");
    Tick(f, "ChBxZoomX");
    Retype(f, "EdtZoomXdeb", "12" + sep + "5");
    Retype(f, "EdtZoomXfin", "150");
    f.click("LblVarSave");
    ChooseRange(f, 12, 40);
    Tick(f, "ChBxRotation");
    Tick(f, "ChBxAngleRotation");
    Retype(f, "EdtRotFin", "90");
    f.click("LblVarSave");
    ChooseRange(f, 5, 25);
    // Unticked first so that centre X is recorded without centre Y. The zoom above keeps its
    // "Egaux" box as it was found.
    Tick(f, "ChBxCentreEgal", false);
    Tick(f, "ChBxCentreX");
    Retype(f, "EdtCentreXFin", "-30" + sep + "25");
    Tick(f, "ChBx3D");
    Tick(f, "ChBx3DY");
    Retype(f, "Edt3DYfin", "45");
    f.click("LblVarSave");
    ChooseRange(f, 30, 36);
    Tick(f, "ChBxRotation");
    Tick(f, "ChBxAngleRotation", false);
    Retype(f, "EdtRotDeb", "0");
    Retype(f, "EdtRotFin", "-45" + sep + "5");
    f.click("LblVarSave");
    if (f.state.Parameters.RangeRecordCount != 4) return "ranges not saved";
    // Emptied so that the text returned below can only come from the step to 6, not from an
    // earlier copy.
    f.setClipboard(QString());
    f.click("LblParaFini");
    if (f.state.CurrentStep != 6) return "not in step 6";
    return f.clipboard();
}

// Saves the curve of step 6 into `path`.
void SaveTo(AppFixture& f, const QString& path)
{
    // Clears the boxes of earlier actions first, so a caller can look at dialogs.shown for this
    // save alone. The answer true is for the replace question and stays unused when the file is
    // new.
    f.dialogs.clear();
    f.dialogs.fileNames = {path};
    f.dialogs.answers = {true};
    f.click("LblEnregistrerCourbe");
}

// Everything a refused load must leave as it was: the working state's fields, the store
// lists, the captions, and every named widget's place, visibility, enabled state and value.
QStringList Fingerprint(const AppFixture& f)
{
    const WorkingState& s = f.state;
    QStringList out;
    auto n = [](auto v) { return QString::number(v); };
    out << "step " + n(s.CurrentStep) << "points " + n(s.ControlPointCount)
        << "parts " + n(s.PartCount) << "key points " + n(s.KeyPointCount)
        << "closed " + n(s.CurveClosed)
        << "area " + n(s.WorkAreaWidth) + "x" + n(s.WorkAreaHeight) + " " + n(s.ScreenFormatIndex)
        << "frame " + n(s.FramePresent) + " " + n(s.FrameLeft) + "," + n(s.FrameTop) + "," +
               n(s.FrameRight) + "," + n(s.FrameBottom)
        << "ref " + n(s.RefCentreX) + "," + n(s.RefCentreY) + "," + n(s.RefWidth) + "," +
               n(s.RefHeight)
        << "flags " + n(s.WorkAreaBuilt) + n(s.MarkingStarted) + n(s.CurveConfirmed) +
               n(s.TimesDone) + n(s.KeyPointListBuilt) + n(s.CurveFromFile) + n(s.CurveDrawable) +
               n(s.TimesMatchCurve) + n(s.TimeStepActive) + n(s.KeyPointTrackActive)
        << "at OK " + n(s.KeyPointCountAtOK)
        << "range " + n(s.RangeStart) + " " + n(s.RangeEnd) + " " +
               n(s.Parameters.RangeRecordCount);
    // The second bound keeps the reads inside the table even if a load has left a count that is
    // too high.
    for (int i = 0; i < s.ControlPointCount && i < ControlPointCapacity; ++i)
        out << "point " + n(s.ControlPoints[i].X) + "," + n(s.ControlPoints[i].Y) + " " +
                   n(s.ControlPointKinds[i]);
    for (int p = 0; p < MaxParts; ++p) out << "per part " + n(s.KeyPointsPerPart[p]);
    for (const auto& row : s.KeyPointTimes) out << "time " + n(row[0]) + " " + n(row[1]);
    // The fixture is const here, so byName is called on a copy of the stores.
    Stores copy = f.stores;
    for (const QString& name : Stores::Names()) out << name + ": " + copy.byName(name)->join('|');
    out << "title " + f.form->windowTitle();
    QList<QWidget*> widgets = f.form->findChildren<QWidget*>();
    // The second window is searched as well, because its panels can change host between the two
    // windows and a widget must be found wherever it stands.
    if (f.form->Fparametres) widgets += f.form->Fparametres->findChildren<QWidget*>();
    QStringList widgetLines;
    for (QWidget* w : widgets) {
        // Widgets without a name, such as the ones Qt makes inside its own controls, can't be told
        // apart in a list of lines and are left out.
        if (w->objectName().isEmpty()) continue;
        const QWidget* parent = w->parentWidget();
        // isHidden gives the widget's own state. isVisible would also be false for a widget whose
        // window is closed and would hide a change made there.
        QString line = w->objectName() + " in " + (parent ? parent->objectName() : QString()) +
                       (w->isHidden() ? " hidden" : " shown") +
                       (w->isEnabled() ? " on " : " off ") + n(w->x()) + "," + n(w->y()) + " " +
                       n(w->width()) + "x" + n(w->height());
        if (auto* c = qobject_cast<QCheckBox*>(w)) line += c->isChecked() ? " ticked" : " unticked";
        if (auto* e = qobject_cast<QLineEdit*>(w)) line += " [" + e->text() + "]";
        if (auto* l = qobject_cast<QLabel*>(w)) line += " [" + l->text() + "]";
        if (auto* r = qobject_cast<RadioGroup*>(w)) line += " item " + n(r->itemIndex());
        // The limits are noted along with the value, since a load adapts the track bars to its
        // curve and a refused one must put those back too.
        if (auto* t = qobject_cast<QAbstractSlider*>(w))
            line += " " + n(t->minimum()) + ".." + n(t->maximum()) + " at " + n(t->value());
        widgetLines << line;
    }
    widgetLines.sort();  // the order of children changes when a panel moves to another host
    return out + widgetLines;
}

// Compares line by line before the sizes, so a failure names the first line that differs and not
// just two counts. The loop stops at the shorter list, which keeps both indexes in range.
void CompareLines(const QStringList& got, const QStringList& want)
{
    for (int i = 0; i < std::min(got.size(), want.size()); ++i) QCOMPARE(got[i], want[i]);
    QCOMPARE(got.size(), want.size());
}

// A file that can't be opened comes back as the one line "<unreadable>", not as an empty list.
QStringList FileLines(const QString& path)
{
    return SplitCurveFileLines(ReadAll(path));
}

// A load of `lines` from a file in `dir`.
void Load(AppFixture& f, const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("load.bzp");
    // Repeated loads in one test use the same file name; opening with WriteOnly cuts the old
    // contents. The boxes shown so far are not cleared here, so a caller that checks them clears
    // them first.
    WriteFile(path, bytes);
    f.dialogs.fileNames = {path};
    f.form->curveFile->LoadCurve();
}

}  // namespace

// Each test makes its own AppFixture, and a QTemporaryDir where it writes files, so no state
// passes from one test to the next. The default locale is the exception, being global to the
// process.
class TestCurveFileReplay : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also after a failure, so a
    // locale set by one test can't reach the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void saveWritesTheThreeSections()
    {
        AppFixture f;
        QTemporaryDir dir;
        // The stores are filled by hand, without going through the steps: a save writes these
        // three lists one after the other, whatever they hold.
        f.stores.LbxCollecter = {"Fait le 22/12/2026", "-----"};
        f.stores.LbxColTemps = {"=== Etape 4 le temps ===", "début/fin : (1,20) choix temps +0"};
        f.stores.LbxColParametres = {QString::fromUtf8("=== Etape 5 les paramètres ==="), "---"};
        f.dialogs.fileNames = {dir.filePath("courbe")};
        f.form->Fparametres->selectStore("LbxFichier");
        // No object was acquired, so the window is not in the step that offers this panel; it is
        // shown by hand for the click.
        f.form->PnlEnregistrerCourbe->show();
        f.click("LblEnregistrerCourbe");
        // A name without an extension gets ".bzp"; no question for a new file.
        QVERIFY(f.dialogs.shown.isEmpty());
        // Accented letters are one byte each in the file, E9 for é and E8 for è, and lines end
        // with CR LF. The literal is cut after \xE9 because the b that follows is a hexadecimal
        // digit and would be read as part of the escape.
        QCOMPARE(ReadAll(dir.filePath("courbe.bzp")),
                 QByteArray("Fait le 22/12/2026\r\n-----\r\n=== Etape 4 le temps ===\r\n"
                            "d\xE9"
                            "but/fin : (1,20) choix temps +0\r\n"
                            "=== Etape 5 les param\xE8"
                            "tres ===\r\n---\r\n"));
        // Two lines from each of the three stores: the save also leaves the whole text in
        // LbxFichier.
        QCOMPARE(f.stores.LbxFichier.size(), 6);
        QCOMPARE(f.form->Fparametres->list("LbxFichier")->model()->rowCount(), 6);  // the store viewer
        QCOMPARE(f.form->windowTitle(), "courbe.bzp");
    }

    void replaceQuestion_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("answer");
        QTest::newRow("French, no") << 0 << false;
        QTest::newRow("English, yes") << 1 << true;
    }
    void replaceQuestion()
    {
        QFETCH(int, language);
        QFETCH(bool, answer);
        AppFixture f;
        f.state.Language = language;
        QTemporaryDir dir;
        const QString path = dir.filePath("old.bzp");
        WriteFile(path, "old contents\r\n");
        f.stores.LbxCollecter = {"new"};
        f.dialogs.fileNames = {path};
        f.dialogs.answers = {answer};
        f.form->curveFile->SaveCurve();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::YesNo);
        QCOMPARE(f.dialogs.shown[0].text, Message(msg::ReplaceFile, language));
        // With No the file must still have its old bytes, so nothing may be written before the
        // answer.
        QCOMPARE(ReadAll(path), answer ? QByteArray("new\r\n") : QByteArray("old contents\r\n"));
        // The caption shows the name also when the answer was No.
        QCOMPARE(f.form->windowTitle(), "old.bzp");
    }

    void cancelledSaveWritesNothing()
    {
        AppFixture f;
        const QString title = f.form->windowTitle();
        f.stores.LbxCollecter = {"x"};
        // No file name was queued, which stands for a file dialog closed without a choice.
        f.form->curveFile->SaveCurve();
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.form->windowTitle(), title);
    }

#ifdef Q_OS_UNIX
    // The save runs in a child: under a file-size limit of a few bytes (the old file is
    // smaller than the new one, so QSaveFile holds the whole file in its buffer), or without
    // root's privileges in front of a read-only folder.
    void failedWriteKeepsTheOldFileAndSaysWhy_data()
    {
        QTest::addColumn<int>("limit");  // -1: none
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("message");
        QTest::newRow("size limit, French")
            << int(ChildLimit::FileSize) << "open" << 0 << msg::SaveDiskFull;
        QTest::newRow("size limit, English")
            << int(ChildLimit::FileSize) << "open" << 1 << msg::SaveDiskFull;
        QTest::newRow("read-only folder, French")
            << int(ChildLimit::Unprivileged) << "locked" << 0 << msg::SaveNoPermission;
        QTest::newRow("a file where the folder should be, English")
            << -1 << "plain file" << 1 << msg::SaveFolderMissing;
        QTest::newRow("missing folder, French") << -1 << "missing" << 0 << msg::SaveFolderMissing;
    }
    void failedWriteKeepsTheOldFileAndSaysWhy()
    {
        QFETCH(int, limit);
        QFETCH(QString, folder);
        QFETCH(int, language);
        QFETCH(int, message);
        AppFixture f;
        f.state.Language = language;
        QTemporaryDir dir;
        // QTemporaryDir makes a folder that only its owner can enter. The rights for others let a
        // child without root's privileges pass through it, so that the refusal comes from the
        // locked folder below and not from this one.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther);
        const QString at = dir.filePath(folder);
        const QString path = at + "/keep.bzp";
        const QByteArray old = "precious\r\n";
        if (folder == "plain file") {
            WriteFile(at, old);
        } else if (folder != "missing") {
            QVERIFY(QDir().mkdir(at));
            WriteFile(path, old);
        }
        // Without the write bit no file can be made in the folder, while the old one stays
        // readable. This comes after WriteFile, which needs that bit.
        if (folder == "locked")
            QFile::setPermissions(
                at, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        f.stores.LbxCollecter = {"a new curve, longer than the old one"};
        f.dialogs.fileNames = {path};
        f.dialogs.answers = {true};
        // The boxes are put into one string, kind and text, because a run in a child hands back a
        // single QString; what the child does to its own dialogs is not seen in this process.
        auto save = [&] {
            f.form->curveFile->SaveCurve();
            QStringList shown;
            for (const auto& d : f.dialogs.shown)
                shown << QString::number(int(d.kind)) + ":" + d.text;
            return shown.join('\n');
        };
        // A negative limit means that the path alone makes the save fail, so it can run in this
        // process.
        const std::optional<QString> got =
            limit < 0 ? std::optional<QString>(save()) : RunInChild(ChildLimit(limit), save);
        // The write bit has to come back, or QTemporaryDir could not delete the file in the folder
        // at the end. For the missing folder the call simply fails, which does no harm.
        if (folder != "plain file")
            QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // An empty result means that the child ended without handing back its text; the
        // dereference below needs one.
        QVERIFY(got);
        const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        QStringList want;
        if (QFileInfo(at).isDir())  // the old file is there: the replace question first
            want << QString::number(int(UserDialogs::Kind::YesNo)) + ":" +
                        Message(msg::ReplaceFile, language);
        want << QString::number(int(UserDialogs::Kind::Error)) + ":" +
                    Message(message, language).arg(shownPath);
        QCOMPARE(got->split('\n'), want);
        if (folder == "plain file") {
            QCOMPARE(ReadAll(at), old);
        } else if (folder != "missing") {
            QCOMPARE(ReadAll(path), old);
            // Hidden files are listed too, so a temporary file left beside the target by the
            // failed save would be found.
            QCOMPARE(QDir(at).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.bzp"});
        }
        QCOMPARE(f.stores.LbxCollecter, QStringList{"a new curve, longer than the old one"});
    }
#endif

    void roundTripReplaysTheSession_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void roundTripReplaysTheSession()
    {
        QFETCH(QLocale, locale);
        // Set before the fixture is made, since QLocale objects that already exist keep the
        // default they were made with.
        QLocale::setDefault(locale);
        QTemporaryDir dir;
        AppFixture f;
        const QString output = InteractiveSession(f, 1500);
        QVERIFY2(output.startsWith("[PicturesToExe-Objects]"), qPrintable(output.left(40)));
        // A copy, because the loads below replace the times in f.state.
        const auto times = f.state.KeyPointTimes;
        SaveTo(f, dir.filePath("courbe.bzp"));
        const QStringList saved = FileLines(dir.filePath("courbe.bzp"));
        // Every kind of operation went into the file.
        QCOMPARE(saved.filter(QString::fromUtf8("début/fin")).size(), 2);
        // The count matches the two LblAppliquer clicks of the session, one for each end of the
        // curve.
        QCOMPARE(saved.filter("Ralenti").size(), 2);
        QCOMPARE(saved.filter("propo").size(), 1);
        // One line for each of the four ranges saved in step 5. The time lines are written
        // "début/fin", with a small d and a slash, so neither filter catches the other's lines.
        QCOMPARE(saved.filter(QString::fromUtf8("Début-Fin")).size(), 4);
        QVERIFY(saved.contains("Fermer la courbe : oui"));
        // Step-5 decimals are written with "," whatever the locale; a rotation without the
        // tangent ends with two spaces.
        QVERIFY(saved.contains("2-ZoomX : (12,5/150)"));
        // The session typed just the end value; the start is the 0 the field already held.
        QVERIFY(saved.contains("5-centreX : (0/-30,25)"));
        QVERIFY(saved.contains("4-rotation : (0/-45,5)  avec angle : Non  "));
        QVERIFY(saved.filter(QRegularExpression("^cadre : \\d+,\\d+,\\d+,\\d+,$")).size() == 1);

        // Another object, loaded with the file: the output the session gave, for that object.
        f.click("LblRefaireTout");
        // The replacement changes the image name and nothing else, so the wanted output below can
        // be made from the session's own by the same replacement.
        QString other = ExampleObject(1500);
        other.replace("Image1", "Image2");
        f.acquire(other);
        QCOMPARE(f.state.CurrentStep, 1);
        f.dialogs.clear();
        // Emptied so that the comparison below can't pass with the session's output still lying
        // there.
        f.setClipboard(QString());
        f.dialogs.fileNames = {dir.filePath("courbe.bzp")};
        f.click("LbSpChargerCourbe");
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(f.form->windowTitle(), "courbe.bzp");
        QVERIFY(!f.form->LblTravauxEnCours->isVisible());
        QVERIFY(!f.state.CurveFromFile);
        QVERIFY(SaveShot(f.form->grab(), "loaded_curve_" + locale.name()));
        const QStringList got = f.clipboard().split("\r\n");
        const QStringList want = QString(output).replace("Image1", "Image2").split("\r\n");
        // The sizes come first: a failed QCOMPARE leaves the test, so got[i] in the loop is in
        // range.
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) QCOMPARE(got[i], want[i]);

        // Saved again: the same three sections (the date aside).
        SaveTo(f, dir.filePath("again.bzp"));
        const QStringList again = FileLines(dir.filePath("again.bzp"));
        QCOMPARE(again.size(), saved.size());
        for (int i = 1; i < saved.size(); ++i) QCOMPARE(again[i], saved[i]);

        // An object with another first time keeps its own; the delays are the session's.
        f.click("LblRefaireTout");
        f.acquire(ExampleObject(2500));
        f.dialogs.clear();
        f.dialogs.fileNames = {dir.filePath("courbe.bzp")};
        f.click("LbSpChargerCourbe");
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(f.state.KeyPointTimes.size(), times.size());
        // Entry 0 holds the time of the first key point and the later ones hold delays. That is
        // why the new object's 2500 appears here alone and the rest, from k = 1, equals the
        // session.
        QCOMPARE(f.state.KeyPointTimes[0][0], 2500);
        for (std::size_t k = 1; k < times.size(); ++k)
            QCOMPARE(f.state.KeyPointTimes[k][0], times[k][0]);
        QCOMPARE(f.stores.LbxColTemps.at(1), "temps 1er point: (2500)");
        QCOMPARE(f.stores.LbxTempsKP, TimeListLines(f.state));
    }

    // A load shows what the session it replays showed: every named widget of both windows and
    // the work area's picture, in step 6 and in each step "Etape précédente" leads back to.
    void loadShowsWhatTheSessionShowed_data()
    {
        QTest::addColumn<bool>("secondWindow");  // the groups in the second window
        QTest::newRow("the groups in the main window") << false;
        QTest::newRow("the groups in the second window") << true;
    }
    void loadShowsWhatTheSessionShowed()
    {
        QFETCH(bool, secondWindow);
        QTemporaryDir dir;
        AppFixture session;
        if (secondWindow) session.form->Parametres->trigger();
        const QString output = InteractiveSession(session, 1500);
        QVERIFY2(output.startsWith("[PicturesToExe-Objects]"), qPrintable(output.left(40)));
        SaveTo(session, dir.filePath("courbe.bzp"));

        AppFixture loaded;
        {
            // As an earlier work may leave it.
            auto* perPart = loaded.find<TrackBar>("TbrQPoints");
            // Blocks the track bar's signals so that its handler does not run: the position alone
            // is left over, as a stale value the load has to replace.
            const QSignalBlocker quiet(perPart);
            perPart->setPosition(29);
        }
        if (secondWindow) loaded.form->Parametres->trigger();
        QCOMPARE(loaded.form->Fparametres->isVisible(), secondWindow);
        loaded.acquire(ExampleObject(1500));
        loaded.dialogs.clear();
        loaded.dialogs.fileNames = {dir.filePath("courbe.bzp")};
        loaded.click("LbSpChargerCourbe");
        QVERIFY2(loaded.dialogs.shown.isEmpty(), qPrintable(loaded.dialogs.texts().join('|')));
        // The key points a ticked part gets: the file's, not what an earlier work left there.
        QCOMPARE(loaded.find<TrackBar>("TbrQPoints")->position(),
                 loaded.state.KeyPointsPerPart[std::size_t(loaded.state.PartCount - 1)]);
        QCOMPARE(loaded.find<QLabel>("LBlQpCourbe")->text(),
                 QString::number(loaded.state.KeyPointsPerPart[std::size_t(loaded.state.PartCount - 1)]));
        // What the user sees: every named widget shown on the screen, with its place, state and
        // value. Aside: where the session's mouse last was, and the key points a part gets when
        // ticked, which the session set by hand and the file does not hold.
        const QStringList aside{"LblCoordPourCent", "TbrQPoints", "LBlQpCourbe"};
        // Unlike Fingerprint this takes only what is visible, since two windows with different
        // pasts may differ in their hidden parts.
        const auto screen = [&](AppFixture& f) {
            QList<QWidget*> widgets = f.form->findChildren<QWidget*>();
            widgets += f.form->Fparametres->findChildren<QWidget*>();
            QStringList lines;
            for (QWidget* w : std::as_const(widgets)) {
                if (w->objectName().isEmpty() || !w->isVisible() || aside.contains(w->objectName()))
                    continue;
                QString line = w->objectName() + " " + (w->isEnabled() ? "on " : "off ") +
                               QString("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(
                                   w->height());
                if (auto* c = qobject_cast<QAbstractButton*>(w); c && c->isCheckable())
                    line += c->isChecked() ? " ticked" : " unticked";
                if (auto* e = qobject_cast<QLineEdit*>(w)) line += " [" + e->text() + "]";
                if (auto* l = qobject_cast<QLabel*>(w)) line += " [" + l->text() + "]";
                if (auto* t = qobject_cast<QAbstractSlider*>(w))
                    line += QString(" %1..%2 at %3").arg(t->minimum()).arg(t->maximum()).arg(
                        t->value());
                lines << line;
            }
            // The order of findChildren follows the parents, and panels may have been moved
            // between hosts in another order in each window.
            lines.sort();
            return lines;
        };
        for (int step = 6; step >= 2; --step) {
            // Handles pending layout and paint events first, so that the places and the picture
            // compared are settled ones.
            QCoreApplication::processEvents();
            QCOMPARE(loaded.state.CurrentStep, step);
            QCOMPARE(session.state.CurrentStep, step);
            CompareLines(screen(loaded), screen(session));
            QVERIFY2(loaded.form->ImgDessin->image() == session.form->ImgDessin->image(),
                     qPrintable(QString("the work area of step %1").arg(step)));
            // Both windows go back together, so each pass compares them in the same step. What the
            // last pair of clicks leads to is not compared.
            loaded.click("LblEtapeAvant");
            session.click("LblEtapeAvant");
        }
    }

    // A second load, after a first one reached step 6 and the window went back to step 1:
    // the curve is exactly the file's, and the blocks are built from it as in a new window.
    void loadAfterAnotherCurve_data()
    {
        QTest::addColumn<bool>("stepBack");  // "Etape précédente" down to step 1, or start over
        QTest::addColumn<bool>("firstClosed");
        QTest::newRow("back to step 1, after a closed curve") << true << true;
        QTest::newRow("back to step 1, after an open curve") << true << false;
        QTest::newRow("started over, after a closed curve") << false << true;
    }
    void loadAfterAnotherCurve()
    {
        QFETCH(bool, stepBack);
        QFETCH(bool, firstClosed);
        QTemporaryDir dir;
        AppFixture f;
        f.acquire(ExampleObject());
        // Both files are written for the size this window already has. The load then has nothing
        // to rescale, and the points can be compared exactly.
        const int w = f.state.WorkAreaWidth;
        const int h = f.state.WorkAreaHeight;
        // The first file: another curve with an opacity range.
        QStringList first = OnePartFile(
            w, h,
            {{{200, 200}, {400, 100}, {600, 500}, firstClosed ? Point{200, 200} : Point{800, 300}}},
            firstClosed);
        // The first curve brings a parameter range that the second lacks, so a range left over
        // would show in the output and in LbxListeKP.
        first << QString::fromUtf8("Début-Fin : (2/15)") << QString::fromUtf8("1-Opacité : (10/90)")
              << RecordEnd;
        f.dialogs.clear();
        Load(f, dir, CurveFileBytes(first));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(bool(f.state.CurveClosed), firstClosed);
        if (stepBack) {
            while (f.state.CurrentStep > 1) f.click("LblEtapeAvant");
        } else {
            f.click("LblRefaireTout");
            // Starting over drops the object, and a load does nothing without one. Going back by
            // steps keeps it.
            f.acquire(ExampleObject());
        }
        QCOMPARE(f.state.CurrentStep, 1);

        // The second: the same number of key points, other points, open, no parameter range.
        const std::array<Point, 4> points = {{{300, 400}, {350, 150}, {700, 120}, {900, 450}}};
        const QStringList second = OnePartFile(w, h, points, false);
        f.dialogs.clear();
        f.setClipboard(QString());
        Load(f, dir, CurveFileBytes(second));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
        QVERIFY(!f.state.CurveClosed);
        QVERIFY(!f.find<QCheckBox>("ChBxFermerCourbe")->isChecked());
        QCOMPARE(f.state.ControlPointCount, 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.state.ControlPoints[i].X, points[std::size_t(i)].X);
            QCOMPARE(f.state.ControlPoints[i].Y, points[std::size_t(i)].Y);
        }
        SaveTo(f, dir.filePath("again.bzp"));
        // Compares the point lines as text, so the percentages and kinds written with the
        // coordinates are checked as well.
        QCOMPARE(FileLines(dir.filePath("again.bzp")).filter(QRegularExpression("^point ")),
                 second.filter(QRegularExpression("^point ")));
        const QString output = f.clipboard();

        // The same file loaded into a new window gives the same object.
        AppFixture fresh;
        // The same example object as above, so that the two outputs can differ only through what
        // the first load left behind.
        fresh.acquire(ExampleObject());
        Load(fresh, dir, CurveFileBytes(second));
        QCOMPARE(fresh.state.CurrentStep, 6);
        const QStringList got = output.split("\r\n");
        const QStringList want = fresh.clipboard().split("\r\n");
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) QCOMPARE(got[i], want[i]);
        QCOMPARE(f.stores.LbxListeKP, fresh.stores.LbxListeKP);
    }

    // A block with nothing ticked (only "3D" without an axis writes one) records nothing; the
    // next block may start lower.
    void emptyBlockThenALowerStart()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        QStringList file = OnePartFile();
        // The first block runs from 5 to 10 and has no value line before its RecordEnd; the second
        // starts at 0. If the empty block counted as a range, the lower start would come after it.
        file << QString::fromUtf8("Début-Fin : (5/10)") << RecordEnd
             << QString::fromUtf8("Début-Fin : (0/4)") << QString::fromUtf8("1-Opacité : (0/100)")
             << RecordEnd;
        QTemporaryDir dir;
        f.dialogs.clear();
        Load(f, dir, CurveFileBytes(file));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
        // The RecordEnd after the title is the one that opens the section and which OnePartFile
        // already holds. It is not a remnant of the empty block, which leaves no line.
        QCOMPARE(f.stores.LbxColParametres,
                 (QStringList{Step5Title, RecordEnd, QString::fromUtf8("Début-Fin : (0/4)"),
                              QString::fromUtf8("1-Opacité : (0/100)"), RecordEnd}));
        QCOMPARE(f.state.Parameters.RangeRecordCount, 1);
    }

    // Every parameter of step 5 alone and with its partner, typed after real steps 4 and 5,
    // saved with "Enregistrer la courbe" and loaded into a new window: the same object.
    // Actions: "+box" ticks, "-box" unticks, "field=value" types ("," is the locale's
    // separator).
    void parameterRoundTrip_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("actions");
        const QList<QPair<const char*, QStringList>> rows = {
            {"opacity", {"+ChbxOpacite", "EdtOpaDeb=30", "EdtOpaFin=80"}},
            {"zoom X alone", {"-ChBxEgal", "+ChBxZoomX", "EdtZoomXdeb=50", "EdtZoomXfin=120,5"}},
            {"zoom Y alone", {"-ChBxEgal", "+ChBxZoomY", "EdtZoomYdeb=50", "EdtZoomYfin=120,5"}},
            {"zoom X and Y apart",
             {"-ChBxEgal", "+ChBxZoomX", "+ChBxZoomY", "EdtZoomXdeb=50", "EdtZoomYfin=140"}},
            {"zoom Egaux", {"+ChBxEgal", "+ChBxZoomX", "EdtZoomXdeb=70", "EdtZoomXfin=130,25"}},
            {"rotation", {"+ChBxRotation", "EdtRotDeb=-20", "EdtRotFin=45,5"}},
            {"rotation with the tangent", {"+ChBxRotation", "+ChBxAngleRotation", "EdtRotFin=30"}},
            {"centre X alone",
             {"-ChBxCentreEgal", "+ChBxCentreX", "EdtCentreXDeb=-10", "EdtCentreXFin=25,5"}},
            {"centre Y alone",
             {"-ChBxCentreEgal", "+ChBxCentreY", "EdtCentreYDeb=-10", "EdtCentreYFin=25,5"}},
            {"centre X and Y apart",
             {"-ChBxCentreEgal", "+ChBxCentreX", "+ChBxCentreY", "EdtCentreXFin=12",
              "EdtCentreYFin=-8"}},
            {"centre Egaux", {"+ChBxCentreEgal", "+ChBxCentreX", "EdtCentreXFin=15,5"}},
            {"3D X", {"+ChBx3D", "+ChBx3DX", "Edt3DXfin=40"}},
            {"3D Y", {"+ChBx3D", "+ChBx3DY", "Edt3DYfin=-35,5"}},
            {"3D Z", {"+ChBx3D", "+ChBx3DZ", "Edt3DZfin=200"}},
            {"3D X, Y and Z",
             {"+ChBx3D", "+ChBx3DX", "+ChBx3DY", "+ChBx3DZ", "Edt3DXfin=10", "Edt3DYfin=20",
              "Edt3DZfin=30"}},
        };
        // Fifteen action lists in two locales make thirty rows. The values are written with "," in
        // the table and turned into the row's own separator when typed.
        for (const QLocale& locale : {QLocale(QLocale::French, QLocale::France),
                                      QLocale(QLocale::English, QLocale::UnitedStates)})
            for (const auto& [name, actions] : rows)
                QTest::addRow("%s, %s", name, qPrintable(locale.name())) << locale << actions;
    }
    void parameterRoundTrip()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, actions);
        QLocale::setDefault(locale);
        const QString sep = locale.decimalPoint();
        QTemporaryDir dir;
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.markPoints({{200, 300}, {300, 120}, {500, 120}, {600, 300}});
        f.click("LblStopMarquage");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        // A range with an end delay of its own, so the file also carries a time operation beside
        // the set-up lines.
        ChooseRange(f, 2, 9);
        Retype(f, "EdtTempsFin", "400");
        f.click("LblVarSave");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 5);
        ChooseRange(f, 3, 15);
        for (const QString& a : actions) {
            // The sign is looked for at the first character only. "EdtRotDeb=-20" starts with E,
            // so it is typed as a value and its minus stays part of the text.
            if (a.startsWith('+') || a.startsWith('-')) {
                Tick(f, qPrintable(a.mid(1)), a.startsWith('+'));
            } else {
                const int eq = int(a.indexOf('='));
                // For example "EdtZoomXfin=120,5" gives the field EdtZoomXfin and types "120.5" in
                // the English locale, "120,5" in the French one.
                Retype(f, qPrintable(a.left(eq)), a.mid(eq + 1).replace(",", sep));
            }
        }
        f.click("LblVarSave");
        QCOMPARE(f.state.Parameters.RangeRecordCount, 1);
        f.setClipboard(QString());
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        const QString output = f.clipboard();
        SaveTo(f, dir.filePath("courbe.bzp"));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));

        AppFixture other;
        other.acquire(ExampleObject());
        other.setClipboard(QString());
        other.dialogs.fileNames = {dir.filePath("courbe.bzp")};
        other.click("LbSpChargerCourbe");
        QVERIFY2(other.dialogs.shown.isEmpty(), qPrintable(other.dialogs.texts().join('|')));
        QCOMPARE(other.state.CurrentStep, 6);
        CompareLines(other.clipboard().split("\r\n"), output.split("\r\n"));
        // A failure inside CompareLines returns from that helper alone. Without this line the test
        // would go on after outputs that differ.
        if (QTest::currentTestFailed()) return;
        // Saved again, the same range (a value may be written another way: "-45,00" is
        // shown "-45" after a load).
        SaveTo(other, dir.filePath("again.bzp"));
        const CurveFileContent first = ParseCurveFile(FileLines(dir.filePath("courbe.bzp")));
        const CurveFileContent again = ParseCurveFile(FileLines(dir.filePath("again.bzp")));
        QVERIFY(first.ok() && again.ok());
        // The counts guard the ranges[0] below, which would read past an empty list.
        QCOMPARE(int(again.ranges.size()), 1);
        QCOMPARE(int(first.ranges.size()), 1);
        const ParameterRecord& a = first.ranges[0];
        const ParameterRecord& b = again.ranges[0];
        QCOMPARE(b.start, a.start);
        QCOMPARE(b.end, a.end);
        QVERIFY(b.has == a.has);
        QVERIFY(b.startValue == a.startValue);
        QVERIFY(b.endValue == a.endValue);
        QCOMPARE(b.zoomEqual, a.zoomEqual);
        QCOMPARE(b.centreEqual, a.centreEqual);
        QCOMPARE(b.addTangentAngle, a.addTangentAngle);
    }

    void loadRescalesAndRebuildsTheSections()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture f;
        f.acquire(ExampleObject(2000));
        // A file of a 1280 × 720 work area, default times only, a photo's information lines
        // and a zoom written "12,50".
        QStringList file = OnePartFile();
        // The three photo lines come after the RecordEnd of step 5, ahead of the first block, so
        // the reader has to pass over them to reach the range.
        file << "RapportHV = 1,77777779102325"
             << "RapportHVphoto = 1,5" << QString::fromUtf8("différence = -0,277777791023254")
             << QString::fromUtf8("Début-Fin : (0/20)") << "2-ZoomX : (12,50/100)"
             << "ZoomEgal : faux" << RecordEnd;
        QTemporaryDir dir;
        f.dialogs.clear();
        Load(f, dir, CurveFileBytes(file));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(f.state.WorkAreaWidth, 1329);
        QCOMPARE(f.state.WorkAreaHeight, 748);
        // The points are scaled by the ratio of the two work areas: 640 × 1329 / 1280 = 664.5 and
        // 360 × 748 / 720 = 374.
        QCOMPARE(f.state.ControlPoints[0].X, 664);  // 664.5 rounds to even
        QCOMPARE(f.state.ControlPoints[0].Y, 374);
        QCOMPARE(f.state.KeyPointCount, 21);
        // The four set-up lines replay as one range with the default delay: the times stay.
        QCOMPARE(f.stores.LbxColTemps, NewTimeSection("2000", 21));
        QCOMPARE(f.state.KeyPointTimes[0][0], 2000);
        for (int k = 1; k < 21; ++k) QCOMPARE(f.state.KeyPointTimes[std::size_t(k)][0], 261);
        // The photo lines are not replayed; the value is written again as it is shown.
        QCOMPARE(f.stores.LbxColParametres,
                 (QStringList{Step5Title, RecordEnd, QString::fromUtf8("Début-Fin : (0/20)"),
                              "2-ZoomX : (12,5/100)", "ZoomEgal : faux", RecordEnd}));
        // The field shows the value with the locale's "." while the section checked above has the
        // file's ",". The trailing zero of "12,50" is gone from both.
        QCOMPARE(f.form->parameters->EdtZoomXdeb->text(), "12.5");
        QVERIFY(f.stores.LbxCollecter.contains("taille : /1329x748\\"));
        // The percentage is taken from the rounded point: 664 / 1329 = 49.96238 %, not the 50 % of
        // the original 640 / 1280. Y has no rounding, and 374 / 748 stays at 50 %.
        QVERIFY(
            f.stores.LbxCollecter.contains("point 1 (664x374)  %[49.96238x50.00000]  Etat : /3\\"));
    }

    void malformedFilesGiveMessage28_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QStringList good = RichFile();
        for (int n = 1; n < good.size(); ++n) {
            const QString& last = good[n - 1];
            // A cut after a block's end, or after the step-5 title, only leaves fewer ranges.
            if (last == Step5Title || (last == RecordEnd && n > good.indexOf(Step5Title) + 1))
                continue;
            QTest::addRow("cut after line %d", n) << CurveFileBytes(good.mid(0, n));
        }
        // The indexes count from 0 in RichFile: 3 format, 4 taille, 7 parties, 9 the second point,
        // 12 cadre, 13 partie, 17 and 18 the first time range, 21 Ralenti, 22 propo. A line added
        // to or taken from the sections shifts them, and the rows would then break another line
        // than their name says.
        auto with = [&](int at, const QString& text) {
            QStringList f = good;
            f[at] = text;
            return CurveFileBytes(f);
        };
        // Replaces the first time range as a pair: the code after "choix temps +" decides how the
        // line below it is read, so the two must be changed together.
        auto withTool = [&](const QString& code, const QString& following) {
            QStringList f = good;
            f[17] = QString::fromUtf8("début/fin : (1,20) choix temps +") + code;
            f[18] = following;
            return CurveFileBytes(f);
        };
        QTest::newRow("constant time of 0")
            << withTool("1", QString::fromUtf8("constante de durée tous points : (0)"));
        // 2147483647 is the largest 32-bit int and still reads as a number, so the refusal has to
        // come from its size and not from its form.
        QTest::newRow("huge speed coefficient") << withTool(
            "2", "PourCoef {2147483647}  SommeDistances (1500)  DistMini-DistMaxi [1/9]");
        QTest::newRow("speed sum not an integer")
            << withTool("2", "PourCoef {120}  SommeDistances (15x0)  DistMini-DistMaxi [1/9]");
        QTest::newRow("code not a digit") << withTool("x", "temps : (261/261)  vitesse : -0");
        // Differs from the good line (15,6) in the second number alone.
        QTest::newRow("unknown slow-down strength") << with(21, "Ralenti -fin : (15,5)");
        QTest::newRow("slow-down not an integer") << with(21, "Ralenti -fin : (1x,6)");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("width not an integer") << with(4, "taille : /1280.5x720\\");
        // The coordinate is written with two letters O in place of zeros.
        QTest::newRow("point not an integer") << with(9, "point 2 (3OOx50)  %[0x0]  Etat : /1\\");
        QTest::newRow("huge coordinate") << with(9, "point 2 (2000000000x50)  %[0x0]  Etat : /1\\");
        QTest::newRow("frame without its last comma") << with(12, "cadre : 100,50,700,400");
        QTest::newRow("part index outside") << with(13, "partie (16) [20]");
        // One more than the largest 32-bit int, so it does not fit an int at all.
        QTest::newRow("huge part count") << with(7, "parties= /2147483648\\");
        QTest::newRow("times not integers") << with(18, "temps : (2.5/261)  vitesse : -0");
        QTest::newRow("range past the curve") << with(17, "début/fin : (1,999) choix temps +0");
        QTest::newRow("huge delay") << with(18, "temps : (261/4500000)  vitesse : -0");
        {
            // Refused only on the way, after the file's format built another work area.
            QStringList f = good;
            // Fingerprint holds the work area's size and the format index, so it shows whether the
            // first work area was built again after the refusal.
            f[3] = "format : 4/3";
            f[22] = "propo : (1E300)  [0]  {3}";
            QTest::newRow("another format, refused in the replay") << CurveFileBytes(f);
        }
        {
            // The second range lands past the times the first leaves fitting.
            QStringList f = good;
            f[22] = "propo : (1000)  [0]  {3}";
            QTest::newRow("times overflow in the replay") << CurveFileBytes(f);
        }
        {
            // Forty ranges that cannot land where the file says: still one box.
            QStringList f = good;
            // Each range starts above its end: i = 0 gives (20/19), i = 1 gives (19/18), i = 2
            // gives (18/17), and then the three repeat.
            for (int i = 0; i < 40; ++i)
                f << QString::fromUtf8("Début-Fin : (%1/%2)").arg(20 - i % 3).arg(19 - i % 3)
                  << QString::fromUtf8("1-Opacité : (0/100)") << RecordEnd;
            QTest::newRow("forty ranges that do not land") << CurveFileBytes(f);
        }
        QTest::newRow("slow-down past the curve") << with(21, "Ralenti -fin : (19,6)");
        // 1E300 is a valid floating-point number, so the line itself can be read; the product with
        // a delay is what no integer time can hold.
        QTest::newRow("proportional overflow") << with(22, "propo : (1E300)  [0]  {3}");
        // The last key point is 20, so an end of 21 is one too many.
        QTest::newRow("range of a block past the curve")
            << with(good.indexOf("Début-Fin : (10/20)"), "Début-Fin : (10/21)");
        QTest::newRow("bad parameter pair")
            << with(good.indexOf("1-Opacité : (100/0)"), "1-Opacité : (100/zero)");
        QStringList many = good.mid(0, 9);
        for (int i = 0; i < 5000; ++i) many << "point 2 (300x50)  %[0x0]  Etat : /1\\";
        QTest::newRow("huge count of points") << CurveFileBytes(many + good.mid(9));
        QByteArray noise(20000, 0);
        // The generator starts from a fixed value, so the bytes are the same in each run and a
        // failure can be repeated. The start must not be 0, from which these shifts never get
        // away.
        quint32 x = 88172645u;
        for (char& b : noise) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b = char(x);
        }
        QTest::newRow("binary noise") << noise;
        QTest::newRow("noise after the header") << CurveFileBytes(good.mid(0, 8)) + noise;
    }
    void malformedFilesGiveMessage28()
    {
        QFETCH(QByteArray, bytes);
        AppFixture f;
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        f.dialogs.clear();
        QTemporaryDir dir;
        // Put in before the fingerprint is taken, so that a refused load which empties or replaces
        // this list is noticed.
        f.stores.LbxFichier = QStringList{"a file loaded before"};
        const QStringList before = Fingerprint(f);
        Load(f, dir, bytes);
        // One box, and everything as it was before the load.
        QCOMPARE(f.dialogs.texts(), QStringList{Message(msg::FileError, 0)});
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::Information);
        QVERIFY(!f.form->LblTravauxEnCours->isVisible());
        CompareLines(Fingerprint(f), before);
        // The program goes on: start again, acquire, load a good file.
        f.click("LblRefaireTout");
        QCOMPARE(f.state.CurrentStep, 0);
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        f.dialogs.clear();
        Load(f, dir, CurveFileBytes(OnePartFile()));
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join('|')));
        QCOMPARE(f.state.CurrentStep, 6);
    }

    void mutatedFilesNeverBreakTheProgram()
    {
        // Lines dropped, doubled or swapped and characters changed in a good file, with a fixed
        // seed: each load ends in step 6 or with message 28, inside the tables.
        const QStringList good = RichFile();
        quint32 x = 2463534242u;
        // Gives a number from 0 to n - 1, and n must not be 0. With the fixed seed the 80 rounds
        // are the same in each run, so the round printed on a failure can be played again.
        auto next = [&x](quint32 n) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return int(x % n);
        };
        // One window serves all 80 rounds, so anything a load leaves behind meets the next one.
        AppFixture f;
        QTemporaryDir dir;
        const QString digits = "0123456789-,.x/()[]{}+";
        for (int round = 0; round < 80; ++round) {
            QStringList lines = good;
            // One to three changes a round. The good file has 34 lines and a round removes at most
            // three, so the list can't run empty.
            for (int m = 1 + next(3); m > 0; --m) {
                const int i = next(quint32(lines.size()));
                switch (next(4)) {
                    case 0:
                        lines.removeAt(i);
                        break;
                    case 1:
                        lines.insert(i, lines[i]);
                        break;
                    case 2:
                        // Both indexes may be the same; the swap then changes nothing, which is
                        // fine since a good file may also end in step 6.
                        lines.swapItemsAt(i, next(quint32(lines.size())));
                        break;
                    default:
                        // An empty line has no character to change, and next(0) would divide by
                        // zero.
                        if (!lines[i].isEmpty())
                            lines[i][next(quint32(lines[i].size()))] =
                                digits[next(quint32(digits.size()))];
                }
            }
            // The first round finds a new window in step 0. Later ones find step 6 after a good
            // load or step 1 after a refused one and have to start over before they acquire.
            if (f.state.CurrentStep != 0) f.click("LblRefaireTout");
            f.acquire(ExampleObject());
            QCOMPARE(f.state.CurrentStep, 1);
            f.dialogs.clear();
            // Taken after the acquisition, because that is the state a refused load has to return
            // to.
            const QStringList before = Fingerprint(f);
            Load(f, dir, CurveFileBytes(lines));
            const QStringList texts = f.dialogs.texts();
            // Two endings are allowed: no box and step 6, or the one error text alone. A box
            // together with step 6 counts as refused, and the comparison below then fails on the
            // step.
            QVERIFY2((texts.isEmpty() && f.state.CurrentStep == 6) ||
                         texts == QStringList{Message(msg::FileError, 0)},
                     qPrintable(QString::number(round) + ": " + texts.join('|')));
            if (!texts.isEmpty()) CompareLines(Fingerprint(f), before);
            // Checked after refused loads too, since a count beyond its table would do harm in the
            // next step that loops over it.
            QVERIFY(f.state.ControlPointCount <= MaxControlPoints);
            QVERIFY(f.state.KeyPointCount <= MaxKeyPoints);
            QVERIFY(!f.form->LblTravauxEnCours->isVisible());
        }
    }

    void unreadableOrCancelledLoad()
    {
        AppFixture f;
        // Before an object is acquired there is nothing to replay onto: no dialog.
        f.dialogs.fileNames = {"never.bzp"};
        f.form->curveFile->LoadCurve();
        // The queued name is still there, so the load returned before it asked for a file.
        QCOMPARE(f.dialogs.fileNames.size(), std::size_t(1));
        QCOMPARE(f.state.CurrentStep, 0);
        f.dialogs.fileNames.clear();
        f.acquire(ExampleObject());
        f.dialogs.clear();
        const QString title = f.form->windowTitle();
        f.form->curveFile->LoadCurve();  // cancelled
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.state.CurrentStep, 1);
        QCOMPARE(f.form->windowTitle(), title);
        QTemporaryDir dir;
        // Here a name is chosen but no such file exists. Unlike a cancelled choice this shows the
        // error box, and LbxFichier stays empty.
        f.dialogs.fileNames = {dir.filePath("missing.bzp")};
        f.form->curveFile->LoadCurve();
        QCOMPARE(f.dialogs.texts(), QStringList{Message(msg::FileError, 0)});
        QCOMPARE(f.state.CurrentStep, 1);
        QVERIFY(f.stores.LbxFichier.isEmpty());
    }
};

// Supplies main and the application object that widgets need. The moc include has to follow the
// class, because Q_OBJECT stands in a .cpp file and the generated code needs the full declaration.
QTEST_MAIN(TestCurveFileReplay)
#include "test_curve_file_replay.moc"
