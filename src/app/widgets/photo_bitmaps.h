#pragma once
// The photo backgrounds of the work area, made from the loaded photo for the work-area size.

#include <QImage>
#include <QSize>

namespace tramoline {

struct WorkingState;

// The photo stretched over PhotoBitmap at the work-area size and processed with the current
// effects. The default photo is read the first time a photo is needed, not at start.
void PreparePhotoBitmaps(WorkingState& state);

// What only the photo needs is made when a photo is first used: PreparePhotoBitmaps when the
// photo bitmaps do not match the work area, nothing otherwise.
void EnsurePhotoBitmaps(WorkingState& state);
// The photo bitmaps go (a new work area): EnsurePhotoBitmaps makes them again at the next use.
void DropPhotoBitmaps(WorkingState& state);

// `photo` stretched to `size`, in the photo format.
QImage StretchedPhoto(const QImage& photo, QSize size);

}  // namespace tramoline
