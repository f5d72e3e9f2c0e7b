#pragma once
// Step 5: the parameter ranges (GbxParaSurQuoi's fields, GbxInfoParaPoint) and the step-5
// meaning of the point chooser's buttons.

#include "controller.h"

namespace tramoline {

class ParameterPanel : public Controller {
    Q_OBJECT
public:
    explicit ParameterPanel(AppContext& ctx);
    void build();
    void EnterParameterStep();
    void DebutClick();
    void FinClick();
    void SaveRange();
    void CancelRange();
    void CancelAllClick();
    void FinishClick();  // "Terminé" in step 5
    // The values stored in key point `index`, in the fields and the info group.
    void ShowKeyPointValues(int index);
    void ApplyLanguage();
};

}  // namespace tramoline
