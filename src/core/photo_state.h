#pragma once
// Working-state fields that only the photo subsystem owns.

#include <QImage>
#include <QRgb>

#include <cstdint>

namespace tramoline {

struct PhotoState {
    // The photo as loaded (`ImgPhotoFond`); null until the work area first needs it, so that the
    // program starts without decoding the default picture.
    QImage LoadedPhoto;
    // LoadedPhoto stretched to the work area: a curve load builds the work area again for the
    // same photo and size, which then stretches nothing.
    QImage StretchedPhoto;
    qint64 StretchedFrom = 0;  // LoadedPhoto's cacheKey when it was stretched
    // Width / height of the last photo file chosen, in single precision.
    float PhotoRatio = 0;
    std::uint8_t MonochromeOn = 0;
    std::uint8_t AttenuationOn = 0;
    std::uint8_t LinesOn = 0;
    std::int32_t ProcessingCount = 0;
    // The colour of `PnlChoixCouleur`: the panels' face colour until one is picked.
    QRgb ChosenColour = qRgb(0xF0, 0xF0, 0xF0);
    bool operator==(const PhotoState&) const = default;
};

}  // namespace tramoline
