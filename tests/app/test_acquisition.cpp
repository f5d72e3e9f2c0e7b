/*
 * Drives the acquisition of a PTE object text from the clipboard through the real button and
 * checks the state, the stores, the dialogs and the visible controls afterwards. Two of the tests
 * are data-driven: Qt Test runs them once per row of the slot with the same name ending in _data.
 * Each run builds its own AppFixture, so state and stores start afresh, but the clipboard outlives
 * the fixture and has to be set or cleared before the button is clicked. The last test also calls
 * the controller directly, to see a refusal before it is shown.
 */
#include "app_fixture.h"

#include <QAction>
#include <QFile>

#include "steps/acquisition_controller.h"
#include "messages.h"
#include "object_text.h"

using namespace tramoline;
using namespace tramoline::test;

namespace {

// The folder is a string literal set at build time, joined to "/" by the preprocessor. A missing
// file ends the whole run through qFatal, since no row could be built or checked without its text.
QString example(const QString& name)
{
    QFile file(QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing example %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// Counts the paints of a widget and whether it was visible at each.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    // Only watches: returning false lets every event go on to the widget, which still paints as
    // usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Switches through the menu action, as a user would, instead of writing state.Language. The checks
// return from this helper only, so a failure here is recorded while the calling test runs on.
void setLanguage(AppFixture& f, bool english)
{
    QAction* action = f.form->findChild<QAction*>(english ? "English" : "French");
    QVERIFY(action);
    action->trigger();
    QCOMPARE(int(f.state.Language), english ? 1 : 0);
}

}  // namespace

class TestAcquisition : public QObject {
    Q_OBJECT
private slots:
    void acceptedObjectEntersStep1_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("warning");
        QTest::newRow("one key point from SlideBegin")
            << "one-keypoint-slide-begin.txt" << false << false << QString();
        QTest::newRow("Windows line ends")
            << "frame-with-child-object.txt" << true << false << QString();
        // An object timed from the end of a previous effect is accepted like the others, but its
        // first time is a guess, so the row expects a warning as well.
        QTest::newRow("first time guessed, French")
            << "two-keypoints-prev-effect-end.txt" << false << false
            << QString::fromUtf8(
                   "Il est possible que le temps du premier point-clé soit faux : à "
                   "vous de le rectifier à l'étape 4");
        QTest::newRow("first time guessed, English")
            << "two-keypoints-prev-effect-end.txt" << true << true
            << "Perhaps the time of the first keypoint is false : you can correct it in step 4";
    }
    void acceptedObjectEntersStep1()
    {
        QFETCH(QString, file);
        QFETCH(bool, crlf);
        QFETCH(bool, english);
        QFETCH(QString, warning);

        AppFixture f;
        setLanguage(f, english);
        // The counter must be in place before the click: the busy label is hidden again once the
        // acquisition ends, so a counted paint is the only trace that it was shown.
        PaintCounter busy(f.form->LblTravauxEnCours);
        QString text = example(file);
        if (crlf) text.replace("\n", "\r\n");
        f.setClipboard(text);
        f.click("LbSpChargerObjetPte");

        QCOMPARE(f.state.CurrentStep, 1);
        // The store must hold the text cut by the same splitter, whatever its line ends.
        QCOMPARE(f.stores.LbxAcquiClipboard, SplitObjectLines(text));
        QVERIFY(f.visible("RdgChoixEcran"));
        QVERIFY(f.visible("LbSpCreation"));
        QVERIFY(f.visible("PnMessages"));
        QVERIFY(!f.visible("LbSpChargerObjetPte"));
        QVERIFY(!f.visible("LblTravauxEnCours"));
        QVERIFY(busy.paints >= 1);
        QCOMPARE(f.find<QLabel>("LbInfos")->text(), Message(1, english ? 1 : 0));
        if (!english)
            QCOMPARE(f.find<QAbstractButton>("LbSpCreation")->text(),
                     QString::fromUtf8("Créer une nouvelle courbe"));
        // The acquisition built the work area through "Créer une nouvelle courbe".
        QVERIFY(f.state.WorkAreaBuilt);
        // An empty warning column means that no dialog at all may appear; the texts of unexpected
        // ones go into the failure message.
        if (warning.isEmpty()) {
            QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.texts().join(" | ")));
        } else {
            QCOMPARE(f.dialogs.shown.size(), 1);
            QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::Warning);
            QCOMPARE(f.dialogs.shown[0].text, warning);
        }
    }

    void refusedObjectKeepsTheStartScreen_data()
    {
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("message");
        const QString one = example("one-keypoint-slide-begin.txt");
        const QString notPte = QString::fromUtf8("Ce n'est pas un objet PTE");
        const QString several = QString::fromUtf8("Refusé : plusieurs objets au même niveau");
        QString noMarker = one;
        // A space in place of the hyphen is enough to spoil the marker, while the rest of the
        // object stays intact.
        noMarker.replace("PicturesToExe-Objects", "PicturesToExe Objects");
        QTest::newRow("no marker, French") << true << noMarker << false << notPte;
        QTest::newRow("no marker, English")
            << true << noMarker << true << QString("This is not a PTE object");
        // The added line starts at the left margin like the first object, which makes it a second
        // top-level object and not a child.
        QTest::newRow("two objects, French") << true << one + "object Image2:Image\n"
                                             << false << several;
        QTest::newRow("two objects, English")
            << true << one + "object Image2:Image\n"
            << true << QString("Refused: multiple objects at the same level");
        QTest::newRow("no text on the clipboard") << false << QString() << false << notPte;
        // Keeps the text up to the AngleY line, so the key point block loses its last lines and
        // its "end".
        QTest::newRow("a block cut short")
            << true << one.left(one.indexOf("    AngleY")) << false << notPte;
    }
    void refusedObjectKeepsTheStartScreen()
    {
        QFETCH(bool, hasText);
        QFETCH(QString, text);
        QFETCH(bool, english);
        QFETCH(QString, message);

        AppFixture f;
        setLanguage(f, english);
        PaintCounter busy(f.form->LblTravauxEnCours);
        // Clearing leaves the clipboard without any text, which is a different case from text that
        // is not an object.
        if (hasText)
            f.setClipboard(text);
        else
            QGuiApplication::clipboard()->clear();
        f.click("LbSpChargerObjetPte");

        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::Information);
        QCOMPARE(f.dialogs.shown[0].text, message);
        QCOMPARE(f.state.CurrentStep, 0);
        // The fixture starts with empty stores, so an empty list shows that the refused text was
        // not kept.
        QVERIFY(f.stores.LbxAcquiClipboard.isEmpty());
        QVERIFY(f.visible("LbSpChargerObjetPte"));
        QVERIFY(!f.visible("LblTravauxEnCours"));
        // The busy label is painted for a refused object too, and must be gone by the time the
        // message has been answered.
        QVERIFY(busy.paints >= 1);
        for (const char* name : {"RdgChoixEcran", "LbSpCreation", "ImgDessin", "PnMessages"})
            QVERIFY2(!f.visible(name), name);

        // The button is still there: copy a good object and retry.
        f.dialogs.clear();
        f.setClipboard(example("one-keypoint-slide-begin.txt"));
        f.click("LbSpChargerObjetPte");
        QCOMPARE(f.state.CurrentStep, 1);
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.stores.LbxAcquiClipboard.size(), 33);
    }

    // The step-6 button's path: without keeping the values, a refusal leaves the object of the
    // work in progress in place.
    void anotherObjectRefusedKeepsTheFirst()
    {
        AppFixture f;
        setLanguage(f, false);
        f.setClipboard(example("comma-decimals.txt"));
        f.click("LbSpChargerObjetPte");
        QCOMPARE(f.state.CurrentStep, 1);
        const QStringList first = f.stores.LbxAcquiClipboard;

        // The marker is present and two object lines stand at the left margin, so the text is
        // refused for its several objects and not as a foreign text.
        f.setClipboard("PicturesToExe-Objects 2\nobject A\nobject B\n1\n2\n3\n4\n5\n6\n7\n");
        // AcquireObject only reports the refusal in its result; the dialog appears when
        // ShowRefusal is given that result.
        const AcquisitionResult r = f.form->acquisition->AcquireObject(false);
        QCOMPARE(r.refusal, AcquisitionRefusal::SeveralTopLevelObjects);
        QVERIFY(f.dialogs.shown.isEmpty());
        f.form->acquisition->ShowRefusal(r);
        QCOMPARE(f.dialogs.lastText(),
                 QString::fromUtf8("Refusé : plusieurs objets au même niveau"));
        QCOMPARE(f.stores.LbxAcquiClipboard, first);
        // The opacity read from the first object, with its decimal comma, must survive along with
        // the stored lines.
        QCOMPARE(f.state.Acquisition.ObjectOpacity, QString("87,5"));
        QVERIFY(!f.visible("LblTravauxEnCours"));
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestAcquisition)
#include "test_acquisition.moc"
