#include "parameter_record.h"

#include "bezier.h"
#include "curve_file.h"
#include "number_text.h"
#include "parameters.h"
#include "timing.h"
#include "working_state.h"

#include <algorithm>

namespace tramoline {

namespace {

using Text = QString RangePanel::*;
using Box = bool RangePanel::*;

// The panel's fields and boxes with the handlers their changes run: a text or a box set to
// what it holds runs nothing, as a widget emits no signal then.
class PanelModel {
public:
    PanelModel(WorkingState& st, Stores& stores, RecordMessages& messages)
        : st_(st), stores_(stores), messages_(messages), m_(st.Parameters.Panel),
          position_(std::max(0, st.ShownKeyPoint)), max_(std::max(0, st.KeyPointCount - 1))
    {
    }

    void setText(Text field, const QString& text)
    {
        if (m_.*field == text) return;
        m_.*field = text;
        textChanged(field, text);
    }
    void setBox(Box box, bool on)
    {
        if (m_.*box == on) return;
        m_.*box = on;
        toggled(box);
    }
    // RdgDecalage: a change of item moves the zero of the relative rotation.
    void setDecalage(int index)
    {
        if (index < -1 || index > 1 || index == m_.DecalageIndex) return;
        m_.DecalageIndex = index;
        st_.Parameters.RotationZeroOffset = index == 1 ? st_.Parameters.AngleOffset : 0.0L;
        angleRotationChanged();
    }

    void untickAll()
    {
        for (Box b : {&RangePanel::Opacity, &RangePanel::ZoomX, &RangePanel::ZoomY,
                      &RangePanel::Rotation, &RangePanel::CentreX, &RangePanel::CentreY,
                      &RangePanel::ThreeD, &RangePanel::ThreeDX, &RangePanel::ThreeDY,
                      &RangePanel::ThreeDZ, &RangePanel::AddTangentAngle})
            setBox(b, false);
    }

    // The chooser's trackbar; a move shows the key point while the trackbar is live.
    void moveChooser(int position)
    {
        position = std::clamp(position, min_, std::max(min_, max_));
        if (position == position_) return;
        position_ = position;
        if (st_.KeyPointTrackActive) showKeyPoint(position);
    }

    // "Début" on the chooser's point.
    void chooseStart()
    {
        const int p = position_;
        if (p < 0 || p >= st_.KeyPointCount || p == st_.KeyPointCount - 1) return;
        st_.RangeStart = p;
        st_.KeyPointTrackActive = 0;
        moveChooser(p + 1);
        if (p + 1 <= max_) min_ = p + 1;  // a minimum above the maximum is ignored
        st_.ShownKeyPoint = p + 1;
        st_.KeyPointTrackActive = 1;
        showValues(p, true);
        if (m_.AddTangentAngle) angleRotationChanged();
    }

    // "Fin" on the chooser's point.
    void chooseEnd()
    {
        const int e = position_;
        if (st_.RangeStart < 0 || e <= st_.RangeStart || e >= st_.KeyPointCount) return;
        st_.RangeEnd = e;
        st_.KeyPointTrackActive = 0;
        st_.ShownKeyPoint = -1;
        ShowKeyPointTangent(st_, e, false);  // the panel's label
        showTangent(e);                      // the curve's tangent
        showValues(e, false);
        if (m_.AddTangentAngle) angleRotationChanged();
    }

    void cancelRange()
    {
        st_.RangeStart = -1;
        st_.RangeEnd = -1;
        min_ = 0;
        st_.KeyPointTrackActive = 1;
        st_.ShownKeyPoint = -1;
        if (position_ != 0)
            moveChooser(0);
        else
            showKeyPoint(0);
    }

    // "Enregistrer".
    void save()
    {
        const SaveResult result = SavePanelRange(st_, stores_, read(), &messages_.beyond);
        if (result == SaveResult::BeyondLimit) return;
        if (result == SaveResult::Saved) {
            const int e = st_.Parameters.CurrentRange.EndPoint;
            cancelRange();
            if (e < st_.KeyPointCount - 1) moveChooser(e);
        } else if (result == SaveResult::Refused) {
            cancelRange();
        }
        untickAll();
    }

private:
    // What "Enregistrer" reads: a relative rotation left as shown is saved exactly.
    RangePanel read() const
    {
        RangePanel p = m_;
        if (p.AddTangentAngle) {
            if (!rotDeb_.shown.isEmpty() && p.RotDeb == rotDeb_.shown) p.RotDeb = rotDeb_.exact;
            if (!rotFin_.shown.isEmpty() && p.RotFin == rotFin_.shown) p.RotFin = rotFin_.exact;
        }
        return p;
    }

    void showKeyPoint(int i)
    {
        st_.ShownKeyPoint = i;
        showTangent(i);
    }
    // The curve's tangent at key point i, which tells of a bad point count.
    void showTangent(int i)
    {
        messages_.badPointCount += ShowKeyPointTangent(st_, i, false).badPointCountMessages > 0;
    }

    void textChanged(Text field, const QString& text)
    {
        if (field == &RangePanel::OpaDeb) return opacityChanged(field, st_.Parameters.LastOpacityStart);
        if (field == &RangePanel::OpaFin) return opacityChanged(field, st_.Parameters.LastOpacityEnd);
        // "Egaux": each field of a pair carries its text to the other.
        const struct {
            Text from, to;
            Box equal;
        } couples[] = {
            {&RangePanel::ZoomXdeb, &RangePanel::ZoomYdeb, &RangePanel::ZoomEqual},
            {&RangePanel::ZoomYdeb, &RangePanel::ZoomXdeb, &RangePanel::ZoomEqual},
            {&RangePanel::ZoomXfin, &RangePanel::ZoomYfin, &RangePanel::ZoomEqual},
            {&RangePanel::ZoomYfin, &RangePanel::ZoomXfin, &RangePanel::ZoomEqual},
            {&RangePanel::CentreXDeb, &RangePanel::CentreYDeb, &RangePanel::CentreEqual},
            {&RangePanel::CentreYDeb, &RangePanel::CentreXDeb, &RangePanel::CentreEqual},
            {&RangePanel::CentreXFin, &RangePanel::CentreYFin, &RangePanel::CentreEqual},
            {&RangePanel::CentreYFin, &RangePanel::CentreXFin, &RangePanel::CentreEqual},
        };
        for (const auto& c : couples)
            if (c.from == field && m_.*c.equal && m_.*c.to != text) setText(c.to, text);
    }

    void opacityChanged(Text field, QString& last)
    {
        const QString t = m_.*field;
        if (OpacityTextKept(t))
            last = t;
        else
            setText(field, last);
    }

    void toggled(Box box)
    {
        const struct {
            Box self, partner, equal;
        } pairs[] = {
            {&RangePanel::ZoomX, &RangePanel::ZoomY, &RangePanel::ZoomEqual},
            {&RangePanel::ZoomY, &RangePanel::ZoomX, &RangePanel::ZoomEqual},
            {&RangePanel::CentreX, &RangePanel::CentreY, &RangePanel::CentreEqual},
            {&RangePanel::CentreY, &RangePanel::CentreX, &RangePanel::CentreEqual},
        };
        for (const auto& p : pairs)
            if (p.self == box && m_.*p.equal) setBox(p.partner, m_.*p.self);
        if (box == &RangePanel::ZoomEqual)
            equalToggled(m_.ZoomEqual, &RangePanel::ZoomX, &RangePanel::ZoomY,
                         &RangePanel::ZoomXdeb, &RangePanel::ZoomXfin, &RangePanel::ZoomYdeb,
                         &RangePanel::ZoomYfin);
        if (box == &RangePanel::CentreEqual)
            equalToggled(m_.CentreEqual, &RangePanel::CentreX, &RangePanel::CentreY,
                         &RangePanel::CentreXDeb, &RangePanel::CentreXFin,
                         &RangePanel::CentreYDeb, &RangePanel::CentreYFin);
        if (box == &RangePanel::AddTangentAngle) angleRotationChanged();
    }

    // "Egaux" ticked: the ticked one of the pair gives the other its texts and its tick.
    void equalToggled(bool on, Box x, Box y, Text xs, Text xe, Text ys, Text ye)
    {
        if (!on) return;
        if (m_.*x) {
            setText(ys, m_.*xs);
            setText(ye, m_.*xe);
            setBox(y, true);
        } else if (m_.*y) {
            setText(xs, m_.*ys);
            setText(xe, m_.*ye);
            setBox(x, true);
        }
    }

    // The rotation fields reloaded from the blocks, relative to the tangent when the box is on.
    void angleRotationChanged()
    {
        const bool on = m_.AddTangentAngle;
        if (on) setBox(&RangePanel::Rotation, true);
        const int s = st_.RangeStart;
        const int e = st_.RangeEnd;
        const auto startValues = ReadKeyPointValues(stores_.LbxListeKP, s);
        const auto endValues = ReadKeyPointValues(stores_.LbxListeKP, e);
        if (startValues) setText(&RangePanel::RotDeb, startValues->Rotation);
        if (endValues) setText(&RangePanel::RotFin, endValues->Rotation);
        if (!on) return;
        const long double zero = st_.Parameters.RotationZeroOffset;
        const auto relative = [&](const KeyPointValues& v, int k, Text field, ShownRotation& kept) {
            const long double tangent = st_.KeyPointAngles[std::size_t(k)];
            setText(field, RelativeRotationText(v.Rotation, tangent, zero));
            kept = ExactRelativeRotation(m_.*field, v.Rotation, tangent, zero);
        };
        if (startValues) relative(*startValues, s, &RangePanel::RotDeb, rotDeb_);
        if (endValues) relative(*endValues, e, &RangePanel::RotFin, rotFin_);
    }

    // The values of block k in the start or end fields.
    void showValues(int k, bool start)
    {
        const auto v = ReadKeyPointValues(stores_.LbxListeKP, k);
        if (!v) return;
        const auto set = [&](Text deb, Text fin, const QString& text) {
            setText(start ? deb : fin, text);
        };
        set(&RangePanel::OpaDeb, &RangePanel::OpaFin, v->Opacity);
        set(&RangePanel::ZoomXdeb, &RangePanel::ZoomXfin, v->ZoomX);
        set(&RangePanel::ZoomYdeb, &RangePanel::ZoomYfin, v->ZoomY);
        set(&RangePanel::RotDeb, &RangePanel::RotFin, v->Rotation);
        set(&RangePanel::CentreXDeb, &RangePanel::CentreXFin, v->CentreX);
        set(&RangePanel::CentreYDeb, &RangePanel::CentreYFin, v->CentreY);
        set(&RangePanel::Edt3DXdeb, &RangePanel::Edt3DXfin, v->Angle3DX);
        set(&RangePanel::Edt3DYdeb, &RangePanel::Edt3DYfin, v->Angle3DY);
        set(&RangePanel::Edt3DZdeb, &RangePanel::Edt3DZfin, v->ZPos);
    }

    WorkingState& st_;
    Stores& stores_;
    RecordMessages& messages_;
    RangePanel& m_;
    int position_;
    int min_ = 0;
    int max_;
    ShownRotation rotDeb_;
    ShownRotation rotFin_;
};

}  // namespace

bool ApplyParameterRecord(WorkingState& st, Stores& stores, const ParameterRecord& r,
                          RecordMessages* messages)
{
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    RecordMessages told;
    PanelModel panel(st, stores, messages ? *messages : told);
    panel.untickAll();
    panel.moveChooser(r.start);
    panel.chooseStart();
    panel.moveChooser(r.end);
    panel.chooseEnd();
    if (st.RangeStart != r.start || st.RangeEnd != r.end) return false;

    struct Fields {
        Box box;
        Box threeD;  // the 3D box of an axis
        Text start, end;
    };
    const Fields fields[ParameterCount + 1] = {
        {},
        {&RangePanel::Opacity, nullptr, &RangePanel::OpaDeb, &RangePanel::OpaFin},
        {&RangePanel::ZoomX, nullptr, &RangePanel::ZoomXdeb, &RangePanel::ZoomXfin},
        {&RangePanel::ZoomY, nullptr, &RangePanel::ZoomYdeb, &RangePanel::ZoomYfin},
        {&RangePanel::Rotation, nullptr, &RangePanel::RotDeb, &RangePanel::RotFin},
        {&RangePanel::CentreX, nullptr, &RangePanel::CentreXDeb, &RangePanel::CentreXFin},
        {&RangePanel::CentreY, nullptr, &RangePanel::CentreYDeb, &RangePanel::CentreYFin},
        {&RangePanel::ThreeDX, &RangePanel::ThreeD, &RangePanel::Edt3DXdeb, &RangePanel::Edt3DXfin},
        {&RangePanel::ThreeDY, &RangePanel::ThreeD, &RangePanel::Edt3DYdeb, &RangePanel::Edt3DYfin},
        {&RangePanel::ThreeDZ, &RangePanel::ThreeD, &RangePanel::Edt3DZdeb, &RangePanel::Edt3DZfin},
    };
    // "Egaux" first, while both boxes of its pair are unticked: a Y line without its X line
    // was saved with "Egaux" unticked, and must not drag X along.
    if (r.has[ParamZoomX] || r.has[ParamZoomY])
        panel.setBox(&RangePanel::ZoomEqual, r.has[ParamZoomX] && r.zoomEqual.value_or(false));
    if (r.has[ParamCentreX] || r.has[ParamCentreY])
        panel.setBox(&RangePanel::CentreEqual,
                     r.has[ParamCentreX] && r.centreEqual.value_or(false));
    for (int n = 1; n <= ParameterCount; ++n) {
        if (!r.has[std::size_t(n)]) continue;
        if (n == ParamRotation) {
            panel.setBox(&RangePanel::AddTangentAngle, r.addTangentAngle);
            panel.setDecalage(r.zeroIsOrigin ? 1 : 0);
        }
        const Fields& f = fields[n];
        if (f.threeD) panel.setBox(f.threeD, true);
        panel.setBox(f.box, true);
        const long double a = r.startValue[std::size_t(n)];
        const long double z = r.endValue[std::size_t(n)];
        const bool integer = n == ParamOpacity;
        panel.setText(f.start, integer ? QString::number(qint64(a)) : GeneralRealText(a));
        panel.setText(f.end, integer ? QString::number(qint64(z)) : GeneralRealText(z));
    }
    panel.save();
    // A block with nothing ticked records nothing and leaves its range chosen: cancel it, as
    // the next block may start lower than this one ended.
    if (st.RangeStart >= 0) panel.cancelRange();
    return r.empty() || st.Parameters.LastSaveRecorded;
}

}  // namespace tramoline
