// The curve-file reader, onto a fresh working state: the bytes split into lines, the sections
// read, the geometry rescaled onto the work area of the file's format, and the time and
// parameter sections replayed with the core operations the step-4 and step-5 panels call.
// A file that loads is saved again (the three sections, as the program writes them), and that
// file must load to the same state and save to the same bytes.
//
// Input: the file's bytes. An even size reads in a French locale, an odd one in English.

#include "fuzz_check.h"

#include "bezier.h"
#include "curve_description.h"
#include "curve_file.h"
#include "keypoint_blocks.h"
#include "parameters.h"
#include "timing.h"
#include "work_area_size.h"

#include <QDate>
#include <QLocale>

#include <limits>

using namespace tramoline;

namespace {

// Used for the acquisition state in FreshState, for row 0 of the times in Load and for the header
// of the time section, as a number and as text, so the three always agree on the first key point's
// time.
constexpr std::int32_t kFirstTime = 1500;

// What one load produces. Each load gets its own instance, so nothing of the first can leak into
// the second and hide a value that the saved file fails to carry.
struct Loaded {
    WorkingState st;
    Stores stores;
};

// The work area "Créer une nouvelle courbe" builds for a format on a 1920 × 1050 window.
WorkingState FreshState(int format)
{
    WorkingState s;
    s.ScreenFormatIndex = format;
    s.ScreenRatio = ScreenFormatAt(format).ratio;
    const QSize size = ComputeWorkAreaSize(1920, 1050, s.ScreenRatio, true);
    s.WorkAreaWidth = size.width();
    s.WorkAreaHeight = size.height();
    s.WorkAreaCentreX = s.WorkAreaWidth / 2;
    s.WorkAreaCentreY = s.WorkAreaHeight / 2;
    // The reference size and centre start equal to the work area, both taken from the same
    // ComputeWorkAreaSize result.
    s.RefWidth = s.WorkAreaWidth;
    s.RefHeight = s.WorkAreaHeight;
    s.RefCentreX = s.WorkAreaCentreX;
    s.RefCentreY = s.WorkAreaCentreY;
    s.CurrentStep = 2;
    AcquisitionState& a = s.Acquisition;
    a.FirstTimeCertain = true;
    a.FirstKeyPointTime = kFirstTime;
    a.FirstKeyPointTimeText = QString::number(kFirstTime);
    a.ObjectOpacity = QStringLiteral("100");
    a.ObjectAngle = QStringLiteral("0");
    a.ObjectScaleX = a.ObjectScaleY = QStringLiteral("100");
    a.ObjectCentreX = a.ObjectCentreY = QStringLiteral("0");
    a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = QStringLiteral("0");
    a.ObjectScaleEqual = a.ObjectCentreEqual = true;
    return s;
}

// Used twice: to prove that a refused geometry left the state alone, and to compare the first load
// with the reload. Times and key point pixels are outside it; LLVMFuzzerTestOneInput compares
// those itself.
bool SameGeometry(const WorkingState& a, const WorkingState& b)
{
    return a.ControlPoints == b.ControlPoints && a.ControlPointCount == b.ControlPointCount &&
           a.ControlPointKinds == b.ControlPointKinds && a.PartCount == b.PartCount &&
           a.KeyPointsPerPart == b.KeyPointsPerPart && a.CurveClosed == b.CurveClosed &&
           a.FramePresent == b.FramePresent && a.FrameLeft == b.FrameLeft &&
           a.FrameTop == b.FrameTop && a.FrameRight == b.FrameRight &&
           a.FrameBottom == b.FrameBottom && a.RefWidth == b.RefWidth &&
           a.RefHeight == b.RefHeight && a.RefCentreX == b.RefCentreX &&
           a.RefCentreY == b.RefCentreY && a.KeyPointCount == b.KeyPointCount &&
           a.WorkAreaBuilt == b.WorkAreaBuilt && a.MarkingStarted == b.MarkingStarted;
}

// Every committed and working time fits in int32 from the slide's start to the last key point.
void CheckTimes(const WorkingState& st)
{
    // The size comes first because the loop below walks the rows. It starts at 1 since row 0 holds
    // the time of the first key point, while the later rows hold delays.
    FUZZ_CHECK(int(st.KeyPointTimes.size()) == st.KeyPointCount);
    for (std::size_t k = 1; k < st.KeyPointTimes.size(); ++k)
        FUZZ_CHECK(st.KeyPointTimes[k][0] >= 0 && st.KeyPointTimes[k][1] >= 0);
    FUZZ_CHECK(TotalTime(st, 0) <= std::numeric_limits<std::int32_t>::max());
    FUZZ_CHECK(TotalTime(st, 1) <= std::numeric_limits<std::int32_t>::max());
}

// One time operation, as the replay drives the step-4 tools.
bool ReplayTime(const TimeOperation& op, Loaded& L)
{
    using Kind = TimeOperation::Kind;
    WorkingState& st = L.st;
    TimeState& ts = st.Times;
    // Checked against the key point count before the switch, so that an operation that does not
    // fit is refused with the state unchanged.
    if (!TimeOperationFits(op, st.KeyPointCount)) return false;
    const int last = st.KeyPointCount - 1;
    switch (op.kind) {
        case Kind::OtherCode:
            return true;
        case Kind::Personal:
            // The range, its two texts and the valid flag are set up as the panel would leave
            // them, then cleared after the save (-1 for no range). This case returns directly and
            // so skips CloseToolState.
            st.RangeStart = op.start;
            st.RangeEnd = op.end;
            ts.StartTimeText = QString::number(op.startDelay);
            ts.EndTimeText = QString::number(op.endDelay);
            ts.RangeTimesValid = 1;
            FillTimeRange(st, op.start, op.end, op.startDelay, op.endDelay, op.geometric);
            SavePersonalRange(st, L.stores, op.geometric);
            st.RangeStart = st.RangeEnd = -1;
            ts.RangeTimesValid = 0;
            return true;
        case Kind::ConstantTime:
            StartConstantTimeState(st);
            ts.ConstantDelay = op.delay;
            // Row 0 is left out because it holds the first time, not a delay: with 5 key points,
            // last is 4 and rows 1 to 4 get the delay.
            for (int k = 1; k <= last; ++k) st.KeyPointTimes[std::size_t(k)][1] = op.delay;
            SaveConstantTool(st, L.stores);
            break;
        case Kind::ConstantSpeed: {
            // Must come before the coefficient is worked out, which reads the distance sum,
            // minimum and maximum from ts.
            MeasureDistances(st);
            const auto c = ReplayedSpeedCoefficient(op.coefficient, op.distanceSum, ts.DistanceSum,
                                                    ts.DistanceMin, ts.DistanceMax);
            if (!c) return false;
            ts.SpeedCoefficient = *c;
            // While CurveFromFile is set the tool keeps that coefficient (and returns no bounds).
            StartConstantSpeedState(st);
            FUZZ_CHECK(ts.SpeedCoefficient == *c);
            ApplyCurrentSpeed(st);
            SaveConstantTool(st, L.stores);
            break;
        }
        case Kind::Proportional: {
            StartProportionalState(st);
            // A copy of the times whose column 1 is replaced by the saved delays, so the
            // proportional delays are computed from those and not from the current column. The
            // loop stops at the shorter of the two lists.
            auto opened = st.KeyPointTimes;
            for (std::size_t k = 0; k < opened.size() && k < ts.SavedDelays.size(); ++k)
                opened[k][1] = ts.SavedDelays[k];
            const auto delays = ProportionalDelays(opened, op.factor, op.base);
            if (!delays) return false;
            ts.ProportionalFactor = op.factor;
            ts.ProportionalBase = op.base;
            ts.ProportionalMax = op.max;
            // The result has no entry for row 0, hence the shift by one: with 4 key points, rows
            // 1, 2 and 3 take entries 0, 1 and 2.
            for (int k = 1; k <= last; ++k)
                st.KeyPointTimes[std::size_t(k)][1] = (*delays)[std::size_t(k - 1)];
            SaveProportional(st, L.stores);
            break;
        }
        case Kind::SlowDown:
            if (!SlowDownFits(st.KeyPointTimes, op.point, op.strength)) return false;
            MeasureDistances(st);
            ts.TimeToolMode = ToolSlowDown;
            // The line count before the slow-down is applied, so it must be taken ahead of the
            // Apply call, which is handed the same stores.
            ts.SlowDownLineMark = int(L.stores.LbxColTemps.size());
            if (!(op.atEnd ? ApplySlowDownAtEnd(st, L.stores, op.point, op.strength)
                           : ApplySlowDownAtStart(st, L.stores, op.point, op.strength)))
                return false;
            CommitTimes(st);
            break;
    }
    // Reached only by the cases that break. A tool that fails returns earlier and stays open,
    // which does no harm here because Load then gives up the whole file.
    CloseToolState(st);
    return true;
}

// One parameter range, as the replay fills the step-5 panel and saves it.
bool ReplayRange(const ParameterRecord& r, Loaded& L)
{
    WorkingState& st = L.st;
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    st.RangeStart = r.start;
    st.RangeEnd = r.end;
    RangePanel p;
    // Opacity is written as a whole number, the fraction cut off (99.7 gives "99"); the other
    // parameters keep their decimals through GeneralRealText.
    auto text = [&](int n, bool start) {
        const long double v = start ? r.startValue[std::size_t(n)] : r.endValue[std::size_t(n)];
        return n == ParamOpacity ? QString::number(qint64(v)) : GeneralRealText(v);
    };
    // A parameter missing from the record leaves its box and both texts as RangePanel initialises
    // them.
    auto set = [&](int n, bool& box, QString& a, QString& b) {
        if (!r.has[std::size_t(n)]) return;
        box = true;
        a = text(n, true);
        b = text(n, false);
    };
    set(ParamOpacity, p.Opacity, p.OpaDeb, p.OpaFin);
    set(ParamZoomX, p.ZoomX, p.ZoomXdeb, p.ZoomXfin);
    set(ParamZoomY, p.ZoomY, p.ZoomYdeb, p.ZoomYfin);
    set(ParamRotation, p.Rotation, p.RotDeb, p.RotFin);
    set(ParamCentreX, p.CentreX, p.CentreXDeb, p.CentreXFin);
    set(ParamCentreY, p.CentreY, p.CentreYDeb, p.CentreYFin);
    set(Param3DX, p.ThreeDX, p.Edt3DXdeb, p.Edt3DXfin);
    set(Param3DY, p.ThreeDY, p.Edt3DYdeb, p.Edt3DYfin);
    set(Param3DZ, p.ThreeDZ, p.Edt3DZdeb, p.Edt3DZfin);
    p.ThreeD = p.ThreeDX || p.ThreeDY || p.ThreeDZ;
    // "Egaux" ticked: the Y fields follow the X fields.
    p.ZoomEqual = r.zoomEqual.value_or(false);
    // The copy replaces any Y values set from the record just above, so it has to follow the set
    // calls. Without X ticked, the equal flag changes no Y field.
    if (p.ZoomX && p.ZoomEqual) {
        p.ZoomY = true;
        p.ZoomYdeb = p.ZoomXdeb;
        p.ZoomYfin = p.ZoomXfin;
    }
    p.CentreEqual = r.centreEqual.value_or(false);
    if (p.CentreX && p.CentreEqual) {
        p.CentreY = true;
        p.CentreYDeb = p.CentreXDeb;
        p.CentreYFin = p.CentreXFin;
    }
    p.AddTangentAngle = r.addTangentAngle;
    p.DecalageIndex = r.zeroIsOrigin ? 1 : 0;
    const SaveResult saved = SaveRange(st, L.stores, p);
    st.RangeStart = st.RangeEnd = -1;
    // A record without parameters must be turned down as having nothing ticked, and any other must
    // be saved; every other outcome makes the load fail.
    return r.empty() ? saved == SaveResult::NothingTicked : saved == SaveResult::Saved;
}

// The load of a file; false where the program would show "Erreur dans le fichier".
bool Load(const QByteArray& bytes, Loaded& L)
{
    L.stores.LbxFichier = SplitCurveFileLines(bytes);
    const CurveFileContent c = ParseCurveFile(L.stores.LbxFichier);
    // Only the geometry is indispensable here. Faults in the time and parameter sections are
    // tested further down, after the operations that were read have been replayed.
    if (!c.geometry) return false;
    const CurveGeometry& g = *c.geometry;
    FUZZ_CHECK(g.formatIndex >= 0 && g.formatIndex < ScreenFormatCount);
    L.st = FreshState(g.formatIndex);
    const WorkingState untouched = L.st;
    WorkingState& st = L.st;
    if (!ApplyCurveGeometry(g, st)) {
        // A refused geometry writes nothing.
        FUZZ_CHECK(SameGeometry(st, untouched));
        return false;
    }
    FUZZ_CHECK(st.PartCount >= 1 && st.PartCount <= MaxParts);
    // Neighbouring parts share an end point, so each part adds three points to the first one: 2
    // parts give 7.
    FUZZ_CHECK(st.ControlPointCount == 3 * st.PartCount + 1);
    for (int i = 0; i < st.ControlPointCount; ++i) {
        // A point may lie outside the work area by at most its own size on each side: for a width
        // of 900, X runs from -900 to 1800.
        const Point p = st.ControlPoints[std::size_t(i)];
        FUZZ_CHECK(p.X >= -st.WorkAreaWidth && p.X <= 2 * st.WorkAreaWidth);
        FUZZ_CHECK(p.Y >= -st.WorkAreaHeight && p.Y <= 2 * st.WorkAreaHeight);
    }
    SampleKeyPoints(st);
    FUZZ_CHECK(st.KeyPointCount == g.keyPointCount());
    FUZZ_CHECK(st.KeyPointCount >= 2 && st.KeyPointCount <= MaxKeyPoints);

    // "OK, courbe terminée": new times, the steps 2-3 block, step 4.
    const int n = st.KeyPointCount;
    const int d = DefaultDelay(n);
    st.KeyPointTimes.assign(std::size_t(n), {d, d});
    st.KeyPointTimes[0] = {kFirstTime, kFirstTime};
    st.Times.SavedDelays.assign(std::size_t(n), 0);
    st.Times.Distances.assign(std::size_t(n), 0);
    st.Times.AcquiredFirstTimeText = QString::number(kFirstTime);
    st.KeyPointCountAtOK = n;
    st.CurveConfirmed = 1;
    st.CurveFromFile = 1;
    st.TimeStepActive = 1;
    ComputeKeyPointAngles(st);
    // A fixed date instead of today's keeps the section from depending on the day of the run, as
    // the saved bytes are compared later.
    L.stores.LbxCollecter = Step1Section(st, QDate(2026, 12, 22)) + Steps23Section(st);
    L.stores.LbxColTemps = NewTimeSection(QString::number(kFirstTime), n);

    // The times are checked after each operation, so a broken one is caught at the step that
    // caused it and not at the end.
    for (const TimeOperation& op : c.times) {
        if (!ReplayTime(op, L)) return false;
        CheckTimes(st);
    }
    if (!c.timesOk) return false;

    // "Terminé" of step 4: the blocks, and the step-5 section.
    CopyCommittedToKeyPoints(st);
    // Built after the committed times have been copied to the key points, and before the ranges,
    // which are saved against these blocks.
    BuildKeyPointBlocks(st, L.stores.LbxListeKP, BlockMode::All);
    FUZZ_CHECK(L.stores.LbxListeKP.size() == qsizetype(n) * KeyPointBlockLines);
    L.stores.LbxColParametres = Step5Header();
    // Unlike a failed time operation, a refused range does not stop the replay: the later ranges
    // still run, and the line count is still checked, before the load is refused.
    bool ok = true;
    for (const ParameterRecord& r : c.ranges)
        if (!ReplayRange(r, L)) ok = false;
    FUZZ_CHECK(L.stores.LbxListeKP.size() == qsizetype(n) * KeyPointBlockLines);
    return ok && c.parametersOk;
}

// Joins the sections in the order steps 1 to 3, times, parameters; Load splits the same bytes
// again on the second pass.
QByteArray Saved(const Loaded& L)
{
    return CurveFileBytes(L.stores.LbxCollecter + L.stores.LbxColTemps +
                          L.stores.LbxColParametres);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QLocale french(QLocale::French, QLocale::France);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Set once per input: the reload uses the same locale even when the saved file's size has the
    // other parity.
    QLocale::setDefault(size % 2 == 0 ? french : english);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    Loaded first;
    // A refused file is a normal outcome and ends the run; from here on, a failure breaks an
    // invariant.
    if (!Load(bytes, first)) return 0;

    const QByteArray saved = Saved(first);
    Loaded second;
    FUZZ_CHECK(Load(saved, second));
    FUZZ_CHECK(SameGeometry(second.st, first.st));
    // The first load's count can bound both lists, since SameGeometry has just shown the two
    // counts equal.
    for (int k = 0; k < first.st.KeyPointCount; ++k) {
        FUZZ_CHECK(second.st.KeyPointPixels[std::size_t(k)].X ==
                   first.st.KeyPointPixels[std::size_t(k)].X);
        FUZZ_CHECK(second.st.KeyPointPixels[std::size_t(k)].Y ==
                   first.st.KeyPointPixels[std::size_t(k)].Y);
    }
    FUZZ_CHECK(second.st.KeyPointTimes == first.st.KeyPointTimes);
    FUZZ_CHECK_EQUAL(second.stores.LbxListeKP, first.stores.LbxListeKP);
    FUZZ_CHECK(Saved(second) == saved);
    return 0;
}
