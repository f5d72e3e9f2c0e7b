// The curve editor's handlers: drawing, the display choices, alignment, closing, the parts,
// the end of the marking, and what each step shows of the editor's groups.

#include "steps/curve_editor.h"

#include "bezier.h"
#include "captions.h"
#include "curve_geometry.h"
#include "curve_marking.h"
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
    // A QImage with a zero side is null and cannot be painted on, so an area not yet laid out (0 x
    // 0) still gets 1 x 1 bitmaps.
    const int w = std::max(1, st.WorkAreaWidth), h = std::max(1, st.WorkAreaHeight);
    st.GridBitmap = QImage(w, h, QImage::Format_RGB32);
    st.PlainBitmap = QImage(w, h, QImage::Format_RGB32);
    st.PlainBitmap.fill(WorkArea::colour(0xE6FFFE));
    // The photo backgrounds are made for the new size when a photo is shown.
    if (st.BackgroundKind == 2 || st.BackgroundKind == 3)
        PreparePhotoBitmaps(st);
    else
        DropPhotoBitmaps(st);
    DrawGrid(st.GridBitmap);
    // Whole-number halves: a width of 601 gives a centre of 300. The reference centre starts on
    // the same point, so a resize discards any other value it had.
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
    // PrepareCurveRedraw works out from the state what to draw; the steps after it only show the
    // result. The duplicate count is refreshed only when this redraw sampled the curve, since
    // otherwise the label is still current. The message on the point count comes last because it
    // blocks, and by then the drawing and the fields are up to date.
    const CurveRedraw r = PrepareCurveRedraw(st);
    if (r.tangent) showTangentResult(*r.tangent);
    area_->redraw(r.curve);
    // Every change of the curve ends in a redraw: the fields then show where the selected point
    // now is, so that "Appliquer" does not put it back where it was selected.
    showSelectedPoint();
    if (r.curve.sampled) LblPointsDoubles->setText(QString::number(st.DuplicateKeyPoints));
    if (r.curve.plan.badPointCount) ctx.dialogs.information(BadPointCountMessage);
}

void CurveEditor::redrawCurveChanges()
{
    // The lighter form of RedrawWorkArea: the same preparation, but the area repaints only what
    // changed. The tangent's label and message are handled here rather than through
    // showTangentResult, whose overlay refresh would be an extra one.
    const CurveRedraw r = PrepareCurveRedraw(st);
    if (r.tangent) {
        // The redraw composes the tangent segments with the rest.
        emit tangentLabelChanged(r.tangent->label);
        if (r.tangent->badPointCountMessages > 0) ctx.dialogs.information(BadPointCountMessage);
    }
    area_->redrawChanged(r.curve);
    showSelectedPoint();
    if (r.curve.sampled) LblPointsDoubles->setText(QString::number(st.DuplicateKeyPoints));
    if (r.curve.plan.badPointCount) ctx.dialogs.information(BadPointCountMessage);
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
    showTangentResult(ShowKeyPointTangent(st, index, false));
}

void CurveEditor::showTangentResult(const KeyPointTangent& t)
{
    emit tangentLabelChanged(t.label);
    if (t.badPointCountMessages > 0) ctx.dialogs.information(BadPointCountMessage);
    area_->refreshOverlays();
}

void CurveEditor::ApplyDisplayDefaults()
{
    // Calls the handlers directly so that the state takes over what the controls show, even where
    // no control changes and no signal comes. The last one does more than set display choices:
    // with index 1 or 2 selected it unaligns or aligns all the tangents.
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
    ApplyDisplayMode(st, RdgModeAff->itemIndex());
    if (st.WorkAreaBuilt) RedrawWorkArea();
}

void CurveEditor::RdgFondClick()
{
    // An itemIndex of -1, for no choice, becomes 0. The choice is stored even before the work area
    // exists, so the first drawing uses it.
    st.BackgroundKind = std::max(0, RdgFond->itemIndex());
    if (!st.WorkAreaBuilt) return;
    // Marking counts as well as a drawable curve, so the background also changes while the first
    // points are being placed.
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
    // The three flags come from one index, so at most one is set. Going from 2 to 3, for example,
    // clears AllTangentsAligned and sets BreakMode but leaves the tangents as they lie. Indexes 1
    // and 2 also act on the whole curve at once.
    const int index = RdgActionsTangentes->itemIndex();
    st.BreakMode = index == 3 ? 1 : 0;
    st.AlignMode = index == 4 ? 1 : 0;
    st.AllTangentsAligned = index == 2 ? 1 : 0;
    if (index == 1) {
        UnalignAllTangents(st);
        if (st.WorkAreaBuilt) RedrawWorkArea();
    } else if (index == 2) {
        AlignAllTangents(st);
        // Aligning changes the curve, so the key points are sampled again before the blocks take
        // their positions; the other way round the blocks would hold the old ones.
        SampleKeyPoints(st);
        if (st.KeyPointListBuilt) rebuildKeyPointBlocks(BlockMode::PositionsOnly);
        if (st.WorkAreaBuilt) RedrawWorkArea();
    }
}

void CurveEditor::ChBxFermerCourbeClick()
{
    // Held until the method returns, so the closing, the sampling and the rebuild all fall within
    // the one gesture.
    const Gesture gesture(history_);
    SetCurveClosed(st, ChBxFermerCourbe->isChecked());
    if (st.ControlPointCount > 0 && st.WorkAreaBuilt) RedrawWorkArea();
    SampleKeyPoints(st);
    // Only positions are rewritten, so the points must still pair with the times already stored.
    // If there were 40 points at OK and closing makes 41, the blocks are left alone.
    if (st.KeyPointListBuilt && st.KeyPointCount == st.KeyPointCountAtOK && st.TimesMatchCurve)
        rebuildKeyPointBlocks(BlockMode::PositionsOnly);
}

void CurveEditor::OpenCurve()
{
    // Unchecking the box does the work only if it is checked now, because an unchanged box sends
    // no signal. With no control points, or with the box already clear, the box and the state are
    // set directly below.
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

void CurveEditor::ShowPointsPerPart(int n)
{
    // Showing a count must not pass for the user moving the trackbar, which would apply it to the
    // curve. The label then reads the position back, so it shows what the trackbar really holds.
    const QSignalBlocker quiet(TbrQPoints);
    TbrQPoints->setPosition(n);
    LBlQpCourbe->setText(QString::number(TbrQPoints->position()));
}

void CurveEditor::PartBoxClick(int k)
{
    // Boxes are numbered from 1 and parts from 0: box 1 is ChBx[0] and part 0. k must therefore
    // lie between 1 and MaxParts.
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
    // Signals are left on here, unlike in ShowMarkingStopped, so each box that really changes
    // announces it; one already in the wanted state stays silent.
    for (int k = 0; k < parts; ++k) ChBx[k]->setChecked(checked);
}

void CurveEditor::PointsPerPartChanged()
{
    const int index = RdgModeAff->itemIndex();
    // Display modes 1 and 2 give way to mode 0 before the new count is applied. The draw mode is
    // tested further down, after this switch.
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
    const Gesture gesture(history_);
    // The qualified name is needed: inside the class, the plain one would find this method and not
    // the free function. The curve counts as edited only when that function returns true.
    if (tramoline::ReturnPointsToArea(st, area_->width(), area_->height())) st.CurveEdited = 1;
    RedrawWorkArea();
    SampleKeyPoints(st);
    rebuildPositionsIfDue();
}

// --- Marking ------------------------------------------------------------------------------

void CurveEditor::addControlPoint()
{
    // Marking goes on from the end: a closed curve is opened first (its end steps beside the
    // start), so the new points are not pulled onto the start.
    if (st.CurveClosed) OpenCurve();
    AddControlPoint(st);
    RedrawWorkArea();
    // Checked after the point is added and drawn, so the one that completes the last allowed part
    // is kept. The user is told why before the marking ends by itself.
    if (st.PartCount >= MaxParts) {
        ctx.dialogs.information(ctx.text(msg::MaxPartsReached));
        StopMarking();
    }
}

MarkingView CurveEditor::markingView() const
{
    // A snapshot of the controls for FinishMarking, which hands back a view for showControlValues
    // to write. alignAtCreation is only read, never written back.
    MarkingView v;
    v.displayMode = RdgModeAff->itemIndex();
    v.markers = ChbxAffichePc->isChecked();
    v.closing = ChBxFermerCourbe->isChecked();
    v.tangentAction = RdgActionsTangentes->itemIndex();
    v.alignAtCreation = ChbxAlignementCreation->isChecked();
    v.frameOrPoints = RdgCadreOuPoints->itemIndex();
    return v;
}

void CurveEditor::StopMarking()
{
    // FinishMarking gets the redraw as a callback, so it can draw at the right moment without
    // knowing the editor. With too few points the method stops after the message: no notification
    // goes out and the controls stay as they were, so the user can go on marking.
    const MarkingStop stop = FinishMarking(st, stores, markingView(), [this] { RedrawWorkArea(); });
    if (stop.tooFewPoints) {
        ctx.dialogs.information(ctx.text(msg::TooFewPoints));
        return;
    }
    if (stop.blocksRebuilt) ctx.notifier.blocksRebuilt(*stop.blocksRebuilt);
    // The viewer must not keep showing the old blocks.
    if (stop.keyPointListCleared) ctx.notifier.keyPointListReset();
    ctx.program->markingStopped();
    ShowMarkingStopped(stop);
    ctx.program->setInfoMessage(msg::Step3Info);
}

void CurveEditor::ShowMarkingStopped(const MarkingStop& stop)
{
    // With 3 parts, boxes 0 to 2 are shown and cleared and the others hidden. The clamp keeps the
    // count within the array, and the blocker keeps the clearing from running as a click on each
    // box.
    const int parts = std::clamp(st.PartCount, 0, MaxParts);
    for (int k = 0; k < MaxParts; ++k) {
        ChBx[k]->setVisible(k < parts);
        if (k >= parts) continue;
        const QSignalBlocker quiet(ChBx[k]);
        ChBx[k]->setChecked(false);
    }
    PnlPartiesBz->show();
    PnlTout->setVisible(parts > 1);
    PnlRien->setVisible(parts > 1);
    PnlVoir->show();
    // The frame's "les points" shows the tangent actions whatever the count.
    RdgActionsTangentes->setVisible(st.ControlPointCount >= 5 || stop.pointsOverFrame);
    ChBxFermerCourbe->show();
    PnlRetourPC->show();
    RdgModeAff->show();
    RdgTangentes->show();
    LblTotalPts->setText(QString::number(st.KeyPointCount));
    showFrameTools();
    if (stop.pointsOverFrame) area_->setCursor(Qt::ArrowCursor);
    showControlValues(stop.view);
}

void CurveEditor::showControlValues(const MarkingView& v)
{
    // These values come from the finished marking, so they must not act as user choices.
    // Unblocked, a tangent action of 2 would align all the tangents again, and a changed display
    // mode would cause another redraw.
    const QSignalBlocker q1(RdgModeAff), q2(ChbxAffichePc), q3(ChBxFermerCourbe),
        q4(RdgActionsTangentes), q5(RdgCadreOuPoints);
    RdgModeAff->setItemIndex(v.displayMode);
    ChbxAffichePc->setChecked(v.markers);
    ChBxFermerCourbe->setChecked(v.closing);
    RdgActionsTangentes->setItemIndex(v.tangentAction);
    RdgCadreOuPoints->setItemIndex(v.frameOrPoints);
}

void CurveEditor::hideCurveTools()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ChBxFermerCourbe, RdgModeAff, RdgActionsTangentes, RdgTangentes, PnlRetourPC, PnlVoir})
        w->hide();
}

void CurveEditor::showCurveTools()
{
    // RdgTangentes, which hideCurveTools also hides, is not brought back here; showEditingDisplay
    // does that.
    PnlTout->setVisible(st.PartCount > 1);
    PnlRien->setVisible(st.PartCount > 1);
    for (QWidget* w : std::initializer_list<QWidget*>{PnlVoir, PnlRetourPC, RdgModeAff,
                                                      ChBxFermerCourbe, RdgActionsTangentes})
        w->show();
}

void CurveEditor::showMarkingDisplay()
{
    RdgFond->show();
    // No blocker here, so a changed control still sends its signal and the state can follow. Index
    // 0 stands for no tangent action: its handler clears the break, align and all-aligned flags.
    ChbxAffichePc->setChecked(true);
    RdgActionsTangentes->setItemIndex(0);
}

void CurveEditor::applyMarkingDefaults()
{
    // Values are set with signals on, as in showMarkingDisplay; a control already at its value
    // sends nothing, which is why ApplyDisplayDefaults exists beside this.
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
    // In the parent's coordinates, and the last row inside the box: with a top of 20 and a height
    // of 17, Qt gives 36, not 37.
    return ChbxAffichePc->geometry().bottom();
}

}  // namespace tramoline
