/*
 * Tests the step-5 parameter panel by driving a real main window and comparing widgets, working
 * state and stored text. Step5 fakes the results of the earlier steps in the state, then enters
 * step 5; the tests pick a range of key points with the trackbar, tick boxes, fill fields and save
 * or cancel. Results are read back from two text stores, the key point blocks in LbxListeKP and
 * the record lines in LbxColParametres. A second group of helpers applies the same ParameterRecord
 * twice, through the panel's widgets and through ApplyParameterRecord, and compares both outcomes
 * as lists of text lines. The order matters throughout: a start is chosen before an end, and modes
 * that reload fields are set before the fields' texts.
 */
#include "app_fixture.h"
#include "example_object.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>

#include "curve_file.h"
#include "messages.h"
#include "parameter_record.h"
#include "steps/parameter_panel.h"
#include "parameters.h"
#include "timing.h"
#include "widgets/point_chooser.h"

using namespace tramoline;
using namespace tramoline::test;

namespace {

// Builds the text blocks of n key points with default values. Names count from 1 and times from
// 1000, so index 0 gives KeyPoint1 at Time=1000 and index 4 gives KeyPoint5 at Time=1400.
QStringList makeBlocks(int n)
{
    QStringList out;
    for (int k = 0; k < n; ++k) {
        // Each block is 13 lines in a fixed order. Step5::line() and the tests address a line as k
        // * block::Size plus an offset, so a line added, dropped or moved here would make them
        // read or overwrite the wrong value.
        out << QStringLiteral("object KeyPoint%1:KeyPoint").arg(k + 1)
            << QStringLiteral("  Time=%1").arg(1000 + 100 * k)
            << QStringLiteral("  Origin=SlideBegin") << QStringLiteral("  Opacity=100")
            << QStringLiteral("  Angle=0") << QStringLiteral("  ScaleX=100")
            << QStringLiteral("  ScaleY=100") << QStringLiteral("  Position=0,0")
            << QStringLiteral("  CenterPos=0,5") << QStringLiteral("  AngleX=0")
            << QStringLiteral("  AngleY=0") << QStringLiteral("  ZPos=0") << QStringLiteral("end");
    }
    return out;
}

// A main window brought to step 5 over `n` key points whose blocks are already built.
struct Step5 : AppFixture {
    // Sets by hand what steps 1 to 4 would have left behind, then lets the panel enter step 5
    // itself. With the default of 21 points the chooser runs from 0 to 20.
    explicit Step5(int n = 21)
    {
        WorkingState& s = state;
        form->buildWorkArea();
        form->ImgDessin->show();
        form->LbSpChargerObjetPte->hide();
        // The reference rectangle of a frame 800 x 450 at the top left.
        s.RefWidth = 800;
        s.RefHeight = 450;
        s.RefCentreX = 400;
        s.RefCentreY = 225;
        s.KeyPointCount = n;
        // Times, pixels and text blocks are filled for the same n; the tests index them with one
        // key point number, so the three must stay equally long.
        s.KeyPointTimes.assign(std::size_t(n), {100, 100});
        // The points lie on a horizontal line through the reference centre, 20 pixels apart: point
        // 3 is at (160, 225) and point 7 at (240, 225), positions cancelRestoresTheChooser relies
        // on.
        for (int k = 0; k < n; ++k) s.KeyPointPixels[k] = {100 + 20 * k, 225, 100};
        stores.LbxListeKP = makeBlocks(n);
        s.KeyPointListBuilt = 1;
        s.CurveConfirmed = 1;
        // The fixture claims to be in step 4, because EnterParameterStep makes the change to step
        // 5 that enteringShowsTheFirstPoint checks.
        s.CurrentStep = 4;
        s.TimeStepActive = 0;
        // Comes last: entering the step shows the first key point from the state and the blocks,
        // so both have to be complete by now.
        form->parameters->EnterParameterStep();
    }
    ParameterPanel* panel() const { return form->parameters.get(); }
    TrackBar* track() const { return form->PnlLePoint->TbMontrePoint; }
    QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
    // Returns one stored line of block k, counted from 0, with its two leading blanks; expected
    // values in the tests carry those blanks too.
    QString line(int k, int offset) const { return stores.LbxListeKP[k * block::Size + offset]; }

    // Ticks or unticks a box with a click on its indicator.
    void tick(const QString& name, bool on = true) const
    {
        // The checks return from this helper alone. After a failure the calling test is marked
        // failed but continues with its next statement.
        auto* b = find<QCheckBox>(name);
        QVERIFY2(b, qPrintable(name));
        // The click is sent only when the state differs, so asking for a state the box already has
        // does not toggle it away. Small x aims at the indicator at the left edge, whatever the
        // width of the caption.
        if (b->isChecked() != on)
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QCOMPARE(b->isChecked(), on);
    }
    // "Début" on key point s and "Fin" on e, chosen with the trackbar.
    void chooseRange(int s, int e) const
    {
        // The start comes first because "Fin" is disabled until a start is chosen. Choosing it
        // also raises the chooser's minimum to s + 1, so e must be greater than s.
        track()->setPosition(s);
        click("LblVarDep");
        track()->setPosition(e);
        click("LblVarFin");
        QCOMPARE(state.RangeStart, s);
        QCOMPARE(state.RangeEnd, e);
    }
    void type(const QString& name, const QString& keys) const
    {
        // clear() empties the field from code, then the keys arrive one by one and pass the
        // field's key filter. With empty keys the field is simply left empty, which some tests use
        // on purpose.
        QLineEdit* e = edit(name);
        e->clear();
        QTest::keyClicks(e, keys);
    }
    void paste(const QString& name, const QString& text) const
    {
        // Pastes through the real clipboard and Ctrl+V, at the cursor or over the selection. A
        // caller that wants to replace the text has to select it first.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit(name), Qt::Key_V, Qt::ControlModifier);
    }
    bool saveEnabled() const { return form->PnlLePoint->LblVarSave->isEnabled(); }
};

// A record of a curve file, built by hand.
struct Record {
    // Every optional part starts as ParameterRecord leaves it; the chained calls below fill in
    // just what a sequence needs, and the conversion at the end lets the result stand in a list of
    // ParameterRecord.
    ParameterRecord r;
    Record(int s, int e)
    {
        r.start = s;
        r.end = e;
    }
    // Marks parameter n as present and gives its values at the two ends of the range. n is one of
    // the Param constants and serves directly as an index, here and in the loop of
    // driveLikeTheReplay.
    Record& with(int n, long double a, long double b)
    {
        r.has[std::size_t(n)] = true;
        r.startValue[std::size_t(n)] = a;
        r.endValue[std::size_t(n)] = b;
        return *this;
    }
    Record& zoomEqual(bool on)
    {
        // Not calling this leaves the flag without a value, which is different from false in the
        // record; driveLikeTheReplay treats a missing value as false.
        r.zoomEqual = on;
        return *this;
    }
    Record& centreEqual(bool on)
    {
        r.centreEqual = on;
        return *this;
    }
    // Asks for a rotation relative to the tangent. With fromOrigin the zero also includes the
    // object's own angle, which corresponds to item 1 of RdgDecalage; otherwise item 0 is used.
    Record& tangent(bool fromOrigin)
    {
        r.addTangentAngle = true;
        r.zeroIsOrigin = fromOrigin;
        return *this;
    }
    operator ParameterRecord() const { return r; }
};

// Records applied one after another to the same window, so a later one meets the blocks, texts and
// ticks the earlier ones left.
struct Sequence {
    const char* name;
    std::vector<ParameterRecord> records;
};

std::vector<Sequence> replaySequences()
{
    // The ranges are key point indices from 0 to 20, matched to the values varyTheBlocks plants in
    // blocks 1 to 5. The last entries are records meant to fail: a range of equal ends, one beyond
    // the last point, and a good record followed by a bad one, to show what remains of the first.
    return {
        {"opacity", {Record(1, 4).with(ParamOpacity, 20, 80)}},
        {"zoom equal with its Y line",
         {Record(0, 3).with(ParamZoomX, 50, 150).zoomEqual(true).with(ParamZoomY, 50, 150)}},
        {"zoom equal without its Y line", {Record(0, 3).with(ParamZoomX, 50, 150).zoomEqual(true)}},
        {"zoom Y other than X under Egaux",
         {Record(0, 3).with(ParamZoomX, 50, 150).zoomEqual(true).with(ParamZoomY, 70, 90)}},
        {"zoom X, then Y alone",
         {Record(0, 3).with(ParamZoomX, 50, 150).zoomEqual(false),
          Record(2, 6).with(ParamZoomY, 80, 90.5)}},
        {"Egaux after different X and Y texts",
         {Record(0, 3).with(ParamZoomX, 50, 60).zoomEqual(false).with(ParamZoomY, 70, 80),
          Record(0, 3).with(ParamZoomX, 50, 60).zoomEqual(true)}},
        {"zoom texts as the blocks hold them",
         {Record(2, 5).with(ParamZoomX, 100, 100).zoomEqual(true)}},
        {"centre X equal, then Y alone",
         {Record(2, 5).with(ParamCentreX, 1, 3).centreEqual(true),
          Record(5, 8).with(ParamCentreY, 4, -9)}},
        {"rotation from the tangent",
         {Record(1, 5).with(ParamRotation, 12.35L, -4).tangent(false)}},
        {"rotation from the object's angle, then without the tangent",
         {Record(1, 5).with(ParamRotation, 0.125L, 7).tangent(true),
          Record(5, 9).with(ParamRotation, 3, 4)}},
        {"rotation relative to the tangent, both ends moved",
         {Record(3, 6).with(ParamRotation, 20, 20).tangent(false)}},
        // Block 4 holds 30.123456 over a tangent of 23.2: its field shows 6,92, and a record
        // that gives 6.92 is saved as the exact 6.923456.
        {"rotation left as shown relative to the tangent",
         {Record(4, 7).with(ParamRotation, 6.92L, 1).tangent(false)}},
        {"3D", {Record(0, 2).with(Param3DX, 10, 20).with(Param3DZ, -5, 5)}},
        {"every parameter",
         {Record(0, 20)
              .with(ParamOpacity, 0, 100)
              .with(ParamZoomX, 10, 20)
              .zoomEqual(true)
              .with(ParamZoomY, 10, 20)
              .with(ParamRotation, -30, 30)
              .with(ParamCentreX, 5, 6)
              .centreEqual(false)
              .with(ParamCentreY, 7, 8)
              .with(Param3DX, 1, 2)
              .with(Param3DY, 3, 4)
              .with(Param3DZ, 5, 6)}},
        {"an empty record", {Record(3, 4)}},
        {"a record on the last point", {Record(19, 20).with(ParamZoomX, 1, 2).zoomEqual(false)}},
        {"opacity after a block above 100",
         {Record(1, 3).with(ParamRotation, 1, 2), Record(1, 3).with(ParamOpacity, 100, 0)}},
        {"beyond the limit after a save",
         {Record(0, 2).with(ParamOpacity, 10, 20), Record(2, 4).with(ParamRotation, 1e7L, 0),
          Record(4, 6).with(ParamZoomX, 5, 6).zoomEqual(false)}},
        {"beyond the limit first", {Record(2, 4).with(ParamCentreX, 0, -2e6L).centreEqual(false)}},
        {"a range that does not fit", {Record(5, 5).with(ParamOpacity, 1, 2)}},
        {"a range beyond the curve", {Record(3, 40).with(ParamOpacity, 1, 2)}},
        {"refused after a save", {Record(0, 1).with(ParamOpacity, 1, 2), Record(7, 7)}},
    };
}

// The curve-file replay's way through the panel: its boxes, the chooser and its fields
// driven from code, as CurveFileController::replayRange does.
bool driveLikeTheReplay(ParameterPanel& p, TrackBar* chooser, WorkingState& st,
                        const ParameterRecord& r)
{
    // Refused before a widget is touched, so a record that does not fit leaves the panel as the
    // previous record left it.
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    // Clears the ticks of an earlier record, which would otherwise be saved along with this one.
    // The two equal boxes are left out here and set further down when the record has a zoom or a
    // centre.
    for (QCheckBox* box :
         {p.ChbxOpacite, p.ChBxZoomX, p.ChBxZoomY, p.ChBxRotation, p.ChBxCentreX, p.ChBxCentreY,
          p.ChBx3D, p.ChBx3DX, p.ChBx3DY, p.ChBx3DZ, p.ChBxAngleRotation})
        box->setChecked(false);
    // DebutClick and FinClick take the point the chooser stands on, so each position is set just
    // before its call, the start first.
    chooser->setPosition(r.start);
    p.DebutClick();
    chooser->setPosition(r.end);
    p.FinClick();
    // The chooser clamps positions to its limits and "Début" can refuse a point, so what was
    // really chosen is compared with the record before values are entered.
    if (st.RangeStart != r.start || st.RangeEnd != r.end) return false;
    struct Fields {
        QCheckBox* box;
        QCheckBox* threeD;
        QLineEdit* start;
        QLineEdit* end;
    };
    // Indexed by parameter number, with an empty slot 0 because numbers start at 1. The rows must
    // stay in the order of the Param constants, or values would land in another parameter's
    // fields. The second column is the shared 3D box, null for parameters that have none.
    const Fields fields[ParameterCount + 1] = {
        {},
        {p.ChbxOpacite, nullptr, p.EdtOpaDeb, p.EdtOpaFin},
        {p.ChBxZoomX, nullptr, p.EdtZoomXdeb, p.EdtZoomXfin},
        {p.ChBxZoomY, nullptr, p.EdtZoomYdeb, p.EdtZoomYfin},
        {p.ChBxRotation, nullptr, p.EdtRotDeb, p.EdtRotFin},
        {p.ChBxCentreX, nullptr, p.EdtCentreXDeb, p.EdtCentreXFin},
        {p.ChBxCentreY, nullptr, p.EdtCentreYDeb, p.EdtCentreYFin},
        {p.ChBx3DX, p.ChBx3D, p.Edt3DXdeb, p.Edt3DXfin},
        {p.ChBx3DY, p.ChBx3D, p.Edt3DYdeb, p.Edt3DYfin},
        {p.ChBx3DZ, p.ChBx3D, p.Edt3DZdeb, p.Edt3DZfin},
    };
    // Done before the boxes are ticked, because under "Egaux" a tick or text in X is carried to Y.
    // A record with Y alone gets the box unticked, so that X stays out of it; a record without
    // zoom leaves the box as it is.
    if (r.has[ParamZoomX] || r.has[ParamZoomY])
        p.ChBxEgal->setChecked(r.has[ParamZoomX] && r.zoomEqual.value_or(false));
    // The same rule for the centre: equal needs a centre X in the record as well as the flag.
    if (r.has[ParamCentreX] || r.has[ParamCentreY])
        p.ChBxCentreEgal->setChecked(r.has[ParamCentreX] && r.centreEqual.value_or(false));
    // Goes up by parameter number, so X is filled before Y. Where a record has both under "Egaux"
    // with different values, as 50/150 and 70/90, the Y texts are the last ones set.
    for (int n = 1; n <= ParameterCount; ++n) {
        if (!r.has[std::size_t(n)]) continue;
        // The tangent mode goes before the rotation's own texts: ticking it or changing the zero
        // reloads the rotation fields with recomputed angles, and texts set earlier would be lost.
        if (n == ParamRotation) {
            p.ChBxAngleRotation->setChecked(r.addTangentAngle);
            p.RdgDecalage->setItemIndex(r.zeroIsOrigin ? 1 : 0);
        }
        const Fields& f = fields[n];
        // An axis needs both the shared 3D box and its own. With two axes in a record the shared
        // box is set twice, and the second call changes nothing.
        if (f.threeD) f.threeD->setChecked(true);
        f.box->setChecked(true);
        const long double a = r.startValue[std::size_t(n)];
        const long double z = r.endValue[std::size_t(n)];
        // Opacity fields take whole numbers, so these values go through qint64 and lose any
        // fraction; the other parameters keep theirs, for example 90.5 for zoom Y.
        const bool integer = n == ParamOpacity;
        f.start->setText(integer ? QString::number(qint64(a)) : GeneralRealText(a));
        f.end->setText(integer ? QString::number(qint64(z)) : GeneralRealText(z));
    }
    p.SaveRange();
    // A save refused for a value beyond the limit keeps the range chosen for correction. Nobody
    // corrects it during a replay, so it is cancelled here and the next record starts with no
    // range.
    if (st.RangeStart >= 0) p.CancelRange();
    // A record without parameters has nothing to save and counts as done; otherwise success means
    // that the save added a record.
    return r.empty() || p.LastSaveRecorded();
}

// Writes the panel's saved ticks and texts as two lines, so that two panels can be compared and a
// difference read in the failure output. The separator keeps neighbouring texts apart: "1" and
// "23" do not look like "12" and "3".
QStringList panelLines(const RangePanel& p)
{
    auto b = [](bool v) { return QString(v ? "1" : "0"); };
    return {
        b(p.Opacity) + b(p.ZoomX) + b(p.ZoomY) + b(p.Rotation) + b(p.CentreX) + b(p.CentreY) +
            b(p.ThreeD) + b(p.ThreeDX) + b(p.ThreeDY) + b(p.ThreeDZ) + " equal " + b(p.ZoomEqual) +
            b(p.CentreEqual) + " tangent " + b(p.AddTangentAngle) + " zero " +
            QString::number(p.DecalageIndex),
        QStringList{p.OpaDeb, p.OpaFin, p.ZoomXdeb, p.ZoomXfin, p.ZoomYdeb, p.ZoomYfin, p.RotDeb,
                    p.RotFin, p.CentreXDeb, p.CentreXFin, p.CentreYDeb, p.CentreYFin, p.Edt3DXdeb,
                    p.Edt3DXfin, p.Edt3DYdeb, p.Edt3DYfin, p.Edt3DZdeb, p.Edt3DZfin}
            .join('|')};
}

// What a record changes in the working state and the stores.
QStringList recordLines(const WorkingState& s, const Stores& stores)
{
    auto n = [](auto v) { return QString::number(v); };
    // 21 significant digits are enough to tell apart two different long doubles with a 64-bit
    // mantissa, so a difference in the last bit between the two ways still shows.
    auto x = [](long double v) { return QString::asprintf("%.21Lg", v); };
    const ParameterState& p = s.Parameters;
    const TParametres& c = p.CurrentRange;
    QStringList out{
        "range " + n(s.RangeStart) + " " + n(s.RangeEnd) + " shown " + n(s.ShownKeyPoint) +
            " track " + n(s.KeyPointTrackActive),
        "tangent " + n(s.TangentLineState) + " " + x(s.ShownTangentAngle),
        "records " + n(p.RangeRecordCount) + " zero " + x(p.RotationZeroOffset) + " offset " +
            x(p.AngleOffset) + " saved " + n(p.LastSaveRecorded),
        "opacity last " + p.LastOpacityStart + " " + p.LastOpacityEnd,
        "current " + n(c.StartPoint) + "-" + n(c.EndPoint) + " " + n(c.HasOpacity) + n(c.HasZoomX) +
            n(c.HasZoomY) + n(c.ZoomEqual) + n(c.CentreEqual) + n(c.HasRotation) +
            n(c.AddTangentAngle) + n(c.ZeroIsTangent) + n(c.HasCentreX) + n(c.HasCentreY) +
            n(c.Has3D) + n(c.Has3DX) + n(c.Has3DY) + n(c.Has3DZ),
        QStringList{c.OpacityStart, c.OpacityEnd, c.ZoomXStart, c.ZoomXEnd, c.ZoomYStart,
                    c.ZoomYEnd, c.RotationStart, c.RotationEnd, c.CentreXStart, c.CentreXEnd,
                    c.CentreYStart, c.CentreYEnd, c.Angle3DXStart, c.Angle3DXEnd, c.Angle3DYStart,
                    c.Angle3DYEnd, c.ZPosStart, c.ZPosEnd}
            .join('|')};
    out << panelLines(p.Panel);
    for (const auto& seg : s.TangentSegments)
        out << "segment " + n(seg.From.X) + "," + n(seg.From.Y) + " " + n(seg.To.X) + "," +
                   n(seg.To.Y);
    // Both stores go in whole, so a change to a block outside the record's range makes the
    // comparison fail as well.
    out << stores.LbxListeKP << stores.LbxColParametres;
    return out;
}

// The panel's own widgets and the chooser as they show.
QStringList panelWidgetLines(const Step5& f)
{
    QStringList out;
    QList<QWidget*> widgets = f.find<QGroupBox>("GbxParaSurQuoi")->findChildren<QWidget*>();
    widgets += f.find<QGroupBox>("GbxInfoParaPoint")->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Left out are unnamed widgets, the GbxTemps group with its children, and the containers
        // around it, whose visibility would depend on that group.
        if (w->objectName().isEmpty() || w->objectName() == "GbxTemps" ||
            w->parentWidget()->objectName() == "GbxTemps" || w->isAncestorOf(f.find("GbxTemps")))
            continue;
        // What shows: a field inside a hidden panel keeps its own flag, which nobody sees.
        QString line = w->objectName() + (w->isVisibleTo(f.form.get()) ? " shown" : " hidden");
        if (auto* c = qobject_cast<QCheckBox*>(w)) line += c->isChecked() ? " ticked" : " unticked";
        if (auto* e = qobject_cast<QLineEdit*>(w)) line += " [" + e->text() + "]";
        if (auto* l = qobject_cast<QLabel*>(w)) line += " [" + l->text() + "]";
        if (auto* r = qobject_cast<RadioGroup*>(w))
            line += " item " + QString::number(r->itemIndex());
        out << line;
    }
    // Sorting takes away the order in which child widgets are found, which the two ways need not
    // share. The chooser lines are added afterwards and stay at the end.
    out.sort();
    TrackBar* t = f.track();
    out << QString("chooser %1..%2 at %3").arg(t->minimum()).arg(t->maximum()).arg(t->value())
        << f.form->PnlLePoint->LblQpara->text() << f.find<QLabel>("LblAngletangente")->text();
    return out;
}

// Blocks whose values differ from the defaults, angles and an offset: the fields loaded by
// "Début" and "Fin" and the relative rotations then tell the two ways apart.
void varyTheBlocks(Step5& f, bool badPointCount, bool tangentShown)
{
    // Two parts of ten key points each; one control point too many makes the tangent tell of
    // a bad point count.
    f.state.PartCount = 2;
    // Two parts need 3 * 2 + 1 = 7 control points, as neighbouring parts share one; a single part
    // has four, as in the screenshot test. With 8 the count fits no number of parts.
    f.state.KeyPointsPerPart[0] = 10;
    f.state.KeyPointsPerPart[1] = 10;
    f.state.ControlPointCount = badPointCount ? 8 : 7;
    // Eight points are filled in both cases, in a zigzag between y = 185 and y = 305, so a count
    // of 8 does not read an unset point.
    for (int i = 0; i < 8; ++i) f.state.ControlPoints[i] = {100 + 60 * i, 225 + (i % 2 ? 80 : -40)};
    f.state.ShowTangentAtPoint = tangentShown;
    // Outside what the opacity field lets a user type, so loading this block puts a text over the
    // limit into the field. A sequence covers that case.
    f.stores.LbxListeKP[1 * block::Size + block::Opacity] = "  Opacity=150";
    f.stores.LbxListeKP[2 * block::Size + block::ScaleX] = "  ScaleX=50";
    f.stores.LbxListeKP[3 * block::Size + block::ScaleY] = "  ScaleY=75.5";
    f.stores.LbxListeKP[4 * block::Size + block::Angle] = "  Angle=30.123456";
    f.stores.LbxListeKP[5 * block::Size + block::CenterPos] = "  CenterPos=3,7";
    // A different tangent angle at each point, in steps of 3.3 degrees: point 4 gets 10 + 13.2 =
    // 23.2. A mix-up of start and end points would therefore change the relative rotations.
    for (int k = 0; k < 21; ++k) f.state.KeyPointAngles[k] = 10 + 3.3 * k;
    f.state.Parameters.AngleOffset = 12.5;
    f.form->keyPointShown();  // the first point shown again, as entering step 5 shows it
}

}  // namespace

// Qt Test runs each private slot as a test and takes slots ending in _data as the rows of the test
// with the same name. Each test builds its own window, so none depends on what another one saved.
class TestParameterPanel : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. French is the normal case here, so expected texts
    // use a decimal comma unless a row switches to English.
    void init() { QLocale::setDefault(QLocale(QLocale::French)); }
    // Also runs after a failed check, so an English row does not leave its separator to the tests
    // that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The step's controls are made when first needed; made under a group already shown, they
    // show with it as if made before, all but those that start hidden.
    void controlsMadeWhenFirstNeeded()
    {
        // Plain AppFixture instead of Step5, whose constructor enters the step and would already
        // have made the controls.
        AppFixture f;
        QVERIFY(!f.find("ChbxOpacite"));
        // The question is answered from the saved DecalageIndex while no radio group exists yet.
        // The same answer is expected after ensureBuilt, which shows that making the group takes
        // over the saved index instead of resetting it.
        QVERIFY(!f.form->parameters->rotationFromObjectAngle());
        f.state.Parameters.Panel.DecalageIndex = 1;
        QVERIFY(f.form->parameters->rotationFromObjectAngle());
        // The group is shown before its controls exist. Qt does not show a child added to a
        // visible parent by itself, so this order is the one that can fail.
        f.form->GbxInfoParaPoint->show();
        QVERIFY(f.visible("GbxInfoParaPoint"));
        f.form->parameters->ensureBuilt();
        QVERIFY(f.form->parameters->rotationFromObjectAngle());
        QVERIFY(f.visible("LbliVOpacity"));
        QVERIFY(f.visible("LblXY"));
        QVERIFY(!f.visible("ShpPointActuel"));
        // isHidden reads the widget's own flag, so it tells a control that starts hidden from one
        // that is unseen because its parent is not shown.
        QVERIFY(f.find("ChbxOpacite")->isHidden());
        QVERIFY(f.find("RdgDecalage")->isHidden());
        QCOMPARE(f.find<QCheckBox>("ChbxOpacite")->text(), QString::fromUtf8("Opacité"));
    }

    void enteringShowsTheFirstPoint()
    {
        Step5 f;
        QCOMPARE(f.state.CurrentStep, 5);
        QCOMPARE(f.form->LbInfos->text(), Message(6, 0));
        QVERIFY(f.visible("GbxParaSurQuoi"));
        QVERIFY(f.visible("ChbxOpacite"));
        QVERIFY(!f.visible("PnParaDeb"));
        QVERIFY(f.visible("GbxInfoParaPoint"));
        QCOMPARE(f.track()->min(), 0);
        QCOMPARE(f.track()->max(), 20);
        // With no range saved, the record store holds just its header; the record lines of later
        // tests begin after it.
        QCOMPARE(f.stores.LbxColParametres, Step5Header());
        QCOMPARE(f.find<QLabel>("LblVOpacity")->text(), QString("100"));
        QCOMPARE(f.find<QLabel>("LblVCentreY")->text(), QString("5"));
        // The position is shown relative to the reference centre: point 0 lies at x = 100, and
        // (100 - 400) / 400 is -75 %, while y = 225 is the centre itself.
        QCOMPARE(f.find<QLabel>("LblXY")->text(), QString("X=-75,00%  Y=0,00%"));
        QVERIFY(f.form->PnlLePoint->LblVarDep->isEnabled());
        QVERIFY(!f.form->PnlLePoint->LblVarFin->isEnabled());
        QVERIFY(!f.saveEnabled());
    }

    void englishCaptions()
    {
        Step5 f;
        f.form->English->trigger();
        QCOMPARE(f.find<QCheckBox>("ChBxCentreX")->text(), QString("Center X"));
        QCOMPARE(f.find<QCheckBox>("ChBxEgal")->text(), QString("equal"));
        QCOMPARE(f.find<QLabel>("LbliValide")->text(), QString("Save validates the chosen range"));
        // The group's title is written anew each time a point is shown, so moving the chooser
        // checks that this text follows the language too.
        f.track()->setPosition(3);
        QCOMPARE(f.form->GbxInfoParaPoint->title(), QString(" current point "));
        f.form->French->trigger();
        QCOMPARE(f.find<QCheckBox>("ChBxAngleRotation")->text(),
                 QString::fromUtf8("Ajouter l'angle (tangente) à rotation"));
    }

    void debutOnTheLastPointAndOnPoint5()
    {
        Step5 f(21);
        // Nothing comes after the last point that could serve as an end, so "Début" answers with a
        // message and no range is begun; -1 means no start.
        f.track()->setPosition(20);
        f.click("LblVarDep");
        QCOMPARE(f.dialogs.lastText(), Message(msg::LastPointNotStart, 0));
        QCOMPARE(f.state.RangeStart, -1);
        QVERIFY(f.form->PnlLePoint->LblVarDep->isEnabled());

        // Forgets the message from above, so that the next check proves that this click showed
        // none.
        f.dialogs.clear();
        f.track()->setPosition(4);  // point 5 as shown
        f.click("LblVarDep");
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.state.RangeStart, 4);
        // Positions count from 0 and labels from 1. A start at index 4, shown as 5, moves the
        // chooser and its minimum to index 5, shown as 6, so the end cannot be placed on or before
        // the start.
        QCOMPARE(f.track()->position() + 1, 6);
        QCOMPARE(f.track()->min() + 1, 6);
        QCOMPARE(f.form->PnlLePoint->LblChoixDep->text(), QString("5"));
        QCOMPARE(f.form->PnlLePoint->LblPointSelect->text(), QString("6"));
        QVERIFY(f.visible("PnParaDeb"));
        QVERIFY(!f.form->PnlLePoint->LblVarDep->isEnabled());
        QVERIFY(f.form->PnlLePoint->LblVarFin->isEnabled());
    }

    void opacityFields()
    {
        Step5 f;
        f.chooseRange(0, 4);
        f.tick("ChbxOpacite");
        // The keys are judged one by one: "1" and "15" are within 0 to 100, "150" is not, so the
        // last digit is dropped.
        f.type("EdtOpaDeb", "150");
        QCOMPARE(f.edit("EdtOpaDeb")->text(), QString("15"));
        // The boundary: 101 is refused at its last digit, 100 is taken, in both fields.
        for (const char* name : {"EdtOpaDeb", "EdtOpaFin"}) {
            f.type(name, "101");
            QCOMPARE(f.edit(name)->text(), QString("10"));
            f.type(name, "100");
            QCOMPARE(f.edit(name)->text(), QString("100"));
            // The selection makes the paste a replacement by 101, which is refused as a whole:
            // neither part of it nor an empty field remains.
            f.edit(name)->selectAll();
            f.paste(name, "101");
            QCOMPARE(f.edit(name)->text(), QString("100"));
        }
        // Only the refused key is lost. Typing goes on after the x and gives 100.
        f.type("EdtOpaDeb", "1x00");
        QCOMPARE(f.edit("EdtOpaDeb")->text(), QString("100"));
        f.paste("EdtOpaDeb", "1a");
        QCOMPARE(f.edit("EdtOpaDeb")->text(), QString("100"));
        // Only what could be typed: digits, no sign, no blank, no line break.
        for (const char* refused : {"-5", "+5", " 5", "5\n"}) {
            f.edit("EdtOpaDeb")->selectAll();
            f.paste("EdtOpaDeb", refused);
            QCOMPARE(f.edit("EdtOpaDeb")->text(), QString("100"));
        }
        f.edit("EdtOpaDeb")->selectAll();
        f.paste("EdtOpaDeb", "42");
        QCOMPARE(f.edit("EdtOpaDeb")->text(), QString("42"));
        // A text set from code that is not an integer keeps "Enregistrer" disabled.
        f.edit("EdtOpaFin")->setText("7.5");
        QVERIFY(!f.saveEnabled());
        f.edit("EdtOpaFin")->setText("7");
        // The start field holds 42 from the paste above, so both ends are now whole numbers and
        // the range can be saved.
        QVERIFY(f.saveEnabled());
        // "Terminé" is closed while a range is ready to be saved;
        // saveNeedsATickedBoxWithTwoNumbers shows it open when there is nothing to save.
        QVERIFY(!f.form->PnlLePoint->LblParaFini->isEnabled());
    }

    // A rotation left as the panel showed it (two decimals of the angle relative to the
    // tangent) is saved as it was: the block keeps Angle=0, not the rounding's residue.
    void unchangedRelativeRotationKeepsItsAngle()
    {
        Step5 f;
        // Tangent angles with many decimals, so that the two shown in the field cannot give the
        // angle back. At point 4 it is 23.609931 + 0.571429 = 24.181360.
        for (int k = 0; k < 21; ++k) f.state.KeyPointAngles[k] = 23.609931234 + k / 7.0;
        f.chooseRange(0, 4);
        f.tick("ChBxAngleRotation");
        // The block's angle 0 less the tangent is -24.181360, shown as -24,18. Adding the tangent
        // to the shown text would give 0.00136 instead of 0.
        QCOMPARE(f.edit("EdtRotFin")->text(), "-24" + QLocale().decimalPoint() + "18");
        f.type("EdtRotDeb", "10");
        f.click("LblVarSave");
        QCOMPARE(f.line(4, block::Angle), QString("  Angle=0"));
        // The start was typed, so it is computed: 10 + 23.609931234, written with six decimals.
        // The untouched end keeps its exact value.
        QCOMPARE(f.line(0, block::Angle), QString("  Angle=33.609931"));
    }

    // Values beyond what a slide can hold are refused with a message, nothing recorded.
    void valuesBeyondTheLimitAreRefused_data()
    {
        // The limit itself is allowed on both sides: 1000000 and -1000000 are saved, one unit or
        // half a unit more is refused.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("saved");
        QTest::newRow("rotation 1e26") << "ChBxRotation"
                                       << "EdtRotFin"
                                       << "100000000000000000000000000" << false;
        QTest::newRow("rotation 1000001") << "ChBxRotation"
                                          << "EdtRotFin"
                                          << "1000001" << false;
        QTest::newRow("rotation -1000001") << "ChBxRotation"
                                           << "EdtRotDeb"
                                           << "-1000001" << false;
        QTest::newRow("rotation 1000000") << "ChBxRotation"
                                          << "EdtRotFin"
                                          << "1000000" << true;
        QTest::newRow("zoom 1000000,5") << "ChBxZoomX"
                                        << "EdtZoomXfin"
                                        << "1000000,5" << false;
        QTest::newRow("centre -1000000") << "ChBxCentreX"
                                         << "EdtCentreXDeb"
                                         << "-1000000" << true;
    }
    void valuesBeyondTheLimitAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, saved);
        QLocale::setDefault(QLocale(QLocale::French));
        Step5 f;
        f.chooseRange(0, 4);
        f.tick(box);
        f.type(field, value);
        // The field takes the number as typed; the limit is checked when saving, unlike the
        // opacity limit, which acts on each key.
        QCOMPARE(f.edit(field)->text(), value);
        // Copies of both stores, taken before the click. A refused save must leave the blocks and
        // the record lines alike, not just one of them.
        const QStringList before = f.stores.LbxListeKP;
        const QStringList recordsBefore = f.stores.LbxColParametres;
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxListeKP != before, saved);
        QCOMPARE(f.stores.LbxColParametres != recordsBefore, saved);
        if (!saved) {
            QCOMPARE(f.dialogs.lastText(),
                     Message(msg::ValueOutOfRange, 0) + value + " (-1000000 .. 1000000)");
            QCOMPARE(f.state.RangeEnd, 4);  // the range stays chosen for a correction
        }
        QLocale::setDefault(QLocale::c());
    }

    void zoomFieldsRefuseTheMinus()
    {
        Step5 f;
        f.chooseRange(0, 4);
        f.tick("ChBxZoomX");
        // The minus is dropped as a key and the 5 after it is kept, since a zoom cannot be
        // negative. The point typed next turns into the separator of the French locale.
        f.type("EdtZoomXdeb", "-5");
        QCOMPARE(f.edit("EdtZoomXdeb")->text(), QString("5"));
        QTest::keyClicks(f.edit("EdtZoomXdeb"), ".5");
        QCOMPARE(f.edit("EdtZoomXdeb")->text(), QString("5,5"));
    }

    void rotationTyping_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("expected");
        QTest::newRow("French") << false << "-12,5";
        QTest::newRow("English") << true << "-12.5";
    }
    void rotationTyping()
    {
        QFETCH(bool, english);
        QFETCH(QString, expected);
        // Set before the window is made, so the fields are filled and typed into under the same
        // locale.
        if (english) QLocale::setDefault(QLocale(QLocale::English));
        Step5 f;
        f.chooseRange(0, 4);
        f.tick("ChBxRotation");
        f.type("EdtRotDeb", "-12.5");
        QCOMPARE(f.edit("EdtRotDeb")->text(), expected);
        // A minus after a digit and a separator typed first are refused.
        f.type("EdtRotFin", ",3-");
        QCOMPARE(f.edit("EdtRotFin")->text(), QString("3"));
        QTest::keyClicks(f.edit("EdtRotFin"), ",");
        QCOMPARE(f.edit("EdtRotFin")->text(), QString("3") + QLocale().decimalPoint());
        QTest::keyClicks(f.edit("EdtRotFin"), "1");
        QVERIFY(f.saveEnabled());
        f.type("EdtRotDeb", "-");  // a lone minus is not a number
        QVERIFY(!f.saveEnabled());
        // Typing over the text a click selected.
        f.edit("EdtRotDeb")->setText("4,5");
        QTest::mouseClick(f.edit("EdtRotDeb"), Qt::LeftButton);
        QTest::keyClicks(f.edit("EdtRotDeb"), "-12.5");
        QCOMPARE(f.edit("EdtRotDeb")->text(), expected);
    }

    // In the refused rows, the expected text equals the text before: a paste is taken whole or not
    // at all. Those rows cover letters, two separators, blanks, a line break and a number too
    // large for a double.
    void pasteIntoADecimalField_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("point becomes comma") << false << ""
                                             << "2.5"
                                             << "2,5";
        // The separator of the pasted text is turned into the one of the current locale, whichever
        // of the two it carries.
        QTest::newRow("comma becomes point") << true << ""
                                             << "-2,5"
                                             << "-2.5";
        QTest::newRow("not a number") << false << "7"
                                      << "1a"
                                      << "7";
        QTest::newRow("two separators") << false << ""
                                        << "1,2.3"
                                        << "";
        QTest::newRow("beyond a double") << true << "3"
                                         << "1e400"
                                         << "3";
        // The field would carry them into the record lines of the curve file.
        QTest::newRow("line break") << false << "4"
                                    << "2.5\n"
                                    << "4";
        QTest::newRow("blanks") << false << ""
                                << " 2.5 "
                                << "";
        // The pasted text joins what is already in the field, so the result as a whole has to be a
        // number.
        QTest::newRow("appended digits") << true << "1.5"
                                         << "25"
                                         << "1.525";
    }
    void pasteIntoADecimalField()
    {
        QFETCH(bool, english);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        if (english) QLocale::setDefault(QLocale(QLocale::English));
        Step5 f;
        f.chooseRange(0, 4);
        f.tick("ChBxRotation");
        QLineEdit* e = f.edit("EdtRotDeb");
        e->setText(before);
        e->setCursorPosition(int(before.size()));
        f.paste("EdtRotDeb", pasted);
        QCOMPARE(e->text(), expected);
        // A refused paste leaves the cursor where it was; an accepted one puts it behind the new
        // text. In these rows both are the end of the field.
        QCOMPARE(e->cursorPosition(),
                 expected == before ? int(before.size()) : int(e->text().size()));
    }

    void copyAndCut()
    {
        Step5 f;
        f.chooseRange(0, 4);
        QLineEdit* e = f.edit("EdtCentreXDeb");
        e->setText("12,5");
        e->setSelection(0, 2);
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.clipboard(), QString("12"));
        QCOMPARE(e->text(), QString("12,5"));
        // Ctrl+X puts the selected "2,5" on the clipboard but empties the whole field, the
        // unselected "1" included. Ctrl+C above leaves the text alone.
        e->setSelection(1, 3);
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.clipboard(), QString("2,5"));
        QCOMPARE(e->text(), QString());
        // A click selects the whole text.
        e->setText("-3");
        e->deselect();
        QTest::mouseClick(e, Qt::LeftButton);
        QCOMPARE(e->selectedText(), QString("-3"));
    }

    void saveNeedsATickedBoxWithTwoNumbers()
    {
        Step5 f;
        f.chooseRange(2, 6);
        QVERIFY(!f.saveEnabled());
        QVERIFY(f.form->PnlLePoint->LblParaFini->isEnabled());
        // The shared 3D box opens the panel of the axes but names no parameter by itself, so
        // saving waits for an axis.
        f.tick("ChBx3D");
        QVERIFY(f.visible("PnCoche3D"));
        QVERIFY(!f.saveEnabled());
        f.tick("ChBx3DX");
        QVERIFY(f.visible("Edt3DXfin"));
        QVERIFY(!f.visible("Edt3DYfin"));
        // Choosing the range loaded the fields from the blocks, so the axis has two numbers as
        // soon as it is ticked.
        QVERIFY(f.saveEnabled());
        f.tick("ChBx3DX", false);
        f.tick("ChBxCentreX");
        QVERIFY(f.find<QCheckBox>("ChBxCentreY")->isChecked());  // "Egaux"
        QVERIFY(f.saveEnabled());
        // The coupling works from Y to X too, and for an emptied field: clearing the end of Y
        // clears the end of X, and a ticked box without two numbers blocks saving.
        f.type("EdtCentreYFin", "");
        QCOMPARE(f.edit("EdtCentreXFin")->text(), QString());
        QVERIFY(!f.saveEnabled());
        QVERIFY(f.form->LblEtapeApres->isEnabled());
    }

    void egauxCouplings()
    {
        Step5 f;
        f.chooseRange(0, 3);
        f.tick("ChBxZoomX");
        QVERIFY(f.find<QCheckBox>("ChBxZoomY")->isChecked());
        // While "Egaux" is ticked a text typed in X appears in Y. Once it is unticked, typing 80
        // in Y leaves the 50 in X.
        f.type("EdtZoomXfin", "50");
        QCOMPARE(f.edit("EdtZoomYfin")->text(), QString("50"));
        f.tick("ChBxEgal", false);
        f.type("EdtZoomYfin", "80");
        QCOMPARE(f.edit("EdtZoomXfin")->text(), QString("50"));
        // Unticking X with "Egaux" off leaves Y ticked, so what follows starts from Y alone.
        f.tick("ChBxZoomX", false);
        QVERIFY(f.find<QCheckBox>("ChBxZoomY")->isChecked());
        // Ticking "Egaux" again gives zoom X the zoom Y texts and ticks it.
        f.tick("ChBxEgal");
        QVERIFY(f.find<QCheckBox>("ChBxZoomX")->isChecked());
        QCOMPARE(f.edit("EdtZoomXfin")->text(), QString("80"));
        f.click("LblVarSave");
        QCOMPARE(f.line(3, block::ScaleX), QString("  ScaleX=80"));
        QCOMPARE(f.line(3, block::ScaleY), QString("  ScaleY=80"));
        // mid(2) skips the header. One save gives one record: the range, a line for each parameter
        // with its start and end texts, the equal flag between X and Y, and a closing "---".
        QCOMPARE(f.stores.LbxColParametres.mid(2),
                 (QStringList{"Début-Fin : (0/3)", "2-ZoomX : (100/80)", "ZoomEgal : vrai",
                              "3-ZoomY : (100/80)", "---"}));
    }

    void savingARange()
    {
        Step5 f;
        f.chooseRange(0, 4);
        f.tick("ChbxOpacite");
        f.type("EdtOpaFin", "0");
        QVERIFY(f.saveEnabled());
        f.click("LblVarSave");
        QStringList values;
        // Reads one block past the range. From 100 to 0 over four intervals is 25 less per point,
        // and block 5 has to keep its 100.
        for (int k = 0; k <= 5; ++k) values << f.line(k, block::Opacity);
        QCOMPARE(values, (QStringList{"  Opacity=100", "  Opacity=75", "  Opacity=50",
                                      "  Opacity=25", "  Opacity=0", "  Opacity=100"}));
        QCOMPARE(f.state.Parameters.RangeRecordCount, 1);
        QCOMPARE(f.form->PnlLePoint->LblQpara->text(), QString("1"));
        // The next range can start where this one ended.
        QCOMPARE(f.track()->position(), 4);
        QCOMPARE(f.state.RangeStart, -1);
        // Saving clears the parameter ticks but puts "Egaux" back to ticked, its normal state,
        // whatever it was before.
        QVERIFY(!f.find<QCheckBox>("ChbxOpacite")->isChecked());
        QVERIFY(f.find<QCheckBox>("ChBxEgal")->isChecked());
        QVERIFY(f.form->PnlLePoint->LblParaAnnuleTout->isEnabled());
        QVERIFY(f.form->PnlLePoint->LblVarDep->isEnabled());
        QCOMPARE(f.find<QLabel>("LblVOpacity")->text(), QString("0"));
        QVERIFY(f.visible("TbMontrePoint"));
    }

    void replayedRecordWithoutMouse()
    {
        // The curve-file replay drives the same operations from code.
        Step5 f;
        ParameterPanel* p = f.panel();
        f.track()->setPosition(1);
        p->DebutClick();
        f.track()->setPosition(3);
        p->FinClick();
        p->ChbxOpacite->setChecked(true);
        p->EdtOpaDeb->setText("12.5");  // not an integer: not applied
        p->EdtOpaFin->setText("0");
        const QStringList before = f.stores.LbxListeKP;
        // Called from code, the save is not held back by a disabled button, so the operation has
        // to reject the text itself. It records nothing and yet drops the range.
        p->SaveRange();
        QVERIFY(!p->LastSaveRecorded());
        QCOMPARE(f.stores.LbxListeKP, before);
        QCOMPARE(f.stores.LbxColParametres, Step5Header());
        QCOMPARE(f.state.RangeStart, -1);

        f.track()->setPosition(1);
        p->DebutClick();
        f.track()->setPosition(3);
        p->FinClick();
        // With the coupling off, Y is saved alone: halfway from 10 to 30 is 20, and the X part of
        // CenterPos keeps the 0 it had.
        p->ChBxCentreEgal->setChecked(false);
        p->ChBxCentreY->setChecked(true);
        p->EdtCentreYDeb->setText("10");
        p->EdtCentreYFin->setText("30");
        p->SaveRange();
        QVERIFY(p->LastSaveRecorded());
        QCOMPARE(f.line(2, block::CenterPos), QString("  CenterPos=0,20"));

        // A rotation relative to the tangent, then a later parameter: the replayed rotation
        // texts survive the ticking of the later box.
        for (int k = 0; k < 21; ++k) f.state.KeyPointAngles[k] = 10;
        f.track()->setPosition(4);
        p->DebutClick();
        f.track()->setPosition(6);
        p->FinClick();
        p->ChBxAngleRotation->setChecked(true);
        p->RdgDecalage->setItemIndex(0);
        p->ChBxRotation->setChecked(true);
        p->EdtRotDeb->setText("5");
        p->EdtRotFin->setText("25");
        // Ticked after the rotation texts were set, to check that a further box does not reload
        // them. X from 1 to 3 is copied to Y, so the middle point gets 2,2.
        p->ChBxCentreEgal->setChecked(true);
        p->ChBxCentreX->setChecked(true);
        p->EdtCentreXDeb->setText("1");
        p->EdtCentreXFin->setText("3");
        p->SaveRange();
        QVERIFY(p->LastSaveRecorded());
        QCOMPARE(f.line(4, block::Angle), QString("  Angle=15"));
        QCOMPARE(f.line(5, block::Angle), QString("  Angle=25"));
        QCOMPARE(f.line(6, block::Angle), QString("  Angle=35"));
        QCOMPARE(f.line(5, block::CenterPos), QString("  CenterPos=2,2"));
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // The curve-file replay applies its records through core: the state, the stores and what
    // the panel then shows are those of the panel driven from code, record after record.
    void replayedRecordsThroughCore_data()
    {
        // The row carries an index into replaySequences instead of the records, so their type need
        // not be known to QVariant.
        QTest::addColumn<int>("sequence");
        QTest::addColumn<bool>("english");  // also: a bad point count, no tangent drawn
        // Each sequence gives two rows. They differ in language, point count and tangent display
        // together, which covers both message texts and both drawing states without multiplying
        // the rows.
        const auto all = replaySequences();
        for (int i = 0; i < int(all.size()); ++i) {
            QTest::addRow("%s", all[std::size_t(i)].name) << i << false;
            QTest::addRow("%s, English, bad point count", all[std::size_t(i)].name) << i << true;
        }
    }
    void replayedRecordsThroughCore()
    {
        QFETCH(int, sequence);
        QFETCH(bool, english);
        if (english) QLocale::setDefault(QLocale(QLocale::English));
        const Sequence seq = replaySequences()[std::size_t(sequence)];
        // Two windows with the same start: one is driven through its widgets, while for the other
        // just the state and the stores are handed to core.
        Step5 panelWay;
        Step5 coreWay;
        varyTheBlocks(panelWay, english, !english);
        varyTheBlocks(coreWay, english, !english);
        // The starting points must agree before a record is applied, or the differences found
        // later would say nothing about the replay.
        QCOMPARE(recordLines(coreWay.state, coreWay.stores),
                 recordLines(panelWay.state, panelWay.stores));
        for (const ParameterRecord& r : seq.records) {
            // Cleared for each record, so the messages compared below belong to this record alone.
            panelWay.dialogs.clear();
            const bool driven =
                driveLikeTheReplay(*panelWay.panel(), panelWay.track(), panelWay.state, r);
            RecordMessages told;
            const bool applied = ApplyParameterRecord(coreWay.state, coreWay.stores, r, &told);
            QCOMPARE(applied, driven);
            // The messages the panel showed on the way, told instead.
            QStringList shown;
            for (const auto& d : panelWay.dialogs.shown) shown << d.text;
            // badPointCount is a number of occurrences: the list repeats the message that many
            // times, to match one dialog for each time the panel complained.
            QStringList toldList(told.badPointCount, BadPointCountMessage);
            if (!told.beyond.isEmpty())
                toldList << Message(msg::ValueOutOfRange, panelWay.state.Language) +
                                QStringLiteral("%1 (-1000000 .. 1000000)").arg(told.beyond);
            // The core result holds a count and a text but not the order in which they arose, so
            // both lists are sorted and compared by content.
            shown.sort();
            toldList.sort();
            QCOMPARE(toldList, shown);
            // Compared before leaving the loop, so a refused record is also checked for leaving
            // the same state both ways.
            QCOMPARE(recordLines(coreWay.state, coreWay.stores),
                     recordLines(panelWay.state, panelWay.stores));
            if (!driven) break;  // the replay stops at the first record that fails
        }
        // Core has not touched the widgets of this window. They are brought up to date once, after
        // the last record, and must then look like those that were driven step by step.
        coreWay.panel()->ShowParameterState();
        QCOMPARE(panelWidgetLines(coreWay), panelWidgetLines(panelWay));
        // Compared again because showing the state sets widgets, whose change signals could write
        // back into that state.
        QCOMPARE(recordLines(coreWay.state, coreWay.stores),
                 recordLines(panelWay.state, panelWay.stores));
        // What was saved is the panel's, whichever way: Parameters.Panel follows the widgets.
        QCOMPARE(panelLines(panelWay.state.Parameters.Panel),
                 panelLines(coreWay.state.Parameters.Panel));
    }

    void rotationRelativeToTheTangent()
    {
        Step5 f;
        for (int k = 2; k <= 5; ++k) {
            f.stores.LbxListeKP[k * block::Size + block::Angle] = "  Angle=100";
            f.state.KeyPointAngles[k] = 30;
        }
        // The object's own angle, which counts only when the zero is moved to the origin. With a
        // block angle of 100 and a tangent of 30 the field shows 100 - 30 = 70, and after the
        // switch 100 - 30 - 20 = 50.
        f.state.Parameters.AngleOffset = 20;
        f.chooseRange(2, 5);
        QCOMPARE(f.edit("EdtRotDeb")->text(), QString("100"));
        f.tick("ChBxAngleRotation");
        QVERIFY(f.visible("RdgDecalage"));
        // Asking for the tangent makes sense only with a rotation, so its tick brings the rotation
        // box along.
        QVERIFY(f.find<QCheckBox>("ChBxRotation")->isChecked());
        QCOMPARE(f.edit("EdtRotFin")->text(), QString("70,00"));  // zero offset 0
        f.click("RdgDecalage_1");
        QCOMPARE(double(f.state.Parameters.RotationZeroOffset), 20.0);
        QCOMPARE(f.edit("EdtRotDeb")->text(), QString("50,00"));
        QCOMPARE(f.edit("EdtRotFin")->text(), QString("50,00"));
        QCOMPARE(f.find<QLabel>("LblAngleRelTang")->text(), QString("50,00"));
        // A different background marks fields that hold relative angles; after the save the usual
        // colour is expected again.
        QCOMPARE(f.edit("EdtRotDeb")->palette().color(QPalette::Base), QColor(0xFF, 0xD7, 0xB7));
        // Ticking another parameter keeps what was typed in the rotation fields.
        f.type("EdtRotFin", "40");
        f.tick("ChbxOpacite");
        QCOMPARE(f.edit("EdtRotFin")->text(), QString("40"));
        // Takes opacity out again, so that the save holds just the rotation, and 50 is typed back
        // so that both ends mean the angle the blocks already have.
        f.tick("ChbxOpacite", false);
        f.type("EdtRotFin", "50");
        f.click("LblVarSave");
        // Saving adds tangent and offset back: 50 + 30 + 20 = 100, the value before. A wrong sign
        // or a missing term would show here.
        for (int k = 2; k <= 5; ++k) QCOMPARE(f.line(k, block::Angle), QString("  Angle=100"));
        // Index 3 is the second line of the first record. The texts stand as they were in the
        // fields, the start as loaded and the end as typed.
        QCOMPARE(f.stores.LbxColParametres.at(3),
                 QString("4-rotation : (50,00/50)  avec angle : Oui  0=DécalageOrigine"));
        QVERIFY(!f.find<QCheckBox>("ChBxAngleRotation")->isChecked());
        QVERIFY(!f.visible("RdgDecalage"));
        QCOMPARE(f.edit("EdtRotDeb")->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xB7));
    }

    void cancelAllAsksFirst()
    {
        Step5 f;
        f.chooseRange(0, 2);
        f.tick("ChbxOpacite");
        f.type("EdtOpaFin", "0");
        f.click("LblVarSave");
        const QStringList blocks = f.stores.LbxListeKP;
        const QStringList lines = f.stores.LbxColParametres;
        // The answer is queued before the click, because the click opens the question and returns
        // once it is answered. After a no, blocks, record lines and count must be unchanged.
        f.dialogs.answers = {false};
        f.click("LblParaAnnuleTout");
        QCOMPARE(f.dialogs.lastText(), CancelAllText);
        QCOMPARE(f.dialogs.shown.last().caption, CancelAllCaption);
        QCOMPARE(f.stores.LbxListeKP, blocks);
        QCOMPARE(f.stores.LbxColParametres, lines);
        QCOMPARE(f.state.Parameters.RangeRecordCount, 1);
        f.dialogs.answers = {true};
        f.click("LblParaAnnuleTout");
        QCOMPARE(f.stores.LbxColParametres, Step5Header());
        QCOMPARE(f.state.Parameters.RangeRecordCount, 0);
        QCOMPARE(f.form->PnlLePoint->LblQpara->text(), QString("0"));
    }

    void cancelRestoresTheChooser()
    {
        Step5 f;
        // Key points 3 and 7 lie at (160, 225) and (240, 225): their red crosses come and go.
        auto pixel = [&](int x) { return f.form->ImgDessin->grab().toImage().pixelColor(x, 227); };
        const QColor before = pixel(162);
        QCOMPARE(pixel(242), before);
        f.chooseRange(3, 7);
        QCOMPARE(pixel(162), QColor(Qt::red));
        QCOMPARE(pixel(242), QColor(Qt::red));
        // With both ends chosen there is nothing left to pick, so the trackbar is hidden until the
        // range is saved or cancelled.
        QVERIFY(!f.visible("TbMontrePoint"));
        f.click("LblVarAnnule");
        QCOMPARE(pixel(162), before);
        QCOMPARE(pixel(242), before);
        QCOMPARE(f.state.RangeStart, -1);
        QCOMPARE(f.state.RangeEnd, -1);
        QVERIFY(f.visible("TbMontrePoint"));
        QCOMPARE(f.track()->min(), 0);
        QCOMPARE(f.track()->position(), 0);
        QVERIFY(!f.visible("PnParaDeb"));
        QVERIFY(!f.visible("PnParaFin"));
        // Cancelling a range before saving leaves no record behind, so there is nothing for
        // "cancel all" to undo.
        QVERIFY(!f.form->PnlLePoint->LblParaAnnuleTout->isEnabled());
    }

    void clickOnABlockOfLbxListeKP()
    {
        Step5 f;
        // A value found in this block alone, so the label shows whether block 6 was really the one
        // read.
        f.stores.LbxListeKP[6 * block::Size + block::Opacity] = "  Opacity=33";
        f.form->Fparametres->selectStore("LbxListeKP");
        QListView* list = f.form->Fparametres->list("LbxListeKP");
        QVERIFY(list->model()->rowCount() > 0);
        auto clickRow = [&](int row) {
            const QModelIndex at = list->model()->index(row, 0);
            // The row has to be scrolled into view first, since a click reaches just what the
            // viewport shows.
            list->scrollTo(at);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
        };
        f.form->Fparametres->show();
        f.form->Fparametres->selectStore("LbxListeKP");
        f.form->Fparametres->PnlLbxSauve->show();
        // Mouse positions depend on the final layout, so the clicks wait until the window is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(f.form->Fparametres));
        // The row is divided down to its block: with 13 lines per block, row 6 * 13 + 4 = 82 still
        // belongs to block 6. The list keeps the clicked row selected and does not jump to the
        // block's first line.
        clickRow(6 * block::Size + 4);  // a line inside block 6
        QCOMPARE(f.track()->position(), 6);
        QCOMPARE(f.find<QLabel>("LblVOpacity")->text(), QString("33"));
        QCOMPARE(list->currentIndex().row(), 6 * block::Size + 4);
        // With a start after it, the block's values are shown with its marker.
        f.track()->setPosition(8);
        f.click("LblVarDep");
        clickRow(6 * block::Size);
        QCOMPARE(f.track()->position(), 9);
        QCOMPARE(f.form->GbxInfoParaPoint->title(), QString(" (7) "));
        QVERIFY(f.visible("ShpPointActuel"));
        QVERIFY(!f.visible("LbliValeursEnreg"));
        QCOMPARE(f.find<QLabel>("LblVOpacity")->text(), QString("33"));
    }

    void finishedLeavesTheStep()
    {
        Step5 f;
        f.chooseRange(0, 4);
        f.click("LblVarAnnule");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        QVERIFY(!f.find<QWidget>("LblEtapeApres")->isEnabled());
        QVERIFY(!f.visible("GbxInfoParaPoint"));
        QVERIFY(!f.visible("PnlDockParasOrg"));
        QVERIFY(f.visible("LbSpNvlObjet"));
        QVERIFY(f.visible("PnlEnregistrerCourbe"));
        // Back to step 5.
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 5);
        QVERIFY(f.visible("GbxParaSurQuoi"));
        QVERIFY(f.visible("ChbxOpacite"));
        QCOMPARE(f.track()->max(), 20);
    }

    void finishedPutsTheInterpolatedValuesOnTheClipboard()
    {
        // Goes through the real earlier steps instead of the prepared state of Step5, so the
        // blocks here are those the program builds from an object and a curve.
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve({{100, 300}, {150, 150}, {300, 150}, {350, 300}});
        f.click("LblOKcourbe");
        f.click("LblParaFini");  // step 4 -> 5
        QCOMPARE(f.state.CurrentStep, 5);
        QCOMPARE(f.stores.LbxListeKP.size(), qsizetype(f.state.KeyPointCount) * block::Size);
        TrackBar* tb = f.form->PnlLePoint->TbMontrePoint;
        tb->setPosition(0);
        f.click("LblVarDep");
        tb->setPosition(4);
        f.click("LblVarFin");
        auto* opacity = f.find<QCheckBox>("ChbxOpacite");
        QTest::mouseClick(opacity, Qt::LeftButton, {}, QPoint(6, opacity->height() / 2));
        f.find<QLineEdit>("EdtOpaFin")->setText("0");
        auto* zoom = f.find<QCheckBox>("ChBxZoomX");
        QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(6, zoom->height() / 2));
        QVERIFY(f.find<QCheckBox>("ChBxZoomY")->isChecked());
        f.find<QLineEdit>("EdtZoomXfin")->setText("50");
        f.click("LblVarSave");
        QCOMPARE(f.state.Parameters.RangeRecordCount, 1);
        // Emptied first, so that what is read afterwards can only come from finishing the step.
        f.setClipboard(QString());
        f.click("LblParaFini");  // step 5 -> 6
        QCOMPARE(f.state.CurrentStep, 6);

        QStringList opacities, scalesX, scalesY;
        for (const QString& raw : f.clipboard().split(QStringLiteral("\r\n"))) {
            // Lines are trimmed because the values are indented inside their blocks; the offsets 8
            // and 7 are the lengths of "Opacity=" and "ScaleX=" or "ScaleY=".
            const QString l = raw.trimmed();
            if (l.startsWith("Opacity=")) opacities << l.mid(8);
            if (l.startsWith("ScaleX=")) scalesX << l.mid(7);
            if (l.startsWith("ScaleY=")) scalesY << l.mid(7);
        }
        QCOMPARE(opacities.size(), f.state.KeyPointCount);
        QCOMPARE(opacities.mid(0, 6), (QStringList{"100", "75", "50", "25", "0", "100"}));
        // From 100 to 50 over four intervals is 12.5 per point, and the sixth value lies outside
        // the range. The text uses a decimal point although the locale is French, since it is
        // slide code and not display.
        const QStringList zooms{"100", "87.5", "75", "62.5", "50", "100"};
        QCOMPARE(scalesX.mid(0, 6), zooms);
        QCOMPARE(scalesY.mid(0, 6), zooms);
    }

    void screenshotWithARangeAndSeveralParameters_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("fr") << false;
        QTest::newRow("en") << true;
    }
    void screenshotWithARangeAndSeveralParameters()
    {
        QFETCH(bool, english);
        Step5 f;
        if (english) f.form->English->trigger();
        // A drawn curve of one part with 20 key points under the range marks.
        WorkingState& s = f.state;
        // Four control points make one part. Points, counts and key points per part are set before
        // the calls below, which take their input from the state.
        const Point points[] = {{150, 500}, {300, 150}, {700, 150}, {900, 500}};
        for (int i = 0; i < 4; ++i) s.ControlPoints[i] = points[i];
        s.ControlPointCount = 4;
        s.PartCount = 1;
        s.KeyPointsPerPart[0] = 20;
        RecountKeyPoints(s);
        s.CurveDrawable = 1;
        SampleKeyPoints(s);
        ComputeKeyPointAngles(s);
        f.form->editor->RedrawWorkArea();
        f.chooseRange(2, 12);
        f.tick("ChbxOpacite");
        f.type("EdtOpaFin", "20");
        f.tick("ChBxZoomX");
        f.type("EdtZoomXfin", "150");
        f.tick("ChBxRotation");
        f.type("EdtRotFin", "-45.5");
        f.tick("ChBx3D");
        f.tick("ChBx3DY");
        f.type("Edt3DYfin", "30");
        QVERIFY(f.saveEnabled());
        QVERIFY(f.visible("Edt3DYdeb"));
        // Zoom Y was not ticked here; its fields show because "Egaux" brings it along with zoom X.
        // The centre was left out, so its fields stay hidden.
        QVERIFY(f.visible("EdtZoomYfin"));
        QVERIFY(!f.visible("EdtCentreXFin"));
        // Lets pending layout and paint events run, so that the pictures show the finished panel.
        QCoreApplication::processEvents();
        const QString prefix = english ? "en_" : "";
        QVERIFY(SaveShot(f.form->grab(), prefix + "step5"));
        QVERIFY(SaveShot(f.form->PnlDockParasOrg->grab(), prefix + "step5_panel"));
    }
};

// The class is declared in a source file, so the output of moc has to be included at the end,
// after the class it refers to.
QTEST_MAIN(TestParameterPanel)
#include "test_parameter_panel.moc"
