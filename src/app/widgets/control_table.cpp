/*
 * Turns a table of control rows into Qt widgets and later gives them their texts. BuildControls
 * walks the rows in order, makeControl creates the widget for each kind, and the result goes both
 * into a map by object name and into the caller's member pointer. That map links the rows: a child
 * finds its parent in it, and SetControlTexts uses it to find the widgets again when the language
 * is set.
 */
#include "widgets/control_table.h"

#include "messages.h"
#include "widgets/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tramoline {

namespace {

QWidget* makeControl(QWidget* parent, const ControlSpec& row, BuiltControls& built)
{
    const ControlExtra& x = row.extra;
    const QString name = QString::fromLatin1(row.name);
    // An empty rectangle takes the parent's size at this moment; the control does not follow a
    // later resize.
    const QRect rect = row.rect.isEmpty() ? parent->rect() : row.rect;
    QWidget* w = nullptr;
    switch (row.kind) {
        case ControlKind::Group: {
            auto* g = new QGroupBox(parent);
            g->setObjectName(name);
            g->setGeometry(rect);
            w = g;
            break;
        }
        case ControlKind::Panel:
            w = MakePanel(parent, name, rect, x.bevel);
            if (x.colour.isValid()) SetBackgroundColour(w, x.colour);
            if (x.compactChecks) w->setProperty(kCompactChecks, true);
            break;
        case ControlKind::Label: {
            QLabel* l = MakeLabel(parent, name, {}, rect);
            l->setWordWrap(x.wrap);
            if (x.textColour.isValid()) SetTextColour(l, x.textColour);
            if (x.bold) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
            w = l;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new QLineEdit(parent);
            e->setObjectName(name);
            e->setGeometry(rect);
            if (x.filter) {
                e->setContextMenuPolicy(Qt::NoContextMenu);
                e->setAcceptDrops(false);
                e->installEventFilter(x.filter);
            }
            w = e;
            break;
        }
        case ControlKind::CheckBox: {
            auto* c = new QCheckBox(parent);
            c->setObjectName(name);
            c->setGeometry(rect);
            w = c;
            break;
        }
        case ControlKind::LabelButton: {
            ClickLabel* l =
                MakeLabelButton(parent, QString::fromLatin1(x.panel), name, {}, x.colour, rect);
            // The label's parent is the panel made along with it. The panel is entered under its
            // own name, so a later row can use it as parent, and it has its own slot besides the
            // label's.
            QWidget* panel = l->parentWidget();
            built.insert(panel->objectName(), panel);
            if (x.panelInto.assign) x.panelInto.assign(x.panelInto.slot, panel);
            w = l;
            break;
        }
        case ControlKind::Mark: {
            auto* m = new ColourMark(name, parent);
            m->setGeometry(rect);
            m->setColours(x.colour, ColourMark::plainBorder());
            w = m;
            break;
        }
        case ControlKind::TrackBar: {
            auto* t = new TrackBar(name, Qt::Horizontal, parent);
            t->setGeometry(rect);
            t->setRange(x.min, x.max);
            t->setPosition(x.position);
            w = t;
            break;
        }
        case ControlKind::RadioGroup: {
            // The group gets its number of items from empty strings: items = 3 gives three blank
            // entries, to be named later.
            auto* r = new RadioGroup(name, {}, QStringList(x.items, QString()), x.columns, parent);
            r->setGeometry(rect);
            w = r;
            break;
        }
    }
    if (x.opaque) w->setAutoFillBackground(true);
    if (x.text) {
        // The fixed text reaches labels only; on another kind of control it is ignored.
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(QString::fromUtf8(x.text));
    }
    return w;
}

}  // namespace

BuiltControls BuildControls(QWidget* root, std::span<const ControlSpec> rows)
{
    BuiltControls built;
    for (const ControlSpec& row : rows) {
        QWidget* parent = root;
        if (row.parent) {
            // value() gives null for a name not built yet, so a child placed before its parent
            // ends up in the fallback below.
            parent = built.value(QString::fromLatin1(row.parent));
            Q_ASSERT_X(parent, "BuildControls", row.parent);
            if (!parent) parent = root;
        }
        QWidget* w = makeControl(parent, row, built);
        // Entered before the next row is read, so that row can already name this one as its
        // parent. A repeated name would replace the earlier entry.
        built.insert(w->objectName(), w);
        if (row.into.assign) row.into.assign(row.into.slot, w);
    }
    return built;
}

void SetControlTexts(std::span<const ControlSpec> rows, const BuiltControls& built, int language)
{
    for (const ControlSpec& row : rows) {
        // -1 stands for no message, while 0 counts as a message number.
        if (row.extra.message < 0) continue;
        QWidget* w = built.value(QString::fromLatin1(row.name));
        const QString text = Message(row.extra.message, language);
        // A row whose widget is not in the map gives a null pointer; each qobject_cast then yields
        // null and the row is passed over.
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(text);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setText(text);
    }
}

}  // namespace tramoline
