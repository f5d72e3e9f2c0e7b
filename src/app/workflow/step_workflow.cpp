/*
 * Moves the program between the start screen (step 0) and the output (step 6), with CurrentStep in
 * the shared WorkingState deciding what the back and next buttons do. A step method typically
 * updates that state, applies a row of kSteps to the window's widgets and calls the curve, time
 * and parameter controllers. Flags in the state let a user go back without losing work:
 * MarkingStarted separates a curve to resume from a new one, and CurveConfirmed with
 * TimesMatchCurve tells when a changed curve needs a warning. Order matters, because a row can
 * show a host that the caller then hides, and some flags are tested before being overwritten.
 */
#include "workflow/step_workflow.h"

#include "bezier.h"
#include "curve_description.h"
#include "curve_geometry.h"
#include "messages.h"
#include "workflow/curve_link.h"
#include "workflow/curve_step_view.h"
#include "workflow/parameters_link.h"
#include "workflow/times_link.h"
#include "timing.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>

#include <initializer_list>

namespace tramoline {

namespace {

using W = StepWidget;

// A widget named in neither list keeps the visibility it had, so the result of a row also depends
// on the step it is entered from. Copying a row copies only references to its lists, whose arrays
// live as long as kSteps.
struct StepRow {
    StepMoment moment;
    std::initializer_list<W> hide;
    std::initializer_list<W> show;
};

// What each moment hides, then shows, of the window's own widgets. The step controllers show
// their widgets inside these hosts themselves.
const StepRow kSteps[] = {
    {StepMoment::Start,
     {W::PnlDockOrgEtapes, W::PnlDockAffichageOrg, W::PnlDockFondOrg, W::PnlDockParasOrg,
      W::PnlDockOKtoutOrg, W::PnlDockPointsSurCourbeOrg, W::PnRefaire, W::PnlCoordSouris,
      W::PnMessages, W::GbxAffichage, W::GbxInfoParaPoint, W::RdgChoixEcran, W::LbSpCreation,
      W::LbSpChargerCourbe, W::PnlEnregistrerCourbe, W::PnlOKcourbe, W::PnlRefairePoints,
      W::PnlStopMarquage, W::PnlCadre, W::PnlEffacerCadre, W::LbSpNvlObjet, W::LbSpTransfertSeul,
      W::RdgCadreOuPoints, W::PnlDockAideOrg, W::ImgDessin, W::PnlDockOrgExtras,
      W::LblTempsMiniVueFinal, W::PnlEdition,
      // They live beside the parameter panels and only mean something from step 5 on.
      W::ChBxTangenteAuPoint, W::LblAngletangente},
     {W::LbSpChargerObjetPte}},
    {StepMoment::Format,
     {W::ImgDessin,
      W::PnlDockOrgEtapes,
      W::PnRefaire,
      W::PnlCoordSouris,
      W::PnlDockParasOrg,
      W::PnlDockOrgExtras,
      W::PnlDockPointsSurCourbeOrg,
      W::PnlStopMarquage,
      W::PnlCadre,
      W::GbxAffichage,
      W::PnlDockAffichageOrg,
      W::PnlDockFondOrg,
      W::GbxInfoParaPoint,
      W::PnlRefairePoints,
      W::PnlOKcourbe,
      W::PnlEffacerCadre,
      W::LbSpTransfertSeul,
      W::LbSpNvlObjet,
      W::PnlEnregistrerCourbe,
      W::PnlDockOKtoutOrg,
      W::LbSpChargerObjetPte,
      W::LblTempsMiniVueFinal,
      W::ChBxTangenteAuPoint,
      W::LblAngletangente,
      W::PnlEdition},
     {W::LbSpChargerCourbe, W::PnlDockAideOrg, W::RdgChoixEcran, W::PnMessages, W::LbSpCreation}},
    {StepMoment::Marking,
     {W::RdgChoixEcran, W::LbSpCreation, W::PnlCadre, W::PnlDockPointsSurCourbeOrg,
      W::PnlRefairePoints, W::RdgCadreOuPoints, W::LbSpTransfertSeul, W::LbSpNvlObjet,
      W::LbSpChargerCourbe, W::PnlOKcourbe, W::PnlEffacerCadre, W::PnlEnregistrerCourbe},
     {W::ImgDessin, W::PnlDockOrgEtapes, W::PnRefaire, W::PnlCoordSouris, W::PnlStopMarquage,
      W::GbxAffichage, W::PnlDockAffichageOrg, W::PnlDockFondOrg, W::PnlFondEtCourbe,
      W::PnlDockAideOrg, W::PnlAide, W::PnlDockOKtoutOrg, W::PnlOKtout, W::PnMessages,
      W::PnlEdition}},
    {StepMoment::CurveConfirmed,
     {W::PnlDockOKtoutOrg, W::PnlDockAffichageOrg, W::PnlDockOrgExtras, W::PnlEdition},
     {}},
    {StepMoment::TimesShown,
     {W::PnlDockPointsSurCourbeOrg, W::PnlOKcourbe, W::PnlRefairePoints, W::PnlCadre,
      W::PnlEffacerCadre, W::RdgCadreOuPoints, W::GbxInfoParaPoint},
     {W::GbxAffichage, W::PnlDockAffichageOrg, W::PnlDockFondOrg, W::PnlFondEtCourbe}},
    {StepMoment::BackToEditing,
     {W::PnlStopMarquage},
     {W::PnlDockPointsSurCourbeOrg, W::GbxAffichage, W::PnlDockAffichageOrg, W::PnlDockFondOrg,
      W::PnlRefairePoints, W::PnlDockAideOrg, W::PnlCadre, W::PnlOKcourbe, W::PnlDockOKtoutOrg,
      W::PnlEdition}},
    {StepMoment::Output,
     // Of the action panel only "Enregistrer la courbe" serves in step 6.
     {W::PnlRefairePoints, W::PnlStopMarquage, W::PnlCadre, W::PnlEffacerCadre, W::RdgCadreOuPoints,
      W::PnlOKcourbe, W::GbxInfoParaPoint, W::PnlDockAffichageOrg},
     {W::LbSpTransfertSeul, W::LbSpNvlObjet, W::PnlEnregistrerCourbe, W::PnlOKtout,
      W::PnlDockOKtoutOrg}},
    {StepMoment::BackFromOutput,
     {W::LbSpTransfertSeul, W::LbSpNvlObjet, W::PnlEnregistrerCourbe, W::PnlDockOKtoutOrg,
      W::PnlDockOrgExtras},
     {}},
};

}  // namespace

// Keeps references to the context and the window, which must outlive this object, but copies the
// widget array and the controller pointers. These are used without a null check, so they must be
// filled in before construction.
StepWorkflow::StepWorkflow(AppContext& ctx, ProgramLink& window, const StepWidgets& widgets,
                           const StepControllers& controllers)
    : QObject(nullptr), ctx_(ctx), window_(window), widgets_(widgets), c_(controllers)
{
}

// Hides first and shows second, so a widget in both lists would end up visible. Each widget goes
// through w(), so a host replaced by the resolver is the one that changes.
void StepWorkflow::apply(StepMoment moment)
{
    for (const StepRow& row : kSteps) {
        if (row.moment != moment) continue;
        for (W x : row.hide) w(x)->hide();
        for (W x : row.show) w(x)->show();
        return;
    }
}

void StepWorkflow::showStart()
{
    ctx_.state.CurrentStep = 0;
    apply(StepMoment::Start);
}

// The creation click builds the work area and passes through step 2. EnterStep1 therefore finds
// CurrentStep at 2 and skips its reset of the step flags.
void StepWorkflow::objectAcquired()
{
    LbSpCreationClick();
    EnterStep1();
}

void StepWorkflow::createCurve(int formatIndex)
{
    // Must precede the click handler, which reads the format back from this control.
    c_.formatChoice->setItemIndex(formatIndex);
    LbSpCreationClick();
}

// Reached from step 2 by the back button, after an acquisition, and as the first half of a full
// restart.
void StepWorkflow::EnterStep1()
{
    WorkingState& s = ctx_.state;
    s.SelectedControlPoint = -1;
    apply(StepMoment::Format);
    emit formatStepEntered();
    s.ShownKeyPoint = -1;
    // Cleared before the trackbar moves: if the move leads to keyPointShown, that method returns
    // at once instead of displaying point -1.
    s.KeyPointTrackActive = 0;
    c_.chooser->TbMontrePoint->setPosition(-1);
    window_.placeFormatStep();

    // Coming back from step 2 keeps the flags, range records, key point list and frame, so the
    // marking can be resumed. The test needs the old CurrentStep, which is overwritten just below.
    if (s.CurrentStep != 2) {
        ResetStepFlags(s, 1);
        s.Parameters.RangeRecordCount = 0;
        s.KeyPointListBuilt = 0;
        s.FramePresent = 0;
    }
    s.NewPartKeyPoints = 20;
    s.CurrentStep = 1;
    window_.setInfoMessage(msg::Step1Info);
    c_.parameters->clearRelativeAngle();
    s.CurveEdited = 0;
    s.TimesMatchCurve = 0;
    s.CurveFromFile = 0;
}

// With an unchanged format the existing work area is reused and only the messages are placed
// again; a different format rebuilds it. Both paths then enter step 2.
void StepWorkflow::LbSpCreationClick()
{
    WorkingState& s = ctx_.state;
    c_.editor->SelectControlPoint(s.SelectedControlPoint, -1);
    c_.editor->EraseSelectionCircle();
    if (s.WorkAreaBuilt && c_.formatChoice->itemIndex() == s.ScreenFormatIndex) {
        window_.placeMessagesUnderWorkArea();
    } else {
        // No choice (-1) is stored as format 0.
        s.ScreenFormatIndex = std::max(0, c_.formatChoice->itemIndex());
        // Flags and frame are dropped only when an earlier work area is being replaced; the first
        // build has none to drop.
        if (s.WorkAreaBuilt) {
            ResetStepFlags(s, 2);
            s.FramePresent = 0;
        }
        window_.buildWorkArea();
        s.WorkAreaBuilt = 1;
    }
    window_.placeInfoLine();
    EnterStep2();
    emit curveStarted();
    // The Marking row applied in EnterStep2 has just shown this host, so the hide has to come
    // after it.
    w(W::PnlDockAffichageOrg)->hide();
}

// Serves both a new curve and a return to one already marked; MarkingStarted, still holding its
// old value here, chooses between them.
void StepWorkflow::EnterStep2()
{
    WorkingState& s = ctx_.state;
    s.CurrentStep = 2;
    window_.setInfoMessage(msg::Step2Info);
    window_.fitDisplayPanel(true);
    apply(StepMoment::Marking);
    c_.editor->hideCurveTools();
    c_.editor->showMarkingDisplay();
    w(W::ImgDessin)->setCursor(Qt::ArrowCursor);
    s.FrameDrawing = 0;
    s.FrameEditing = 0;
    s.HighlightSelectedParts = 1;
    s.MarkingActive = 1;
    if (!s.MarkingStarted) {
        s.ControlPointCount = 0;
        s.PartCount = 0;
    }
    // A new curve starts open. A curve come back to stays as it is until a point is marked:
    // going back and forth changes nothing (the mark opens a closed curve first).
    if (!s.MarkingStarted) c_.editor->OpenCurve();
    if (s.MarkingStarted) {
        c_.editor->RedrawMarking();
    } else {
        s.CurveDrawable = 0;
        c_.curve->PaintBackground();
        // A new curve shows what the first one showed: no mouse position yet, the point
        // editing panel, and a next step that works (step 6 disables it).
        static_cast<QLabel*>(w(W::LblCoordPourCent))->clear();
        w(W::PnlEditionPC)->show();
    }
    window_.setNextStepEnabled(true);
    c_.editor->applyMarkingDefaults();
    // Assigning the list, rather than appending, starts the collected text afresh with the step 1
    // section; LblOKcourbeClick appends steps 2 and 3.
    ctx_.stores.LbxCollecter = Step1Section(s, QDate::currentDate());
    // Set only after the tests above, which would otherwise treat a new curve as one to resume.
    s.MarkingStarted = 1;
    window_.placeHelpPanel(HelpPlace::Curve);
}

// Confirms the curve and prepares the times. The enabled check is repeated here because
// confirmCurve calls this method directly.
void StepWorkflow::LblOKcourbeClick()
{
    WorkingState& s = ctx_.state;
    Stores& st = ctx_.stores;
    if (!w(W::LblOKcourbe)->isEnabled()) return;
    s.HoverControlPoint = -1;
    for (W x : {W::PnlEditionPC, W::ChBxTangenteAuPoint, W::LblAngletangente}) w(x)->hide();
    c_.editor->EraseSelectionCircle();
    s.SelectedControlPoint = -1;
    c_.editor->clearPointNumber();

    bool isNew = !s.CurveConfirmed;
    // Warns when the number of key points has changed since the curve was left for step 2. With 41
    // points then and 61 now, the message quotes 41; Cancel stops before the list and step flags
    // are reset, while OK has the times prepared as for a new curve. With 41 both times there is
    // no question and isNew stays false.
    if (s.CurveConfirmed && s.KeyPointCount != s.KeyPointCountAtOK && s.TimesMatchCurve) {
        const QString text = Message(msg::CurveHad, s.Language) +
                             QString::number(s.KeyPointCountAtOK) +
                             Message(msg::CurveHadTail, s.Language);
        if (!ctx_.dialogs.warningOkCancel(text)) return;
        s.KeyPointListBuilt = 0;
        ResetStepFlags(s, 3);
        isNew = true;
    }
    c_.editor->PointsPerPartChanged();
    s.FrameEditing = 0;
    s.FrameDragging = 0;
    s.FrameDrawing = 0;
    // Going back from step 4 removes this section again, so confirming a second time does not
    // collect it twice.
    st.LbxCollecter << Steps23Section(s);
    c_.editor->showPointMarkers(false);
    s.HighlightSelectedParts = 0;

    if (PrepareTimeStep(s, st, isNew)) c_.times->ResetTemoin();  // no time setting saved yet
    c_.times->showFirstTime(QString::number(s.KeyPointTimes[0][0]));

    const KeyPointTangent tangent = ComputeKeyPointAngles(s);
    static_cast<QLabel*>(w(W::LblAngletangente))->setText(tangent.label);
    // Shows one dialog at most: a count of 3 gives one message, a count of 0 none.
    for (int i = 0; i < std::min(tangent.badPointCountMessages, 1); ++i)
        ctx_.dialogs.information(BadPointCountMessage);
    // Uses the angles just computed. With an object angle of 30 and a first key point angle of 12
    // the offset is 18; the rotation zero becomes 18 if rotations are measured from the object's
    // angle, otherwise 0.
    s.Parameters.AngleOffset = s.Acquisition.ObjectAngleValue - s.KeyPointAngles[0];
    s.Parameters.RotationZeroOffset =
        c_.parameters->rotationFromObjectAngle() ? s.Parameters.AngleOffset : 0;

    c_.times->EnterTimeStep();
    c_.times->RefreshTotal();
    s.CurveConfirmed = 1;
    // Applied after the time step is entered, because this row hides PnlDockAffichageOrg, which
    // the TimesShown row shows.
    apply(StepMoment::CurveConfirmed);
    emit curveConfirmed();
}

// Goes back one step. From step 0 only the tangent segments and the duration label are cleared.
void StepWorkflow::LblEtapeAvantClick()
{
    WorkingState& s = ctx_.state;
    c_.curve->EraseTangentSegments();
    w(W::LblTempsMiniVueFinal)->hide();
    switch (s.CurrentStep) {
        case 1:
            c_.editor->ApplyDisplayDefaults();
            s.CurrentStep = 0;
            s.CurveDrawable = 0;
            apply(StepMoment::Start);
            ResetStepFlags(s, 1);
            s.KeyPointListBuilt = 0;
            window_.setInfoMessage(0);
            break;
        case 2:
            EnterStep1();
            break;
        case 3:
            EnterStep2();
            w(W::PnlEditionPC)->hide();
            c_.editor->EraseSelectionCircle();
            // Remembers the count that LblOKcourbeClick compares with, and marks the existing
            // times as belonging to this curve.
            s.KeyPointCountAtOK = s.KeyPointCount;
            s.TimesMatchCurve = 1;
            w(W::PnlDockAffichageOrg)->hide();
            break;
        case 4:
            w(W::PnlEditionPC)->show();
            // Off the part boxes, which the step-4 place of the help button covers.
            window_.placeHelpPanel(HelpPlace::Curve);
            c_.times->LeaveTimeStep();
            // LblEtapeApresClick reads this flag to choose between the time and the parameter
            // controller.
            s.TimeStepActive = 0;
            window_.showParasPanel(false);
            RemoveSteps23Section(ctx_.stores.LbxCollecter);
            s.MarkingActive = 0;
            s.ControlPointDragging = 0;
            apply(StepMoment::BackToEditing);
            c_.editor->showCurveTools();
            c_.editor->showEditingDisplay();
            s.CurrentStep = 3;
            window_.setInfoMessage(msg::Step3Info);
            c_.editor->EnterStep3Frame();
            c_.curve->RedrawWorkArea();
            ctx_.stores.LbxTempsKP = TimeListLines(s);
            break;
        case 5: {
            w(W::ChBxTangenteAuPoint)->hide();
            w(W::LblAngletangente)->hide();
            static_cast<QCheckBox*>(w(W::ChBxTangenteAuPoint))->setChecked(false);
            // The cancel label being enabled is the sign of a range still in progress, which must
            // not survive leaving the step.
            if (c_.chooser->LblVarAnnule->isEnabled()) c_.parameters->CancelRange();
            c_.times->EnterTimeStep();
            w(W::PnlDockAffichageOrg)->hide();
            break;
        }
        case 6:
            emit outputLeft();
            ctx_.stores.LbxPoucet.clear();
            ctx_.stores.LbxCaillou.clear();
            c_.parameters->EnterParameterStep();
            // The help button goes back to its step-5 place, off the tangent check box.
            window_.placeHelpPanel(HelpPlace::Panels);
            apply(StepMoment::BackFromOutput);
            break;
        default:
            break;
    }
}

// Does what the current step's own finishing button would do, and only if that button is enabled
// in steps 3 to 5. Steps 0, 1 and 6 do nothing.
void StepWorkflow::LblEtapeApresClick()
{
    WorkingState& s = ctx_.state;
    switch (s.CurrentStep) {
        case 2:
            c_.curve->StopMarking();
            break;
        case 3:
            if (w(W::LblOKcourbe)->isEnabled()) LblOKcourbeClick();
            break;
        case 4:
        case 5:
            // Steps 4 and 5 share this button, so TimeStepActive, not CurrentStep, decides whose
            // FinishClick runs.
            if (c_.chooser->LblParaFini->isEnabled())
                s.TimeStepActive ? c_.times->FinishClick() : c_.parameters->FinishClick();
            break;
        default:
            break;
    }
}

// Restarts by entering step 1 and then stepping back from it, which ends on the start screen with
// the step flags reset, whatever step it began from.
void StepWorkflow::LblRefaireToutClick()
{
    WorkingState& s = ctx_.state;
    c_.curve->EraseTangentSegments();
    emit restarted();
    ctx_.stores.LbxPoucet.clear();
    ctx_.stores.LbxCaillou.clear();
    EnterStep1();
    w(W::PnlDockAideOrg)->hide();
    s.CurrentStep = 1;
    LblEtapeAvantClick();
}

void StepWorkflow::LblRefairePointsClick()
{
    WorkingState& s = ctx_.state;
    // Through the editor, so that the selected point's percent fields go with the selection.
    c_.editor->SelectControlPoint(s.SelectedControlPoint, -1);
    c_.editor->EraseSelectionCircle();
    // Makes EnterStep2 take its new-curve branch: points and parts go to 0, the curve is opened
    // and only the background is painted. The work area and its format stay.
    s.MarkingStarted = 0;
    s.FramePresent = 0;
    // Without the frame, percents are measured in the whole work area again.
    SetReferenceToWorkArea(s);
    EnterStep2();
    w(W::PnlDockAffichageOrg)->hide();  // as for a curve created from step 1
    s.KeyPointListBuilt = 0;
}

// Closes what step 5 may have left open, then clears the shown key point and the range, with -1
// meaning none.
void StepWorkflow::enterOutputStep()
{
    WorkingState& s = ctx_.state;
    c_.curve->EraseTangentSegments();
    static_cast<QCheckBox*>(w(W::ChBxTangenteAuPoint))->setChecked(false);
    if (c_.chooser->LblVarAnnule->isEnabled()) c_.parameters->CancelRange();

    window_.showParasPanel(false);
    s.CurrentStep = 6;
    // Step 6 is the last one; EnterStep2 enables the button again.
    window_.setNextStepEnabled(false);
    window_.setInfoMessage(msg::Step6Info);
    c_.curve->MoveKeyPointCross(-1);
    s.ShownKeyPoint = -1;
    s.RangeStart = -1;
    s.RangeEnd = -1;
    apply(StepMoment::Output);
    window_.placeHelpPanel(HelpPlace::Output);
}

// The Output row names neither widget, so they appear only through this call.
void StepWorkflow::outputReady()
{
    w(W::ChBxTangenteAuPoint)->show();
    w(W::LblAngletangente)->show();
}

// The label stays up until the back button, or the Start or Format row, hides it.
void StepWorkflow::showFinalDuration(const QString& text)
{
    static_cast<QLabel*>(w(W::LblTempsMiniVueFinal))->setText(text);
    w(W::LblTempsMiniVueFinal)->show();
}

void StepWorkflow::keyPointShown()
{
    WorkingState& s = ctx_.state;
    if (!s.KeyPointTrackActive) return;
    const int i = c_.chooser->TbMontrePoint->position();
    c_.curve->MoveKeyPointCross(i);
    // Positions count from 0 and the label from 1: position 0 reads "1".
    c_.chooser->LblPointSelect->setText(QString::number(i + 1));
    c_.times->ShowPointTime(i);
    // Recorded parameter values are shown in step 5 only, whereas the cross, time and tangent
    // follow the trackbar whenever it is active.
    if (s.CurrentStep == 5) c_.parameters->ShowKeyPointValues(i);
    if (s.CurrentStep == 4 || s.CurrentStep == 5) emit keyPointListUnselected();
    c_.curve->ShowTangent(i);
}

}  // namespace tramoline
