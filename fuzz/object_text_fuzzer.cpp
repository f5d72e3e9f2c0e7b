// The object text from the clipboard: acquisition, then the output assembly of an accepted
// object, onto a working state that already holds an accepted object and a curve.
//
// Input: one byte of flags (1 keepValues, 2 objectAtOrigin, 4 no plain text on the clipboard),
// then the clipboard text in UTF-8.

#include "fuzz_check.h"

#include "bezier.h"
#include "keypoint_blocks.h"
#include "messages.h"
#include "object_text.h"
#include "output_object.h"
#include "timing.h"

#include <limits>
#include <optional>

using namespace tramoline;

namespace {

struct Session {
    WorkingState state;
    Stores stores;
};

// An accepted object with values unlike the defaults, and one part of 20 key points with its
// blocks: what a refused acquisition must leave as it found it.
const Session& Base()
{
    static const Session base = [] {
        Session s;
        const QString object = QStringLiteral(
            "[PicturesToExe-Objects]\r\nobject Image1:Image\r\n  Name=Image1\r\n"
            "  PanSpeed=2;1700;2400;1;0;1;0;1;0;1;\r\n  RotateSpeed=2;1700;2400;1;0;1;0;1;0;1;\r\n"
            "  ZoomSpeed=2;1700;2400;1;0;1;0;1;0;1;\r\n  object KeyPoint1:KeyPoint\r\n"
            "    Time=1200\r\n    Origin=SlideBegin\r\n    Opacity=80\r\n    Angle=12,5\r\n"
            "    ScaleX=110\r\n    ScaleY=110.0\r\n    Position=3,4\r\n    CenterPos=1.5,-2\r\n"
            "    AngleX=7\r\n    AngleY=8\r\n    ZPos=9\r\n  end\r\n  ReplaceWith=\r\nend\r\n");
        const AcquisitionResult r = AcquireObject(object, true, false, s.state, s.stores);
        FUZZ_CHECK(r.ok());
        WorkingState& st = s.state;
        st.WorkAreaWidth = 800;
        st.WorkAreaHeight = 450;
        st.WorkAreaCentreX = 400;
        st.WorkAreaCentreY = 225;
        st.ControlPointCount = 4;
        st.ControlPoints[0] = {100, 300};
        st.ControlPoints[1] = {200, 50};
        st.ControlPoints[2] = {600, 400};
        st.ControlPoints[3] = {700, 100};
        st.ControlPointKinds[0] = KindStart;
        st.ControlPointKinds[1] = KindFirstHandle;
        st.ControlPointKinds[2] = KindSecondHandle;
        st.ControlPointKinds[3] = KindEnd;
        st.PartCount = 1;
        st.KeyPointsPerPart[0] = 20;
        SampleKeyPoints(st);
        ComputeKeyPointAngles(st);
        st.KeyPointTimes.assign(std::size_t(st.KeyPointCount), {250, 250});
        st.KeyPointTimes[0] = {st.Acquisition.FirstKeyPointTime, st.Acquisition.FirstKeyPointTime};
        CopyCommittedToKeyPoints(st);
        BuildKeyPointBlocks(st, s.stores.LbxListeKP, BlockMode::All);
        return s;
    }();
    return base;
}

bool SameValues(const AcquisitionState& a, const AcquisitionState& b)
{
    return a.ObjectOpacity == b.ObjectOpacity && a.ObjectScaleX == b.ObjectScaleX &&
           a.ObjectScaleY == b.ObjectScaleY && a.ObjectAngleX == b.ObjectAngleX &&
           a.ObjectAngleY == b.ObjectAngleY && a.ObjectZPos == b.ObjectZPos &&
           a.ObjectCentreX == b.ObjectCentreX && a.ObjectCentreY == b.ObjectCentreY &&
           a.ObjectScaleEqual == b.ObjectScaleEqual && a.ObjectCentreEqual == b.ObjectCentreEqual;
}

bool SameAcquisition(const AcquisitionState& a, const AcquisitionState& b)
{
    return SameValues(a, b) && a.FirstTimeCertain == b.FirstTimeCertain &&
           a.FirstKeyPointOrigin == b.FirstKeyPointOrigin && a.PanSpeedLine == b.PanSpeedLine &&
           a.PanSpeedFirstTime == b.PanSpeedFirstTime && a.SlideTimeOffset == b.SlideTimeOffset &&
           a.FirstKeyPointTime == b.FirstKeyPointTime &&
           a.FirstKeyPointTimeText == b.FirstKeyPointTimeText && a.ObjectAngle == b.ObjectAngle &&
           a.ObjectAngleValue == b.ObjectAngleValue;
}

bool SameStores(const Stores& a, const Stores& b)
{
    return a.LbxCollecter == b.LbxCollecter && a.LbxColTemps == b.LbxColTemps &&
           a.LbxColParametres == b.LbxColParametres && a.LbxAcquiClipboard == b.LbxAcquiClipboard &&
           a.LbxListeKP == b.LbxListeKP && a.LbxListeKPpartielle == b.LbxListeKPpartielle &&
           a.LbxKPinverse == b.LbxKPinverse && a.LbxTempsKP == b.LbxTempsKP &&
           a.LbxFichier == b.LbxFichier && a.LbxPoucet == b.LbxPoucet &&
           a.LbxCaillou == b.LbxCaillou && a.LbxObjetOrgCaillou == b.LbxObjetOrgCaillou &&
           a.LbxParametres == b.LbxParametres;
}

QString ValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// The speed list an assembly must write, computed here from the delays.
QString ExpectedSpeedList(const WorkingState& st)
{
    const int n = st.KeyPointCount;
    QString v = QString::number(n) + QLatin1Char(';');
    std::int64_t t = st.Acquisition.SlideTimeOffset;
    for (int k = 0; k < n; ++k) {
        t += st.KeyPointPixels[std::size_t(k)].Delay;
        v += QString::number(t) + QLatin1Char(';');
    }
    return v + QStringLiteral("1;0;") + QString::number(n - 1) + QStringLiteral(";0;1;0;1;");
}

// The host's lines in their order, the three speed lines rewritten, every old block dropped and
// the new blocks, two spaces further in, where the first old block stood.
QStringList ExpectedOutput(const QStringList& host, int speedLine, const QString& speed,
                           const QStringList& blocks)
{
    QStringList out;
    bool inserted = false;
    for (qsizetype i = 0; i < host.size(); ++i) {
        if (i == speedLine) {
            out << QStringLiteral("  PanSpeed=") + speed << QStringLiteral("  RotateSpeed=") + speed
                << QStringLiteral("  ZoomSpeed=") + speed;
            i += 2;
        } else if (host[i].startsWith(kKeyPointPrefix)) {
            if (!inserted)
                for (const QString& l : blocks) out << QStringLiteral("  ") + l;
            inserted = true;
            i += kKeyPointBlockLines - 1;
        } else {
            out << host[i];
        }
    }
    return out;
}

void CheckRefused(const AcquisitionResult& r, const Session& before, const Session& after)
{
    const bool several = r.refusal == AcquisitionRefusal::SeveralTopLevelObjects;
    // Two refusals have their own message; every other one says "not a PTE object".
    int message = msg::NotPteObject;
    if (several) message = msg::SeveralObjects;
    if (r.refusal == AcquisitionRefusal::FirstTimeOutOfRange) message = msg::FirstTimeOutOfRange;
    if (r.refusal == AcquisitionRefusal::TextTooLarge) message = msg::ObjectTextTooLarge;
    FUZZ_CHECK_EQUAL(r.refusalMessage(), message);
    FUZZ_CHECK(!r.firstTimeWarning);
    // The work in progress is intact: the store, every other acquisition field, the offsets.
    FUZZ_CHECK(SameStores(after.stores, before.stores));
    FUZZ_CHECK(SameAcquisition(after.state.Acquisition, before.state.Acquisition));
    FUZZ_CHECK(after.state.Times.AcquiredFirstTimeText == before.state.Times.AcquiredFirstTimeText);
    FUZZ_CHECK(after.state.Parameters.AngleOffset == before.state.Parameters.AngleOffset);
    FUZZ_CHECK(after.state.Parameters.RotationZeroOffset ==
               before.state.Parameters.RotationZeroOffset);
}

void CheckAccepted(const QString& text, bool keepValues, const AcquisitionResult& r,
                   const Session& before, Session& s)
{
    const QStringList host = s.stores.LbxAcquiClipboard;
    const AcquisitionState& a = s.state.Acquisition;
    FUZZ_CHECK_EQUAL(host, SplitObjectLines(text));
    FUZZ_CHECK(host.size() >= kMinObjectLines && host[0].contains(kHeaderMarker));
    int objects = 0;
    for (const QString& l : host) objects += l.startsWith(kTopLevelObjectPrefix) ? 1 : 0;
    FUZZ_CHECK(objects == 1);
    FUZZ_CHECK(a.PanSpeedLine >= 1 && a.PanSpeedLine < host.size() &&
               host[a.PanSpeedLine].startsWith(kPanSpeedPrefix));
    FUZZ_CHECK(r.firstTimeWarning == !a.FirstTimeCertain);
    FUZZ_CHECK_EQUAL(a.FirstKeyPointTimeText, QString::number(a.FirstKeyPointTime));
    FUZZ_CHECK(a.FirstKeyPointOrigin >= 0 && a.FirstKeyPointOrigin <= OriginNone);
    if (!keepValues) FUZZ_CHECK(SameValues(a, before.state.Acquisition));

    // A new object takes the blocks' times; the first one takes new blocks throughout.
    BuildKeyPointBlocks(s.state, s.stores.LbxListeKP, keepValues ? BlockMode::All
                                                                 : BlockMode::TimesOnly);
    const QStringList blocks = s.stores.LbxListeKP;
    FUZZ_CHECK(blocks.size() == qsizetype(s.state.KeyPointCount) * KeyPointBlockLines);
    AssembleOutputObject(s.state, s.stores, blocks, OutputMode::Plain);
    const QString speed = ExpectedSpeedList(s.state);
    const QStringList& out = s.stores.LbxAcquiClipboard;
    FUZZ_CHECK_EQUAL(out, ExpectedOutput(host, a.PanSpeedLine, speed, blocks));

    // What goes on the clipboard splits back into the same lines.
    const QString clip = ClipboardText(s.state, s.stores);
    FUZZ_CHECK_EQUAL(SplitObjectLines(clip), out);

    // PTE gets an object this program would take again, with the first block it was given.
    Session again = s;
    const AcquisitionResult r2 = AcquireObject(clip, true, false, again.state, again.stores);
    FUZZ_CHECK_EQUAL(int(r2.refusal), int(AcquisitionRefusal::None));
    const AcquisitionState& b = again.state.Acquisition;
    FUZZ_CHECK(b.FirstTimeCertain && b.FirstKeyPointOrigin == OriginSlideBegin);
    FUZZ_CHECK(b.FirstKeyPointTime == a.FirstKeyPointTime);
    FUZZ_CHECK(b.SlideTimeOffset == a.SlideTimeOffset);
    FUZZ_CHECK_EQUAL(b.ObjectOpacity, ValueOf(blocks[3]));
    FUZZ_CHECK_EQUAL(b.ObjectAngle, ValueOf(blocks[4]));
    FUZZ_CHECK_EQUAL(b.ObjectScaleX, ValueOf(blocks[5]));
    FUZZ_CHECK_EQUAL(b.ObjectScaleY, ValueOf(blocks[6]));
    FUZZ_CHECK_EQUAL(b.ObjectZPos, ValueOf(blocks[11]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const bool keepValues = data[0] & 1;
    const bool objectAtOrigin = data[0] & 2;
    std::optional<QString> text;
    if (!(data[0] & 4))
        text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const Session& before = Base();
    Session s = before;
    const AcquisitionResult r = AcquireObject(text, keepValues, objectAtOrigin, s.state, s.stores);
    if (!r.ok())
        CheckRefused(r, before, s);
    else
        CheckAccepted(*text, keepValues, r, before, s);
    return 0;
}
