/*
 * Applies a change of one text or box to the range panel and carries it on to the fields that
 * depend on it. setText and setBox store the new value and then call textChanged or toggled, which
 * may call them again for a partner field. That recursion ends because setting a value already
 * held returns at once. Rotation texts are reloaded from the key point blocks, and read() puts the
 * exact values back for those left as shown. The flags in effects_ add up over the calls and are
 * not cleared here.
 */
#include "range_panel_edit.h"

#include "number_text.h"
#include "working_state.h"

namespace tramoline {

// The panel is held by reference inside the working state, so edits take effect there directly and
// the state must outlive this object.
RangePanelEdit::RangePanelEdit(WorkingState& st, Stores& stores)
    : st_(st), stores_(stores), m_(st.Parameters.Panel)
{
}

void RangePanelEdit::setText(Text field, const QString& text)
{
    if (m_.*field == text) return;
    // Stored before the follow-up, so that a partner carrying the text back finds it already in
    // place. With ZoomEqual on, "50" in ZoomXdeb goes to ZoomYdeb, whose own call finds X equal
    // and stops.
    m_.*field = text;
    effects_.check = true;
    textChanged(field, text);
}

void RangePanelEdit::setBox(Box box, bool on)
{
    if (m_.*box == on) return;
    m_.*box = on;
    // "Egaux" and "Ajouter l'angle" show nothing by themselves.
    if (box != &RangePanel::ZoomEqual && box != &RangePanel::CentreEqual &&
        box != &RangePanel::AddTangentAngle)
        effects_.visibility = true;
    toggled(box);
}

void RangePanelEdit::setDecalage(int index)
{
    // Index -1 stands for no item chosen. Repeating the current index returns early, so typed
    // rotation texts are not reloaded.
    if (index < -1 || index > 1 || index == m_.DecalageIndex) return;
    m_.DecalageIndex = index;
    // Set before the reload, which measures the relative rotation from this zero. Only item 1 uses
    // AngleOffset; the others use 0.
    st_.Parameters.RotationZeroOffset = index == 1 ? st_.Parameters.AngleOffset : 0.0L;
    angleRotationChanged();
}

void RangePanelEdit::untickAll()
{
    // Goes through setBox, so each untick has its usual effects. AddTangentAngle, if it was on,
    // reloads the rotation fields as it goes off, but does not tick Rotation again.
    for (Box b :
         {&RangePanel::Opacity, &RangePanel::ZoomX, &RangePanel::ZoomY, &RangePanel::Rotation,
          &RangePanel::CentreX, &RangePanel::CentreY, &RangePanel::ThreeD, &RangePanel::ThreeDX,
          &RangePanel::ThreeDY, &RangePanel::ThreeDZ, &RangePanel::AddTangentAngle})
        setBox(b, false);
}

RangePanel RangePanelEdit::read() const
{
    // Works on a copy, so the panel keeps showing the rounded texts.
    RangePanel p = m_;
    if (p.AddTangentAngle) {
        const ShownRotation& s = st_.Parameters.RotationShownStart;
        const ShownRotation& e = st_.Parameters.RotationShownEnd;
        // The exact value replaces the text only while the field still equals what was shown; a
        // text edited to something else is taken as typed. An empty `shown` means there is no
        // value to restore.
        if (!s.shown.isEmpty() && p.RotDeb == s.shown) p.RotDeb = s.exact;
        if (!e.shown.isEmpty() && p.RotFin == e.shown) p.RotFin = e.exact;
    }
    return p;
}

void RangePanelEdit::textChanged(Text field, const QString& text)
{
    if (field == &RangePanel::OpaDeb) return opacityChanged(field, st_.Parameters.LastOpacityStart);
    if (field == &RangePanel::OpaFin) return opacityChanged(field, st_.Parameters.LastOpacityEnd);
    // "Egaux": each field of a pair carries its text to the other.
    const struct {
        // Each row works in one direction, so a pair needs two rows. A field is the source of one
        // row at most.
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

void RangePanelEdit::opacityChanged(Text field, QString& last)
{
    // A refused text is replaced through setText, which comes back here with the last kept one. If
    // "80" was kept and "150" is typed, the field returns to "80" and `last` stays "80".
    const QString t = m_.*field;
    if (OpacityTextKept(t))
        last = t;
    else
        setText(field, last);
}

void RangePanelEdit::toggled(Box box)
{
    const struct {
        Box self, partner, equal;
    } pairs[] = {
        {&RangePanel::ZoomX, &RangePanel::ZoomY, &RangePanel::ZoomEqual},
        {&RangePanel::ZoomY, &RangePanel::ZoomX, &RangePanel::ZoomEqual},
        {&RangePanel::CentreX, &RangePanel::CentreY, &RangePanel::CentreEqual},
        {&RangePanel::CentreY, &RangePanel::CentreX, &RangePanel::CentreEqual},
    };
    // While the pair is tied, ticking or unticking one box does the same to the other.
    for (const auto& p : pairs)
        if (p.self == box && m_.*p.equal) setBox(p.partner, m_.*p.self);
    if (box == &RangePanel::ZoomEqual)
        equalToggled(m_.ZoomEqual, &RangePanel::ZoomX, &RangePanel::ZoomY, &RangePanel::ZoomXdeb,
                     &RangePanel::ZoomXfin, &RangePanel::ZoomYdeb, &RangePanel::ZoomYfin);
    if (box == &RangePanel::CentreEqual)
        equalToggled(m_.CentreEqual, &RangePanel::CentreX, &RangePanel::CentreY,
                     &RangePanel::CentreXDeb, &RangePanel::CentreXFin, &RangePanel::CentreYDeb,
                     &RangePanel::CentreYFin);
    if (box == &RangePanel::AddTangentAngle) angleRotationChanged();
}

// "Egaux" ticked: the ticked one of the pair gives the other its texts and its tick.
void RangePanelEdit::equalToggled(bool on, Box x, Box y, Text xs, Text xe, Text ys, Text ye)
{
    // Unticking leaves both fields and ticks as they are; they merely stop following each other.
    if (!on) return;
    // x takes precedence when both are ticked. When neither is, nothing is copied yet.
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

void RangePanelEdit::angleRotationChanged()
{
    const bool on = m_.AddTangentAngle;
    effects_.rotation = effects_.check = true;
    // Adding the tangent needs the rotation itself to be on. Going the other way, unticking
    // AddTangentAngle leaves Rotation ticked.
    if (on) setBox(&RangePanel::Rotation, true);
    // Only the rotation fields are reloaded: the other fields keep what was typed or replayed.
    const int s = st_.RangeStart;
    const int e = st_.RangeEnd;
    const auto startValues = ReadKeyPointValues(stores_.LbxListeKP, s);
    const auto endValues = ReadKeyPointValues(stores_.LbxListeKP, e);
    // Puts the block's own rotation in the field first. This is the final text when the tangent is
    // off; otherwise the relative value replaces it below. Without a readable block the field is
    // left alone.
    if (startValues) setText(&RangePanel::RotDeb, startValues->Rotation);
    if (endValues) setText(&RangePanel::RotFin, endValues->Rotation);
    if (!on) return;
    // The fields show two decimals; the exact relative value is kept beside the text, so that
    // a rotation left as shown is saved as it was, not moved by the rounding.
    const long double zero = st_.Parameters.RotationZeroOffset;
    // The order matters: the field must hold the rounded text before the exact value is derived
    // from it. Called only when block k was read, so KeyPointAngles is not indexed for a missing
    // block.
    const auto relative = [&](const KeyPointValues& v, int k, Text field, ShownRotation& kept) {
        const long double tangent = st_.KeyPointAngles[std::size_t(k)];
        setText(field, RelativeRotationText(v.Rotation, tangent, zero));
        kept = ExactRelativeRotation(m_.*field, v.Rotation, tangent, zero);
    };
    if (startValues)
        relative(*startValues, s, &RangePanel::RotDeb, st_.Parameters.RotationShownStart);
    if (endValues) relative(*endValues, e, &RangePanel::RotFin, st_.Parameters.RotationShownEnd);
}

void RangePanelEdit::showValues(int k, bool start)
{
    // If block k cannot be read, the fields keep their texts.
    const auto v = ReadKeyPointValues(stores_.LbxListeKP, k);
    if (!v) return;
    // `start` picks one field of each start and end pair. Writing through setText keeps the
    // opacity and "Egaux" rules in force.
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

}  // namespace tramoline
