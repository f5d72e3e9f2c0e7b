/*
 * Prepares what a curve redraw needs and carries out the end of marking as one sequence on
 * WorkingState. PlanDrawnCurve samples the curve with the points of an unfinished part hidden, and
 * PrepareCurveRedraw adds the tangent of the shown key point. FinishMarking works on a copy of the
 * controls' values, applies the effect of each one it changes, and returns that copy with the
 * number of redraws.
 */
#include "curve_marking.h"

#include "curve_geometry.h"
#include "messages.h"

#include <algorithm>

namespace tramoline {

CompletePartsOnly::CompletePartsOnly(WorkingState& s) : s_(s), saved_(s.ControlPointCount)
{
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    // Two parts share their middle point, so they use 3 * 2 + 1 = 7 points; anything beyond that
    // belongs to the part being marked.
    const int complete = parts > 0 ? 3 * parts + 1 : 0;
    if (s.MarkingActive && s.ControlPointCount > complete) s.ControlPointCount = complete;
}

CompletePartsOnly::~CompletePartsOnly()
{
    // The saved count is put back unconditionally, so a change made to ControlPointCount during
    // this object's life is lost.
    s_.ControlPointCount = saved_;
}

DrawnCurve PlanDrawnCurve(WorkingState& s)
{
    DrawnCurve out;
    const int mode = s.CurveDrawMode;
    // In Bezier mode no key points are planned, and DuplicateKeyPoints keeps its earlier value.
    if (!s.CurveDrawable || mode == DrawBezier) return out;
    const CompletePartsOnly complete(s);
    out.plan = PlanCurve(s, mode == DrawSegments ? DrawSegments : DrawPoints);
    out.sampled = true;
    s.DuplicateKeyPoints = out.plan.duplicates;
    return out;
}

CurveRedraw PrepareCurveRedraw(WorkingState& s)
{
    CurveRedraw out;
    s.TangentLineState = 0;
    if (s.CurveDrawable && s.ShowTangentAtPoint && s.ShownKeyPoint >= 0)
        out.tangent = ShowKeyPointTangent(s, s.ShownKeyPoint, false);
    out.curve = PlanDrawnCurve(s);
    return out;
}

void ApplyDisplayMode(WorkingState& s, int index)
{
    switch (index) {
        case 0:
            s.CurveDrawMode = DrawPoints;
            s.BigPoints = 0;
            break;
        case 1:
            s.CurveDrawMode = DrawBezier;
            // BigPoints is left alone here and in segment mode; only the two point modes set it.
            break;
        case 2:
            s.CurveDrawMode = DrawSegments;
            break;
        case 3:
            s.CurveDrawMode = DrawPoints;
            s.BigPoints = 1;
            break;
        default:
            break;
    }
}

// The steps below follow the controls the editor sets on the way: a control whose value
// changes runs its handler there, one that already holds the value runs nothing.
MarkingStop FinishMarking(WorkingState& s, Stores& stores, const MarkingView& view,
                          const std::function<void()>& redraw)
{
    MarkingStop out;
    out.view = view;
    MarkingView& v = out.view;
    // This return comes before any change, so marking simply continues.
    if (s.ControlPointCount <= 3) {
        out.tooFewPoints = true;
        return out;
    }
    auto redrawn = [&] {
        ++out.redraws;
        if (redraw)
            redraw();
        else
            PrepareCurveRedraw(s);
    };
    auto showMode = [&](int index) {
        if (v.displayMode == index) return;
        v.displayMode = index;
        ApplyDisplayMode(s, index);
        if (s.WorkAreaBuilt) redrawn();
    };
    auto tickMarkers = [&] {
        if (v.markers) return;
        v.markers = true;
        s.ShowControlPoints = 1;
        if (s.WorkAreaBuilt && s.CurveDrawable) redrawn();
    };

    // The unfinished points go first, so that the sampling and alignment below see whole parts
    // only.
    if (DropUnfinishedPart(s) > 0) redrawn();
    // Every part box is unticked; PartSelected holds what they show.
    const int parts = std::clamp(s.PartCount, 0, MaxParts);
    for (int p = 0; p < parts; ++p) {
        if (!s.PartSelected[std::size_t(p)]) continue;
        SetPartSelected(s, p, false, 0);
        SampleKeyPoints(s);
        if (s.WorkAreaBuilt && s.CurveDrawable && s.CurveDrawMode == DrawPoints) redrawn();
    }
    s.MarkingActive = 0;
    s.ControlPointDragging = 0;
    if (!s.MarkingStarted) AssignPointKinds(s);
    showMode(1);
    s.CurveDrawable = 1;

    // The frame tools of step 3: with a frame, "les points" is chosen.
    if (s.FramePresent) {
        if (v.frameOrPoints != 1) {
            v.frameOrPoints = 1;
            out.pointsOverFrame = true;
            s.FrameEditing = 0;
            s.FrameDrawing = 0;
            // This replaces the Bezier mode chosen above. When the points were already selected,
            // the block is skipped and Bezier mode stays.
            showMode(0);
            tickMarkers();
            s.HighlightSelectedParts = 1;
            redrawn();
            s.InfoMessage = msg::Step3Info;
        }
    } else {
        SetReferenceToWorkArea(s);
    }

    tickMarkers();
    s.CurrentStep = 3;
    s.InfoMessage = msg::Step3Info;

    if (s.CurveConfirmed) {
        // The flag makes the resize happen once per change of the curve; AddControlPoint clears it
        // when a part is added.
        if (!s.TimesMatchCurve) {
            ResizeTimesToCurve(s);
            s.TimesMatchCurve = 1;
        }
        redrawn();
    } else if (v.closing) {
        v.closing = false;
        // Opening moves the last point, so the key points are sampled again below before the
        // blocks are rebuilt from them.
        SetCurveClosed(s, false);
        if (s.ControlPointCount > 0 && s.WorkAreaBuilt) redrawn();
        SampleKeyPoints(s);
        // Only positions are refreshed, which requires the list to have the same number of key
        // points as at confirmation and times that still match.
        if (s.KeyPointListBuilt && s.KeyPointCount == s.KeyPointCountAtOK && s.TimesMatchCurve)
            out.blocksRebuilt = BuildKeyPointBlocks(s, stores.LbxListeKP, BlockMode::PositionsOnly);
    }

    if (v.alignAtCreation && !s.CurveFromFile) {
        s.KeyPointListBuilt = 0;
        stores.LbxListeKP.clear();
        out.keyPointListCleared = true;
        // "aligner toutes", then back to the first action.
        if (v.tangentAction != 2) {
            v.tangentAction = 2;
            s.BreakMode = 0;
            s.AlignMode = 0;
            s.AllTangentsAligned = 1;
            AlignAllTangents(s);
            SampleKeyPoints(s);
            if (s.WorkAreaBuilt) redrawn();
        }
        v.tangentAction = 0;
        s.BreakMode = 0;
        s.AlignMode = 0;
        // Only the mode is reset. The aligned kinds set by AlignAllTangents remain, so later moves
        // still keep the handles in line.
        s.AllTangentsAligned = 0;
    }
    // A last sampling brings the key points up to date with the final points, whichever branches
    // ran.
    SampleKeyPoints(s);
    return out;
}

}  // namespace tramoline
