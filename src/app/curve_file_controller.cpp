#include "curve_file_controller.h"

#include "main_window.h"

namespace tramoline {

CurveFileController::CurveFileController(AppContext& ctx) : Controller(ctx) {}

void CurveFileController::build() {}
void CurveFileController::SaveCurve() {}
void CurveFileController::LoadCurve() {}

}  // namespace tramoline
