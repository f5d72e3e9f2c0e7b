/*
 * Checks how a table of control rows becomes named, placed and styled widgets, and what the
 * program's own widgets and icons paint. The first test builds one row of each kind it covers,
 * reads the results through the slots and the returned map, then sends a key through an event
 * filter and sets the texts in both languages. The second renders widgets and icons into images
 * and judges single pixels or counts of them, so it depends on sizes, colours and keyboard focus
 * but on no stored picture.
 */
#include <QtTest>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "messages.h"
#include "widgets/control_table.h"
#include "widgets/program_style.h"
#include "widgets/widgets.h"

using namespace tramoline;

class TestControlTable : public QObject {
    Q_OBJECT
private slots:
    void rowsBecomeWidgets()
    {
        QWidget root;
        root.resize(400, 300);
        QObject filter;
        // The slots the rows below fill through Into(); they start null and are usable only after
        // BuildControls has run.
        QGroupBox* group = nullptr;
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QCheckBox* box = nullptr;
        ClickLabel* button = nullptr;
        QFrame* buttonPanel = nullptr;
        QFrame* panel = nullptr;
        TrackBar* track = nullptr;
        RadioGroup* radio = nullptr;
        using K = ControlKind;
        // Each parent is named by a row further up, or is the root when null. PnlBtn has no row of
        // its own: the LblBtn row creates it, and the Mark row then uses it as parent.
        const ControlSpec rows[] = {
            {"Gbx",
             K::Group,
             nullptr,
             {},
             Into(group),
             {.opaque = true, .message = msg::ApplyCaption}},
            {"Pnl", K::Panel, "Gbx", {10, 20, 200, 100}, Into(panel),
             {.bevel = QFrame::Sunken, .colour = QColor(7, 8, 9), .compactChecks = true}},
            {"Lbl",
             K::Label,
             "Pnl",
             {1, 2, 30, 40},
             Into(label),
             {.wrap = true, .bold = true, .textColour = QColor(200, 0, 0), .text = "- - -"}},
            {"Edt", K::Edit, "Gbx", {5, 6, 70, 24}, Into(edit), {.filter = &filter}},
            {"ChBx",
             K::CheckBox,
             "Pnl",
             {0, 50, 100, 20},
             Into(box),
             {.message = msg::ApplyCaption}},
            {"LblBtn",
             K::LabelButton,
             "Gbx",
             {220, 10, 100, 40},
             Into(button),
             {.colour = QColor(1, 2, 3), .panel = "PnlBtn", .panelInto = Into(buttonPanel)}},
            {"Mark", K::Mark, "PnlBtn", {1, 1, 5, 5}, {}, {.colour = QColor(0, 0, 255)}},
            {"Tb",
             K::TrackBar,
             "Gbx",
             {0, 200, 300, 28},
             Into(track),
             {.min = 1, .max = 20, .position = 11}},
            {"Rdg", K::RadioGroup, "Gbx", {0, 120, 150, 80}, Into(radio), {.items = 3}},
        };
        const BuiltControls built = BuildControls(&root, rows);
        // Nine rows and PnlBtn make ten; the three buttons of the radio group are not entries of
        // the map.
        QCOMPARE(built.size(), 10);  // the label button's panel too

        // Each into its slot, with its name, under its parent, in its place.
        QCOMPARE(group->parentWidget(), &root);
        QCOMPARE(group->geometry(), root.rect());  // no rectangle: the parent's
        QVERIFY(group->autoFillBackground());
        QCOMPARE(panel->parentWidget(), group);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(7, 8, 9));
        QCOMPARE(label->parentWidget(), panel);
        QCOMPARE(label->geometry(), QRect(1, 2, 30, 40));
        QVERIFY(label->wordWrap());
        QVERIFY(label->font().bold());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        QCOMPARE(label->text(), QStringLiteral("- - -"));
        QCOMPARE(label->objectName(), QStringLiteral("Lbl"));
        QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!edit->acceptDrops());
        QCOMPARE(box->parentWidget(), panel);
        // A label button with a panel sits inside that panel, and the row's rectangle, given
        // relative to Gbx, goes to the panel.
        QCOMPARE(button->parentWidget(), buttonPanel);
        QCOMPARE(buttonPanel->objectName(), QStringLiteral("PnlBtn"));
        QCOMPARE(buttonPanel->geometry(), QRect(220, 10, 100, 40));
        QCOMPARE(buttonPanel->palette().color(QPalette::Window), QColor(1, 2, 3));
        // The Mark row has no slot, so its widget is reached by name through the map.
        QCOMPARE(built.value("Mark")->parentWidget(), buttonPanel);
        const auto* mark = qobject_cast<ColourMark*>(built.value("Mark"));
        QVERIFY(mark);
        QCOMPARE(mark->fill(), QColor(0, 0, 255));
        // The program's style keeps the text of the compact panel's check boxes close.
        const ProgramStyle style;
        // The check box stands in the panel marked compactChecks and gets 3; the edit, directly in
        // the group, gets the base style's value.
        QCOMPARE(style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box), 3);
        QCOMPARE(style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, edit),
                 style.baseStyle()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
        // Guards the two checks above: if the base style also used 3, they could not tell compact
        // from ordinary.
        QVERIFY(style.baseStyle()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) != 3);
        QCOMPARE(track->min(), 1);
        QCOMPARE(track->max(), 20);
        QCOMPARE(track->position(), 11);
        QCOMPARE(radio->count(), 3);
        // Button names count from 0, so the third is Rdg_2.
        QCOMPARE(radio->button(2)->objectName(), QStringLiteral("Rdg_2"));

        // The filter sees the edit's keys.
        struct Spy : QObject {
            int keys = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress) ++keys;
                // The key still reaches the edit, because the filter does not consume it.
                return false;
            }
        } spy;
        // A second table on the same root, with its filter in the row. One key click sends a press
        // and a release, and only the press is counted.
        const ControlSpec spied[] = {
            {"E2", K::Edit, nullptr, {0, 0, 50, 20}, {}, {.filter = &spy}}};
        auto* e2 = qobject_cast<QLineEdit*>(BuildControls(&root, spied).value("E2"));
        QVERIFY(e2);
        QTest::keyClick(e2, Qt::Key_5);
        QCOMPARE(spy.keys, 1);

        // Texts from the message table, in either language.
        for (int language : {0, 1}) {
            // Running both languages over the same widgets shows that a later call replaces the
            // texts of an earlier one.
            SetControlTexts(rows, built, language);
            QCOMPARE(group->title(), Message(msg::ApplyCaption, language));
            QCOMPARE(box->text(), Message(msg::ApplyCaption, language));
        }
        QCOMPARE(label->text(), QStringLiteral("- - -"));  // no message: untouched
    }

    // What the marks and the speed buttons paint themselves, and the menu bar's overflow sign.
    void ownPaintings()
    {
        // A plain dark ground under the mark, in a colour used nowhere else here, so that a
        // see-through mark can be recognised.
        QWidget under;
        under.resize(12, 12);
        under.setAutoFillBackground(true);
        QPalette pal = under.palette();
        pal.setColor(QPalette::Window, QColor(9, 9, 9));
        under.setPalette(pal);
        auto* mark = new ColourMark("M", &under);
        mark->resize(12, 12);
        mark->setColours(QColor(0, 255, 0), QColor(0x40, 0x40, 0x40));
        // Grabbing the parent renders the mark on top of it; grabbing the mark alone would not
        // show what lies beneath.
        QImage picture = under.grab().toImage();
        // The corner and the middle of the right edge must have the border colour, the second
        // colour given, and the centre the fill.
        QCOMPARE(picture.pixelColor(0, 0), QColor(0x40, 0x40, 0x40));
        QCOMPARE(picture.pixelColor(11, 6), QColor(0x40, 0x40, 0x40));
        QCOMPARE(picture.pixelColor(6, 6), QColor(0, 255, 0));
        mark->setColours(QColor(), QColor(0, 0, 255));  // no fill: what lies beneath shows
        picture = under.grab().toImage();
        QCOMPARE(picture.pixelColor(0, 0), QColor(0, 0, 255));
        QCOMPARE(picture.pixelColor(6, 6), QColor(9, 9, 9));

        // A speed button shows its caption on its light face, darker when pressed.
        SpeedButton button("B", "WWWW");
        button.resize(120, 40);
        // Counts the pixels for which keep returns true, each true adding 1.
        auto count = [](const QImage& i, auto&& keep) {
            int n = 0;
            for (int y = 0; y < i.height(); ++y)
                for (int x = 0; x < i.width(); ++x) n += keep(i.pixelColor(x, y));
            return n;
        };
        picture = button.grab().toImage();
        // Halfway across and 4 pixels down, where the face is not covered by the caption.
        QCOMPARE(picture.pixelColor(60, 4), QColor(0xF3, 0xF6, 0xFA));
        QVERIFY(count(picture, [](QColor c) { return c.lightness() < 80; }) > 20);  // the text
        button.setDown(true);
        QCOMPARE(button.grab().toImage().pixelColor(60, 4), QColor(0xC3, 0xD6, 0xEE));
        button.setDown(false);
        // A ring when Tab brought the keys there, none for the focus a window or a click gives.
        const auto ring = [&] {
            const QImage shown = button.grab().toImage();
            int n = 0;
            for (int x = 8; x < shown.width() - 8; ++x)  // not the rounded corners
                n += shown.pixelColor(x, 3).blue() > 150 && shown.pixelColor(x, 3).red() < 120;
            return n;
        };
        button.show();
        // A widget has the keyboard focus only while its window is active, so the reasons below
        // mean nothing before this.
        QVERIFY(QTest::qWaitForWindowActive(&button));
        button.setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(button.hasFocus());
        QCOMPARE(ring(), 0);
        // Setting the focus on a widget that already has it sends no new focus event, so it must
        // be dropped before each new reason.
        button.clearFocus();
        button.setFocus(Qt::TabFocusReason);
        QVERIFY(ring() > 20);
        button.clearFocus();
        button.setFocus(Qt::MouseFocusReason);
        QCOMPARE(ring(), 0);

        const ProgramStyle style;
        for (auto sign : {QStyle::SP_ToolBarHorizontalExtensionButton,
                          QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon icon = style.standardIcon(sign);
            const QImage drawn = icon.pixmap(16, 16).toImage();
            // Counts well-covered pixels, so a blank icon or a faint trace fails.
            QVERIFY(count(drawn, [](QColor c) { return c.alpha() > 128; }) > 10);
            // Drawn at the size asked for (a dense screen gets its own pixels), and greyed when
            // disabled.
            const QImage dense = icon.pixmap(QSize(16, 16), 2.0).toImage();
            QCOMPARE(dense.size(), QSize(32, 32));
            // 32 × 32 has four times the pixels of 16 × 16. A sign left at its small size would
            // cover about as many as before; the factor 3 leaves room for smoothed edges.
            QVERIFY(count(dense, [](QColor c) { return c.alpha() > 128; }) >
                    3 * count(drawn, [](QColor c) { return c.alpha() > 128; }));
            const QImage greyed = icon.pixmap(16, 16, QIcon::Disabled).toImage();
            QVERIFY(greyed != drawn);
            // Disabling may change the colours but not the shape: as many pixels must be touched
            // as before.
            QCOMPARE(count(greyed, [](QColor c) { return c.alpha() > 0; }),
                     count(drawn, [](QColor c) { return c.alpha() > 0; }));
        }
    }
};

// Supplies main() with an application object, which the widgets, styles and icons above need
// before they can be created.
QTEST_MAIN(TestControlTable)
#include "test_control_table.moc"
