#pragma once
// The step changes a controller may start: the curve-file load goes through the same steps as a
// user.

namespace tramoline {

class StepLink {
public:
    virtual ~StepLink() = default;
    // "Créer une nouvelle courbe" with the format chosen: on to step 2.
    virtual void createCurve(int formatIndex) = 0;
    // "OK, courbe terminée": on to step 4.
    virtual void confirmCurve() = 0;
    // "Terminé" of step 5: the parameter panels go and the step-6 buttons come.
    virtual void enterOutputStep() = 0;
    // The object is on the clipboard: the tangent display comes back.
    virtual void outputReady() = 0;
    // "Durée minimum pour la vue : " and the total, above the step-6 buttons.
    virtual void showFinalDuration(const QString& text) = 0;
};

}  // namespace tramoline
