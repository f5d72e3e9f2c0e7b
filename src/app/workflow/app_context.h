#pragma once
// What every controller is given: the working state, the store lists, the dialogs, and the
// other controllers (through the main window) for the operations that cross subsystems.

#include "dialogs/user_dialogs.h"
#include "working_state.h"

namespace tramoline {

class TForm1;
class TFparametres;
class CurveEditor;
class AcquisitionController;
class ObjectExchange;
class TimePanel;
class ParameterPanel;
class CurveFileController;

struct AppContext {
    WorkingState& state;
    Stores& stores;
    UserDialogs& dialogs;
    TForm1* form = nullptr;
    TFparametres* second = nullptr;
    CurveEditor* editor = nullptr;
    AcquisitionController* acquisition = nullptr;
    ObjectExchange* exchange = nullptr;
    TimePanel* times = nullptr;
    ParameterPanel* parameters = nullptr;
    CurveFileController* curveFile = nullptr;

    QString text(int message) const;  // message `message` in the current language
};

}  // namespace tramoline
