/*
 * Paints the key point list and turns a click on a line into a zero-based key point index. The
 * index comes from the number in the block's first line, so every line of a block acts alike. It
 * then either moves the trackbar or goes out as a signal, depending on the chosen range start.
 */
#include "steps/keypoint_list_view.h"

#include "keypoint_blocks.h"
#include "number_text.h"
#include "widgets/store_model.h"
#include "widgets/widgets.h"

#include <QListView>
#include <QPainter>

namespace tramoline {

namespace {

const QColor kSelectedBackground(0xFF, 0xFF, 0x00);
const QColor kSelectedText(0xFF, 0x00, 0x00);

}  // namespace

void KeyPointBlockDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect,
                      selected ? kSelectedBackground : option.palette.color(QPalette::Base));
    QFont font = option.font;
    // Holds only while each block has exactly KeyPointBlockLines rows and the first starts at row
    // 0.
    font.setBold(index.row() % KeyPointBlockLines == 0);
    painter->setFont(font);
    painter->setPen(selected ? kSelectedText : option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

KeyPointListView::KeyPointListView(AppContext& ctx, QListView* list, StoreModel* model,
                                   TrackBar* chooser)
    : QObject(list), ctx_(ctx), list_(list), model_(model), chooser_(chooser)
{
    // The view does not own its delegate; the parent passed here frees it.
    list_->setItemDelegate(new KeyPointBlockDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { LbxListeKPClick(index.row()); });
}

void KeyPointListView::LbxListeKPClick(int row)
{
    WorkingState& st = ctx_.state;
    const QStringList& lines = ctx_.stores.LbxListeKP;
    if (row < 0 || row >= lines.size()) return;
    // Recorded before the checks below, so clickedRow() also reports clicks that lead no further.
    clickedRow_ = row;
    // A time range being set keeps the trackbar where its ends were chosen.
    if (st.ShownKeyPoint < 0 || st.Times.RangeTimesValid || st.CurrentStep <= 3) return;

    // "object KeyPoint" n ":KeyPoint": n runs from the 16th character to the first ":".
    const QString& name = lines[row - row % KeyPointBlockLines];
    // "object KeyPoint12:KeyPoint" has its colon at 17, so mid(15, 2) gives 12, index 11. A
    // missing colon (-1) or an empty number (15) fails the test.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const std::optional<int> n = colon > 15 ? ParseIntText(name.mid(15, colon - 15)) : std::nullopt;
    if (!n || *n < 1 || *n > st.KeyPointCount) return;

    if (st.RangeStart < *n - 1) {
        // Raised around setPosition so that an unselect() arriving during the move leaves the
        // clicked line selected.
        keepSelection_ = true;
        chooser_->setPosition(*n - 1);
        keepSelection_ = false;
        return;
    }
    emit keyPointClicked(*n - 1);
}

void KeyPointListView::unselect()
{
    if (!keepSelection_) list_->clearSelection();
}

void KeyPointListView::refresh()
{
    model_->refresh();
}

}  // namespace tramoline
