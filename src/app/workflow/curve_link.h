#pragma once
// What the other controllers may ask of the curve editor, which owns the work area's drawing.

namespace tramoline {

class CurveLink {
public:
    virtual ~CurveLink() = default;
    virtual void RedrawWorkArea() = 0;
    virtual void PaintBackground() = 0;
    virtual void StopMarking() = 0;
    virtual void ShowClosing(bool closed) = 0;
    virtual void MoveKeyPointCross(int index) = 0;
    virtual void ShowTangent(int index) = 0;
    virtual void EraseTangentSegments() = 0;
};

}  // namespace tramoline
