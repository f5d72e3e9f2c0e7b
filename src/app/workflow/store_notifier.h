#pragma once
// Announces changes of the store lists, so that their views (the second window's list boxes,
// the key point list) follow the stores without the controllers knowing the views. During a
// batch (a replay of many operations) each changed store is announced once, at the end, as
// changed whole.

#include <QObject>
#include <QStringList>

#include "keypoint_blocks.h"

namespace tramoline {

class StoreNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The store `name` changed anywhere (replaced, emptied, refilled).
    void changed(const QString& name);
    // Only the lines first..last of `name` were rewritten in place (a saved range's blocks).
    void linesChanged(const QString& name, int first, int last);
    // Lines were added at the end of `name`; the ones before are as they were.
    void linesAppended(const QString& name);
    // LbxListeKP was rebuilt (`done` tells which columns).
    void blocksRebuilt(BlockMode done)
    {
        emit keyPointBlocksRebuilt(done);
        emit keyPointListChanged();
    }
    // LbxListeKP changed otherwise (emptied).
    void keyPointListReset() { emit keyPointListChanged(); }
    void beginBatch() { ++batchDepth_; }
    void endBatch();

signals:
    void storeChanged(const QString& name);
    void storeLinesChanged(const QString& name, int first, int last);
    void storeLinesAppended(const QString& name);
    void keyPointBlocksRebuilt(tramoline::BlockMode done);
    void keyPointListChanged();

private:
    int batchDepth_ = 0;
    QStringList pending_;
};

// Holds the announcements for the length of a scope.
class StoreBatch {
public:
    explicit StoreBatch(StoreNotifier& notifier) : notifier_(notifier) { notifier_.beginBatch(); }
    ~StoreBatch() { notifier_.endBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    StoreNotifier& notifier_;
};

}  // namespace tramoline
