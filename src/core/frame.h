#pragma once
// The frame: a rectangle with the screen's proportions, drawn with a rubber band, moved and
// resized by its grips; while it is set it is the reference rectangle of the percent coordinates.

#include "working_state.h"

namespace tramoline {

enum FrameGripKind : int {
    GripNone = 0,
    GripTopLeft = 1,
    GripTopRight = 2,
    GripBottomLeft = 3,
    GripBottomRight = 4,
    GripInside = 5,
};

// The grip under (x, y) (all comparisons strict).
int FrameGripAt(const WorkingState& state, int x, int y);

// Drawing: the mouse went down at (x, y).
void StartRubberBand(WorkingState& state, int x, int y);
// Drawing: the mouse is at height y; the corner (FrameDragX, FrameDragY) keeps the screen ratio
// and stays inside width × height.
void MoveRubberBand(WorkingState& state, int y, int width, int height);
// Drawing: the button was released. Returns true when the rectangle is at least 10 × 10 (the
// frame is then set), false when it is discarded.
bool FinishRubberBand(WorkingState& state);

// At least 10 × 10 pixels, the smallest frame kept.
bool FrameLargeEnough(const WorkingState& state);

// Editing: the mouse moved to (x, y) while the button is held on FrameGrip.
void DragFrame(WorkingState& state, int x, int y, int width, int height);
// Left ≤ Right and Top ≤ Bottom.
void NormaliseFrame(WorkingState& state);

// The reference rectangle from the frame.
void SetReferenceFromFrame(WorkingState& state);

}  // namespace tramoline
