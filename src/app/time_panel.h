#pragma once
// Step 4: the times of the key points (GbxTemps, the options panel, the slow-down) and the
// step-4 meaning of the point chooser's buttons.

#include "controller.h"

namespace tramoline {

class TimePanel : public Controller {
    Q_OBJECT
public:
    explicit TimePanel(AppContext& ctx);
    // Creates GbxTemps and the time tools inside GbxParaSurQuoi.
    void build();
    void EnterTimeStep();
    void SaveTimes();
    void CancelTimes();
    void DebutClick();
    void FinClick();
    void FinishClick();  // "Terminé" in step 4
    // The time display of the key point chosen with the trackbar.
    void ShowPointTime(int index);
    void RefreshTotal();
    void ApplyLanguage();
};

}  // namespace tramoline
