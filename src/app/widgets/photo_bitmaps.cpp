/*
 * Makes the work-area bitmaps from the loaded photo in two stages kept in WorkingState. The photo
 * is first stretched to the work-area size, and that result is kept for reuse; the effects then
 * run on it. EnsurePhotoBitmaps starts this only on a size mismatch, which DropPhotoBitmaps brings
 * about by emptying the bitmaps.
 */
#include "widgets/photo_bitmaps.h"

#include "jpeg_reader.h"
#include "photo_effects.h"
#include "working_state.h"

// The resources live in a static library: the linker keeps them only when they are named.
static void initPhotoResources()
{
    // This macro cannot be used inside a namespace, hence a function at file scope.
    Q_INIT_RESOURCE(resources);
}

namespace tramoline {

namespace {
const char* const kDefaultPhoto = ":/photo_fond.jpg";
}  // namespace

QImage StretchedPhoto(const QImage& photo, QSize size)
{
    return ToPhotoFormat(photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PreparePhotoBitmaps(WorkingState& st)
{
    const QSize size(st.WorkAreaWidth, st.WorkAreaHeight);
    if (size.isEmpty()) return;
    if (st.Photo.LoadedPhoto.isNull()) {
        initPhotoResources();
        const PictureLoad load = LoadPicture(QString::fromLatin1(kDefaultPhoto));
        st.Photo.LoadedPhoto = load.ok() ? load.image : QImage();
        if (st.Photo.LoadedPhoto.isNull()) {
            // Without a readable default photo, a plain 16 by 9 picture gives the stretch below
            // something to work on.
            st.Photo.LoadedPhoto = QImage(16, 9, PhotoFormat);
            st.Photo.LoadedPhoto.fill(QColor(0xB0, 0xB8, 0xC0));
        }
    }
    PhotoState& photo = st.Photo;
    // cacheKey changes when the picture does, so a call after a change of effects alone skips the
    // smooth stretch.
    if (photo.StretchedFrom != photo.LoadedPhoto.cacheKey() ||
        photo.StretchedPhoto.size() != size) {
        photo.StretchedPhoto = StretchedPhoto(photo.LoadedPhoto, size);
        photo.StretchedFrom = photo.LoadedPhoto.cacheKey();
    }
    st.PhotoBitmap = photo.StretchedPhoto;
    ProcessPhoto(st.Photo, st.PhotoBitmap, st.ProcessedPhotoBitmap, st.PhotoWorkBitmap);
}

void EnsurePhotoBitmaps(WorkingState& st)
{
    const QSize size(st.WorkAreaWidth, st.WorkAreaHeight);
    if (size.isEmpty() || st.PhotoBitmap.size() == size) return;
    PreparePhotoBitmaps(st);
}

void DropPhotoBitmaps(WorkingState& st)
{
    // StretchedPhoto is kept: back at the same size, only the effects have to run again.
    st.PhotoBitmap = QImage();
    st.ProcessedPhotoBitmap = QImage();
    st.PhotoWorkBitmap = QImage();
}

}  // namespace tramoline
