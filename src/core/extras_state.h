#pragma once
// Working-state fields that only the extras subsystem owns.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace tramoline {

struct ExtrasState {
    // The output runs the reversed blocks of LbxKPinverse instead of LbxListeKP.
    std::uint8_t CourseReversed = 0;
    // 180 has been added to the angles of LbxKPinverse.
    std::uint8_t ReversalTurned = 0;
    // Key points dropped at the start (s) and at the end (e) of the course.
    std::int32_t DeletedAtStart = 0;
    std::int32_t DeletedAtEnd = 0;
    // Key points left in LbxListeKPpartielle after deleting some at the start or end.
    std::int32_t RemainingKeyPoints = 0;
    // KeyPointCount less the deletion at the other end than the trackbar last moved; bounds the
    // trace spacing.
    std::int32_t UsableKeyPoints = 0;
    // The choices of the last successful application.
    std::uint8_t AppliedReverse = 0;
    std::uint8_t AppliedDelete = 0;
    std::uint8_t AppliedRetime = 0;
    // s and e of the last successful application; "Annuler" puts the trackbars back to them.
    std::int32_t AppliedDeletedAtStart = 0;
    std::int32_t AppliedDeletedAtEnd = 0;
    // The trace objects of LbxPoucet follow the object on the clipboard.
    std::uint8_t AppliedTraces = 0;
    // ms taken off the kept key points' times when the first one is moved back.
    std::int32_t RetimeOffset = 0;
    // The list the output was last assembled from, by assembly mode: 0 LbxListeKP,
    // 1 LbxKPinverse, 2 LbxListeKPpartielle. The traces read their key points from it.
    std::int32_t OutputList = 0;

    // Traces
    std::int32_t TraceSpacing = 5;
    std::int32_t TraceVisibility = 0;  // 0 always visible, 1 limited time
    std::int32_t TraceVisibleTime = 1000;
    std::int32_t TraceFadeTime = 500;
    // Key point numbers (from 1, along the chosen course before deletion); -1 until set.
    std::int32_t FirstTrace = -1;
    std::int32_t LastTrace = -1;
    bool operator==(const ExtrasState&) const = default;
};

}  // namespace tramoline
