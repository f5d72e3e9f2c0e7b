#pragma once
// "Enregistrer la courbe" (step 6) and "Charger une courbe" (step 1).

#include "controller.h"

namespace tramoline {

class CurveFileController : public Controller {
    Q_OBJECT
public:
    explicit CurveFileController(AppContext& ctx);
    void build();
    void SaveCurve();
    void LoadCurve();
};

}  // namespace tramoline
