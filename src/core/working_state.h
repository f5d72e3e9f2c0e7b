#pragma once
// The one set of fields that describes the current work. Plain data: every subsystem reads and
// writes it directly; the step workflow resets it piecewise.

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "acquisition_state.h"
#include "dock_state.h"
#include "extras_state.h"
#include "parameter_state.h"
#include "photo_state.h"
#include "time_state.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "Tramoline needs the 80-bit extended long double (GCC/Clang/MinGW on x86)");

namespace tramoline {

using Flag = std::uint8_t;  // 0 or 1

struct Point {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct KeyPointPixel {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Delay = 0;
    bool operator==(const KeyPointPixel&) const = default;
};

struct Segment {
    Point From;
    Point To;
    bool operator==(const Segment&) const = default;
};

constexpr int MaxParts = 16;
constexpr int ControlPointCapacity = 51;
constexpr int MaxControlPoints = 49;
constexpr int KeyPointCapacity = 1001;
constexpr int MaxKeyPoints = 961;

// Control point kinds; +10 is the aligned form.
enum PointKind : std::int32_t {
    KindJunction = 0,
    KindFirstHandle = 1,
    KindSecondHandle = 2,
    KindStart = 3,
    KindEnd = 4,
    KindAligned = 10,
};

// How the curve is drawn: its samples joined by segments, its samples as dots, or its Bézier
// parts drawn whole by the canvas.
enum DrawMode : std::int32_t {
    DrawSegments = 1,
    DrawPoints = 2,
    DrawBezier = 5,
};

struct WorkingState {
    // Curve geometry
    std::array<Point, ControlPointCapacity> ControlPoints{};
    std::int32_t ControlPointCount = 0;
    std::array<std::int32_t, ControlPointCapacity> ControlPointKinds{};
    std::int32_t PartCount = 0;
    std::array<std::int32_t, MaxParts> KeyPointsPerPart{};
    std::int32_t NewPartKeyPoints = 0;
    Flag CurveClosed = 0;
    Flag AllTangentsAligned = 0;
    std::array<Flag, MaxParts> PartSelected{};
    Flag AllPartsSelected = 0;

    // Key points
    std::array<KeyPointPixel, KeyPointCapacity> KeyPointPixels{};
    std::int32_t KeyPointCount = 0;
    std::int32_t KeyPointCountAtOK = 0;
    std::int32_t DuplicateKeyPoints = 0;
    std::array<double, KeyPointCapacity> KeyPointAngles{};
    long double ShownTangentAngle = 0;
    // One row per key point: [0] committed time, [1] working time (ms).
    std::vector<std::array<std::int32_t, 2>> KeyPointTimes;
    Flag TimesMatchCurve = 0;
    Flag KeyPointListBuilt = 0;
    Flag CurveEdited = 0;

    // Work area, reference rectangle and frame
    std::int32_t ScreenFormatIndex = 0;
    float ScreenRatio = 0;
    std::int32_t WorkAreaWidth = 0;
    std::int32_t WorkAreaHeight = 0;
    std::int32_t WorkAreaCentreX = 0;
    std::int32_t WorkAreaCentreY = 0;
    std::int32_t RefCentreX = 0;
    std::int32_t RefCentreY = 0;
    std::int32_t RefWidth = 0;
    std::int32_t RefHeight = 0;
    Flag FramePresent = 0;
    std::int32_t FrameLeft = 0;
    std::int32_t FrameTop = 0;
    std::int32_t FrameRight = 0;
    std::int32_t FrameBottom = 0;
    Flag FrameDrawing = 0;
    Flag FrameEditing = 0;
    Flag FrameDragging = 0;
    std::int32_t FrameGrip = 0;
    std::int32_t FrameDragX = 0;
    std::int32_t FrameDragY = 0;

    // Steps and interaction
    std::int32_t CurrentStep = 0;
    std::int32_t InfoMessage = 0;
    std::uint8_t Language = 0;  // 0 French, 1 English
    Flag WorkAreaBuilt = 0;
    Flag MarkingActive = 0;
    Flag MarkingStarted = 0;
    Flag CurveDrawable = 0;
    Flag CurveConfirmed = 0;
    Flag TimesDone = 0;
    Flag CurveFromFile = 0;
    Flag TimeStepActive = 0;
    std::int32_t SelectedControlPoint = -1;
    std::int32_t HoverControlPoint = -1;
    std::int32_t DraggedControlPoint = -1;
    Flag ControlPointDragging = 0;
    Flag RedrawAfterDrag = 0;
    Flag BreakMode = 0;
    Flag AlignMode = 0;
    std::int32_t MarkMouseX = 0;
    std::int32_t MarkMouseY = 0;
    // The key point range chosen with "Début" and "Fin" in steps 4 and 5; -1 when not chosen.
    std::int32_t RangeStart = -1;
    std::int32_t RangeEnd = -1;

    // Display state
    DrawMode CurveDrawMode = DrawMode(0);  // a CurveDrawMode; 0 before the display choice is read
    Flag BigPoints = 0;
    std::int32_t BackgroundKind = 0;  // 0 grid, 1 plain, 2 photo, 3 processed photo
    std::int32_t TangentDisplay = 0;  // 0 all, 1 none, 2 only those used
    Flag ShowControlPoints = 0;
    Flag HighlightSelectedParts = 1;
    Flag ShowTangentAtPoint = 0;
    std::array<Segment, 2> TangentSegments{};
    std::int32_t TangentLineState = 0;
    std::int32_t ShownKeyPoint = -1;
    Flag KeyPointTrackActive = 0;
    QImage GridBitmap;
    QImage PlainBitmap;
    QImage PhotoBitmap;
    QImage ProcessedPhotoBitmap;
    QImage PhotoWorkBitmap;

    // Other
    QString ProgramFolder;
    Flag WorkOnMainWindowOnly = 1;
    DockState Dock;

    // Fields owned by one subsystem each.
    AcquisitionState Acquisition;
    TimeState Times;
    ParameterState Parameters;
    ExtrasState Extras;
    PhotoState Photo;
    bool operator==(const WorkingState&) const = default;
};

// KeyPointCount := 1 + the key points of every existing part.
void RecountKeyPoints(WorkingState& state);

// The work from step `step` on is to be done again: the "done" flags of that step and the later
// ones drop (1 the work area, 2 the marking, 3 the confirmed curve, 4 the times).
void ResetStepFlags(WorkingState& state, int step);

// The store lists, ordered lists of text lines referred to by their names.
struct Stores {
    QStringList LbxCollecter;
    QStringList LbxColTemps;
    QStringList LbxColParametres;
    QStringList LbxAcquiClipboard;
    QStringList LbxListeKP;
    QStringList LbxListeKPpartielle;
    QStringList LbxKPinverse;
    QStringList LbxTempsKP;
    QStringList LbxFichier;
    QStringList LbxPoucet;
    QStringList LbxCaillou;
    QStringList LbxObjetOrgCaillou;
    QStringList LbxParametres;

    // The names in the order the viewer lists them.
    static const QStringList& Names();
    QStringList* byName(const QString& name);
    bool operator==(const Stores&) const = default;
};

}  // namespace tramoline
