/*
 * Copies the working state and the store lists by value and puts them back, whole or in part. A
 * partial restore sets aside the live fields its scope keeps, overwrites both objects, then lays
 * those fields on top, so a newly kept field needs a line in both halves. The snapshot is only
 * read and can be restored again.
 */
#include "snapshot.h"

#include <utility>

namespace tramoline {

WorkSnapshot TakeSnapshot(const WorkingState& state, const Stores& stores)
{
    return WorkSnapshot{state, stores};
}

void RestoreSnapshot(const WorkSnapshot& snapshot, WorkingState& state, Stores& stores,
                     RestoreScope scope)
{
    if (scope == RestoreScope::Everything) {
        state = snapshot.State;
        stores = snapshot.Lists;
        return;
    }
    // The kept fields leave the state before it is overwritten and come back after.
    const std::uint8_t language = state.Language;
    // Moved out, so the state has no valid folder until it is put back below.
    QString programFolder = std::move(state.ProgramFolder);
    const Flag mainWindowOnly = state.WorkOnMainWindowOnly;
    const DockState dock = state.Dock;  // where the windows' groups are is no part of the work
    // The display fields that follow are copied for either scope but written back only when this
    // is true.
    const bool view = scope == RestoreScope::CurveEdit;
    const DrawMode drawMode = state.CurveDrawMode;
    const Flag bigPoints = state.BigPoints;
    const std::int32_t background = state.BackgroundKind;
    const std::int32_t tangents = state.TangentDisplay;
    const Flag controlPoints = state.ShowControlPoints;
    const Flag tangentAtPoint = state.ShowTangentAtPoint;
    QImage grid, plain, photo, processed, photoWork;
    PhotoState photoState;
    const auto perPart = state.KeyPointsPerPart;
    const auto selected = state.PartSelected;
    const Flag allSelected = state.AllPartsSelected;
    // Moving a QImage keeps its cacheKey, by which CurveLayer::Look tells a new picture from the
    // old one.
    if (view) {
        grid = std::move(state.GridBitmap);
        plain = std::move(state.PlainBitmap);
        photo = std::move(state.PhotoBitmap);
        processed = std::move(state.ProcessedPhotoBitmap);
        photoWork = std::move(state.PhotoWorkBitmap);
        photoState = std::move(state.Photo);
    }

    state = snapshot.State;
    // No scope keeps any of the lists.
    stores = snapshot.Lists;

    state.Language = language;
    state.ProgramFolder = std::move(programFolder);
    state.WorkOnMainWindowOnly = mainWindowOnly;
    state.Dock = dock;
    // For RestoreScope::Work the display choices, bitmaps and photo stay as the snapshot had them.
    if (!view) return;
    state.CurveDrawMode = drawMode;
    state.BigPoints = bigPoints;
    state.BackgroundKind = background;
    state.TangentDisplay = tangents;
    state.ShowControlPoints = controlPoints;
    state.ShowTangentAtPoint = tangentAtPoint;
    state.GridBitmap = std::move(grid);
    state.PlainBitmap = std::move(plain);
    state.PhotoBitmap = std::move(photo);
    state.ProcessedPhotoBitmap = std::move(processed);
    state.PhotoWorkBitmap = std::move(photoWork);
    state.Photo = std::move(photoState);
    // These live counts may disagree with the key points just restored until those are sampled
    // again.
    state.KeyPointsPerPart = perPart;
    state.PartSelected = selected;
    state.AllPartsSelected = allSelected;
}

}  // namespace tramoline
