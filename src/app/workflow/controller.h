#pragma once
// Base of the subsystem controllers: each owns its widgets, reacts to their signals, calls core
// and updates what is shown.

#include <QObject>

#include "workflow/app_context.h"

namespace tramoline {

class Controller : public QObject {
public:
    explicit Controller(AppContext& ctx)
        : QObject(nullptr), ctx(ctx), st(ctx.state), stores(ctx.stores)
    {
    }

protected:
    AppContext& ctx;
    WorkingState& st;
    Stores& stores;
};

}  // namespace tramoline
