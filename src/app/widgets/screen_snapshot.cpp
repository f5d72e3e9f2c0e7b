/*
 * Records the state of the widgets below a list of windows and later writes it back to the same
 * objects. The constructor walks each window's tree, and take() fills an Entry for a widget that
 * is not itself a window, keeping the values its type has. restore() follows the entries in that
 * order, parents before children, then hides widgets it has no entry for. Widgets are held by
 * QPointer, so one deleted in between is skipped and not made again.
 */
#include "widgets/screen_snapshot.h"

#include "widgets/widgets.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QWidget>

namespace tramoline {

ScreenSnapshot::ScreenSnapshot(const QList<QWidget*>& windows)
{
    for (QWidget* window : windows) {
        if (!window) continue;
        windows_.append({window, window->windowTitle()});
        takeChildren(window);
    }
}

// Every widget below `parent`, as findChildren gives them, without casting every object.
void ScreenSnapshot::takeChildren(const QObject* parent)
{
    for (QObject* o : parent->children()) {
        if (!o->isWidgetType()) continue;
        take(static_cast<QWidget*>(o));
        takeChildren(o);
    }
}

void ScreenSnapshot::take(QWidget* w)
{
    if (w->isWindow()) return;
    Entry e;
    e.widget = w;
    e.geometry = w->geometry();
    // isHidden() is the widget's own flag. isVisible() would also be false for a child of a hidden
    // page, and putting that back would hide the child even once its page is shown.
    e.visible = !w->isHidden();
    e.enabled = w->isEnabled();
    e.parent = w->parentWidget();
    if (auto* r = qobject_cast<RadioGroup*>(w)) e.number = r->itemIndex();
    if (auto* c = qobject_cast<QCheckBox*>(w)) e.number = c->isChecked();
    if (auto* l = qobject_cast<QLineEdit*>(w)) e.text = l->text();
    if (auto* l = qobject_cast<QLabel*>(w)) e.text = l->text();
    if (auto* t = qobject_cast<QAbstractSlider*>(w)) {
        e.low = t->minimum();
        e.high = t->maximum();
        e.number = t->value();
    }
    if (auto* m = qobject_cast<ColourMark*>(w)) {
        e.fill = m->fill();
        e.border = m->border();
    }
    // Only a palette set on the widget itself: an inherited one follows its parent anyway.
    e.ownPalette = w->testAttribute(Qt::WA_SetPalette);
    if (e.ownPalette) e.palette = w->palette();
    entries_.append(std::move(e));
}

void ScreenSnapshot::restore() const
{
    for (const Window& w : windows_)
        if (w.window) w.window->setWindowTitle(w.title);
    QSet<const QWidget*> taken;
    for (const Entry& e : entries_) {
        QWidget* w = e.widget;
        if (!w) continue;
        taken.insert(w);
        // RadioGroup::setItemIndex, setChecked and setValue all signal a change, and a handler
        // would then act on a half restored screen.
        const QSignalBlocker quiet(w);
        // The step-4 and step-5 panels share their hosts and move between them.
        if (e.parent && w->parentWidget() != e.parent) w->setParent(e.parent);
        if (auto* r = qobject_cast<RadioGroup*>(w)) r->setItemIndex(e.number);
        if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(e.number != 0);
        if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(e.text);
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(e.text);
        if (auto* t = qobject_cast<QAbstractSlider*>(w)) {
            // The range goes first because setValue clamps to it: with 0..10 now and 50 of 0..100
            // recorded, the value would end at 10.
            t->setRange(e.low, e.high);
            t->setValue(e.number);
        }
        if (auto* m = qobject_cast<ColourMark*>(w)) m->setColours(e.fill, e.border);
        if (e.ownPalette && w->palette() != e.palette) w->setPalette(e.palette);
        w->setGeometry(e.geometry);
        w->setEnabled(e.enabled);
        // Comes after setParent, which hides the widget it moves.
        w->setVisible(e.visible);
    }
    for (const Window& w : windows_) {
        if (!w.window) continue;
        for (QWidget* made : w.window->findChildren<QWidget*>()) {
            // Only the topmost new widget is hidden; those inside it disappear with it and keep
            // their own flags for when it is shown again.
            QWidget* parent = made->parentWidget();
            if (!made->isWindow() && !taken.contains(made) &&
                (parent == w.window || taken.contains(parent)))
                made->hide();
        }
    }
}

}  // namespace tramoline
