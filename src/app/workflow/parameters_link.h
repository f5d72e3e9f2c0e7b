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
};

}  // namespace tramoline
