#pragma once
// One store list shown by a view: the lines stay in the store, read where they are (no copy of
// a line per view). The model only remembers how many rows it has announced, so that its views
// follow the store through the changes they are told of: a list replaced starts them again, a
// few lines rewritten or added repaint only those.

#include <QAbstractListModel>
#include <QStringList>

namespace tramoline {

class StoreModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `lines` is the store list; it must outlive the model.
    explicit StoreModel(const QStringList& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The list was replaced or changed anywhere: the views start again from it.
    void reload();
    // Only the lines first..last were rewritten, in place.
    void linesChanged(int first, int last);
    // Lines were added at the end; the ones before are as they were.
    void linesAppended();
    // The list was rewritten line for line: with as many lines as shown, every row is repainted
    // and the selection and the scrolling stay; otherwise the views start again.
    void refresh();

private:
    const QStringList& lines_;
    int rows_ = 0;  // the rows the views know of
};

}  // namespace tramoline
