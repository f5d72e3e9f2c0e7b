#pragma once
// What the step workflow tells the curve editor as steps 1 to 4 are entered and left: the
// editor shows and hides its own groups and redraws the work area.

namespace tramoline {

class CurveStepView {
public:
    virtual ~CurveStepView() = default;
    // The form's default display choices (mode, tangents, markers, background, alignment).
    virtual void ApplyDisplayDefaults() = 0;
    // Step 2: the groups of the curve tools go (part boxes, tangent actions, point number).
    virtual void hideCurveTools() = 0;
    // Step 2: the background choice, the markers, the tangents' first action.
    virtual void showMarkingDisplay() = 0;
    // Step 2: the display mode, markers and tangents a marking starts with.
    virtual void applyMarkingDefaults() = 0;
    // The closing box unticked for a new curve (a closed one is opened, its end beside the
    // start).
    virtual void OpenCurve() = 0;
    // The work area with the curve marked so far.
    virtual void RedrawMarking() = 0;
    // Step 3 entered back from step 4: the tools, the markers and every tangent come back.
    virtual void showCurveTools() = 0;
    virtual void showEditingDisplay() = 0;
    // The frame controls as when step 3 is entered.
    virtual void EnterStep3Frame() = 0;
    // "OK, courbe terminée": the points per part read again, the markers and number go.
    virtual void PointsPerPartChanged() = 0;
    virtual void showPointMarkers(bool on) = 0;
    virtual void clearPointNumber() = 0;
    // No control point selected any more, and its circle erased.
    virtual void SelectControlPoint(int oldIndex, int newIndex) = 0;
    virtual void EraseSelectionCircle() = 0;
};

}  // namespace tramoline
