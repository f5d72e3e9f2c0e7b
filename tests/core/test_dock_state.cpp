// The second window's centring and the Ctrl+W key rule.

#include <QtTest>

#include "dock_state.h"

using namespace tramoline;

class TestDockState : public QObject {
    Q_OBJECT
private slots:
    void centring()
    {
        // A 1920-pixel first monitor at 0: 960 - 662.
        const WindowPlace p = CentredSecondWindow(0, 1920, 1080, SecondWindowWidth);
        QCOMPARE(p.left, 298);
        // The top is a sixth of the monitor height in both cases: 1080 / 6 = 180 here and 1200 / 6
        // = 200 below.
        QCOMPARE(p.top, 180);
        // A first monitor right of another starts at its own left edge.
        QCOMPARE(CentredSecondWindow(1280, 1920, 1200, SecondWindowWidth).left, 1280 + 298);
        QCOMPARE(CentredSecondWindow(1280, 1920, 1200, SecondWindowWidth).top, 200);
    }

    void secondWindowKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("ctrl w") << int(Qt::Key_W) << int(Qt::ControlModifier) << 0 << true;
        // The keypad flag says where a key sits and is no held modifier, so it must not stop the
        // match.
        QTest::newRow("ctrl w on the keypad flag")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::KeypadModifier) << 0 << true;
        QTest::newRow("w alone") << int(Qt::Key_W) << 0 << 0 << false;
        // A further Shift, Alt or Meta makes it a different shortcut; holding Ctrl is not enough.
        QTest::newRow("ctrl shift w")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << false;
        QTest::newRow("ctrl alt w")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::AltModifier) << 0 << false;
        QTest::newRow("ctrl meta w")
            << int(Qt::Key_W) << int(Qt::ControlModifier | Qt::MetaModifier) << 0 << false;
        QTest::newRow("ctrl w with a mouse button")
            << int(Qt::Key_W) << int(Qt::ControlModifier) << int(Qt::LeftButton) << false;
        QTest::newRow("ctrl f2") << int(Qt::Key_F2) << int(Qt::ControlModifier) << 0 << false;
        QTest::newRow("ctrl q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << 0 << false;
    }
    void secondWindowKey()
    {
        // Key, modifiers and buttons travel as int, which a test column accepts without type
        // registration, and become Qt flag types again at the call.
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, buttons);
        QFETCH(bool, toggles);
        QCOMPARE(
            IsSecondWindowKey(key, Qt::KeyboardModifiers(modifiers), Qt::MouseButtons(buttons), 0),
            toggles);
    }

    void flagsByGroup()
    {
        DockState d;
        // The cast walks the groups by number, which needs their values to run from 0 to
        // PanelGroupCount - 1 without gaps.
        for (int g = 0; g < PanelGroupCount; ++g) QVERIFY(d.onMainWindow(PanelGroup(g)));
        // onMainWindow gives a reference to the group's own flag, so the assignment must show in
        // the named field and leave the Parts flag set.
        d.onMainWindow(PanelGroup::Display) = 0;
        QCOMPARE(d.DisplayPanelOnMainWindow, 0);
        QVERIFY(d.onMainWindow(PanelGroup::Parts));
        d.onMainWindow(PanelGroup::Extras) = 0;
        QCOMPARE(d.ExtrasButtonOnMainWindow, 0);
        QCOMPARE(d.HelpButtonOnMainWindow, 1);
    }
};

QTEST_MAIN(TestDockState)
#include "test_dock_state.moc"
