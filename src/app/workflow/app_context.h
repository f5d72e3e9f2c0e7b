#pragma once
// What every controller is given: the working state, the store lists, the dialogs, and the
// few operations of the others that cross subsystems, each behind its link interface.

#include "dialogs/user_dialogs.h"
#include "workflow/store_notifier.h"
#include "working_state.h"

class QWidget;

namespace tramoline {

class ProgramLink;
class CurveLink;
class TimesLink;
class ParametersLink;
class OutputLink;
class AcquisitionLink;
class StepLink;

struct AppContext {
    WorkingState& state;
    Stores& stores;
    UserDialogs& dialogs;
    StoreNotifier& notifier;  // the store views listen to it
    ProgramLink* program = nullptr;
    StepLink* steps = nullptr;
    QWidget* second = nullptr;  // the second window, where panels may be docked
    CurveLink* editor = nullptr;
    AcquisitionLink* acquisition = nullptr;
    OutputLink* exchange = nullptr;
    TimesLink* times = nullptr;
    ParametersLink* parameters = nullptr;

    QString text(int message) const;  // message `message` in the current language
};

}  // namespace tramoline
