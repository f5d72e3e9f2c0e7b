#include "widgets/store_model.h"

#include <algorithm>

namespace tramoline {

StoreModel::StoreModel(const QStringList& lines, QObject* parent)
    : QAbstractListModel(parent), lines_(lines), rows_(int(lines.size()))
{
}

int StoreModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant StoreModel::data(const QModelIndex& index, int role) const
{
    // Between a change of the store and its announcement a row may have no line any more.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) return {};
    return lines_.at(index.row());  // shares the line's text
}

void StoreModel::reload()
{
    beginResetModel();
    rows_ = int(lines_.size());
    endResetModel();
}

void StoreModel::linesChanged(int first, int last)
{
    // Rows added or dropped are no change in place: the views start again.
    if (lines_.size() != rows_) return reload();
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    if (first > last) return;
    emit dataChanged(index(first), index(last), {Qt::DisplayRole});
}

void StoreModel::linesAppended()
{
    const int count = int(lines_.size());
    if (count < rows_) return reload();
    if (count == rows_) return;
    beginInsertRows({}, rows_, count - 1);
    rows_ = count;
    endInsertRows();
}

void StoreModel::refresh()
{
    if (lines_.size() != rows_) return reload();
    if (rows_ > 0) emit dataChanged(index(0), index(rows_ - 1), {Qt::DisplayRole});
}

}  // namespace tramoline
