#pragma once
// The acquisition button: reads the PTE object from the clipboard and starts the work.

#include "controller.h"

namespace tramoline {

class AcquisitionController : public Controller {
    Q_OBJECT
public:
    explicit AcquisitionController(AppContext& ctx);
    void build();
    void LbSpChargerObjetPteClick();
};

}  // namespace tramoline
