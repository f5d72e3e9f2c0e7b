/*
 * Looks up screen formats by position or name and fits a work area of a given ratio into the
 * client area, by width first and by height when that leaves too little room below.
 */
#include "work_area_size.h"

#include <algorithm>
#include <cmath>

namespace tramoline {

namespace {
const ScreenFormat kFormats[ScreenFormatCount] = {
    {"16/9", 16.0f / 9.0f}, {"16/10", 1.6f}, {"15/10", 1.5f}, {"4/3", 4.0f / 3.0f}, {"5/4", 1.25f}};
}

const ScreenFormat& ScreenFormatAt(int index)
{
    return kFormats[std::clamp(index, 0, ScreenFormatCount - 1)];
}

int ScreenFormatIndexOf(const QString& name)
{
    for (int i = 0; i < ScreenFormatCount; ++i)
        if (name == QLatin1String(kFormats[i].name)) return i;
    return -1;
}

QSize ComputeWorkAreaSize(int clientWidth, int clientHeight, float ratio, bool mainWindowOnly)
{
    const long double r = ratio;
    int w = clientWidth - (mainWindowOnly ? RightColumnWidth : 0);
    int h = int(std::nearbyint(static_cast<long double>(w) / r));
    const int margin = mainWindowOnly ? BottomMarginMainOnly : BottomMarginMessagesOnly;
    // At 1550 × 990 on the main window only, 4/3 turns the width 1329 into a height of 997; the
    // height then becomes 990 - 234 = 756 and the width 1008.
    if (clientHeight - h < margin) {
        h = clientHeight - margin;
        w = int(std::nearbyint(static_cast<long double>(h) * r));
    }
    return {std::max(w, 1), std::max(h, 1)};
}

}  // namespace tramoline
