// The second window: the groups moved there and back, the menu "Options", Ctrl+W, and the
// settings that bring the layout back at the next start.

#include "app_fixture.h"
#include "example_object.h"
#include "shots.h"

#include "dock_state.h"
#include "keypoint_blocks.h"
#include "widgets/point_chooser.h"
#include "widgets/store_model.h"
#include "windows/windows.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMap>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// The groups and the hosts they live in, in the main and in the second window.
const char* const kGroups[][3] = {
    {"GbxParaSurQuoi", "PnlPourDockGbxPara", "PnlDockTemps"},
    {"PnlLePoint", "PnlPourDockLePoint", "PnlDockLePoint"},
    {"PnRefaire", "PnlDockOrgEtapes", "PnlDockDestEtapes"},
    {"PnlFondEtCourbe", "PnlDockFondOrg", "PnlDockFondDest"},
    {"PnlOKtout", "PnlDockOKtoutOrg", "PnlDockOKtoutDest"},
    {"GbxAffichage", "PnlDockAffichageOrg", "PnlDockAffichageDest"},
    {"PnlPointsSurCourbe", "PnlDockPointsSurCourbeOrg", "PnlDockPointsSurCourbeDest"},
    {"PnlAide", "PnlDockAideOrg", "PnlDockAideDest"},
    {"PnlExtras", "PnlDockOrgExtras", "PnlDockDestExtras"},
};

// Every named widget of both windows with whether it is hidden by itself and its parent.
QMap<QString, QString> Layout(const AppFixture& f)
{
    QMap<QString, QString> out;
    for (QWidget* window :
         {static_cast<QWidget*>(f.form.get()), static_cast<QWidget*>(f.form->Fparametres)})
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || out.contains(w->objectName())) continue;
            const QWidget* parent = w->parentWidget();
            out.insert(w->objectName(), QString(w->isHidden() ? "hidden in " : "shown in ") +
                                            (parent ? parent->objectName() : QString()));
        }
    return out;
}

void CompareLayouts(const QMap<QString, QString>& after, const QMap<QString, QString>& before)
{
    QStringList differences;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            differences << it.key() + ": " + it.value() + " -> " + after.value(it.key());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
}

void PressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

// The main flow to step 3, or on through "Terminé" to step 5.
void ToStep(AppFixture& f, int step)
{
    f.acquire(ExampleObject());
    f.click("LbSpCreation");
    f.setCurve({{100, 300}, {150, 150}, {300, 150}, {350, 300}});
    if (step < 4) return;
    f.click("LblOKcourbe");
    if (step < 5) return;
    f.click("LblParaFini");
}

// The lines a store viewer's list box shows, through its model.
QStringList ShownLines(const QListView* list)
{
    QStringList lines;
    const QAbstractItemModel* m = list->model();
    for (int row = 0; row < m->rowCount(); ++row) lines << m->index(row, 0).data().toString();
    return lines;
}

// In step 5, key points s to e get an opacity from 100 to `end`, saved with "Enregistrer".
void SaveOpacityRange(AppFixture& f, int s, int e, const QString& end)
{
    TrackBar* chooser = f.form->PnlLePoint->TbMontrePoint;
    chooser->setPosition(s);
    f.click("LblVarDep");
    chooser->setPosition(e);
    f.click("LblVarFin");
    QCOMPARE(f.state.RangeStart, s);
    QCOMPARE(f.state.RangeEnd, e);
    f.find<QCheckBox>("ChbxOpacite")->setChecked(true);
    f.find<QLineEdit>("EdtOpaFin")->setText(end);
    f.click("LblVarSave");
}

// What a model announced, as the rows each signal names.
struct ModelSpies {
    QSignalSpy reset, inserted, removed, changed;
    explicit ModelSpies(const QAbstractItemModel* m)
        : reset(m, &QAbstractItemModel::modelReset),
          inserted(m, &QAbstractItemModel::rowsInserted),
          removed(m, &QAbstractItemModel::rowsRemoved),
          changed(m, &QAbstractItemModel::dataChanged)
    {
    }
    // The first and last rows of every dataChanged.
    QList<QPair<int, int>> changedRows() const
    {
        QList<QPair<int, int>> out;
        for (const QList<QVariant>& args : changed)
            out << qMakePair(args[0].toModelIndex().row(), args[1].toModelIndex().row());
        return out;
    }
};

}  // namespace

class TestSecondWindow : public QObject {
    Q_OBJECT
private slots:
    void firstRunKeepsEverythingInTheMainWindow()
    {
        AppFixture f;
        QCOMPARE(f.state.Language, 0);
        QCOMPARE(f.state.WorkOnMainWindowOnly, 1);
        for (const auto& g : kGroups)
            QCOMPARE(f.find(g[0])->parentWidget()->objectName(), QString(g[1]));
        QVERIFY(!f.form->VoirF2->isEnabled());
        QVERIFY(!f.form->Parametres->isChecked());
        PressKey(f.form.get(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!f.form->Fparametres->isVisible());
        // The three items, French in both languages.
        QCOMPARE(f.form->Parametres->text(), QString::fromUtf8("Ouvrir une seconde fenêtre"));
        QCOMPARE(f.form->VoirF2->text(), QString::fromUtf8("Voir la seconde fenêtre (Ctrl W)"));
        QCOMPARE(f.form->F2MilieuEcran1->text(),
                 QString::fromUtf8("Seconde fenêtre au milieu de l'écran"));
    }

    void savedLayoutStartsInTheSecondWindow()
    {
        AppFixture f(QSize(1550, 990),
                     "[parametres]\r\nLangue=1\r\n[positionF2]\r\nPosLeft=40\r\nPosTop=30\r\n"
                     "[F1seule]\r\nTravauxSurF1=0\r\n");
        QCOMPARE(f.state.Language, 1);
        QCOMPARE(f.form->LbSpChargerObjetPte->text(),
                 "After copying the PTE object into the clipboard, click here");
        QCOMPARE(f.state.WorkOnMainWindowOnly, 0);
        for (const auto& g : kGroups)
            QCOMPARE(f.find(g[0])->parentWidget()->objectName(), QString(g[2]));
        QVERIFY(f.form->Fparametres->isVisible());
        QCOMPARE(f.form->Fparametres->pos(), QPoint(40, 30));
        QVERIFY(f.form->Parametres->isChecked());
        QVERIFY(f.form->VoirF2->isEnabled());
        // The menu keeps its French captions in English.
        QCOMPARE(f.form->VoirF2->text(), QString::fromUtf8("Voir la seconde fenêtre (Ctrl W)"));
    }

    // A place off every screen (written by hand, or kept from a screen no longer there) brings
    // the window to the middle of the first screen; a place on a screen is kept.
    void aPlaceOffEveryScreenComesBackToTheMiddle_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on the screen") << QPoint(40, 30) << true;
        QTest::newRow("its left edge a little off") << QPoint(-60, 30) << true;
        QTest::newRow("far up and left") << QPoint(-5000, -3000) << false;
        QTest::newRow("far right") << QPoint(90000, 30) << false;
        QTest::newRow("below the screen") << QPoint(40, 30000) << false;
    }
    void aPlaceOffEveryScreenComesBackToTheMiddle()
    {
        QFETCH(QPoint, saved);
        QFETCH(bool, kept);
        AppFixture f(QSize(1550, 990), QStringLiteral("[positionF2]\r\nPosLeft=%1\r\nPosTop=%2\r\n"
                                                      "[F1seule]\r\nTravauxSurF1=0\r\n")
                                           .arg(saved.x())
                                           .arg(saved.y())
                                           .toLatin1());
        QVERIFY(f.form->Fparametres->isVisible());
        const QRect screen = QGuiApplication::screens().first()->geometry();
        const QPoint middle(screen.left() + screen.width() / 2 - SecondWindowWidth / 2,
                            screen.height() / 6);
        // The platform may shift a window that reaches past the screen's left edge by its frame,
        // and the window then keeps where it stands.
        const QPoint want = kept ? saved : middle;
        for (const QPoint at : {f.form->Fparametres->pos(),
                                QPoint(f.state.Dock.SecondWindowLeft, f.state.Dock.SecondWindowTop)})
            QVERIFY2((at - want).manhattanLength() <= 4,
                     qPrintable(QString("at %1,%2").arg(at.x()).arg(at.y())));
    }

    void movingTwiceGivesBackEveryGroup_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("step 3") << 3;
        QTest::newRow("step 4") << 4;
        QTest::newRow("step 5") << 5;
    }
    void movingTwiceGivesBackEveryGroup()
    {
        QFETCH(int, step);
        AppFixture f;
        ToStep(f, step);
        QCOMPARE(f.state.CurrentStep, step);
        const QMap<QString, QString> before = Layout(f);
        const bool panels = f.visible("PnlDockParasOrg");
        QCOMPARE(panels, step == 4 || step == 5);

        f.form->Parametres->trigger();
        QCOMPARE(f.state.WorkOnMainWindowOnly, 0);
        QVERIFY(f.form->Fparametres->isVisible());
        QVERIFY(f.form->VoirF2->isEnabled());
        for (const auto& g : kGroups) {
            QCOMPARE(f.find(g[0])->parentWidget()->objectName(), QString(g[2]));
            // Each second-window host shows what its main-window host showed.
            QCOMPARE(!f.find(g[2])->isHidden(), before.value(g[1]).startsWith("shown"));
            QVERIFY(f.find(g[1])->isHidden() || QString(g[1]).startsWith("PnlPourDock"));
        }
        QCOMPARE(f.visible("PnlDockParasDest"), panels);
        QVERIFY(!f.visible("PnlDockParasOrg"));
        QVERIFY(f.visible("PnRefaire"));
        QVERIFY(SaveShot(f.form->grab(), QString("second-window-main-step%1").arg(step)));
        QVERIFY(SaveShot(f.form->Fparametres->grab(), QString("second-window-step%1").arg(step)));

        f.form->Parametres->trigger();
        QCOMPARE(f.state.WorkOnMainWindowOnly, 1);
        QVERIFY(!f.form->Fparametres->isVisible());
        QVERIFY(!f.form->VoirF2->isEnabled());
        CompareLayouts(Layout(f), before);

        // A second round trip changes nothing either.
        f.form->Parametres->trigger();
        f.form->Parametres->trigger();
        CompareLayouts(Layout(f), before);
    }

    // The step-5 controls, made on the way into step 5, take the tab order they would have had
    // made at start: right after the time controls of their group, in either window.
    void stepFiveControlsTabAfterTheTimeControls_data()
    {
        QTest::addColumn<bool>("second");
        QTest::newRow("main window") << false;
        QTest::newRow("second window") << true;
    }
    void stepFiveControlsTabAfterTheTimeControls()
    {
        QFETCH(bool, second);
        AppFixture f;
        if (second) f.form->Parametres->trigger();
        ToStep(f, 5);
        const QWidget* window = f.find("ChbxOpacite")->window();
        QCOMPARE(window, second ? static_cast<QWidget*>(f.form->Fparametres)
                                : static_cast<QWidget*>(f.form.get()));
        QStringList tabbed;
        for (const QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) tabbed << w->objectName();
        const qsizetype start = tabbed.indexOf("ChbxOpacite");
        QCOMPARE(tabbed.value(start - 1), QStringLiteral("TbEtendueRalenti"));
        QCOMPARE(tabbed.mid(start, 3), (QStringList{"ChbxOpacite", "ChBxZoomX", "ChBxZoomY"}));
    }

    void theStepsShowTheHostOfTheWindowTheGroupIsIn()
    {
        AppFixture f;
        f.form->Parametres->trigger();
        ToStep(f, 4);
        // The time panels are shown in the second window, and nothing of them in the main one.
        QVERIFY(f.visible("PnlDockParasDest"));
        QVERIFY(f.visible("GbxParaSurQuoi"));
        QVERIFY(f.find("PnlDockParasOrg")->isHidden());
        QVERIFY(f.find("PnlDockOKtoutOrg")->isHidden());
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 3);
        // The undo buttons stand with the groups: a work area built for the second window
        // leaves no room under its message line.
        QCOMPARE(f.find("PnlEdition")->window(), static_cast<QWidget*>(f.form->Fparametres));
        QVERIFY(f.visible("LblAnnulerEdition"));
        QVERIFY(f.visible("PnlDockOKtoutDest"));
        QVERIFY(f.visible("LblOKcourbe"));
        QVERIFY(!f.visible("PnlDockParasDest"));
        QVERIFY(f.find("PnlDockOKtoutOrg")->isHidden());
    }

    void controlWAloneTogglesTheSecondWindow()
    {
        AppFixture f;
        f.form->Parametres->trigger();
        QVERIFY(f.form->Fparametres->isVisible());
        QVERIFY(f.state.Dock.SecondWindowActive);
        // The second window is the active one: Ctrl+W there hides it, whatever the case.
        PressKey(f.form->Fparametres, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!f.form->Fparametres->isVisible());
        QVERIFY(!f.state.Dock.SecondWindowActive);
        PressKey(f.form.get(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(f.form->Fparametres->isVisible());
        // Other modifiers or keys leave it as it is.
        for (const auto& [key, modifiers] :
             std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{
                 {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier},
                 {Qt::Key_W, Qt::ControlModifier | Qt::AltModifier},
                 {Qt::Key_F2, Qt::ControlModifier},
                 {Qt::Key_Q, Qt::ControlModifier},
                 {Qt::Key_W, Qt::NoModifier}}) {
            PressKey(f.form.get(), key, modifiers);
            QVERIFY(f.form->Fparametres->isVisible());
        }
        // The menu item does the same as the key.
        f.form->VoirF2->trigger();
        QVERIFY(!f.form->Fparametres->isVisible());
        f.form->VoirF2->trigger();
        QVERIFY(f.form->Fparametres->isVisible());
    }

    void hidingRemembersWhereTheWindowWas()
    {
        AppFixture f;
        f.form->Parametres->trigger();
        f.form->Fparametres->move(77, 66);
        f.form->VoirF2->trigger();
        QCOMPARE(f.state.Dock.SecondWindowLeft, 77);
        QCOMPARE(f.state.Dock.SecondWindowTop, 66);
        f.form->VoirF2->trigger();
        QCOMPARE(f.form->Fparametres->pos(), QPoint(77, 66));
        f.form->F2MilieuEcran1->trigger();
        const QRect screen = QGuiApplication::screens().first()->geometry();
        QCOMPARE(f.state.Dock.SecondWindowLeft,
                 screen.left() + screen.width() / 2 - SecondWindowWidth / 2);
        QCOMPARE(f.state.Dock.SecondWindowTop, screen.height() / 6);
        QVERIFY(!f.state.Dock.SecondWindowActive);
    }

    void closingWritesTheLayout()
    {
        AppFixture f;
        f.form->Parametres->trigger();
        f.form->Fparametres->move(50, 60);
        f.dialogs.answers = {false};
        QVERIFY(!f.form->close());
        QVERIFY(!QFile::exists(f.form->settingsPath()));
        QVERIFY(f.form->Fparametres->isVisible());
        f.dialogs.answers = {true};
        QVERIFY(f.form->close());
        QFile ini(f.form->settingsPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = ini.readAll().split('\n');
        QStringList keys;
        for (const QByteArray& l : lines)
            if (l.contains('=')) keys << QString::fromLatin1(l.trimmed());
        QCOMPARE(keys.size(), 10);
        QCOMPARE(keys.mid(0, 5), QStringList({"Langue=0", "PnlVarSurF1=0", "PosLeft=50",
                                              "PosTop=60", "TravauxSurF1=0"}));
        QVERIFY(keys[5].startsWith("Wst="));
        QVERIFY(keys[9].startsWith("PosF1Height="));
    }


    // What a store model tells its views for each kind of change, and the rows it then has.
    void storeModelAnnouncesWhatChanged_data()
    {
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("rows");
        const QStringList six = {"a", "b", "c", "d", "e", "f"};
        QTest::newRow("lines rewritten") << QStringList{"a", "X", "Y", "d"} << "lines 1 2"
                                         << "changed 1 2" << 4;
        QTest::newRow("range beyond the end") << QStringList{"a", "b", "Y", "Z"} << "lines 2 9"
                                              << "changed 2 3" << 4;
        QTest::newRow("range outside") << QStringList{"a", "b", "c", "d"} << "lines 5 9" << ""
                                       << 4;
        QTest::newRow("rewritten, but one line more") << QStringList{"a", "b", "c", "d", "e"}
                                                      << "lines 0 0" << "reset" << 5;
        QTest::newRow("appended") << six << "appended" << "inserted 4 5" << 6;
        QTest::newRow("nothing appended") << QStringList{"a", "b", "c", "d"} << "appended" << ""
                                          << 4;
        QTest::newRow("appended after a cut") << QStringList{"a", "x"} << "appended" << "reset"
                                              << 2;
        QTest::newRow("rewritten line for line") << QStringList{"d", "c", "b", "a"} << "refresh"
                                                 << "changed 0 3" << 4;
        QTest::newRow("refreshed with fewer lines") << QStringList{"a"} << "refresh" << "reset"
                                                    << 1;
        QTest::newRow("replaced") << QStringList{"a", "b", "c", "d"} << "reload" << "reset" << 4;
    }
    void storeModelAnnouncesWhatChanged()
    {
        QFETCH(QStringList, after);
        QFETCH(QString, change);
        QFETCH(QString, told);
        QFETCH(int, rows);
        QStringList store = {"a", "b", "c", "d"};
        StoreModel model(store);
        QCOMPARE(model.rowCount(), 4);
        ModelSpies spies(&model);
        store = after;
        // Until it is told, the model keeps its rows; a line gone shows as nothing.
        QCOMPARE(model.rowCount(), 4);
        if (store.size() < 4) QVERIFY(!model.index(3).data().isValid());
        const QStringList words = change.split(' ');
        if (words[0] == "lines") model.linesChanged(words[1].toInt(), words[2].toInt());
        if (words[0] == "appended") model.linesAppended();
        if (words[0] == "refresh") model.refresh();
        if (words[0] == "reload") model.reload();
        QStringList seen;
        for (int i = 0; i < spies.reset.count(); ++i) seen << "reset";
        for (const auto& [from, to] : spies.changedRows())
            seen << QString("changed %1 %2").arg(from).arg(to);
        for (const QList<QVariant>& args : spies.inserted)
            seen << QString("inserted %1 %2").arg(args[1].toInt()).arg(args[2].toInt());
        for (const QList<QVariant>& args : spies.removed)
            seen << QString("removed %1 %2").arg(args[1].toInt()).arg(args[2].toInt());
        QCOMPARE(seen.join(", "), told);
        QCOMPARE(model.rowCount(), rows);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) shown << model.index(row).data().toString();
        QCOMPARE(shown, store);
    }

    // A saved range rewrites its own blocks: the list box of LbxListeKP repaints those rows and
    // no other, and the record's new lines are added to LbxColParametres' list box; neither
    // starts again from the whole list.
    void aSavedRangeTouchesOnlyItsLines_data()
    {
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        QTest::newRow("from the start") << 0 << 4;
        QTest::newRow("inside") << 7 << 12;
        QTest::newRow("to the end") << 15 << 20;
    }
    void aSavedRangeTouchesOnlyItsLines()
    {
        QFETCH(int, s);
        QFETCH(int, e);
        AppFixture f;
        ToStep(f, 5);
        QCOMPARE(f.state.KeyPointCount, 21);
        TFparametres* viewer = f.form->Fparametres;
        QListView* blocks = viewer->list("LbxListeKP");
        QVERIFY(!blocks->isHidden());  // chosen when the curve was started
        const QStringList before = f.stores.LbxListeKP;
        QCOMPARE(ShownLines(blocks), before);
        {
            ModelSpies spies(blocks->model());
            SaveOpacityRange(f, s, e, "40");
            QCOMPARE(f.state.Parameters.RangeRecordCount, 1);
            QCOMPARE(spies.reset.count(), 0);
            QCOMPARE(spies.inserted.count(), 0);
            QCOMPARE(spies.removed.count(), 0);
            QVERIFY(spies.changed.count() >= 1);
            const int first = s * block::Size;
            const int last = (e + 1) * block::Size - 1;
            for (const auto& [from, to] : spies.changedRows()) {
                QVERIFY2(from >= first && to <= last && from <= to,
                         qPrintable(QString("rows %1..%2 outside %3..%4")
                                        .arg(from).arg(to).arg(first).arg(last)));
            }
            // Every line the save changed is in a repainted row.
            const QStringList& after = f.stores.LbxListeKP;
            QCOMPARE(after.size(), before.size());
            int changedLines = 0;
            for (int row = 0; row < after.size(); ++row) {
                if (after[row] == before[row]) continue;
                ++changedLines;
                bool told = false;
                for (const auto& [from, to] : spies.changedRows()) told |= from <= row && row <= to;
                QVERIFY2(told, qPrintable(QString("row %1 changed unannounced").arg(row)));
            }
            QVERIFY(changedLines >= e - s);  // the opacity of every key point but the first
            QCOMPARE(ShownLines(blocks), after);
        }

        // The record is shown while it grows: its new lines are added, the old ones stay.
        viewer->selectStore("LbxColParametres");
        QListView* record = viewer->list("LbxColParametres");
        QVERIFY(!record->isHidden());
        QVERIFY(blocks->isHidden());
        const int shownBefore = record->model()->rowCount();
        QCOMPARE(ShownLines(record), f.stores.LbxColParametres);
        const int other = s == 0 ? 10 : 0;  // a second range beside the first
        ModelSpies recordSpies(record->model());
        ModelSpies blockSpies(blocks->model());
        SaveOpacityRange(f, other, other + 3, "70");
        QCOMPARE(f.state.Parameters.RangeRecordCount, 2);
        QCOMPARE(recordSpies.reset.count(), 0);
        QCOMPARE(recordSpies.removed.count(), 0);
        QCOMPARE(recordSpies.changed.count(), 0);
        QCOMPARE(recordSpies.inserted.count(), 1);
        QCOMPARE(recordSpies.inserted[0][1].toInt(), shownBefore);
        QCOMPARE(recordSpies.inserted[0][2].toInt(), int(f.stores.LbxColParametres.size()) - 1);
        QCOMPARE(ShownLines(record), f.stores.LbxColParametres);
        // The hidden list box is left alone until it is chosen again, and then shows it all.
        QCOMPARE(blockSpies.changed.count() + blockSpies.reset.count(), 0);
        viewer->selectStore("LbxListeKP");
        QCOMPARE(ShownLines(blocks), f.stores.LbxListeKP);
    }

    // After a whole run (step 6, the object on the clipboard) each list box of the viewer shows
    // its store line for line, and the one of the key point blocks is drawn from the top.
    void theViewerShowsEveryStoreAfterARun()
    {
        AppFixture f;
        ToStep(f, 5);
        SaveOpacityRange(f, 2, 9, "35");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        TFparametres* viewer = f.form->Fparametres;
        QVERIFY(!f.stores.LbxListeKP.isEmpty());
        QVERIFY(!f.stores.LbxColParametres.isEmpty());
        // A view is made when first asked for, long after its store was filled.
        for (const QString& name : Stores::Names())
            QCOMPARE(ShownLines(viewer->list(name)), *f.stores.byName(name));
        for (const QString& name : Stores::Names()) {
            viewer->selectStore(name);
            QListView* list = viewer->list(name);
            QVERIFY2(!list->isHidden(), qPrintable(name));
            QCOMPARE(ShownLines(list), *f.stores.byName(name));
        }
        viewer->selectStore("LbxListeKP");
        viewer->show();
        viewer->PnlLbxSauve->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QListView* list = viewer->list("LbxListeKP");
        QCOMPARE(list->indexAt(QPoint(4, 4)).row(), 0);
        QCOMPARE(list->indexAt(QPoint(4, 4)).data().toString(), f.stores.LbxListeKP[0]);
        QVERIFY(SaveShot(viewer->grab(), "second_window_stores"));
    }
};

QTEST_MAIN(TestSecondWindow)
#include "test_second_window.moc"
