#include "app_fixture.h"
#include "curve_description.h"
#include "curve_file.h"
#include "curve_file_controller.h"
#include "example_object.h"
#include "messages.h"
#include "parameter_panel.h"
#include "point_chooser.h"
#include "work_area.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <QProcess>
#include <QTemporaryDir>

using namespace tramoline;
using namespace tramoline::test;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file of one part on a 1280 × 720 work area, as the step workflow writes it.
QStringList OnePartFile()
{
    WorkingState s;
    s.WorkAreaWidth = 1280;
    s.WorkAreaHeight = 720;
    s.ControlPointCount = 4;
    const Point points[4] = {{640, 360}, {300, 50}, {900, 600}, {1200, 100}};
    for (int i = 0; i < 4; ++i) {
        s.ControlPoints[i] = points[i];
        s.ControlPointKinds[i] = i == 0 ? 3 : i == 3 ? 4 : i;
    }
    s.PartCount = 1;
    s.KeyPointsPerPart[0] = 20;
    RecountKeyPoints(s);
    return Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s) +
           NewTimeSection("1500", s.KeyPointCount) + QStringList{Step5Title, RecordEnd};
}

// The same with a frame, several time operations and parameter ranges.
QStringList RichFile()
{
    QStringList f = OnePartFile();
    f[12] = "cadre : 100,50,700,400,";
    const int step5 = int(f.indexOf(Step5Title));
    f.insert(step5, "propo : (1,5)  [0,2]  {3}");
    f.insert(step5, "Ralenti -fin : (15,6)");
    f.insert(step5, "temps : (100/500)  vitesse : --1");
    f.insert(step5, "début/fin : (3,7) choix temps +0");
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
    if (b->isChecked() != on) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QCOMPARE(b->isChecked(), on);
}

void ClickItem(AppFixture& f, const char* name)
{
    QWidget* w = f.find(QString::fromLatin1(name));
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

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
    if (f.state.CurrentStep != 1) return "not in step 1";
    f.click("LbSpCreation");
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
    f.click("LblVitConstante");
    f.find<TrackBar>("TbrVitFin")->setPosition(7);
    f.click("LblVarSave");
    ChooseRange(f, 3, 9);
    Retype(f, "EdtTempsDeb", "120");
    Retype(f, "EdtTempsFin", "480");
    Tick(f, "ChBxSpeedUp");
    f.click("LblVarSave");
    f.click("LblChoixTemps");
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
    f.setClipboard(QString());
    f.click("LblParaFini");
    if (f.state.CurrentStep != 6) return "not in step 6";
    return f.clipboard();
}

// Saves the curve of step 6 into `path`.
void SaveTo(AppFixture& f, const QString& path)
{
    f.dialogs.clear();
    f.dialogs.fileNames = {path};
    f.dialogs.answers = {true};
    f.click("LblEnregistrerCourbe");
}

QStringList FileLines(const QString& path)
{
    return SplitCurveFileLines(ReadAll(path));
}

// A load of `lines` from a file in `dir`.
void Load(AppFixture& f, const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("load.bzp");
    WriteFile(path, bytes);
    f.dialogs.fileNames = {path};
    f.form->curveFile->LoadCurve();
}

}  // namespace

class TestCurveFileReplay : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void saveWritesTheThreeSections()
    {
        AppFixture f;
        QTemporaryDir dir;
        f.stores.LbxCollecter = {"Fait le 22/12/2026", "-----"};
        f.stores.LbxColTemps = {"=== Etape 4 le temps ===", "début/fin : (1,20) choix temps +0"};
        f.stores.LbxColParametres = {QString::fromUtf8("=== Etape 5 les paramètres ==="), "---"};
        f.dialogs.fileNames = {dir.filePath("courbe")};
        f.form->Fparametres->selectStore("LbxFichier");
        f.form->PnlEnregistrerCourbe->show();
        f.click("LblEnregistrerCourbe");
        // A name without an extension gets ".bzp"; no question for a new file.
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(ReadAll(dir.filePath("courbe.bzp")),
                 QByteArray("Fait le 22/12/2026\r\n-----\r\n=== Etape 4 le temps ===\r\n"
                            "d\xE9"
                            "but/fin : (1,20) choix temps +0\r\n"
                            "=== Etape 5 les param\xE8"
                            "tres ===\r\n---\r\n"));
        QCOMPARE(f.stores.LbxFichier.size(), 6);
        QCOMPARE(f.form->Fparametres->list("LbxFichier")->count(), 6);  // the store viewer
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
        QCOMPARE(ReadAll(path), answer ? QByteArray("new\r\n") : QByteArray("old contents\r\n"));
        // The caption shows the name also when the answer was No.
        QCOMPARE(f.form->windowTitle(), "old.bzp");
    }

    void cancelledSaveWritesNothing()
    {
        AppFixture f;
        const QString title = f.form->windowTitle();
        f.stores.LbxCollecter = {"x"};
        f.form->curveFile->SaveCurve();
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.form->windowTitle(), title);
    }

    void failedWriteReportsAndKeepsTheOldFile()
    {
        AppFixture f;
        QTemporaryDir dir;
        // A folder that cannot be written to: the existing file must stay whole.
        const QString locked = dir.filePath("locked");
        QVERIFY(QDir().mkdir(locked));
        const QString path = locked + "/keep.bzp";
        WriteFile(path, "precious\r\n");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        const bool immutable =
            QProcess::execute("chattr", {"+i", locked}) == 0;  // root ignores the mode bits
        QFile probe(locked + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            if (immutable) QProcess::execute("chattr", {"-i", locked});
            QSKIP("this file system lets us write into a read-only folder");
        }
        f.stores.LbxCollecter = {"new"};
        f.dialogs.fileNames = {path};
        f.dialogs.answers = {true};
        f.form->curveFile->SaveCurve();
        if (immutable) QProcess::execute("chattr", {"-i", locked});
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(f.dialogs.shown.size(), 2);
        QCOMPARE(f.dialogs.shown[1].kind, UserDialogs::Kind::Error);
        QVERIFY(!f.dialogs.shown[1].text.isEmpty());
        QCOMPARE(ReadAll(path), QByteArray("precious\r\n"));
        QCOMPARE(QDir(locked).entryList(QDir::Files), QStringList{"keep.bzp"});
        QCOMPARE(f.stores.LbxCollecter, QStringList{"new"});
    }

    void writeIntoAMissingFolderReportsIt()
    {
        AppFixture f;
        QTemporaryDir dir;
        WriteFile(dir.filePath("file"), "x");
        f.stores.LbxCollecter = {"new"};
        f.dialogs.fileNames = {dir.filePath("file/courbe.bzp")};
        f.form->curveFile->SaveCurve();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::Error);
        QVERIFY(!f.dialogs.shown[0].text.isEmpty());
    }

    void roundTripReplaysTheSession_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void roundTripReplaysTheSession()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        QTemporaryDir dir;
        AppFixture f;
        const QString output = InteractiveSession(f, 1500);
        QVERIFY2(output.startsWith("[PicturesToExe-Objects]"), qPrintable(output.left(40)));
        const auto times = f.state.KeyPointTimes;
        SaveTo(f, dir.filePath("courbe.bzp"));
        const QStringList saved = FileLines(dir.filePath("courbe.bzp"));
        // Every kind of operation went into the file.
        QCOMPARE(saved.filter(QString::fromUtf8("début/fin")).size(), 2);
        QCOMPARE(saved.filter("Ralenti").size(), 2);
        QCOMPARE(saved.filter("propo").size(), 1);
        QCOMPARE(saved.filter(QString::fromUtf8("Début-Fin")).size(), 4);
        QVERIFY(saved.contains("Fermer la courbe : oui"));
        // Step-5 decimals are written with "," whatever the locale; a rotation without the
        // tangent ends with two spaces.
        QVERIFY(saved.contains("2-ZoomX : (12,5/150)"));
        QVERIFY(saved.contains("5-centreX : (0/-30,25)"));
        QVERIFY(saved.contains("4-rotation : (0/-45,5)  avec angle : Non  "));
        QVERIFY(saved.filter(QRegularExpression("^cadre : \\d+,\\d+,\\d+,\\d+,$")).size() == 1);

        // Another object, loaded with the file: the output the session gave, for that object.
        f.click("LblRefaireTout");
        QString other = ExampleObject(1500);
        other.replace("Image1", "Image2");
        f.acquire(other);
        QCOMPARE(f.state.CurrentStep, 1);
        f.dialogs.clear();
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
        QCOMPARE(f.state.KeyPointTimes[0][0], 2500);
        for (std::size_t k = 1; k < times.size(); ++k)
            QCOMPARE(f.state.KeyPointTimes[k][0], times[k][0]);
        QCOMPARE(f.stores.LbxColTemps.at(1), "temps 1er point: (2500)");
        QCOMPARE(f.stores.LbxTempsKP, TimeListLines(f.state));
    }

    void loadRescalesAndRebuildsTheSections()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppFixture f;
        f.acquire(ExampleObject(2000));
        // A file of a 1280 × 720 work area, default times only, a photo's information lines
        // and a zoom written "12,50".
        QStringList file = OnePartFile();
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
        QCOMPARE(f.form->parameters->EdtZoomXdeb->text(), "12.5");
        QVERIFY(f.stores.LbxCollecter.contains("taille : /1329x748\\"));
        QVERIFY(
            f.stores.LbxCollecter.contains("point 1 (664x374)  %[49.96238x50.00000]  Etat : /3\\"));
    }

    void malformedFilesGiveMessage28_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QStringList good = RichFile();
        for (int n = 1; n < good.size(); ++n) {
            const QString& last = good[n - 1];
            if (last == RecordEnd && n > good.indexOf(Step5Title) + 1) continue;
            QTest::addRow("cut after line %d", n) << CurveFileBytes(good.mid(0, n));
        }
        auto with = [&](int at, const QString& text) {
            QStringList f = good;
            f[at] = text;
            return CurveFileBytes(f);
        };
        auto withTool = [&](const QString& code, const QString& following) {
            QStringList f = good;
            f[17] = QString::fromUtf8("début/fin : (1,20) choix temps +") + code;
            f[18] = following;
            return CurveFileBytes(f);
        };
        QTest::newRow("constant time of 0")
            << withTool("1", QString::fromUtf8("constante de durée tous points : (0)"));
        QTest::newRow("huge speed coefficient") << withTool(
            "2", "PourCoef {2147483647}  SommeDistances (1500)  DistMini-DistMaxi [1/9]");
        QTest::newRow("speed sum not an integer")
            << withTool("2", "PourCoef {120}  SommeDistances (15x0)  DistMini-DistMaxi [1/9]");
        QTest::newRow("code not a digit") << withTool("x", "temps : (261/261)  vitesse : -0");
        QTest::newRow("unknown slow-down strength") << with(21, "Ralenti -fin : (15,5)");
        QTest::newRow("slow-down not an integer") << with(21, "Ralenti -fin : (1x,6)");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("width not an integer") << with(4, "taille : /1280.5x720\\");
        QTest::newRow("point not an integer") << with(9, "point 2 (3OOx50)  %[0x0]  Etat : /1\\");
        QTest::newRow("huge coordinate") << with(9, "point 2 (2000000000x50)  %[0x0]  Etat : /1\\");
        QTest::newRow("frame without its last comma") << with(12, "cadre : 100,50,700,400");
        QTest::newRow("part index outside") << with(13, "partie (16) [20]");
        QTest::newRow("huge part count") << with(7, "parties= /2147483648\\");
        QTest::newRow("times not integers") << with(18, "temps : (2.5/261)  vitesse : -0");
        QTest::newRow("range past the curve") << with(17, "début/fin : (1,999) choix temps +0");
        QTest::newRow("huge delay") << with(18, "temps : (261/4500000)  vitesse : -0");
        QTest::newRow("slow-down past the curve") << with(21, "Ralenti -fin : (19,6)");
        QTest::newRow("proportional overflow") << with(22, "propo : (1E300)  [0]  {3}");
        QTest::newRow("range of a block past the curve")
            << with(good.indexOf("Début-Fin : (10/20)"), "Début-Fin : (10/21)");
        QTest::newRow("bad parameter pair")
            << with(good.indexOf("1-Opacité : (100/0)"), "1-Opacité : (100/zero)");
        QStringList many = good.mid(0, 9);
        for (int i = 0; i < 5000; ++i) many << "point 2 (300x50)  %[0x0]  Etat : /1\\";
        QTest::newRow("huge count of points") << CurveFileBytes(many + good.mid(9));
        QByteArray noise(20000, 0);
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
        Load(f, dir, bytes);
        QCOMPARE(f.dialogs.texts(), QStringList{Message(msg::FileError, 0)});
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::Information);
        QVERIFY(!f.form->LblTravauxEnCours->isVisible());
        QVERIFY(!f.state.CurveFromFile);
        QVERIFY(f.state.CurrentStep >= 1 && f.state.CurrentStep <= 5);
        QVERIFY(f.state.ControlPointCount <= MaxControlPoints);
        QVERIFY(f.state.KeyPointCount <= MaxKeyPoints);
        QCOMPARE(f.form->windowTitle(), "load.bzp");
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
        auto next = [&x](quint32 n) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return int(x % n);
        };
        AppFixture f;
        QTemporaryDir dir;
        const QString digits = "0123456789-,.x/()[]{}+";
        for (int round = 0; round < 80; ++round) {
            QStringList lines = good;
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
                        lines.swapItemsAt(i, next(quint32(lines.size())));
                        break;
                    default:
                        if (!lines[i].isEmpty())
                            lines[i][next(quint32(lines[i].size()))] =
                                digits[next(quint32(digits.size()))];
                }
            }
            if (f.state.CurrentStep != 0) f.click("LblRefaireTout");
            f.acquire(ExampleObject());
            QCOMPARE(f.state.CurrentStep, 1);
            f.dialogs.clear();
            Load(f, dir, CurveFileBytes(lines));
            const QStringList texts = f.dialogs.texts();
            QVERIFY2((texts.isEmpty() && f.state.CurrentStep == 6) ||
                         texts == QStringList{Message(msg::FileError, 0)},
                     qPrintable(QString::number(round) + ": " + texts.join('|')));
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
        f.dialogs.fileNames = {dir.filePath("missing.bzp")};
        f.form->curveFile->LoadCurve();
        QCOMPARE(f.dialogs.texts(), QStringList{Message(msg::FileError, 0)});
        QCOMPARE(f.state.CurrentStep, 1);
        QVERIFY(f.stores.LbxFichier.isEmpty());
    }
};

QTEST_MAIN(TestCurveFileReplay)
#include "test_curve_file_replay.moc"
