#pragma once
// What a window shows, taken before an operation and put back after it: for every widget its
// place, parent, visibility, enabled state, value, colours and own palette, and each window's
// title. Put back without running any handler; a widget made since (a view shown for the first
// time) is hidden, as it was not on the screen.

#include <QList>
#include <QPair>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>

class QObject;
class QWidget;

namespace tramoline {

class ScreenSnapshot {
public:
    ScreenSnapshot() = default;
    explicit ScreenSnapshot(const QList<QWidget*>& windows);
    void restore() const;
    bool empty() const { return windows_.isEmpty(); }

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect geometry;
        bool visible = false, enabled = false;
        QPointer<QWidget> parent;
        int number = 0, low = 0, high = 0;
        QString text;
        QColor fill, border;  // a ColourMark's
        bool ownPalette = false;
        QPalette palette;
    };
    void take(QWidget* w);
    void takeChildren(const QObject* parent);

    struct Window {
        QPointer<QWidget> window;
        QString title;
    };
    QList<Window> windows_;
    QList<Entry> entries_;
};

}  // namespace tramoline
