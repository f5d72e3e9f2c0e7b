#pragma once
// What the other controllers may ask of the time panel (step 4).

#include <QString>

namespace tramoline {

class TimesLink {
public:
    virtual ~TimesLink() = default;
    virtual void EnterTimeStep() = 0;
    // Back to step 3: the time panel goes.
    virtual void LeaveTimeStep() = 0;
    // No time setting saved yet for these times: the witness goes white.
    virtual void ResetTemoin() = 0;
    // The times of key point `index` beside the chooser.
    virtual void ShowPointTime(int index) = 0;
    virtual void FinishClick() = 0;  // "Terminé" in step 4
    virtual void RefreshTotal() = 0;
    virtual QString totalText() const = 0;
    virtual void showFirstTime(const QString& text) = 0;
    // Shows the times as the state holds them, once, after operations applied to the state
    // without the panel (the curve-file replay through ApplyTimeOperation).
    virtual void showTimeState() = 0;
};

}  // namespace tramoline
