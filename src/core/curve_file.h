#pragma once
// Curve files: the line forms of the time and parameter sections, the file's bytes
// (Windows-1252, CR LF after every line), and the reader: line splitting, the field helpers,
// the geometry with its rescaling, and the time and parameter sections read into operations
// that the step-4 and step-5 panels replay.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "parameters.h"
#include "timing.h"
#include "working_state.h"

namespace tramoline {

// --- Bytes ------------------------------------------------------------------------------------

// Windows-1252. Characters it cannot hold become "?". The five bytes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same code, both ways.
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

// The file: every line followed by CR LF, no byte-order mark.
QByteArray CurveFileBytes(const QStringList& lines);
// Lines split at CR, LF and CR LF; no empty line after the final line end.
QStringList SplitCurveFileLines(const QByteArray& bytes);

// The largest file the reader takes; a real one is a few kilobytes.
constexpr qint64 MaxCurveFileSize = 4 * 1024 * 1024;

// --- Photo information lines -----------------------------------------------------------------

// The time and parameter lines are written by the step-4 and step-5 panels (timing, parameters);
// this module reads them. The three information lines appended when a photo is chosen:
QStringList PhotoInfoLines(float screenRatio, long double photoRatio);

// The operation codes after "+" in a range line of the time section.
enum TimeCode { CodePersonal = 0, CodeConstantTime = 1, CodeConstantSpeed = 2 };

// The parameters by their number in the record lines (index 0 unused).
enum ParameterNumber {
    ParamOpacity = 1,
    ParamZoomX = 2,
    ParamZoomY = 3,
    ParamRotation = 4,
    ParamCentreX = 5,
    ParamCentreY = 6,
    Param3DX = 7,
    Param3DY = 8,
    Param3DZ = 9,
};
constexpr int ParameterCount = 9;

// --- Reader helpers ---------------------------------------------------------------------------

// The text strictly between the first `open` and the first `close` of the line; empty when
// `open` is absent or not before `close`. Every "," and "." becomes the locale's separator.
QString TextBetween(const QString& line, QChar open, QChar close);
std::optional<std::pair<int, int>> ParseIntPair(const QString& line, QChar open, QChar middle,
                                                QChar close);
std::optional<std::pair<long double, long double>> ParseRealPair(const QString& line, QChar open,
                                                                 QChar middle, QChar close);

// --- Geometry ---------------------------------------------------------------------------------

struct CurveGeometry {
    int formatIndex = 0;  // in RdgChoixEcran; an unknown name gives the last item
    int savedWidth = 0;
    int savedHeight = 0;
    int partCount = 0;
    std::vector<Point> points;  // as saved, in pixels of the saved work area
    std::vector<std::int32_t> kinds;
    bool framePresent = false;
    std::array<std::int32_t, 4> frame{};  // left, top, right, bottom
    std::array<std::int32_t, MaxParts> keyPointsPerPart{};
    bool closed = false;
    int timeSectionIndex = -1;  // the line after "Fermer la courbe"

    int keyPointCount() const;
};

// Reads section 1 and steps 2-3 from `start`: the first "-----" before the last line, the
// format, the size, the parts, the points, the frame, the part lines and the closing line.
// Anything missing, not an integer or outside the tables is an error (nothing returned).
std::optional<CurveGeometry> ParseCurveGeometry(const QStringList& lines, int start = 0);

// Writes the geometry into the state, rescaled to the current work area (WorkAreaWidth and
// WorkAreaHeight): Round(v × W / savedW), the product in int32 and the quotient in extended.
// Fails, writing nothing, when a value would overflow or lands more than one work area beyond
// an edge, or when the frame becomes smaller than 10 x 10. The frame becomes the reference
// rectangle. Sets WorkAreaBuilt, MarkingStarted,
// CurveDrawable and clears CurveConfirmed, TimesDone, KeyPointListBuilt.
bool ApplyCurveGeometry(const CurveGeometry& geometry, WorkingState& state);

// ParseCurveGeometry then ApplyCurveGeometry on an already built work area.
bool ReadCurveGeometry(const QStringList& lines, int start, WorkingState& state,
                       int* timeSectionIndex = nullptr);

// --- Time and parameter sections as operations --------------------------------------------------

struct TimeOperation {
    enum class Kind { Personal, ConstantTime, ConstantSpeed, OtherCode, Proportional, SlowDown };
    Kind kind = Kind::Personal;
    int line = 0;            // index of its first line in the file
    int start = 0, end = 0;  // range line
    int startDelay = 0, endDelay = 0;
    bool geometric = false;
    int delay = 0;                         // constant time
    int coefficient = 0, distanceSum = 0;  // constant speed, as saved
    long double factor = 0, base = 0, max = 0;
    bool atEnd = false;  // slow-down
    int point = 0;
    int strength = 0;
};

struct ParameterRecord {
    int line = 0;
    int start = 0, end = 0;
    std::array<bool, ParameterCount + 1> has{};
    std::array<long double, ParameterCount + 1> startValue{};
    std::array<long double, ParameterCount + 1> endValue{};
    std::optional<bool> zoomEqual;    // from the "ZoomEgal" line when zoom X is given
    std::optional<bool> centreEqual;  // from the "CentreEgal" line when centre X is given
    bool addTangentAngle = false;
    bool zeroIsOrigin = false;
    bool empty() const;
};

// What the reader found. The operations before a fault are kept, so the load can replay them
// and stop where the file goes wrong.
struct CurveFileContent {
    std::optional<CurveGeometry> geometry;
    std::vector<TimeOperation> times;
    bool timesOk = false;
    std::vector<ParameterRecord> ranges;
    // A "Début-Fin" line that does not read, or a block without its end, stops the section;
    // a parameter line that does not read leaves its parameter out and the reading goes on.
    bool rangesComplete = false;
    bool parametersOk = false;
    int errorLine = -1;  // first line found wrong, -1 when none

    bool ok() const { return geometry && timesOk && parametersOk; }
};

// A load replays every operation of the file through the step-4 and step-5 panels, a fraction
// of a millisecond per operation and per thousand key points it changes. These bounds, far
// above what a session of real work saves (the largest curve has 961 key points), keep the
// replay of any file within a second; a file beyond them is a file error. The operations of
// both sections count together; a range changes its key points, a global time tool all of them.
constexpr int MaxCurveFileOperations = MaxKeyPoints;
constexpr qint64 MaxCurveFileKeyPointChanges = 32LL * MaxKeyPoints;

// Time section from its title line; parameter section from its title line. Reading stops at
// the first operation beyond the bounds above, as at a line that does not read.
CurveFileContent ParseCurveFile(const QStringList& lines);

// Checks of an operation against the curve it is replayed on (key point indices, delays that
// keep every total inside int32, slow-down bounds as the tool's trackbar gives them).
bool TimeOperationFits(const TimeOperation& op, int keyPointCount);
bool ParameterRecordFits(const ParameterRecord& record, int keyPointCount);
// The whole file read without a fault, and every operation fitting the file's own curve: what
// can be told before anything is replayed.
bool CurveFileFits(const CurveFileContent& content);

// The working delays of a replayed proportional change, rows 1 onwards:
// Round(delay × factor + base). Nothing when a delay would leave 0 .. MaxReplayedDelay.
std::optional<std::vector<std::int32_t>> ProportionalDelays(
    const std::vector<std::array<std::int32_t, 2>>& times, long double factor, long double base);

// The coefficient a replayed constant-speed line gives the current curve:
// Round(saved coefficient × saved sum / DistanceSum), or the saved coefficient when the curve
// has no length. Nothing when that is below 1 or the longest step would take more than
// MaxReplayedDelay.
std::optional<int> ReplayedSpeedCoefficient(int savedCoefficient, int savedSum, int distanceSum,
                                            int distanceMin, int distanceMax);
// A slow-down of strength `strength` from key point `point` keeps every absolute time inside
// int32 (its delays grow at most to delay(point) × strength).
bool SlowDownFits(const std::vector<std::array<std::int32_t, 2>>& times, int point, int strength);

// The largest delay a replayed operation may give one key point (the constant-time tool's
// budget, 450000 ms over one step, plus its fine trackbar).
constexpr int MaxReplayedDelay = ConstantTimeBudget + 30;

}  // namespace tramoline
