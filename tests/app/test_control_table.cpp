#include <QtTest>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "messages.h"
#include "widgets/control_table.h"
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
        const ControlSpec rows[] = {
            {"Gbx",
             K::Group,
             nullptr,
             {},
             Into(group),
             {.opaque = true, .message = msg::ApplyCaption}},
            {"Pnl", K::Panel, "Gbx", {10, 20, 200, 100}, Into(panel), {.bevel = QFrame::Sunken}},
            {"Lbl",
             K::Label,
             "Pnl",
             {1, 2, 30, 40},
             Into(label),
             {.wrap = true, .bold = true, .text = "- - -"}},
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
        QCOMPARE(built.size(), 10);  // the label button's panel too

        // Each into its slot, with its name, under its parent, in its place.
        QCOMPARE(group->parentWidget(), &root);
        QCOMPARE(group->geometry(), root.rect());  // no rectangle: the parent's
        QVERIFY(group->autoFillBackground());
        QCOMPARE(panel->parentWidget(), group);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(label->parentWidget(), panel);
        QCOMPARE(label->geometry(), QRect(1, 2, 30, 40));
        QVERIFY(label->wordWrap());
        QVERIFY(label->font().bold());
        QCOMPARE(label->text(), QStringLiteral("- - -"));
        QCOMPARE(label->objectName(), QStringLiteral("Lbl"));
        QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!edit->acceptDrops());
        QCOMPARE(box->parentWidget(), panel);
        QCOMPARE(button->parentWidget(), buttonPanel);
        QCOMPARE(buttonPanel->objectName(), QStringLiteral("PnlBtn"));
        QCOMPARE(buttonPanel->geometry(), QRect(220, 10, 100, 40));
        QCOMPARE(buttonPanel->palette().color(QPalette::Window), QColor(1, 2, 3));
        QCOMPARE(built.value("Mark")->parentWidget(), buttonPanel);
        QVERIFY(built.value("Mark")->styleSheet().contains(QColor(0, 0, 255).name()));
        QCOMPARE(track->min(), 1);
        QCOMPARE(track->max(), 20);
        QCOMPARE(track->position(), 11);
        QCOMPARE(radio->count(), 3);
        QCOMPARE(radio->button(2)->objectName(), QStringLiteral("Rdg_2"));

        // The filter sees the edit's keys.
        struct Spy : QObject {
            int keys = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress) ++keys;
                return false;
            }
        } spy;
        const ControlSpec spied[] = {
            {"E2", K::Edit, nullptr, {0, 0, 50, 20}, {}, {.filter = &spy}}};
        auto* e2 = qobject_cast<QLineEdit*>(BuildControls(&root, spied).value("E2"));
        QVERIFY(e2);
        QTest::keyClick(e2, Qt::Key_5);
        QCOMPARE(spy.keys, 1);

        // Texts from the message table, in either language.
        for (int language : {0, 1}) {
            SetControlTexts(rows, built, language);
            QCOMPARE(group->title(), Message(msg::ApplyCaption, language));
            QCOMPARE(box->text(), Message(msg::ApplyCaption, language));
        }
        QCOMPARE(label->text(), QStringLiteral("- - -"));  // no message: untouched
    }
};

QTEST_MAIN(TestControlTable)
#include "test_control_table.moc"
