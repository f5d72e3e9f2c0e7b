#pragma once
// What the other controllers may ask of the parameter panel (step 5).

namespace tramoline {

class ParametersLink {
public:
    virtual ~ParametersLink() = default;
    virtual void EnterParameterStep() = 0;
    virtual void FinishClick() = 0;  // "Terminé" in step 5
    virtual void CancelRange() = 0;
    // Whether rotations are measured from the object's own angle.
    virtual bool rotationFromObjectAngle() const = 0;
    // After records applied to the working state through core (ApplyParameterRecord): the
    // panel and the chooser show the state once, as after the last "Enregistrer".
    virtual void ShowParameterState() = 0;
    // The recorded values of key point `index` in the information group.
    virtual void ShowKeyPointValues(int index) = 0;
    // A new curve: no relative rotation shown.
    virtual void clearRelativeAngle() = 0;
};

}  // namespace tramoline
