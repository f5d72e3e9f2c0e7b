// Step 5's fields: the values shown, the "Egaux" couplings, the opacity bound, the rotation
// relative to the tangent, which fields show, and the panel's check.

#include "steps/parameter_panel.h"

#include "captions.h"
#include "key_acceptance.h"
#include "number_text.h"
#include "parameters.h"
#include "widgets/number_field.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "workflow/program_link.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tramoline {

namespace {

const QColor kRotationColour(0xFF, 0xFF, 0xB7);
const QColor kRelativeRotationColour(0xFF, 0xD7, 0xB7);

void setFieldColour(QLineEdit* e, const QColor& c)
{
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
    QLineEdit* ParameterPanel::*widget;
    QString RangePanel::*text;
};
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

// --- The panel and the working state's copy of it ------------------------------------------

RangePanel ParameterPanel::rawPanel() const
{
    RangePanel p;
    for (const FieldOf& f : kFields) p.*f.text = (this->*f.widget)->text();
    for (const BoxOf& b : kBoxes) p.*b.on = (this->*b.widget)->isChecked();
    p.DecalageIndex = RdgDecalage->itemIndex();
    return p;
}

RangePanel ParameterPanel::readPanel() const
{
    RangePanel p = rawPanel();
    if (ChBxAngleRotation->isChecked()) {
        if (!rotDebShown_.shown.isEmpty() && p.RotDeb == rotDebShown_.shown)
            p.RotDeb = rotDebShown_.exact;
        if (!rotFinShown_.shown.isEmpty() && p.RotFin == rotFinShown_.shown)
            p.RotFin = rotFinShown_.exact;
    }
    return p;
}

void ParameterPanel::writePanel(const RangePanel& p)
{
    for (const FieldOf& f : kFields) {
        QLineEdit* e = this->*f.widget;
        const QSignalBlocker quiet(e);
        e->setText(p.*f.text);
    }
    for (const BoxOf& b : kBoxes) {
        QCheckBox* c = this->*b.widget;
        const QSignalBlocker quiet(c);
        c->setChecked(p.*b.on);
    }
    const QSignalBlocker quiet(RdgDecalage);
    RdgDecalage->setItemIndex(p.DecalageIndex);
}

void ParameterPanel::syncModel()
{
    st.Parameters.Panel = rawPanel();
}

void ParameterPanel::connectFields()
{
    connect(EdtOpaDeb, &QLineEdit::textChanged, this,
            [this] { opacityChanged(EdtOpaDeb, st.Parameters.LastOpacityStart); });
    connect(EdtOpaFin, &QLineEdit::textChanged, this,
            [this] { opacityChanged(EdtOpaFin, st.Parameters.LastOpacityEnd); });
    coupleFields(EdtZoomXdeb, EdtZoomYdeb, ChBxEgal);
    coupleFields(EdtZoomYdeb, EdtZoomXdeb, ChBxEgal);
    coupleFields(EdtZoomXfin, EdtZoomYfin, ChBxEgal);
    coupleFields(EdtZoomYfin, EdtZoomXfin, ChBxEgal);
    coupleFields(EdtCentreXDeb, EdtCentreYDeb, ChBxCentreEgal);
    coupleFields(EdtCentreYDeb, EdtCentreXDeb, ChBxCentreEgal);
    coupleFields(EdtCentreXFin, EdtCentreYFin, ChBxCentreEgal);
    coupleFields(EdtCentreYFin, EdtCentreXFin, ChBxCentreEgal);
    for (QLineEdit* e :
         {EdtRotDeb, EdtRotFin, Edt3DXdeb, Edt3DXfin, Edt3DYdeb, Edt3DYfin, Edt3DZdeb, Edt3DZfin})
        connect(e, &QLineEdit::textChanged, this, [this] { ValidatePanel(); });

    for (QCheckBox* b : {ChbxOpacite, ChBxRotation, ChBx3D, ChBx3DX, ChBx3DY, ChBx3DZ})
        connect(b, &QCheckBox::toggled, this, [this] { UpdateFieldVisibility(); });
    connect(ChBxZoomX, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxZoomX, ChBxZoomY, ChBxEgal); });
    connect(ChBxZoomY, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxZoomY, ChBxZoomX, ChBxEgal); });
    connect(ChBxCentreX, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxCentreX, ChBxCentreY, ChBxCentreEgal); });
    connect(ChBxCentreY, &QCheckBox::toggled, this,
            [this] { pairToggled(ChBxCentreY, ChBxCentreX, ChBxCentreEgal); });
    connect(ChBxEgal, &QCheckBox::toggled, this, [this](bool on) {
        equalToggled(on, ChBxZoomX, ChBxZoomY, EdtZoomXdeb, EdtZoomXfin, EdtZoomYdeb, EdtZoomYfin);
    });
    connect(ChBxCentreEgal, &QCheckBox::toggled, this, [this](bool on) {
        equalToggled(on, ChBxCentreX, ChBxCentreY, EdtCentreXDeb, EdtCentreXFin, EdtCentreYDeb,
                     EdtCentreYFin);
    });
    connect(ChBxAngleRotation, &QCheckBox::toggled, this, [this] { ChBxAngleRotationClick(); });
    connect(RdgDecalage, &RadioGroup::clicked, this, [this] { RdgDecalageClick(); });
    // Blocks rebuilt whole take the object's own "equal" choices.
    connect(&ctx.notifier, &StoreNotifier::keyPointBlocksRebuilt, this, [this](BlockMode done) {
        if (done != BlockMode::All) return;
        ChBxEgal->setChecked(st.Acquisition.ObjectScaleEqual);
        ChBxCentreEgal->setChecked(st.Acquisition.ObjectCentreEqual);
    });

    for (const FieldOf& f : kFields)
        connect(this->*f.widget, &QLineEdit::textChanged, this, [this] { syncModel(); });
    for (const BoxOf& b : kBoxes)
        connect(this->*b.widget, &QCheckBox::toggled, this, [this] { syncModel(); });
    connect(RdgDecalage, &RadioGroup::clicked, this, [this] { syncModel(); });
}

// --- Showing stored values -----------------------------------------------------------------

void ParameterPanel::showValues(int k, Target target)
{
    const auto v = ReadKeyPointValues(stores.LbxListeKP, k);
    if (!v) return;
    const bool start = target == Target::StartFields;
    (start ? EdtOpaDeb : EdtOpaFin)->setText(v->Opacity);
    (start ? EdtZoomXdeb : EdtZoomXfin)->setText(v->ZoomX);
    (start ? EdtZoomYdeb : EdtZoomYfin)->setText(v->ZoomY);
    (start ? EdtRotDeb : EdtRotFin)->setText(v->Rotation);
    (start ? EdtCentreXDeb : EdtCentreXFin)->setText(v->CentreX);
    (start ? EdtCentreYDeb : EdtCentreYFin)->setText(v->CentreY);
    (start ? Edt3DXdeb : Edt3DXfin)->setText(v->Angle3DX);
    (start ? Edt3DYdeb : Edt3DYfin)->setText(v->Angle3DY);
    (start ? Edt3DZdeb : Edt3DZfin)->setText(v->ZPos);
}

void ParameterPanel::showInfoValues(int k)
{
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
    LblAngleRelTang->setText(RelativeRotationText(v->Rotation, st.KeyPointAngles[std::size_t(k)],
                                                  st.Parameters.RotationZeroOffset));
    LblXY->setText(PointPositionText(st, k));
}

void ParameterPanel::ShowKeyPointValues(int index)
{
    showInfoValues(index);
}

// --- Fields, boxes and the panel's check ---------------------------------------------------

void ParameterPanel::opacityChanged(QLineEdit* field, QString& last)
{
    const QString t = field->text();
    if (OpacityTextKept(t)) {
        last = t;
    } else {
        field->setText(last);
        field->setCursorPosition(int(field->text().size()));
    }
    ValidatePanel();
}

void ParameterPanel::coupleFields(QLineEdit* from, QLineEdit* to, QCheckBox* equal)
{
    connect(from, &QLineEdit::textChanged, this, [this, to, equal](const QString& text) {
        if (equal->isChecked() && to->text() != text) to->setText(text);
        ValidatePanel();
    });
}

void ParameterPanel::pairToggled(QCheckBox* self, QCheckBox* partner, QCheckBox* equal)
{
    if (equal->isChecked()) partner->setChecked(self->isChecked());
    UpdateFieldVisibility();
}

void ParameterPanel::equalToggled(bool on, QCheckBox* x, QCheckBox* y, QLineEdit* xs, QLineEdit* xe,
                                  QLineEdit* ys, QLineEdit* ye)
{
    if (!on) return;
    if (x->isChecked()) {
        ys->setText(xs->text());
        ye->setText(xe->text());
        y->setChecked(true);
    } else if (y->isChecked()) {
        xs->setText(ys->text());
        xe->setText(ye->text());
        x->setChecked(true);
    }
}

void ParameterPanel::UpdateFieldVisibility()
{
    if (!PnParaDeb) return;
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
    side(st.RangeStart >= 0, PnParaDeb, Pn3Ddeb,
         {EdtOpaDeb, EdtZoomXdeb, EdtZoomYdeb, EdtRotDeb, EdtCentreXDeb, EdtCentreYDeb},
         {Edt3DXdeb, Edt3DYdeb, Edt3DZdeb});
    side(st.RangeEnd >= 0, PnParaFin, Pn3Dfin,
         {EdtOpaFin, EdtZoomXfin, EdtZoomYfin, EdtRotFin, EdtCentreXFin, EdtCentreYFin},
         {Edt3DXfin, Edt3DYfin, Edt3DZfin});
    ValidatePanel();
}

void ParameterPanel::refreshRelativeRotation()
{
    // Only where values were just loaded from the blocks: a box ticked later (by the user or a
    // replayed record) must not overwrite rotation texts already typed or replayed.
    if (ChBxAngleRotation->isChecked()) ChBxAngleRotationClick();
}

void ParameterPanel::ChBxAngleRotationClick()
{
    if (!ChBxAngleRotation) return;
    const bool on = ChBxAngleRotation->isChecked();
    if (on) ChBxRotation->setChecked(true);
    // Only the rotation fields are reloaded: the other fields keep what was typed or replayed.
    const int s = st.RangeStart;
    const int e = st.RangeEnd;
    const auto startValues = ReadKeyPointValues(stores.LbxListeKP, s);
    const auto endValues = ReadKeyPointValues(stores.LbxListeKP, e);
    if (startValues) EdtRotDeb->setText(startValues->Rotation);
    if (endValues) EdtRotFin->setText(endValues->Rotation);
    if (e >= 0 || s >= 0) showInfoValues(e >= 0 ? e : s);
    const long double zero = st.Parameters.RotationZeroOffset;
    if (on) {
        RdgDecalage->show();
        // The fields show two decimals; the exact relative value is kept beside the text, so
        // that a rotation left as shown is saved as it was, not moved by the rounding.
        const auto relative = [&](const KeyPointValues& v, int k, QLineEdit* field,
                                  ShownRotation& kept) {
            const long double tangent = st.KeyPointAngles[std::size_t(k)];
            setFieldColour(field, kRelativeRotationColour);
            field->setText(RelativeRotationText(v.Rotation, tangent, zero));
            kept = ExactRelativeRotation(field->text(), v.Rotation, tangent, zero);
        };
        if (startValues) relative(*startValues, s, EdtRotDeb, rotDebShown_);
        if (endValues) relative(*endValues, e, EdtRotFin, rotFinShown_);
    } else {
        RdgDecalage->hide();
        showRotationColours(false);
    }
    ValidatePanel();
}

void ParameterPanel::RdgDecalageClick()
{
    st.Parameters.RotationZeroOffset =
        RdgDecalage->itemIndex() == 1 ? st.Parameters.AngleOffset : 0.0L;
    ChBxAngleRotationClick();
}

void ParameterPanel::ValidatePanel()
{
    if (!PnParaFin) return;
    bool valid = true;
    int count = 0;
    if (!PnParaFin->isHidden()) {
        if (ChbxOpacite->isChecked()) {
            count = 1;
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
            if (!valid) break;
            if (!box->isChecked()) continue;
            ++count;
            valid = isUserNumber(fields.first->text()) && isUserNumber(fields.second->text());
        }
    }
    const bool save = count > 0 && valid;
    chooser_->LblVarSave->setEnabled(save);
    setFiniEnabled(!save);
}

void ParameterPanel::ApplyLanguage()
{
    if (chooser_) chooser_->LbliValide->setText(Caption("LbliValide", st.Language));
}

void ParameterPanel::ShowClickedKeyPoint(int index)
{
    ShowKeyPointValues(index);
    ShpPointActuel->show();
    LbliValeursEnreg->hide();
    info_->setTitle(QStringLiteral(" (%1) ").arg(index + 1));
}

void ParameterPanel::setTimeGroup(QWidget* group)
{
    timeGroup_ = group;
    timeGroup_->installEventFilter(this);
}

void ParameterPanel::clearRelativeAngle()
{
    LblAngleRelTang->clear();
}

bool ParameterPanel::rotationFromObjectAngle() const
{
    return RdgDecalage->itemIndex() == 1;
}

void ParameterPanel::showRotationColours(bool relative)
{
    const QColor c = relative ? kRelativeRotationColour : kRotationColour;
    setFieldColour(EdtRotDeb, c);
    setFieldColour(EdtRotFin, c);
}

void ParameterPanel::hideRangeFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{PnParaDeb, PnParaFin, Pn3Ddeb, Pn3Dfin})
        w->hide();
}

}  // namespace tramoline
