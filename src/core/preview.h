#pragma once
// The preview of the motion: where the object stands at a time of the slide, read from the key
// point blocks and the key point times, and how it is drawn on the work area.
//
// The blocks may carry values copied from a pasted object or read from a curve file, so they
// are read defensively: a block that cannot be read gives a refusal naming its line.

#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "keypoint_blocks.h"
#include "working_state.h"

class QPainter;

namespace tramoline {

// The object as the preview shows it at one moment.
struct PreviewPose {
    QPointF Centre;        // work-area pixels
    double Opacity = 100;  // percent
    double ZoomX = 100;    // percent
    double ZoomY = 100;    // percent
    double Angle = 0;      // degrees, clockwise on the screen
    friend bool operator==(const PreviewPose&, const PreviewPose&) = default;
};

// The poses of the key points with their absolute times (ms from the start of the slide),
// times never decreasing.
struct PreviewCourse {
    std::vector<std::int64_t> Times;
    std::vector<PreviewPose> Poses;
    // The absolute time of the last key point; 0 for an empty course.
    std::int64_t duration() const { return Times.empty() ? 0 : Times.back(); }
};

enum class PreviewRefusal {
    None,
    NoKeyPoint,        // no block, or no key point
    NotWholeBlocks,    // the list is not a whole number of 13-line blocks
    TooManyKeyPoints,  // more than KeyPointCapacity
    TimesDoNotMatch,   // not one time row per block
    NegativeTime,      // a time row below 0
    BadColumn,         // the time column is neither 0 nor 1
    BlockMisaligned,   // a block's first line is not its name, or its last not "end"
    MissingProperty,   // a line does not begin with the property expected at its offset
    NotANumber,        // a value that is not a number (or a Position without "x,y")
    ValueTooLarge,     // beyond PreviewValueLimit
};

// Values beyond this magnitude (percent, degrees) are refused rather than drawn.
constexpr double PreviewValueLimit = 1000000;

struct PreviewResult {
    PreviewRefusal refusal = PreviewRefusal::None;
    // The index of the offending line in the block list, or the time row for the time
    // refusals; -1 when the refusal is about the whole list.
    int line = -1;
    PreviewCourse course;
    bool ok() const { return refusal == PreviewRefusal::None; }
};

// Reads the blocks of `blocks` (LbxListeKP: position, opacity, angle, zoom X and Y of every
// block) with the times of `times` (KeyPointTimes; `column` 1 working, 0 committed). Positions
// are turned back into work-area pixels through `ref`, the rectangle they were measured in.
PreviewResult ReadPreviewCourse(const QStringList& blocks,
                                const std::vector<std::array<std::int32_t, 2>>& times,
                                const BlockReference& ref, int column = 1);
// The same for the working state: its reference rectangle and its working times.
PreviewResult ReadPreviewCourse(const WorkingState& state, const QStringList& blocks);
// Before the blocks exist (step 4): the sampled key points with the first values of the
// acquired object, as the blocks will first carry them, and the working times.
PreviewResult ReadPreviewCourseFromKeyPoints(const WorkingState& state);

// The course the preview shows now: the blocks of LbxListeKP while they are built for the
// current key points (step 5 on, and back in step 4 after it), otherwise the key points with
// the object's first values.
PreviewResult ReadCurrentPreviewCourse(const WorkingState& state, const Stores& stores);

// The pose at `t` ms: between two key points, linear in time; before the first key point the
// first, after the last the last. Two key points at the same time: from that time on the later
// one. An empty course gives the default pose.
PreviewPose PoseAt(const PreviewCourse& course, std::int64_t t);

// The object's width / height on the screen. Its Width= and Height= lines are taken as sizes
// relative to the screen on each axis, so equal values give the screen's proportions; without
// two readable positive values it is `screenRatio`, and 1 when that is not positive either.
double ObjectAspect(const QStringList& objectText, float screenRatio);
// The size of the rectangle at zoom 100: `aspect` fitted in a quarter of `reference` (the
// frame or the work area) on each axis.
QSizeF PreviewObjectSize(double aspect, QSizeF reference);
// The reference rectangle's size for the working state (the frame while one is set).
QSizeF PreviewReferenceSize(const WorkingState& state);

// The fill colour of the drawn object; its outline is a darker shade.
constexpr std::uint32_t PreviewObjectColour = 0xE07020;  // 0xRRGGBB

// Draws the object: a rectangle of `size` centred on the pose's centre, turned by its angle,
// scaled by its zoom, with its opacity, and a notch on its top edge so the turn can be seen.
// The painter's state is left as it was.
void DrawPreviewObject(QPainter& painter, const PreviewPose& pose, QSizeF size);

}  // namespace tramoline
