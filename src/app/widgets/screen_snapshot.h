#pragma once
// What a window shows, taken before an operation and put back after it: for every widget its
// place, parent, visibility, enabled state, value, style sheet and own palette, and each
// window's title. Put back without running any handler.

#include <QList>
#include <QPair>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

namespace tramoline {

class ScreenSnapshot {
public:
    ScreenSnapshot() = default;
    explicit ScreenSnapshot(const QList<QWidget*>& windows);
    void restore() const;
    bool empty() const { return titles_.isEmpty(); }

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

    QList<QPair<QPointer<QWidget>, QString>> titles_;
    QList<Entry> entries_;
};

}  // namespace tramoline
