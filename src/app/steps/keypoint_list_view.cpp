#include "steps/keypoint_list_view.h"

#include "keypoint_blocks.h"
#include "windows/main_window.h"
#include "number_text.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "windows/windows.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

namespace tramoline {

namespace {

const QColor kSelectedBackground(0xFF, 0xFF, 0x00);
const QColor kSelectedText(0xFF, 0x00, 0x00);

// The widget `name` wherever its panel is docked.
template <typename T>
T* findAnywhere(AppContext& ctx, const char* name)
{
    T* w = ctx.form ? ctx.form->findChild<T*>(QLatin1StringView(name)) : nullptr;
    if (!w && ctx.second) w = ctx.second->findChild<T*>(QLatin1StringView(name));
    return w;
}

}  // namespace

void KeyPointBlockDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect,
                      selected ? kSelectedBackground : option.palette.color(QPalette::Base));
    QFont font = option.font;
    font.setBold(index.row() % KeyPointBlockLines == 0);
    painter->setFont(font);
    painter->setPen(selected ? kSelectedText : option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

KeyPointListView::KeyPointListView(AppContext& ctx, QListWidget* list)
    : QObject(list), ctx_(ctx), list_(list)
{
    list_->setItemDelegate(new KeyPointBlockDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QListWidget::clicked, this,
            [this](const QModelIndex& index) { LbxListeKPClick(index.row()); });
}

void KeyPointListView::LbxListeKPClick(int row)
{
    WorkingState& st = ctx_.state;
    const QStringList& lines = ctx_.stores.LbxListeKP;
    if (row < 0 || row >= lines.size()) return;
    clickedRow_ = row;
    // A time range being set keeps the trackbar where its ends were chosen.
    if (st.ShownKeyPoint < 0 || st.Times.RangeTimesValid || st.CurrentStep <= 3) return;

    // "object KeyPoint" n ":KeyPoint": n runs from the 16th character to the first ":".
    const QString& name = lines[row - row % KeyPointBlockLines];
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const std::optional<int> n = colon > 15 ? ParseIntText(name.mid(15, colon - 15)) : std::nullopt;
    if (!n || *n < 1 || *n > st.KeyPointCount) return;

    if (st.RangeStart < *n - 1) {
        keepSelection_ = true;
        ctx_.form->PnlLePoint->TbMontrePoint->setPosition(*n - 1);
        keepSelection_ = false;
        return;
    }
    if (ctx_.parameters) ctx_.parameters->ShowKeyPointValues(*n - 1);
    if (auto* shape = findAnywhere<QWidget>(ctx_, "ShpPointActuel")) shape->show();
    if (auto* label = findAnywhere<QLabel>(ctx_, "LbliValeursEnreg")) label->hide();
    if (ctx_.form && ctx_.form->GbxInfoParaPoint)
        ctx_.form->GbxInfoParaPoint->setTitle(QStringLiteral(" (%1) ").arg(*n));
}

void KeyPointListView::unselect()
{
    if (!keepSelection_) list_->clearSelection();
}

void KeyPointListView::refresh()
{
    const QStringList& lines = ctx_.stores.LbxListeKP;
    list_->setUpdatesEnabled(false);
    if (list_->count() == lines.size()) {
        for (int i = 0; i < list_->count(); ++i) {
            QListWidgetItem* item = list_->item(i);
            if (item->text() != lines[i]) item->setText(lines[i]);
        }
    } else {
        list_->clear();
        list_->addItems(lines);
    }
    list_->setUpdatesEnabled(true);
}

}  // namespace tramoline
