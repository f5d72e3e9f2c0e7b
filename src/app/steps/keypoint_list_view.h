#pragma once
// LbxListeKP in the second window's stores panel: its drawing (the first line of every block
// bold, the selection yellow with red text), its click rule, and its refresh from the store
// through the list box's model.

#include <QObject>
#include <QStyledItemDelegate>

#include "workflow/app_context.h"

class QListView;

namespace tramoline {

class StoreModel;
class TrackBar;

class KeyPointBlockDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class KeyPointListView : public QObject {
    Q_OBJECT
public:
    // Installs the drawing and the click rule on `list`, which shows stores.LbxListeKP through
    // `model`; a click may move the chooser's trackbar `chooser`.
    KeyPointListView(AppContext& ctx, QListView* list, StoreModel* model, TrackBar* chooser);
    QListView* list() const { return list_; }
    // LbxListeKPClick for the line `row`.
    void LbxListeKPClick(int row);
    int clickedRow() const { return clickedRow_; }
    // Clears the selection, except while a click moves the trackbar.
    void unselect();
    // Brings the list box in line with stores.LbxListeKP rewritten line for line, repainting
    // once; the selection stays while the number of lines does.
    void refresh();

signals:
    // A block clicked at or before the chosen range start shows key point `index`'s values.
    void keyPointClicked(int index);

private:
    AppContext& ctx_;
    QListView* list_;
    StoreModel* model_;
    TrackBar* chooser_;
    int clickedRow_ = -1;
    bool keepSelection_ = false;
};

}  // namespace tramoline
