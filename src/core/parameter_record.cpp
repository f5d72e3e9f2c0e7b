#include "parameter_record.h"

#include "bezier.h"
#include "curve_file.h"
#include "number_text.h"
#include "parameters.h"
#include "range_panel_edit.h"
#include "timing.h"
#include "working_state.h"

#include <algorithm>

namespace tramoline {

namespace {

using Text = RangePanelEdit::Text;
using Box = RangePanelEdit::Box;

// The panel's rules with the chooser around them: the trackbar, "Début", "Fin", "Annuler" and
// "Enregistrer" as the panel runs them, on the state only.
class RangeChooser {
public:
    RangeChooser(WorkingState& st, Stores& stores, RecordMessages& messages)
        : panel(st, stores),
          st_(st),
          stores_(stores),
          messages_(messages),
          position_(std::max(0, st.ShownKeyPoint)),
          max_(std::max(0, st.KeyPointCount - 1))
    {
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
        panel.showValues(p, true);
        if (st_.Parameters.Panel.AddTangentAngle) panel.angleRotationChanged();
    }

    // "Fin" on the chooser's point.
    void chooseEnd()
    {
        const int e = position_;
        if (st_.RangeStart < 0 || e <= st_.RangeStart || e >= st_.KeyPointCount) return;
        st_.RangeEnd = e;
        st_.KeyPointTrackActive = 0;
        st_.ShownKeyPoint = -1;
        showTangent(e);  // the panel's label and the curve's tangent: the same state
        panel.showValues(e, false);
        if (st_.Parameters.Panel.AddTangentAngle) panel.angleRotationChanged();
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
        const SaveResult result = SavePanelRange(st_, stores_, panel.read(), &messages_.beyond);
        if (result == SaveResult::BeyondLimit) return;
        if (result == SaveResult::Saved) {
            const int e = st_.Parameters.CurrentRange.EndPoint;
            cancelRange();
            if (e < st_.KeyPointCount - 1) moveChooser(e);
        } else if (result == SaveResult::Refused) {
            cancelRange();
        }
        panel.untickAll();
    }

    RangePanelEdit panel;

private:
    void showKeyPoint(int i)
    {
        st_.ShownKeyPoint = i;
        showTangent(i);
    }
    // The curve's tangent at key point i, which tells of a bad point count.
    void showTangent(int i)
    {
        messages_.badPointCount += FollowKeyPointTangent(st_, i).badPointCountMessages > 0;
    }

    WorkingState& st_;
    Stores& stores_;
    RecordMessages& messages_;
    int position_;
    int min_ = 0;
    int max_;
};

}  // namespace

bool ApplyParameterRecord(WorkingState& st, Stores& stores, const ParameterRecord& r,
                          RecordMessages* messages)
{
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    RecordMessages told;
    RangeChooser chooser(st, stores, messages ? *messages : told);
    RangePanelEdit& panel = chooser.panel;
    panel.untickAll();
    chooser.moveChooser(r.start);
    chooser.chooseStart();
    chooser.moveChooser(r.end);
    chooser.chooseEnd();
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
    chooser.save();
    // A block with nothing ticked records nothing and leaves its range chosen: cancel it, as
    // the next block may start lower than this one ended.
    if (st.RangeStart >= 0) chooser.cancelRange();
    return r.empty() || st.Parameters.LastSaveRecorded;
}

}  // namespace tramoline
