#pragma once
// What the other controllers may ask of the time panel (step 4).

#include <QString>

namespace tramoline {

class TimesLink {
public:
    virtual ~TimesLink() = default;
    virtual void EnterTimeStep() = 0;
    virtual void FinishClick() = 0;  // "Terminé" in step 4
    virtual void RefreshTotal() = 0;
    virtual QString totalText() const = 0;
    virtual void showFirstTime(const QString& text) = 0;
};

}  // namespace tramoline
