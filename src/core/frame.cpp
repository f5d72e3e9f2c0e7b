/*
 * Keeps a rectangle at ScreenRatio (width over height) while it is drawn, resized or moved inside
 * a given area. Drawing calls StartRubberBand, MoveRubberBand and FinishRubberBand in that order;
 * later changes go through DragFrame, which switches on the grip values that FrameGripAt returns.
 * FrameDragX and FrameDragY are shared: they hold the moving corner while drawing and the last
 * mouse position while the whole frame is moved. Only the mouse height steers drawing and corner
 * drags, and the width follows from the ratio.
 */
#include "frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tramoline {

namespace {

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int roundEven(long double v)
{
    return int(std::nearbyint(v));
}

// Both bounds are strict, so a grip reaches 7 pixels each way: a centre at 100 takes 93 to 107.
bool near(int a, int centre)
{
    return centre - 8 < a && a < centre + 8;
}

}  // namespace

int FrameGripAt(const WorkingState& s, int x, int y)
{
    // Corners are tested before the inside, since each grip also covers some pixels inside the
    // frame. Where the grips of a tiny frame overlap, the first match wins.
    if (near(x, s.FrameLeft) && near(y, s.FrameTop)) return GripTopLeft;
    if (near(x, s.FrameRight) && near(y, s.FrameTop)) return GripTopRight;
    if (near(x, s.FrameLeft) && near(y, s.FrameBottom)) return GripBottomLeft;
    if (near(x, s.FrameRight) && near(y, s.FrameBottom)) return GripBottomRight;
    if (s.FrameLeft < x && x < s.FrameRight && s.FrameTop < y && y < s.FrameBottom)
        return GripInside;
    return GripNone;
}

void StartRubberBand(WorkingState& s, int x, int y)
{
    s.FrameLeft = x;
    s.FrameTop = y;
    s.FrameDragX = x;
    s.FrameDragY = y;
}

void MoveRubberBand(WorkingState& s, int y, int width, int height)
{
    const long double ratio = s.ScreenRatio;
    if (ratio <= 0) return;
    s.FrameDragY = std::clamp(y, 0, height);
    // With ratio 2 and a start at (100, 100), y = 200 gives x = 300. If the width is only 250, x
    // stops at 250 and y is worked back to 100 + 150 / 2 = 175, which keeps the ratio.
    s.FrameDragX = s.FrameLeft + roundEven((s.FrameDragY - s.FrameTop) * ratio);
    // Dragging upwards makes the height difference negative, so the corner runs to the left: y =
    // 20 from (100, 100) at ratio 2 gives x = -60, corrected to x = 0 and y = 50.
    if (s.FrameDragX < 0) {
        s.FrameDragX = 0;
        s.FrameDragY = s.FrameTop + roundEven(-s.FrameLeft / ratio);
    } else if (s.FrameDragX > width) {
        s.FrameDragX = width;
        s.FrameDragY = s.FrameTop + roundEven((width - s.FrameLeft) / ratio);
    }
}

bool FinishRubberBand(WorkingState& s)
{
    s.FrameRight = s.FrameDragX;
    s.FrameBottom = s.FrameDragY;
    // Must come before the size test: a band drawn upwards has Right < Left, and its negative
    // width would always fail.
    NormaliseFrame(s);
    if (!FrameLargeEnough(s)) {
        s.FramePresent = 0;
        return false;
    }
    s.FramePresent = 1;
    return true;
}

bool FrameLargeEnough(const WorkingState& s)
{
    return s.FrameRight - s.FrameLeft >= 10 && s.FrameBottom - s.FrameTop >= 10;
}

void DragFrame(WorkingState& s, int x, int y, int width, int height)
{
    const long double ratio = s.ScreenRatio;
    if (ratio <= 0) return;
    const int yc = std::clamp(y, 0, height);
    const int W = width;
    switch (s.FrameGrip) {
        // The corner opposite the grip stays fixed. With ratio 2, Right 300 and Bottom 200, yc =
        // 20 gives Left = -60, so Left becomes 0 and Top 200 - 150 = 50.
        case GripTopLeft:
            s.FrameTop = yc;
            s.FrameLeft = s.FrameRight - roundEven((s.FrameBottom - yc) * ratio);
            if (s.FrameLeft < 0) {
                s.FrameLeft = 0;
                s.FrameTop = s.FrameBottom - roundEven(s.FrameRight / ratio);
            } else if (s.FrameLeft > W) {
                // Reached when the mouse goes below Bottom: the height turns negative and Left
                // passes Right. The sides stay crossed until NormaliseFrame is called.
                s.FrameLeft = W;
                s.FrameTop = s.FrameBottom - roundEven((s.FrameRight - W) / ratio);
            }
            break;
        case GripTopRight:
            s.FrameTop = yc;
            s.FrameRight = s.FrameLeft + roundEven((s.FrameBottom - yc) * ratio);
            if (s.FrameRight < 0) {
                s.FrameRight = 0;
                s.FrameTop = s.FrameBottom - roundEven(-s.FrameLeft / ratio);
            } else if (s.FrameRight > W) {
                s.FrameRight = W;
                s.FrameTop = s.FrameBottom - roundEven((W - s.FrameLeft) / ratio);
            }
            break;
        case GripBottomLeft:
            s.FrameBottom = yc;
            s.FrameLeft = s.FrameRight - roundEven((yc - s.FrameTop) * ratio);
            if (s.FrameLeft < 0) {
                s.FrameLeft = 0;
                s.FrameBottom = s.FrameTop + roundEven(s.FrameRight / ratio);
            } else if (s.FrameLeft > W) {
                s.FrameLeft = W;
                s.FrameBottom = s.FrameTop + roundEven((s.FrameRight - W) / ratio);
            }
            break;
        case GripBottomRight:
            s.FrameBottom = yc;
            s.FrameRight = s.FrameLeft + roundEven((yc - s.FrameTop) * ratio);
            if (s.FrameRight < 0) {
                s.FrameRight = 0;
                s.FrameBottom = s.FrameTop + roundEven(-s.FrameLeft / ratio);
            } else if (s.FrameRight > W) {
                s.FrameRight = W;
                s.FrameBottom = s.FrameTop + roundEven((W - s.FrameLeft) / ratio);
            }
            break;
        case GripInside: {
            // The move is the step since the last call, so FrameDragX and FrameDragY must hold the
            // press point before the first one, or the frame jumps.
            const int dx = x - s.FrameDragX;
            const int dy = y - s.FrameDragY;
            s.FrameDragX = x;
            s.FrameDragY = y;
            const int w = s.FrameRight - s.FrameLeft;
            const int h = s.FrameBottom - s.FrameTop;
            int left = s.FrameLeft + dx;
            int top = s.FrameTop + dy;
            // At an edge the position is limited, not the size, so w and h survive the move
            // unchanged.
            if (left < 0)
                left = 0;
            else if (left + w > W)
                left = W - w;
            if (top < 0)
                top = 0;
            else if (top + h > height)
                top = height - h;
            s.FrameLeft = left;
            s.FrameRight = left + w;
            s.FrameTop = top;
            s.FrameBottom = top + h;
            break;
        }
        default:
            break;
    }
}

void NormaliseFrame(WorkingState& s)
{
    // Swapping changes which side is which, so doing it in the middle of a corner drag would make
    // FrameGrip name the wrong corner.
    if (s.FrameLeft > s.FrameRight) std::swap(s.FrameLeft, s.FrameRight);
    if (s.FrameTop > s.FrameBottom) std::swap(s.FrameTop, s.FrameBottom);
}

void SetReferenceFromFrame(WorkingState& s)
{
    s.RefWidth = s.FrameRight - s.FrameLeft;
    s.RefHeight = s.FrameBottom - s.FrameTop;
    // Whole-number halves: Left 10 and Right 111 give a width of 101 and a centre at 10 + 50 = 60.
    // The sides must already be in order.
    s.RefCentreX = s.FrameLeft + s.RefWidth / 2;
    s.RefCentreY = s.FrameTop + s.RefHeight / 2;
}

}  // namespace tramoline
