#pragma once
// Base of the subsystem controllers: each owns its widgets, reacts to their signals, calls core
// and updates what is shown.

#include <QObject>

#include "workflow/app_context.h"
#include "workflow/program_link.h"

namespace tramoline {

class Controller : public QObject {
public:
    explicit Controller(AppContext& ctx)
        : QObject(nullptr), ctx(ctx), st(ctx.state), stores(ctx.stores)
    {
    }

protected:
    // Rebuilds the key point blocks from the working state and tells their views.
    void rebuildKeyPointBlocks(BlockMode mode)
    {
        ctx.notifier.blocksRebuilt(BuildKeyPointBlocks(st, stores.LbxListeKP, mode));
    }
    // The store `name` changed: its view in the second window follows.
    void storeChanged(const QString& name) { ctx.notifier.changed(name); }

    AppContext& ctx;
    WorkingState& st;
    Stores& stores;
};

}  // namespace tramoline
