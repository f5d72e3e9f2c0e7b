#pragma once
// The photo backgrounds of the work area, made from the loaded photo for the work-area size.

#include <QImage>
#include <QSize>

namespace tramoline {

struct WorkingState;

// The photo stretched over PhotoBitmap at the work-area size and processed with the current
// effects. The default photo is read the first time a photo is needed, not at start.
void PreparePhotoBitmaps(WorkingState& state);

// `photo` stretched to `size`, in the photo format.
QImage StretchedPhoto(const QImage& photo, QSize size);

}  // namespace tramoline
