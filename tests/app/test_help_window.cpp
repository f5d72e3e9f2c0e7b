// The help window, the about window and their pictures.

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "app_fixture.h"
#include "example_object.h"
#include "windows/about_window.h"
#include "windows/extras_window.h"
#include "windows/help_window.h"
#include "windows/photo_window.h"

using namespace tramoline;
using tramoline::test::AppFixture;
using tramoline::test::ExampleObject;

namespace {

// The pictures that `window` shows.
QStringList shownPictures(const QWidget* window)
{
    // isVisibleTo looks at the labels' own state and not at whether the window is open, so this
    // also works on a closed window, as the about test needs after its last click. Each visible
    // label counts as a picture, so a plain text label in one of these windows would be listed
    // too.
    QStringList names;
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window)) names << l->objectName();
    return names;
}

// Opens help with "Aide" and returns the pictures shown; "OK" closes the window again.
QStringList helpPictures(AppFixture& f)
{
    // The click returns while the help window is still open, which is why the pictures can be read
    // and OK clicked from here.
    f.click("LblAide");
    TFAide* help = f.form->helpWindow();
    // Failures come back as a marker in place of the names, because QVERIFY cannot be used in a
    // function that returns a value. The caller's QCOMPARE then fails and prints the reason. An
    // empty list therefore means that help did open, but without a page.
    if (!help->isVisible() || !help->BtnOK->isVisible()) return {"help not open"};
    const QStringList shown = shownPictures(help);
    QTest::mouseClick(help->BtnOK, Qt::LeftButton);
    if (help->isVisible()) return {"help not closed"};
    return shown;
}

// From the start screen to step 3 with a curve of two parts.
void enterStep3(AppFixture& f)
{
    f.acquire(ExampleObject());
    f.click("LbSpCreation");
    // Four points make the first part and three more the second, which starts at the point where
    // the first ends: 4 + 3 = 7.
    f.markPoints(
        {{100, 300}, {200, 150}, {300, 100}, {400, 300}, {500, 450}, {600, 450}, {700, 300}});
    f.click("LblStopMarquage");
}

void drag(QWidget* area, QPoint from, QPoint to)
{
    // The drag passes through the midpoint, so the area sees a movement before the one that
    // reaches the release point. From (100, 50) to (900, 230) the midpoint is (500, 140).
    QTest::mouseMove(area, from);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, (from + to) / 2);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

void clickRadio(const AppFixture& f, const QString& name)
{
    // The click lands 7 pixels from the left, on the indicator, as the centre of a wide radio
    // button can lie past its caption, where Qt ignores it. A failed QVERIFY2 leaves only this
    // helper: the calling test runs on and is reported as failed.
    QWidget* b = f.find(name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
}

}  // namespace

// The first tests make TFAide and TFApropos on their own and check pictures, sizes and ways of
// closing. The later ones reach the same windows through the main window, each with a new
// AppFixture, so that step, language and windows made on demand start afresh.
class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void pictureTable_data()
    {
        // An empty picture stands for a window without a page. Among these rows the message
        // decides only in step 3, where 3 gives the curve page and 4 the frame page; in the other
        // steps the page depends on step and language. Language 0 is French and 1 is English.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("picture");
        QTest::newRow("start") << 0 << 0 << 0 << QString();
        QTest::newRow("start english") << 0 << 0 << 1 << QString();
        QTest::newRow("1") << 1 << 1 << 0 << "ImgAideT1Fr";
        QTest::newRow("1 english") << 1 << 1 << 1 << "ImgAideT1Eng";
        QTest::newRow("2") << 2 << 2 << 0 << "ImgT2fr";
        QTest::newRow("2 english") << 2 << 2 << 1 << "ImgT2eng";
        QTest::newRow("3 curve") << 3 << 3 << 0 << "ImgT3fr";
        QTest::newRow("3 curve english") << 3 << 3 << 1 << "ImgT3eng";
        QTest::newRow("3 frame") << 3 << 4 << 0 << "ImgT3frbis";
        QTest::newRow("3 frame english") << 3 << 4 << 1 << "ImgT3engbis";
        // The frame hint only means the frame in step 3.
        QTest::newRow("4 after a frame hint") << 4 << 4 << 0 << "ImgT4fr";
        QTest::newRow("4 english") << 4 << 5 << 1 << "ImgT4eng";
        QTest::newRow("5") << 5 << 6 << 0 << "ImgT5Fr";
        QTest::newRow("5 english") << 5 << 6 << 1 << "ImgT5Eng";
        QTest::newRow("6") << 6 << 7 << 0 << "ImgT6Fr";
        QTest::newRow("6 new object english") << 6 << 8 << 1 << "ImgT6Eng";
        QTest::newRow("beyond the steps") << 7 << 7 << 0 << QString();
    }
    void pictureTable()
    {
        QFETCH(int, step);
        QFETCH(int, message);
        QFETCH(int, language);
        QFETCH(QString, picture);
        // The choice is checked first by itself and then through a window: the label chosen must
        // be visible and all the others hidden.
        QCOMPARE(TFAide::pictureFor(step, message, language), picture);
        TFAide help;
        help.showPage(step, message, language);
        QCOMPARE(shownPictures(&help), picture.isEmpty() ? QStringList() : QStringList{picture});
        QVERIFY(help.BtnOK->isVisible());
        QCOMPARE(help.windowTitle(), QStringLiteral("Aide"));
    }

    // Every role has its picture, decoded, of the size the window was laid out for.
    void picturesComeWithTheProgram_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QSize>("size");
        // The rows come from roles(), so a page added there is checked without a change here. The
        // two about pictures are smaller and get rows of their own.
        for (const QString& role : TFAide::roles())
            QTest::newRow(qPrintable(role)) << role << QSize(984, 664);
        QTest::newRow("ImgAproposFr") << "ImgAproposFr" << QSize(500, 300);
        QTest::newRow("ImgAproposEng") << "ImgAproposEng" << QSize(500, 300);
    }
    void picturesComeWithTheProgram()
    {
        QFETCH(QString, role);
        QFETCH(QSize, size);
        const QPixmap picture = LoadWindowPicture(role);
        QCOMPARE(picture.size(), size);
        // A page, not a blank: its title band is dark, its body light.
        const QImage image = picture.toImage();
        // Two pixels of the middle column stand for the whole picture, 4 from the top and 4 from
        // the bottom. For a help page of 984 by 664 they are (492, 4) and (492, 660).
        QVERIFY(qGray(image.pixel(size.width() / 2, 4)) < 128);
        QVERIFY(qGray(image.pixel(size.width() / 2, size.height() - 4)) > 200);
    }

    // An unknown role gives a null pixmap and no other sign of failure. Its size is 0 by 0, so the
    // size comparison above would catch a page that did not load.
    void missingPictureIsNull() { QVERIFY(LoadWindowPicture("ImgNone").isNull()); }

    void helpWindowShape()
    {
        TFAide help;
        // Equal minimum and maximum sizes keep the window from being resized, so the fixed
        // positions of page and button stay valid.
        QCOMPARE(help.minimumSize(), QSize(1000, 700));
        QCOMPARE(help.maximumSize(), QSize(1000, 700));
        QCOMPARE(help.BtnOK->text(), QStringLiteral("OK"));
        QCOMPARE(help.BtnOK->geometry(), QRect(872, 600, 89, 49));
        QCOMPARE(help.BtnOK->font().pixelSize(), 19);
        // One label for each page: six steps and the frame page make 7, and two languages make 14.
        // Any other label added to the window changes this count.
        QCOMPARE(help.findChildren<QLabel*>().size(), 14);
        help.showPage(4, 5, 0);
        // The page lies inside the window, under the button.
        const QLabel* page = help.picture("ImgT4fr");
        QVERIFY(help.rect().contains(page->geometry()));
        // The button covers x 872 to 960 and y 600 to 648, all within the page. It has to stay
        // stacked above the page label to be seen and to receive the click.
        QVERIFY(page->geometry().contains(help.BtnOK->geometry()));
        QCOMPARE(page->pixmap().size(), QSize(984, 664));
        QVERIFY(help.isModal());
    }

    void okClosesTheHelpWindow()
    {
        TFAide help;
        help.showPage(2, 2, 0);
        QVERIFY(help.isVisible());
        // Escape is not one of the ways out.
        QTest::keyClick(&help, Qt::Key_Escape);
        // QDialog closes on Escape by default, so the window has to hold that key back itself.
        QVERIFY(help.isVisible());
        QTest::mouseClick(help.BtnOK, Qt::LeftButton);
        QVERIFY(!help.isVisible());
        QCOMPARE(help.result(), int(QDialog::Accepted));
    }

    void aboutWindow_data()
    {
        // One window is shown in each listed language in turn, and the expected caption and
        // picture are those of the last. The rows with two languages check that a second opening
        // replaces the caption and hides the picture of the first.
        QTest::addColumn<QList<int>>("languages");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        QTest::newRow("french") << QList<int>{0} << "A propos"
                                << "ImgAproposFr";
        QTest::newRow("english") << QList<int>{1} << "About"
                                 << "ImgAproposEng";
        QTest::newRow("french after english") << QList<int>{1, 0} << "A propos"
                                              << "ImgAproposFr";
        QTest::newRow("english after french") << QList<int>{0, 1} << "About"
                                              << "ImgAproposEng";
    }
    void aboutWindow()
    {
        QFETCH(QList<int>, languages);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        TFApropos about;
        for (int language : languages) {
            about.showFor(language);
            QVERIFY(about.isVisible());
            QVERIFY(about.isModal());
            QCOMPARE(about.size(), QSize(500, 300));
            QTest::keyClick(&about, Qt::Key_Escape);
            QVERIFY(about.isVisible());
            QLabel* shown = about.findChild<QLabel*>(shownPictures(&about).value(0));
            QVERIFY(shown);
            QCOMPARE(shown->geometry(), QRect(0, 0, 500, 300));
            QCOMPARE(shown->pixmap().size(), QSize(500, 300));
            // The picture itself takes the click that closes the window, with the same Accepted
            // result that OK gives in the help window.
            QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(250, 150));
            QVERIFY(!about.isVisible());
            QCOMPARE(about.result(), int(QDialog::Accepted));
        }
        // Closing changes neither the caption nor the choice of picture, so both can be read after
        // the loop.
        QCOMPARE(about.windowTitle(), caption);
        QCOMPARE(shownPictures(&about), QStringList{picture});
    }

    // --- From the main window ----------------------------------------------------------------

    void helpBeforeStep1ShowsOnlyOk()
    {
        AppFixture f;
        QCOMPARE(f.state.CurrentStep, 0);
        QCOMPARE(helpPictures(f), QStringList());
    }

    void helpFollowsTheStep()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        QCOMPARE(helpPictures(f), QStringList{"ImgAideT1Fr"});
        f.click("LbSpCreation");
        QCOMPARE(f.state.CurrentStep, 2);
        QCOMPARE(helpPictures(f), QStringList{"ImgT2fr"});
    }

    // In step 3 the frame page is shown exactly while the frame hint is the information line.
    void frameHelpWhileTheFrameHintIsShown()
    {
        // The page follows InfoMessage and not the presence of a frame. Drawing one keeps the
        // frame page, and choosing the points brings back the curve page before the frame is
        // erased.
        AppFixture f;
        enterStep3(f);
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.state.InfoMessage, 3);
        QCOMPARE(helpPictures(f), QStringList{"ImgT3fr"});
        f.click("LblCadre");
        QCOMPARE(f.state.InfoMessage, 4);
        QCOMPARE(helpPictures(f), QStringList{"ImgT3frbis"});
        drag(f.form->ImgDessin, QPoint(100, 50), QPoint(900, 230));
        QVERIFY(f.state.FramePresent);
        QCOMPARE(helpPictures(f), QStringList{"ImgT3frbis"});
        clickRadio(f, "RdgCadreOuPoints_1");  // "les points"
        QCOMPARE(f.state.InfoMessage, 3);
        QCOMPARE(helpPictures(f), QStringList{"ImgT3fr"});
        clickRadio(f, "RdgCadreOuPoints_0");  // "le cadre"
        QCOMPARE(f.state.InfoMessage, 4);
        QCOMPARE(helpPictures(f), QStringList{"ImgT3frbis"});
        f.click("LblEffacerCadre");
        QCOMPARE(f.state.InfoMessage, 3);
        QCOMPARE(helpPictures(f), QStringList{"ImgT3fr"});
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(helpPictures(f), QStringList{"ImgT4fr"});
    }

    void englishHelpKeepsTheCaption()
    {
        // Help is opened once in French first, so that the change of language meets a window that
        // already exists. The page has to change at the next opening, while the caption stays.
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        QCOMPARE(helpPictures(f), QStringList{"ImgT2fr"});
        f.form->English->trigger();
        QCOMPARE(f.find<QLabel>("LblAide")->text(), QStringLiteral("Help"));
        QCOMPARE(helpPictures(f), QStringList{"ImgT2eng"});
        QCOMPARE(f.form->helpWindow()->windowTitle(), QStringLiteral("Aide"));
    }

    // The windows that open on a click are not made at start; made after a change of language,
    // each speaks the language chosen.
    void windowsMadeWhenFirstOpened()
    {
        AppFixture f;
        // findChild only looks for a window, while photoWindow and extrasWindow make it when it is
        // first asked for. These checks therefore have to come before any such call.
        QVERIFY(!f.form->findChild<TFAide*>());
        QVERIFY(!f.form->findChild<TFApropos*>());
        QVERIFY(!f.form->findChild<TFtraitePhoto*>());
        QVERIFY(!f.form->findChild<TFExtras*>());
        f.form->English->trigger();
        QCOMPARE(f.form->photoWindow()->windowTitle(), QStringLiteral("Photo processing"));
        QCOMPARE(f.form->photoWindow()->ChbxTrait->text(), QStringLiteral("Lines"));
        QCOMPARE(f.form->extrasWindow()->LbSpAnnulerExtras->text(), QStringLiteral("Cancel"));
        // Asking again must return the window already made; a second one would raise the count and
        // could hold other choices than the first.
        QCOMPARE(f.form->findChildren<TFExtras*>().size(), 1);
        QCOMPARE(f.form->extrasWindow(), f.form->findChild<TFExtras*>());
    }

    void aboutInFrenchAfterEnglish()
    {
        AppFixture f;
        // Here the window is made before the language changes, the reverse of the test above, so
        // it has to take up the language each time it is opened.
        TFApropos* about = f.form->aboutWindow();
        f.form->English->trigger();
        f.form->Apropos->trigger();
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(shownPictures(about), QStringList{"ImgAproposEng"});
        QTest::mouseClick(about->ImgAproposEng, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        f.form->French->trigger();
        f.form->Apropos->trigger();
        QCOMPARE(about->windowTitle(), QStringLiteral("A propos"));
        QCOMPARE(shownPictures(about), QStringList{"ImgAproposFr"});
        QTest::mouseClick(about->ImgAproposFr, Qt::LeftButton);
        QVERIFY(!about->isVisible());
    }

    void windowsOpenModally_data()
    {
        // Both columns hold object names: the label to click and the window that must open.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << "LblAide"
                              << "FAide";
        QTest::newRow("extras") << "LblExtras"
                                << "FExtras";
    }
    void windowsOpenModally()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        AppFixture f;
        f.acquire(ExampleObject());
        f.click(button);
        QWidget* w = f.find(window);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        // windowModality only reports a setting. activeModalWidget shows that the window is open
        // and really holds the input.
        QCOMPARE(QApplication::activeModalWidget(), w);
        // An application-modal window left open would block input to the other windows, so it is
        // closed before the row ends.
        w->close();
    }

    void aboutOpensModally()
    {
        AppFixture f;
        f.form->Apropos->trigger();
        QCOMPARE(QApplication::activeModalWidget(), f.form->aboutWindow());
        f.form->aboutWindow()->close();
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Pressing lowers the button's bevel and its characters from 21 to 20 pixels.
    void pressFeedback_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("help") << "LblAide";
        QTest::newRow("extras") << "LblExtras";
    }
    void pressFeedback()
    {
        QFETCH(QString, label);
        AppFixture f;
        auto* l = f.find<QLabel>(label);
        // The bevel belongs to the frame around the label, so a press on the label has to change
        // its parent as well.
        auto* panel = qobject_cast<QFrame*>(l->parentWidget());
        QVERIFY(panel);
        QCOMPARE(l->font().pixelSize(), 21);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        // Press and release are sent apart so that the lowered state can be read between them;
        // mouseClick would send both at once.
        QTest::mousePress(l, Qt::LeftButton, {}, l->rect().center());
        QCOMPARE(l->font().pixelSize(), 20);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QTest::mouseRelease(l, Qt::LeftButton, {}, l->rect().center());
        QCOMPARE(l->font().pixelSize(), 21);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
    }
};

// With Qt Widgets in the build, QTEST_MAIN makes the QApplication that the windows need before the
// first test runs.
QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
