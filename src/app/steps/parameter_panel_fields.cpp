// Step 5's fields: the values shown, the "Egaux" couplings, the opacity bound, the rotation
// relative to the tangent, which fields show, and the panel's check.

#include "steps/parameter_panel.h"

#include "captions.h"
#include "key_acceptance.h"
#include "number_text.h"
#include "parameters.h"
#include "range_panel_edit.h"
#include "widgets/number_field.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "workflow/program_link.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <functional>

namespace tramoline {

namespace {

// Background of the two rotation fields while they hold plain rotations. showRotation() swaps it
// for kRelativeRotationColour when ChBxAngleRotation is ticked.
const QColor kRotationColour(0xFF, 0xFF, 0xB7);
const QColor kRelativeRotationColour(0xFF, 0xD7, 0xB7);

void setFieldColour(QLineEdit* e, const QColor& c)
{
    // Works on a copy of the field's own palette, so the roles other than Base keep their colours.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

bool isUserNumber(const QString& text)
{
    return IsUserNumber(text, NumberFieldFilter::separator());
}

// The panel's fields and boxes beside their places in the working state's RangePanel.
struct FieldOf {
    // Pointers to members rather than to widgets: the table can be static, and each use binds it
    // to an object with this->* or p.*.
    QLineEdit* ParameterPanel::*widget;
    QString RangePanel::*text;
};
// Drives both writePanel() and connectFields(). A field left out here would neither show the
// state's text nor send typed text to the state. The order of the rows does not matter to either
// loop.
const FieldOf kFields[] = {
    {&ParameterPanel::EdtOpaDeb, &RangePanel::OpaDeb},
    {&ParameterPanel::EdtOpaFin, &RangePanel::OpaFin},
    {&ParameterPanel::EdtZoomXdeb, &RangePanel::ZoomXdeb},
    {&ParameterPanel::EdtZoomXfin, &RangePanel::ZoomXfin},
    {&ParameterPanel::EdtZoomYdeb, &RangePanel::ZoomYdeb},
    {&ParameterPanel::EdtZoomYfin, &RangePanel::ZoomYfin},
    {&ParameterPanel::EdtRotDeb, &RangePanel::RotDeb},
    {&ParameterPanel::EdtRotFin, &RangePanel::RotFin},
    {&ParameterPanel::EdtCentreXDeb, &RangePanel::CentreXDeb},
    {&ParameterPanel::EdtCentreXFin, &RangePanel::CentreXFin},
    {&ParameterPanel::EdtCentreYDeb, &RangePanel::CentreYDeb},
    {&ParameterPanel::EdtCentreYFin, &RangePanel::CentreYFin},
    {&ParameterPanel::Edt3DXdeb, &RangePanel::Edt3DXdeb},
    {&ParameterPanel::Edt3DXfin, &RangePanel::Edt3DXfin},
    {&ParameterPanel::Edt3DYdeb, &RangePanel::Edt3DYdeb},
    {&ParameterPanel::Edt3DYfin, &RangePanel::Edt3DYfin},
    {&ParameterPanel::Edt3DZdeb, &RangePanel::Edt3DZdeb},
    {&ParameterPanel::Edt3DZfin, &RangePanel::Edt3DZfin},
};
struct BoxOf {
    QCheckBox* ParameterPanel::*widget;
    bool RangePanel::*on;
};
// The counterpart of kFields for the tick boxes. The two "equal" boxes and the tangent box take
// the same route as the parameter boxes, so a change to them also ends in edit().
const BoxOf kBoxes[] = {
    {&ParameterPanel::ChbxOpacite, &RangePanel::Opacity},
    {&ParameterPanel::ChBxZoomX, &RangePanel::ZoomX},
    {&ParameterPanel::ChBxZoomY, &RangePanel::ZoomY},
    {&ParameterPanel::ChBxRotation, &RangePanel::Rotation},
    {&ParameterPanel::ChBxCentreX, &RangePanel::CentreX},
    {&ParameterPanel::ChBxCentreY, &RangePanel::CentreY},
    {&ParameterPanel::ChBx3D, &RangePanel::ThreeD},
    {&ParameterPanel::ChBx3DX, &RangePanel::ThreeDX},
    {&ParameterPanel::ChBx3DY, &RangePanel::ThreeDY},
    {&ParameterPanel::ChBx3DZ, &RangePanel::ThreeDZ},
    {&ParameterPanel::ChBxEgal, &RangePanel::ZoomEqual},
    {&ParameterPanel::ChBxCentreEgal, &RangePanel::CentreEqual},
    {&ParameterPanel::ChBxAngleRotation, &RangePanel::AddTangentAngle},
};

}  // namespace

// --- The widgets as a view of the working state's panel ------------------------------------------

RangePanel ParameterPanel::readPanel() const
{
    // Reads through the working state and touches no widget here.
    return RangePanelEdit(st, stores).read();
}

// Brings the widgets in line with the state without raising their signals. Called from edit(),
// often while the signal of the very widget being changed is still running.
void ParameterPanel::writePanel(const RangePanel& p)
{
    for (const FieldOf& f : kFields) {
        QLineEdit* w = this->*f.widget;
        // Setting a line edit's text moves its cursor to the end, so an unchanged field is left
        // alone. When the user types in the middle of a number, the caret stays where it is.
        if (w->text() == p.*f.text) continue;
        // Without the blocker, textChanged would call edit() again from inside the edit that is
        // being shown.
        const QSignalBlocker quiet(w);
        w->setText(p.*f.text);
    }
    for (const BoxOf& b : kBoxes) {
        QCheckBox* w = this->*b.widget;
        if (w->isChecked() == p.*b.on) continue;
        const QSignalBlocker quiet(w);
        w->setChecked(p.*b.on);
    }
    if (RdgDecalage->itemIndex() != p.DecalageIndex) {
        const QSignalBlocker quiet(RdgDecalage);
        RdgDecalage->setItemIndex(p.DecalageIndex);
    }
}

// The one route for a change to the panel: the change is applied to the state, the state is copied
// to the widgets, then the dependent displays follow. For example, typing in EdtZoomXdeb stores
// the text through setText(), and whatever other fields the state changed along with it are
// written back silently.
void ParameterPanel::edit(const std::function<void(RangePanelEdit&)>& change)
{
    ensureBuilt();
    RangePanelEdit e(st, stores);
    change(e);
    // Has to come before the effects below, because UpdateFieldVisibility() and ValidatePanel()
    // read the boxes and fields, not the state.
    writePanel(st.Parameters.Panel);
    // Then what depends on the boxes and fields.
    const RangePanelEdit::Effects& done = e.effects();
    if (done.rotation) showRotation();
    // UpdateFieldVisibility() ends with ValidatePanel(), so the check is run separately just when
    // visibility did not change.
    if (done.visibility)
        UpdateFieldVisibility();
    else if (done.check)
        ValidatePanel();
}

void ParameterPanel::connectFields()
{
    for (const FieldOf& f : kFields) {
        // The outer lambda keeps a copy of the member pointer, since it runs long after the loop.
        // The inner one may capture by reference because edit() calls it before returning.
        QString RangePanel::*text = f.text;
        connect(this->*f.widget, &QLineEdit::textChanged, this, [this, text](const QString& t) {
            edit([&](RangePanelEdit& e) { e.setText(text, t); });
        });
    }
    for (const BoxOf& b : kBoxes) {
        bool RangePanel::*on = b.on;
        connect(this->*b.widget, &QCheckBox::toggled, this, [this, on](bool checked) {
            edit([&](RangePanelEdit& e) { e.setBox(on, checked); });
        });
    }
    connect(RdgDecalage, &RadioGroup::clicked, this, [this] { RdgDecalageClick(); });
    // Blocks rebuilt whole take the object's own "equal" choices.
    connect(&ctx.notifier, &StoreNotifier::keyPointBlocksRebuilt, this, [this](BlockMode done) {
        if (done != BlockMode::All) return;
        // Both choices go into a single edit, so the widgets and the check are refreshed once for
        // the pair.
        edit([this](RangePanelEdit& e) {
            e.setBox(&RangePanel::ZoomEqual, st.Acquisition.ObjectScaleEqual);
            e.setBox(&RangePanel::CentreEqual, st.Acquisition.ObjectCentreEqual);
        });
    });
}

// --- Showing stored values -----------------------------------------------------------------

void ParameterPanel::showValues(int k, Target target)
{
    edit([&](RangePanelEdit& e) { e.showValues(k, target == Target::StartFields); });
}

void ParameterPanel::showInfoValues(int k)
{
    // With no values for k the information panel keeps what it showed before. Otherwise k must
    // also be a valid index into KeyPointAngles, which is read below.
    const auto v = ReadKeyPointValues(stores.LbxListeKP, k);
    if (!v) return;
    ShpPointActuel->hide();
    LbliValeursEnreg->show();
    info_->setTitle(Caption("GbxInfoParaPoint", st.Language));
    LblVOpacity->setText(v->Opacity);
    LblVZoomX->setText(v->ZoomX);
    LblVZoomY->setText(v->ZoomY);
    LblVRotation->setText(v->Rotation);
    LblVCentreX->setText(v->CentreX);
    LblVCentreY->setText(v->CentreY);
    LblV3DX->setText(v->Angle3DX);
    LblV3DY->setText(v->Angle3DY);
    LblV3DZ->setText(v->ZPos);
    // The relative angle is worked out at display time from the stored rotation, the key point's
    // angle and the zero offset, so it follows a change of any of the three at the next call.
    LblAngleRelTang->setText(RelativeRotationText(v->Rotation, st.KeyPointAngles[std::size_t(k)],
                                                  st.Parameters.RotationZeroOffset));
    LblXY->setText(PointPositionText(st, k));
}

void ParameterPanel::ShowKeyPointValues(int index)
{
    ensureBuilt();
    showInfoValues(index);
}

// --- Fields, boxes and the panel's check ---------------------------------------------------

void ParameterPanel::UpdateFieldVisibility()
{
    if (!PnParaDeb) return;
    // Hidden first and shown again by whichever chosen side finds ChBx3D ticked, so it stays
    // hidden when neither end is chosen.
    PnCoche3D->hide();
    const bool threeD = ChBx3D->isChecked();
    auto side = [&](bool chosen, QFrame* panel, QFrame* panel3D,
                    std::initializer_list<QLineEdit*> fields,
                    std::initializer_list<QLineEdit*> fields3D) {
        if (!chosen) {
            panel->hide();
            panel3D->hide();
            return;
        }
        // Paired with the field lists by position: the lists passed below must keep the order
        // opacity, zoom X, zoom Y, rotation, centre X, centre Y. The same holds for the three 3D
        // axes.
        const QCheckBox* boxes[] = {ChbxOpacite,  ChBxZoomX,   ChBxZoomY,
                                    ChBxRotation, ChBxCentreX, ChBxCentreY};
        int i = 0;
        for (QLineEdit* e : fields) e->setVisible(boxes[i++]->isChecked());
        panel->show();
        if (threeD) {
            PnCoche3D->show();
            const QCheckBox* axes[] = {ChBx3DX, ChBx3DY, ChBx3DZ};
            int j = 0;
            for (QLineEdit* e : fields3D) e->setVisible(axes[j++]->isChecked());
            panel3D->show();
        } else {
            panel3D->hide();
        }
    };
    // A negative index means that end is not chosen. With RangeStart 2 and RangeEnd -1, the start
    // panel shows and both end panels are hidden.
    side(st.RangeStart >= 0, PnParaDeb, Pn3Ddeb,
         {EdtOpaDeb, EdtZoomXdeb, EdtZoomYdeb, EdtRotDeb, EdtCentreXDeb, EdtCentreYDeb},
         {Edt3DXdeb, Edt3DYdeb, Edt3DZdeb});
    side(st.RangeEnd >= 0, PnParaFin, Pn3Dfin,
         {EdtOpaFin, EdtZoomXfin, EdtZoomYfin, EdtRotFin, EdtCentreXFin, EdtCentreYFin},
         {Edt3DXfin, Edt3DYfin, Edt3DZfin});
    // Comes last because the check looks at whether PnParaFin is hidden, which the calls above
    // have just decided.
    ValidatePanel();
}

void ParameterPanel::refreshRelativeRotation()
{
    // Only where values were just loaded from the blocks: a box ticked later (by the user or a
    // replayed record) must not overwrite rotation texts already typed or replayed.
    if (ChBxAngleRotation->isChecked()) ChBxAngleRotationClick();
}

// Repeats the angle change without toggling the box, which lets refreshRelativeRotation() apply it
// to freshly loaded values.
void ParameterPanel::ChBxAngleRotationClick()
{
    edit([](RangePanelEdit& e) { e.angleRotationChanged(); });
}

void ParameterPanel::showRotation()
{
    const int s = st.RangeStart;
    const int e = st.RangeEnd;
    // The end of the range wins when both ends are chosen: with 3 and 7, the values of key point 7
    // are shown.
    if (e >= 0 || s >= 0) showInfoValues(e >= 0 ? e : s);
    if (ChBxAngleRotation->isChecked()) {
        RdgDecalage->show();
        // The fields hold rotations relative to the tangent where the blocks gave them.
        if (ReadKeyPointValues(stores.LbxListeKP, s))
            setFieldColour(EdtRotDeb, kRelativeRotationColour);
        // Each end is tested on its own, so one field can take the relative colour while the other
        // keeps the one it had.
        if (ReadKeyPointValues(stores.LbxListeKP, e))
            setFieldColour(EdtRotFin, kRelativeRotationColour);
    } else {
        RdgDecalage->hide();
        showRotationColours(false);
    }
}

void ParameterPanel::RdgDecalageClick()
{
    const int index = RdgDecalage->itemIndex();
    edit([index](RangePanelEdit& e) { e.setDecalage(index); });
}

// Decides between saving and finishing. Saving needs a visible end panel, at least one ticked
// parameter, and two readable numbers for each ticked one.
void ParameterPanel::ValidatePanel()
{
    if (!PnParaFin) return;
    bool valid = true;
    int count = 0;
    // isHidden() tells whether the panel itself was hidden; isVisible() would also be false when
    // just a parent is not on screen.
    if (!PnParaFin->isHidden()) {
        if (ChbxOpacite->isChecked()) {
            count = 1;
            // Opacity has to parse as an integer at both ends, whereas the parameters in the table
            // below accept what isUserNumber() does.
            valid = ParseIntText(EdtOpaDeb->text()).has_value() &&
                    ParseIntText(EdtOpaFin->text()).has_value();
        }
        const std::pair<QCheckBox*, std::pair<QLineEdit*, QLineEdit*>> decimals[] = {
            {ChBxZoomX, {EdtZoomXdeb, EdtZoomXfin}},
            {ChBxZoomY, {EdtZoomYdeb, EdtZoomYfin}},
            {ChBxRotation, {EdtRotDeb, EdtRotFin}},
            {ChBxCentreX, {EdtCentreXDeb, EdtCentreXFin}},
            {ChBxCentreY, {EdtCentreYDeb, EdtCentreYFin}},
            {ChBx3DX, {Edt3DXdeb, Edt3DXfin}},
            {ChBx3DY, {Edt3DYdeb, Edt3DYfin}},
            {ChBx3DZ, {Edt3DZdeb, Edt3DZfin}},
        };
        for (const auto& [box, fields] : decimals) {
            // The first unreadable pair settles the result, and count no longer matters once valid
            // is false.
            if (!valid) break;
            if (!box->isChecked()) continue;
            ++count;
            valid = isUserNumber(fields.first->text()) && isUserNumber(fields.second->text());
        }
    }
    // Opacity and zoom X ticked with good numbers give count 2 and save true. With no box ticked
    // valid stays true but count is 0, so saving is off and finishing is allowed.
    const bool save = count > 0 && valid;
    chooser_->LblVarSave->setEnabled(save);
    setFiniEnabled(!save);
}

void ParameterPanel::ApplyLanguage()
{
    // The chooser may not have been handed over yet when the language is applied.
    if (chooser_) chooser_->LbliValide->setText(Caption("LbliValide", st.Language));
}

// The order matters: ShowKeyPointValues() hides the marker and sets the general title, and the
// lines after it replace both for a clicked point.
void ParameterPanel::ShowClickedKeyPoint(int index)
{
    ensureBuilt();
    ShowKeyPointValues(index);
    ShpPointActuel->show();
    LbliValeursEnreg->hide();
    // Key points count from 0 in the state and from 1 on screen, so index 0 reads " (1) ".
    info_->setTitle(QStringLiteral(" (%1) ").arg(index + 1));
}

// The group must not be null. From here on its events pass through this panel's eventFilter()
// first.
void ParameterPanel::setTimeGroup(QWidget* group)
{
    timeGroup_ = group;
    timeGroup_->installEventFilter(this);
}

void ParameterPanel::clearRelativeAngle()
{
    if (LblAngleRelTang) LblAngleRelTang->clear();
}

// True for item 1 of the group and false for any other index.
bool ParameterPanel::rotationFromObjectAngle() const
{
    // Until the step's controls are made, the panel is the working state's.
    return (RdgDecalage ? RdgDecalage->itemIndex() : st.Parameters.Panel.DecalageIndex) == 1;
}

void ParameterPanel::showRotationColours(bool relative)
{
    const QColor c = relative ? kRelativeRotationColour : kRotationColour;
    setFieldColour(EdtRotDeb, c);
    setFieldColour(EdtRotFin, c);
}

void ParameterPanel::hideRangeFields()
{
    if (!PnParaDeb) return;  // not made yet: nothing shows
    // The range itself is untouched, so the next UpdateFieldVisibility() shows the panels again if
    // its ends are still chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{PnParaDeb, PnParaFin, Pn3Ddeb, Pn3Dfin})
        w->hide();
}

}  // namespace tramoline
