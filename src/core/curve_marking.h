#pragma once
// What ending the marking and redrawing the work area do to the working state, apart from the
// screen: the curve editor calls these and then shows the result; the curve-file replay calls
// them alone.

#include <functional>
#include <optional>

#include "bezier.h"
#include "keypoint_blocks.h"
#include "working_state.h"

namespace tramoline {

// Lowers ControlPointCount to the complete parts while marking, for its lifetime, so that an
// unfinished part is neither drawn nor reported as a bad count.
class CompletePartsOnly {
public:
    explicit CompletePartsOnly(WorkingState& s);
    ~CompletePartsOnly();
    CompletePartsOnly(const CompletePartsOnly&) = delete;
    CompletePartsOnly& operator=(const CompletePartsOnly&) = delete;

private:
    WorkingState& s_;
    int saved_;
};

// The sampling a redraw draws the curve from: only in the sampled modes of a drawable curve.
struct DrawnCurve {
    bool sampled = false;  // DrawSegments or DrawPoints: `plan` holds the samples
    CurvePlan plan;
};
// Plans the drawn curve and keeps its DuplicateKeyPoints in the state.
DrawnCurve PlanDrawnCurve(WorkingState& state);

// The state part of a redraw: the tangent segments are dropped, then the tangent at the shown
// key point is computed again when it is shown, and the drawn curve is planned.
struct CurveRedraw {
    std::optional<KeyPointTangent> tangent;
    DrawnCurve curve;
};
CurveRedraw PrepareCurveRedraw(WorkingState& state);

// The display mode of the item `index` of "Affichage" (0 points, 1 curve, 2 segments, 3 big
// points): CurveDrawMode and BigPoints.
void ApplyDisplayMode(WorkingState& state, int index);

// The values the step-2 controls hold when the marking stops. Stopping changes some of them, and
// their handlers' work is part of the stop.
struct MarkingView {
    int displayMode = 1;           // "Affichage": a marking shows the curve
    bool markers = true;           // "Voir points et tangentes"
    bool closing = false;          // "Fermer la courbe" (opened when step 2 is entered)
    int tangentAction = 0;         // the tangent actions; step 2 starts on the first
    bool alignAtCreation = false;  // "Tangentes alignées à la création"
    int frameOrPoints = -1;        // "Travailler sur": 0 the frame, 1 the points
};

struct MarkingStop {
    bool tooFewPoints = false;               // three points or fewer: nothing changed
    MarkingView view;                        // the controls' values after the stop
    bool pointsOverFrame = false;            // "les points" was chosen over the frame on the way
    std::optional<BlockMode> blocksRebuilt;  // LbxListeKP rebuilt for the opened curve
    bool keyPointListCleared = false;        // the alignment at creation emptied LbxListeKP
    int redraws = 0;                         // how many times the work area was redrawn
};

// Ends the marking (step 2 to 3): the unfinished part dropped, every part unticked, the curve
// drawable in the curve display with its markers, the reference rectangle, step 3, the times of
// a confirmed curve resized to it, an unconfirmed curve opened when its box was ticked, the
// tangents aligned at creation. `redraw` is called wherever the work area is redrawn on the way;
// without it, the state part of a redraw (PrepareCurveRedraw) is done there.
MarkingStop FinishMarking(WorkingState& state, Stores& stores, const MarkingView& view,
                          const std::function<void()>& redraw = {});

}  // namespace tramoline
