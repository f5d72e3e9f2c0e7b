#pragma once
// Screen formats and the size of the work area for a format and a window client area.

#include <QSize>
#include <QString>

namespace tramoline {

struct ScreenFormat {
    const char* name;  // the item of the format choice, as written in curve files
    float ratio;       // width / height, in single precision
};

constexpr int ScreenFormatCount = 5;
const ScreenFormat& ScreenFormatAt(int index);  // index clamped to 0..4
int ScreenFormatIndexOf(const QString& name);   // -1 when unknown

// Room kept on the right for the column of panels, and below the work area, while every panel
// lives on the main window.
constexpr int RightColumnWidth = 221;
constexpr int BottomMarginMainOnly = 234;
constexpr int BottomMarginMessagesOnly = 30;

// W × H of the work area (Round ties to even throughout).
QSize ComputeWorkAreaSize(int clientWidth, int clientHeight, float ratio, bool mainWindowOnly);

}  // namespace tramoline
