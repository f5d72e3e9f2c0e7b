#include "app_fixture.h"
#include "example_object.h"

#include <QCheckBox>
#include <QDir>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

using namespace tramoline;
using namespace tramoline::test;

namespace {

const QList<QPoint> kSevenPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300},
                                    {400, 450}, {550, 450}, {600, 300}};

// The label's text, laid out as the label lays it out, stays within its contents.
bool TextFits(const QLabel* l)
{
    const QRect room =
        l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect used = QFontMetrics(l->font()).boundingRect(room, flags, l->text());
    return room.contains(used);
}

QString where(const QString& stage, const QWidget* w)
{
    return stage + ": " + w->objectName() + " (" + w->metaObject()->className() + ")";
}

// Every control shown on the client area can be reached at its centre, lies within the client
// area and its parent, and a check box or radio button has room for its text.
void checkReachable(const AppFixture& f, const QSize& client, const QString& stage)
{
    QWidget* root = f.form->Client;
    const QRect bounds(QPoint(0, 0), client);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(f.form.get()) || w->size().isEmpty()) continue;
        const QRect onClient(w->mapTo(root, QPoint(0, 0)), w->size());
        QVERIFY2(bounds.contains(onClient), qPrintable(where(stage, w) + " runs off the client"));
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
                 qPrintable(where(stage, w) + " is cut by its parent"));
        // A layer that lets the mouse through (the preview drawn over the work area) is no
        // control: what it covers is reached through it.
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        QWidget* hit = root->childAt(onClient.center());
        QVERIFY2(hit && (hit == w || w->isAncestorOf(hit)),
                 qPrintable(where(stage, w) + " is covered by " +
                            (hit ? hit->objectName() : QString("nothing"))));
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            QVERIFY2(TextFits(l), qPrintable(where(stage, w) + " cuts \"" + l->text() + "\""));
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            QVERIFY2(w->sizeHint().width() <= w->width(),
                     qPrintable(where(stage, w) + QString(" cuts its text \"%1\" (%2 < %3)")
                                                      .arg(static_cast<QAbstractButton*>(w)->text())
                                                      .arg(w->width())
                                                      .arg(w->sizeHint().width())));
    }
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void startScreenPlaces()
    {
        AppFixture f;
        TForm1* w = f.form.get();
        QCOMPARE(w->RdgChoixEcran->y() - w->PnMessages->y(), 40);
        QCOMPARE(w->LbSpCreation->y() - w->RdgChoixEcran->y(), 70);
        QCOMPARE(w->LblTravauxEnCours->y() -
                     (w->LbSpChargerObjetPte->y() + w->LbSpChargerObjetPte->height()),
                 80);
        QCOMPARE(w->LblTravauxEnCours->x(), w->LbSpChargerObjetPte->x());
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        // The format choice stands clear of the message line above it.
        QVERIFY(!w->PnMessages->geometry().intersects(w->RdgChoixEcran->geometry()));
    }

    void startScreenFollowsTheWindow()
    {
        AppFixture f(QSize(1920, 1050));
        TForm1* w = f.form.get();
        auto centred = [&](QWidget* c, const QSize& client) {
            return c->x() == client.width() / 2 - c->width() / 2;
        };
        const QSize small(1280, 870);
        w->setClientSizeOverride(small);
        w->resize(small.width(), small.height() + 30);
        QCoreApplication::processEvents();
        QVERIFY(centred(w->LbSpChargerObjetPte, small));
        QCOMPARE(w->LbSpChargerObjetPte->y(), small.height() / 3);
        f.acquire(ExampleObject());
        const QSize large(1920, 1050);
        w->setClientSizeOverride(large);
        w->resize(large.width(), large.height() + 30);
        QCoreApplication::processEvents();
        for (QWidget* c :
             {static_cast<QWidget*>(w->PnMessages), static_cast<QWidget*>(w->RdgChoixEcran),
              static_cast<QWidget*>(w->LbSpCreation)})
            QVERIFY2(centred(c, large), qPrintable(c->objectName()));
        QCOMPARE(w->PnMessages->y(), large.height() / 6);
    }

    // A window lower than the layout's 900 pixels (a 1366 × 768 screen) scrolls its client
    // area: the controls keep their places, and the lowest of them can be scrolled into view.
    void aSmallWindowScrollsItsClientArea()
    {
        AppFixture f{QSize()};  // no client size of its own: the window's
        f.form->resize(1366, 738);
        QCoreApplication::processEvents();
        auto* scroll = qobject_cast<QScrollArea*>(f.form->centralWidget());
        QVERIFY(scroll);
        QCOMPARE(f.form->Client->height(), 900 - f.form->menuBar()->height());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.markPoints(kSevenPoints);
        f.click("LblStopMarquage");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCoreApplication::processEvents();
        checkReachable(f, f.form->Client->size(), "step 4 in a small window");
        auto* finish = f.find("LblParaFini");
        scroll->ensureWidgetVisible(finish);
        const QRect shown(finish->mapTo(scroll->viewport(), QPoint(0, 0)), finish->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), "\"Terminé\" cannot be scrolled to");
        QTest::mouseClick(finish, Qt::LeftButton);
        QCOMPARE(f.state.CurrentStep, 5);
        // Maximised again on a large screen, nothing scrolls.
        f.form->resize(1920, 1050);
        QCoreApplication::processEvents();
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    }

    void curveFileFilterMatchesTheSuffix()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpChargerCourbe");  // no file chosen: nothing happens
        const QString filter = f.dialogs.lastFilter;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(filter);
        QVERIFY2(m.hasMatch(), qPrintable(filter));
        QVERIFY(QDir::match(m.captured(1), "curve.bzp"));
        QVERIFY(!QDir::match(m.captured(1), "curvebzp"));
        QVERIFY(!QDir::match(m.captured(1), "curve.txt"));
    }

    // Sixteen parts show sixteen boxes, each with its whole number.
    void partBoxesShowWhole()
    {
        const QSize client(1280, 870);
        AppFixture f(client);
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        QList<QPoint> points;
        for (int i = 0; i < 49; ++i) points << QPoint(20 + i * 20, i % 2 ? 100 : 300);
        f.setCurve(points, 10);
        QCOMPARE(f.state.PartCount, 16);
        checkReachable(f, client, "16 parts");
        for (int k = 1; k <= 16; ++k) {
            auto* box = f.find<QCheckBox>(QString("ChBx%1").arg(k));
            QVERIFY(f.visible(box->objectName()));
            QCOMPARE(box->text(), QString::number(k));
        }
    }

    void everyTransitionLeavesEveryControlReachable_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("settings");
        const QByteArray english("[parametres]\r\nLangue=1\r\n");
        QTest::newRow("1280 x 870, 16/9") << QSize(1280, 870) << 0 << QByteArray();
        QTest::newRow("1280 x 870, 4/3, English") << QSize(1280, 870) << 3 << english;
        QTest::newRow("1280 x 870, 5/4") << QSize(1280, 870) << 4 << QByteArray();
        QTest::newRow("1550 x 990, 16/9") << QSize(1550, 990) << 0 << english;
        QTest::newRow("1920 x 1050, 16/9") << QSize(1920, 1050) << 0 << QByteArray();
        QTest::newRow("1920 x 1050, 4/3, English") << QSize(1920, 1050) << 3 << english;
    }

    // Walks 0 -> 6 forward, then every "Etape précédente" back to step 1, with a
    // second pass 3 -> 4 -> 3 on the way, checking the window after every transition.
    void everyTransitionLeavesEveryControlReachable()
    {
        QFETCH(QSize, client);
        QFETCH(int, format);
        QFETCH(QByteArray, settings);
        AppFixture f(client, settings);
        auto check = [&](int step, const QString& how) {
            QCOMPARE(f.state.CurrentStep, step);
            QCoreApplication::processEvents();
            checkReachable(f, client, QString("step %1 (%2)").arg(step).arg(how));
            // The preview bar in the column right of the work area is as wide as the panels
            // above it, however wide the column.
            const QFrame* bar = f.form->PnlDockPreview;
            if (bar->isVisibleTo(f.form.get()) && bar->x() == f.state.WorkAreaWidth)
                QVERIFY2(bar->geometry().right() <= f.form->PnlDockOrgEtapes->geometry().right(),
                         qPrintable(QString("step %1: the preview bar is %2 wide")
                                        .arg(step)
                                        .arg(bar->width())));
        };
        check(0, "start");
        f.acquire(ExampleObject());
        check(1, "acquired");
        f.form->RdgChoixEcran->setItemIndex(format);
        f.click("LbSpCreation");
        check(2, "created");
        f.markPoints(kSevenPoints);
        f.click("LblStopMarquage");
        check(3, "marked");
        f.click("LblOKcourbe");
        check(4, "confirmed");
        f.click("LblEtapeApres");
        check(5, "next");
        f.click("LblEtapeApres");
        check(6, "next");
        for (int step = 5; step >= 1; --step) {
            f.click("LblEtapeAvant");
            check(step, "back");
            if (step == 3) {
                f.click("LblEtapeApres");
                check(4, "next again");
                f.click("LblEtapeAvant");
                check(3, "back again");
            }
        }
    }
};

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
