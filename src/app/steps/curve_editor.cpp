// The curve editor's handlers: drawing, the display choices, alignment, closing, the parts,
// the end of the marking, and what each step shows of the editor's groups.

#include "steps/curve_editor.h"

#include "bezier.h"
#include "captions.h"
#include "curve_geometry.h"
#include "frame.h"
#include "messages.h"
#include "widgets/photo_bitmaps.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"
#include "workflow/program_link.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

namespace tramoline {

// --- Backgrounds and drawing --------------------------------------------------------------

void CurveEditor::PrepareBackgrounds()
{
    const int w = std::max(1, st.WorkAreaWidth), h = std::max(1, st.WorkAreaHeight);
    st.GridBitmap = QImage(w, h, QImage::Format_RGB32);
    st.PlainBitmap = QImage(w, h, QImage::Format_RGB32);
    st.PlainBitmap.fill(WorkArea::colour(0xE6FFFE));
    PreparePhotoBitmaps(st);
    DrawGrid(st.GridBitmap);
    st.WorkAreaCentreX = st.WorkAreaWidth / 2;
    st.WorkAreaCentreY = st.WorkAreaHeight / 2;
    st.RefCentreX = st.WorkAreaCentreX;
    st.RefCentreY = st.WorkAreaCentreY;
    area_->resizeImage(st.WorkAreaWidth, st.WorkAreaHeight);
    area_->paintBackground();
}

void CurveEditor::PaintBackground()
{
    area_->paintBackground();
}

void CurveEditor::RedrawWorkArea()
{
    st.TangentLineState = 0;
    if (st.CurveDrawable && st.ShowTangentAtPoint && st.ShownKeyPoint >= 0)
        ShowTangent(st.ShownKeyPoint);
    const WorkArea::DrawResult r = area_->redraw();
    // Every change of the curve ends in a redraw: the fields then show where the selected point
    // now is, so that "Appliquer" does not put it back where it was selected.
    showSelectedPoint();
    if (r.sampled) LblPointsDoubles->setText(QString::number(st.DuplicateKeyPoints));
    if (r.badPointCount) ctx.dialogs.information(BadPointCountMessage);
}

void CurveEditor::RedrawMarking()
{
    RedrawWorkArea();
}

void CurveEditor::EraseSelectionCircle()
{
    if (st.SelectedControlPoint >= 0) SelectControlPoint(st.SelectedControlPoint, -1);
    area_->refreshOverlays();
}

void CurveEditor::EraseTangentSegments()
{
    if (st.TangentLineState == 0) return;
    st.TangentLineState = 0;
    area_->refreshOverlays();
}

void CurveEditor::MoveKeyPointCross(int index)
{
    st.ShownKeyPoint = index;
    area_->refreshOverlays();
}

void CurveEditor::ShowTangent(int index)
{
    const KeyPointTangent t = ShowKeyPointTangent(st, index, false);
    emit tangentLabelChanged(t.label);
    if (t.badPointCountMessages > 0) ctx.dialogs.information(BadPointCountMessage);
    area_->refreshOverlays();
}

void CurveEditor::ApplyDisplayDefaults()
{
    RdgModeAffClick();
    RdgTangentesClick();
    ChbxAffichePcClick();
    RdgFondClick();
    RdgActionsTangentesClick();
}

void CurveEditor::ApplyLanguage()
{
    PnlPartiesBz->setToolTip(Caption("PnlPartiesBz.hint", st.Language));
}

// --- Display choices ----------------------------------------------------------------------

void CurveEditor::RdgModeAffClick()
{
    switch (RdgModeAff->itemIndex()) {
        case 0:
            st.CurveDrawMode = DrawPoints;
            st.BigPoints = 0;
            break;
        case 1:
            st.CurveDrawMode = DrawBezier;
            break;
        case 2:
            st.CurveDrawMode = DrawSegments;
            break;
        case 3:
            st.CurveDrawMode = DrawPoints;
            st.BigPoints = 1;
            break;
        default:
            break;
    }
    if (st.WorkAreaBuilt) RedrawWorkArea();
}

void CurveEditor::RdgFondClick()
{
    st.BackgroundKind = std::max(0, RdgFond->itemIndex());
    if (!st.WorkAreaBuilt) return;
    if (st.MarkingActive || st.CurveDrawable) RedrawWorkArea();
}

void CurveEditor::RdgTangentesClick()
{
    st.TangentDisplay = std::max(0, RdgTangentes->itemIndex());
    if (st.WorkAreaBuilt && st.CurveDrawable) RedrawWorkArea();
}

void CurveEditor::ChbxAffichePcClick()
{
    st.ShowControlPoints = ChbxAffichePc->isChecked() ? 1 : 0;
    if (st.WorkAreaBuilt && st.CurveDrawable) RedrawWorkArea();
}

void CurveEditor::ShowTangentAtPoint(bool on)
{
    st.TangentLineState = 0;
    st.ShowTangentAtPoint = on ? 1 : 0;
    area_->refreshOverlays();
    ctx.program->keyPointShown();
}

// --- Alignment, closing, parts --------------------------------------------------------------

void CurveEditor::RdgActionsTangentesClick()
{
    const int index = RdgActionsTangentes->itemIndex();
    st.BreakMode = index == 3 ? 1 : 0;
    st.AlignMode = index == 4 ? 1 : 0;
    st.AllTangentsAligned = index == 2 ? 1 : 0;
    if (index == 1) {
        UnalignAllTangents(st);
        if (st.WorkAreaBuilt) RedrawWorkArea();
    } else if (index == 2) {
        AlignAllTangents(st);
        SampleKeyPoints(st);
        if (st.KeyPointListBuilt) rebuildKeyPointBlocks(BlockMode::PositionsOnly);
        if (st.WorkAreaBuilt) RedrawWorkArea();
    }
}

void CurveEditor::ChBxFermerCourbeClick()
{
    SetCurveClosed(st, ChBxFermerCourbe->isChecked());
    if (st.ControlPointCount > 0 && st.WorkAreaBuilt) RedrawWorkArea();
    SampleKeyPoints(st);
    if (st.KeyPointListBuilt && st.KeyPointCount == st.KeyPointCountAtOK && st.TimesMatchCurve)
        rebuildKeyPointBlocks(BlockMode::PositionsOnly);
}

void CurveEditor::OpenCurve()
{
    if (st.ControlPointCount > 0 && ChBxFermerCourbe->isChecked()) {
        ChBxFermerCourbe->setChecked(false);  // the handler opens the curve
        return;
    }
    ShowClosing(false);
    st.CurveClosed = 0;
}

void CurveEditor::ShowClosing(bool closed)
{
    // The state already holds the curve as it is; the box only shows it.
    const QSignalBlocker quiet(ChBxFermerCourbe);
    ChBxFermerCourbe->setChecked(closed);
}

void CurveEditor::PartBoxClick(int k)
{
    const int p = k - 1;
    SetPartSelected(st, p, ChBx[p]->isChecked(), TbrQPoints->position());
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    SampleKeyPoints(st);
    // The checked parts are drawn red in the point modes: show it at once.
    if (st.WorkAreaBuilt && st.CurveDrawable && st.CurveDrawMode == DrawPoints) RedrawWorkArea();
}

void CurveEditor::setAllPartBoxes(bool checked)
{
    const int parts = std::clamp(st.PartCount, 0, MaxParts);
    for (int k = 0; k < parts; ++k) ChBx[k]->setChecked(checked);
}

void CurveEditor::PointsPerPartChanged()
{
    const int index = RdgModeAff->itemIndex();
    if (index == 1 || index == 2) RdgModeAff->setItemIndex(0);
    const int n = TbrQPoints->position();
    ApplyPointsPerPart(st, n);
    LBlQpCourbe->setText(QString::number(n));
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    if ((st.CurveDrawMode == DrawSegments || st.CurveDrawMode == DrawPoints) && st.WorkAreaBuilt)
        RedrawWorkArea();
    SampleKeyPoints(st);
}

void CurveEditor::ReturnPointsToArea()
{
    if (tramoline::ReturnPointsToArea(st, area_->width(), area_->height())) st.CurveEdited = 1;
    RedrawWorkArea();
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

// --- Marking ------------------------------------------------------------------------------

void CurveEditor::addControlPoint()
{
    AddControlPoint(st);
    RedrawWorkArea();
    if (st.PartCount >= MaxParts) {
        ctx.dialogs.information(ctx.text(msg::MaxPartsReached));
        StopMarking();
    }
}

void CurveEditor::StopMarking()
{
    if (st.ControlPointCount <= 3) {
        ctx.dialogs.information(ctx.text(msg::TooFewPoints));
        return;
    }
    if (DropUnfinishedPart(st) > 0) RedrawWorkArea();
    const int parts = std::clamp(st.PartCount, 0, MaxParts);
    for (int k = 0; k < MaxParts; ++k) {
        if (k < parts) {
            ChBx[k]->show();
            ChBx[k]->setChecked(false);
        } else {
            ChBx[k]->hide();
        }
    }
    PnlPartiesBz->show();
    st.MarkingActive = 0;
    st.ControlPointDragging = 0;
    if (!st.MarkingStarted) AssignPointKinds(st);

    PnlTout->setVisible(parts > 1);
    PnlRien->setVisible(parts > 1);
    ctx.program->markingStopped();
    PnlVoir->show();
    RdgActionsTangentes->setVisible(st.ControlPointCount >= 5);
    ChBxFermerCourbe->show();
    PnlRetourPC->show();
    RdgModeAff->setItemIndex(1);
    RdgModeAff->show();
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    PnlCadre->show();
    st.CurveDrawable = 1;

    EnterStep3Frame();

    ChbxAffichePc->setChecked(true);
    RdgTangentes->show();
    st.CurrentStep = 3;
    ctx.program->setInfoMessage(msg::Step3Info);

    if (st.CurveConfirmed) {
        if (!st.TimesMatchCurve) {
            ResizeTimesToCurve(st);
            st.TimesMatchCurve = 1;
        }
        RedrawWorkArea();
    } else {
        ChBxFermerCourbe->setChecked(false);
    }
    if (ChbxAlignementCreation->isChecked() && !st.CurveFromFile) {
        st.KeyPointListBuilt = 0;
        stores.LbxListeKP.clear();
        ctx.notifier.keyPointListReset();  // the viewer must not keep showing the old blocks
        RdgActionsTangentes->setItemIndex(2);
        RdgActionsTangentes->setItemIndex(0);
    }
    SampleKeyPoints(st);
}

void CurveEditor::hideCurveTools()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ChBxFermerCourbe, RdgModeAff, RdgActionsTangentes, RdgTangentes, PnlRetourPC, PnlVoir})
        w->hide();
}

void CurveEditor::showCurveTools()
{
    PnlTout->setVisible(st.PartCount > 1);
    PnlRien->setVisible(st.PartCount > 1);
    for (QWidget* w : std::initializer_list<QWidget*>{PnlVoir, PnlRetourPC, RdgModeAff,
                                                      ChBxFermerCourbe, RdgActionsTangentes})
        w->show();
}

void CurveEditor::showMarkingDisplay()
{
    RdgFond->show();
    ChbxAffichePc->setChecked(true);
    RdgActionsTangentes->setItemIndex(0);
}

void CurveEditor::applyMarkingDefaults()
{
    RdgModeAff->setItemIndex(1);
    ChbxAffichePc->setChecked(true);
    RdgTangentes->setItemIndex(2);
}

void CurveEditor::showEditingDisplay()
{
    ChbxAffichePc->setChecked(true);
    RdgTangentes->setItemIndex(2);
    RdgTangentes->show();
}

void CurveEditor::showTimeStepTools()
{
    for (QWidget* w : std::initializer_list<QWidget*>{ChBxFermerCourbe, RdgActionsTangentes,
                                                      RdgTangentes, PnlRetourPC, PnlVoir})
        w->hide();
    RdgModeAff->show();
    RdgFond->show();
}

void CurveEditor::showPointMarkers(bool on)
{
    ChbxAffichePc->setChecked(on);
}

void CurveEditor::clearPointNumber()
{
    Lblpci->clear();
}

int CurveEditor::firstDisplayRowBottom() const
{
    return ChbxAffichePc->geometry().bottom();
}

}  // namespace tramoline
