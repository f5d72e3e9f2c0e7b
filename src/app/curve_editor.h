#pragma once
// Marking and editing the control points, the work-area drawing and the frame.

#include "controller.h"

class QMouseEvent;

namespace tramoline {

class CurveEditor : public Controller {
    Q_OBJECT
public:
    explicit CurveEditor(AppContext& ctx);
    // Creates the widgets of the display, background and parts panels in their hosts.
    void build();

    // Sizes and fills the background bitmaps for the work-area size in the state.
    void PrepareBackgrounds();
    // Paints the background chosen by BackgroundKind over the whole work area.
    void PaintBackground();
    void RedrawWorkArea();
    // Step 2 entered again: the complete parts, and circles around the points of an unfinished
    // part.
    void RedrawMarking();
    void StopMarking();
    // The points-per-part handler: re-reads TbrQPoints, recounts and resamples.
    void PointsPerPartChanged();
    void EraseSelectionCircle();
    void EraseTangentSegments();
    // The form's default display choices (mode, tangents, markers, background, alignment).
    void ApplyDisplayDefaults();
    // The frame controls as when step 3 is entered.
    void EnterStep3Frame();
    // The key-point cross at ShownKeyPoint moves to `index` (steps 4 and 5).
    void MoveKeyPointCross(int index);
    // The tangent label and segments of key point `index`.
    void ShowTangent(int index);
    void ApplyLanguage();

private:
    void onMousePress(QMouseEvent* e);
    void onMouseMove(QMouseEvent* e);
    void onMouseRelease(QMouseEvent* e);
};

}  // namespace tramoline
