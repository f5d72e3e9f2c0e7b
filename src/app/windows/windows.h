#pragma once
// The windows besides the main one. Each exists for the whole run.

#include <QHash>
#include <QWidget>

#include "windows/about_window.h"
#include "windows/extras_window.h"
#include "windows/help_window.h"
#include "windows/photo_window.h"

class QListWidget;
class QFrame;

namespace tramoline {

class RadioGroup;
struct Stores;

// The second window: it holds the store lists' viewer (`PnlLbxSauve`).
class TFparametres : public QWidget {
    Q_OBJECT
public:
    TFparametres(Stores& stores, QWidget* parent = nullptr);
    QFrame* PnlLbxSauve;
    RadioGroup* RdgVoir;
    // One list box per store list, by name; only the selected one is visible.
    QListWidget* list(const QString& name) const { return lists_.value(name); }
    // Reloads the list box of `name` from its store list, in one batch, when it is the one shown.
    void refreshStore(const QString& name);
    void selectStore(const QString& name);
    // Between the two, refreshes are collected and each list is reloaded once at the end.
    void beginRefreshBatch() { ++batchDepth_; }
    void endRefreshBatch();

private:
    Stores& stores_;
    QHash<QString, QListWidget*> lists_;
    int batchDepth_ = 0;
    QStringList pending_;
};

// Holds the viewer's refreshes for the length of a scope (a replay of many operations).
class StoreRefreshBatch {
public:
    explicit StoreRefreshBatch(TFparametres* viewer) : viewer_(viewer)
    {
        if (viewer_) viewer_->beginRefreshBatch();
    }
    ~StoreRefreshBatch()
    {
        if (viewer_) viewer_->endRefreshBatch();
    }
    StoreRefreshBatch(const StoreRefreshBatch&) = delete;
    StoreRefreshBatch& operator=(const StoreRefreshBatch&) = delete;

private:
    TFparametres* viewer_;
};

}  // namespace tramoline
