#pragma once
// What the other controllers may ask of the curve editor, which owns the work area's drawing.

#include "curve_marking.h"

namespace tramoline {

class CurveLink {
public:
    virtual ~CurveLink() = default;
    virtual void RedrawWorkArea() = 0;
    virtual void PaintBackground() = 0;
    virtual void StopMarking() = 0;
    // The values of the controls that the end of a marking reads.
    virtual MarkingView markingView() const = 0;
    // The editor's groups after FinishMarking (core), as "Stop" leaves them.
    virtual void ShowMarkingStopped(const MarkingStop& stop) = 0;
    virtual void ShowClosing(bool closed) = 0;
    // Shows `n` on the key points per part without running its handler.
    virtual void ShowPointsPerPart(int n) = 0;
    virtual void MoveKeyPointCross(int index) = 0;
    virtual void ShowTangent(int index) = 0;
    virtual void EraseTangentSegments() = 0;
};

}  // namespace tramoline
