// Step 4: entering and leaving it, the personal range ("Début", "Fin", the edits),
// "Enregistrer", "Annuler" and "Terminé", and the time displays.

#include "steps/time_panel.h"

#include "messages.h"
#include "time_operations.h"
#include "timing.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"
#include "workflow/curve_link.h"
#include "workflow/parameters_link.h"
#include "workflow/program_link.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace tramoline {

namespace {

// An edit shows `text` without running its handler: the state already holds what it means.
void showText(QLineEdit* edit, const QString& text)
{
    // Leaving an equal text alone keeps the cursor in place while the user is typing.
    if (edit->text() == text) return;
    const QSignalBlocker block(edit);
    edit->setText(text);
}

}  // namespace

// The widget pointers, chooser_ and area_ are still null after this. The step methods use them
// without a test, so build() has to come first.
TimePanel::TimePanel(AppContext& ctx) : Controller(ctx) {}

// --- Helpers ---------------------------------------------------------------------------------

int TimePanel::keyPointRows() const
{
    // The smaller of the rows held and the count, so an index from 0 up to but not including it is
    // valid for KeyPointTimes. With 5 rows and a count of 8 the result is 5.
    return std::min<int>(int(st.KeyPointTimes.size()), st.KeyPointCount);
}

void TimePanel::setStepButtons(bool save, bool finish)
{
    chooser_->LblVarSave->setEnabled(save);
    chooser_->LblParaFini->setEnabled(finish);
    // The window's next-step control follows "Terminé", so the two cannot disagree after this
    // call.
    ctx.program->setNextStepEnabled(finish);
}

void TimePanel::updateSaveButtons()
{
    // A first time typed but not saved is an unsaved change too: "Terminé" would drop it.
    const TimeState& ts = st.Times;
    // An empty first-time field blocks saving even when the range is valid. The buttons are
    // opposites: ready turns "Enregistrer" on and "Terminé" off.
    const bool ready =
        (ts.RangeTimesValid || ts.FirstTimeChanged) && !EdtTemps1st->text().isEmpty();
    setStepButtons(ready, !ready);
}

void TimePanel::enableChooser(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{chooser_->TbMontrePoint, chooser_->ImgFG_haut,
                                         chooser_->ImgCentreHaut, chooser_->ImgFD_haut})
        w->setEnabled(on);
}

// Moves the trackbar with KeyPointTrackActive at 0, then announces the key point once explicitly.
// The former flag is put back rather than set to 1, so a caller that had turned it off keeps it
// off.
void TimePanel::showKeyPoint(int index)
{
    const std::uint8_t active = st.KeyPointTrackActive;
    st.KeyPointTrackActive = 0;
    chooser_->TbMontrePoint->setPosition(index);
    st.KeyPointTrackActive = active;
    ctx.program->keyPointShown();
}

void TimePanel::refreshStoreViews()
{
    storeChanged(QStringLiteral("LbxColTemps"));
}

void TimePanel::showCommitted(const TimeSaveResult& result)
{
    storeChanged(QStringLiteral("LbxTempsKP"));
    // A result without blocks refreshes the two lists and announces no rebuild; showTimeState()
    // passes an empty result for that.
    if (result.blocks) ctx.notifier.blocksRebuilt(*result.blocks);
    refreshStoreViews();
}

void TimePanel::resyncFirstTime()
{
    // After the working column was put back, the first-time edit shows row 0 again, so that a
    // later save cannot log a first time that the times no longer hold.
    if (st.KeyPointTimes.empty()) return;
    const QString shown = QString::number(st.KeyPointTimes[0][1]);
    if (EdtTemps1st->text() == shown) return;
    // Signals are not blocked here, so the field's handler can run and mark a first-time change.
    // The two assignments below therefore have to come after it.
    EdtTemps1st->setText(shown);
    st.Times.AcquiredFirstTimeText = shown;
    st.Times.FirstTimeChanged = 0;
}

// --- Displays --------------------------------------------------------------------------------

void TimePanel::ShowPointTime(int index)
{
    // Guards the index into KeyPointTimes; an index out of range leaves the label as it was.
    if (index < 0 || index >= keyPointRows()) return;
    chooser_->LblTempsPointActuel->setText(
        DurationText(AbsoluteTime(st, index)) + QStringLiteral(" / ") +
        QString::number(st.KeyPointTimes[std::size_t(index)][1]) + QStringLiteral(" ms"));
}

void TimePanel::RefreshTotal()
{
    LblTempsTotalVue->setText(DurationText(TotalTime(st)));
    if (st.ShownKeyPoint >= 0) ShowPointTime(st.ShownKeyPoint);
}

void TimePanel::showRangeTimes()
{
    // Absolute times are shown for a complete range; otherwise both labels show dashes and the
    // total is not refreshed.
    if (TimeRangeComplete(st)) {
        LbliDebAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeStart)));
        LbliFinAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeEnd)));
        RefreshTotal();
    } else {
        LbliDebAbsolu->setText(QStringLiteral("- - -"));
        LbliFinAbsolu->setText(QStringLiteral("- - -"));
    }
}

void TimePanel::RefreshRangeTimes()
{
    // The range fills the working times only: the list of committed times stays as it is.
    FillPendingRange(st);
    // Follows the fill because the labels are computed from the times it has just written.
    showRangeTimes();
}

void TimePanel::showRangeEdit(bool start, bool refused)
{
    QLineEdit* edit = start ? EdtTempsDeb : EdtTempsFin;
    // The text comes from the state, not from what was typed, so a refused entry is replaced by
    // the one the state holds. The cursor then goes to the end, ready for more typing.
    showText(edit, start ? st.Times.StartEditText : st.Times.EndEditText);
    if (refused) edit->setCursorPosition(int(edit->text().size()));
}

// --- The edits -------------------------------------------------------------------------------

void TimePanel::firstTimeEdited()
{
    if (EditFirstTime(st, EdtTemps1st->text())) {
        showText(EdtTemps1st, st.Times.AcquiredFirstTimeText);
        EdtTemps1st->setCursorPosition(int(EdtTemps1st->text().size()));
    }
    // The field can change outside step 4, where the chooser's buttons are not this step's to set.
    // The displays below are refreshed either way.
    const bool inStep = st.TimeStepActive != 0;
    if (inStep && st.Times.FirstTimeChanged) setStepButtons(true, false);
    LblTempsTotalVue->setText(DurationText(TotalTime(st)));
    // Tested after the change flag so that it wins: clearing the field marks a change, yet there
    // is nothing to save, and "Terminé" comes back on.
    if (inStep && EdtTemps1st->text().isEmpty()) setStepButtons(false, true);
    if (st.ShownKeyPoint >= 0) ShowPointTime(st.ShownKeyPoint);
    emit timesTyped();
}

void TimePanel::rangeEditEdited(bool start)
{
    QLineEdit* edit = start ? EdtTempsDeb : EdtTempsFin;
    const bool refused = EditRangeDelay(st, start, edit->text());
    showRangeEdit(start, refused);
    emit timesTyped();
    // Reads RangeTimesValid, so it has to follow EditRangeDelay(), which judges the typed delay.
    updateSaveButtons();
    showRangeTimes();
}

// --- Entering and leaving the step -----------------------------------------------------------

void TimePanel::showStepHosts()
{
    emit timeStepShown();
    for (QWidget* w : std::initializer_list<QWidget*>{host_, GbxTemps, chooser_->LblQpara})
        w->show();
    ctx.program->showParasPanel(true);
    GbxTemps->raise();
    ctx.program->placeHelpPanel(HelpPlace::Curve);
}

void TimePanel::resetChooser()
{
    st.KeyPointTrackActive = 0;
    // With 5 key points the range is 1 to 4. The inner maximum keeps it at 1 to 1 when there are
    // fewer than two. KeyPointTrackActive is 0 meanwhile because a new range can move the
    // position.
    chooser_->TbMontrePoint->setRange(1, std::max(1, st.KeyPointCount - 1));
    ShowPointTime(1);
    st.KeyPointTrackActive = 1;
    // Forgets the key point shown before. Callers that want to return to it must read
    // ShownKeyPoint before calling this method.
    st.ShownKeyPoint = -1;
    showKeyPoint(0);
}

void TimePanel::showStepControls()
{
    PointChooser* c = chooser_;
    for (QWidget* w : std::initializer_list<QWidget*>{
             PnlTempsDebFin, c->LblChoixDep, c->LblChoixFin, PnlOptionsTemps, c->PnAnnulerTout})
        w->hide();
    // A new range begins with its start: "Début" is on, while "Fin", "Annuler" and "Enregistrer"
    // wait until there is something for them to act on.
    c->LblVarDep->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c->LblVarFin, c->LblVarAnnule, c->LblVarSave,
                                                      c->LblParaAnnuleTout})
        w->setEnabled(false);
    ctx.program->setNextStepEnabled(true);
    c->LblParaFini->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c->PnAnnulePara, c->PnOKPara, c->PnDepartPara,
                                                      c->PnFinPara})
        w->show();
    c->showPicker(true);
    enableChooser(true);
    c->LblQpara->setText(QString::number(st.Times.TimeRecordCount));
    ctx.program->setInfoMessage(msg::Step4Info);
    ctx.program->placeHelpPanel(HelpPlace::Panels);
    storeChanged(QStringLiteral("LbxTempsKP"));
    refreshStoreViews();
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

void TimePanel::EnterTimeStep()
{
    showStepHosts();
    resetChooser();
    EnterTimeStepState(st, stores);
    // Comes after the state is entered because it shows the record count and the range ends from
    // it.
    showStepControls();
}

void TimePanel::LeaveTimeStep()
{
    // "Etape précédente" back to the curve: what was not saved goes, with its marks and lines.
    LeaveTimeStepState(st, stores);
    // Needs the times already put back by the call above, since it copies row 0 into the field.
    resyncFirstTime();
    PnlOptionsTemps->hide();
    PnlTempsDebFin->hide();
    enableChooser(true);
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
    RefreshTotal();
    refreshStoreViews();
}

void TimePanel::showTimeState()
{
    showRangeEdit(true, false);
    showRangeEdit(false, false);
    {
        // The state already holds this choice, so the box's handler must not run as if the user
        // had ticked it.
        const QSignalBlocker block(ChBxSpeedUp);
        ChBxSpeedUp->setChecked(st.Times.GeometricFill);
    }
    showTemoin();
    // The caption index is added to the first title's message number, so the tool titles must stay
    // consecutive and in the same order as the indexes.
    LblindicReglage->setText(ctx.text(msg::ConstantTimeTitle + st.Times.ToolCaptionIndex));
    for (QWidget* w : std::initializer_list<QWidget*>{PnlVitConst, PnlFaireRalenti}) w->hide();
    if (st.TimeStepActive) {
        showStepHosts();
        // Read before resetChooser(), which overwrites it.
        const int shown = st.ShownKeyPoint;
        resetChooser();
        showStepControls();
        if (shown > 1) showKeyPoint(shown);
    }
    showRangeTimes();
    RefreshTotal();
    showCommitted({});
}

// --- "Début", "Fin" --------------------------------------------------------------------------

void TimePanel::DebutClick()
{
    // A start is taken once per range; with RangeStart already set, a new one needs a save or a
    // cancel first.
    if (!st.TimeStepActive || st.Times.TimeToolMode != ToolPersonal || st.RangeStart >= 0) return;
    const int p = chooser_->TbMontrePoint->position();
    // A range needs at least one key point after its start. With 6 key points, index 5 is refused
    // with a message and 4 is accepted.
    if (p >= st.KeyPointCount - 1) {
        ctx.dialogs.information(ctx.text(msg::LastPointNotStart));
        return;
    }
    if (p < 1 || p >= keyPointRows()) return;
    // Compared before the start is chosen, because showRangeEdit() later replaces the field's text
    // and the difference would be lost.
    const bool edited = EdtTempsDeb->text() != QString::number(st.KeyPointTimes[std::size_t(p)][0]);
    if (!ChooseTimeRangeStart(st, p)) return;
    st.KeyPointTrackActive = 0;
    chooser_->showChosenStart(p);
    // The cross moves to the next key point, the earliest possible end. The test against the last
    // point above ensures that p + 1 exists.
    if (ctx.editor) ctx.editor->MoveKeyPointCross(p + 1);
    st.KeyPointTrackActive = 1;
    ShowPointTime(p + 1);
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
    showRangeEdit(true, false);
    if (edited) {
        updateSaveButtons();
        showRangeTimes();
    }
}

void TimePanel::FinClick()
{
    if (!st.TimeStepActive || st.RangeStart < 0 || st.RangeEnd >= 0) return;
    const int e = chooser_->TbMontrePoint->position();
    // The end must lie strictly after the start: with a start of 3, 3 is refused and 4 is
    // accepted.
    if (e <= st.RangeStart || e >= keyPointRows()) return;
    // The end field is compared with column 1 of its row, while DebutClick() compares the start
    // field with column 0.
    const bool edited = EdtTempsFin->text() != QString::number(st.KeyPointTimes[std::size_t(e)][1]);
    if (!ChooseTimeRangeEnd(st, e)) return;
    chooser_->showChosenEnd(e);
    setStepButtons(true, false);
    chooser_->showPicker(false);
    if (ctx.editor) ctx.editor->ShowTangent(e);
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);

    PnlTempsDebFin->show();
    showRangeEdit(false, false);
    if (edited) RefreshTotal();
    if (st.Times.RangeTimesValid) {
        LbliDebAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeStart)));
        LbliFinAbsolu->setText(DurationText(AbsoluteTime(st, st.RangeEnd)));
    } else {
        LbliDebAbsolu->setText(QStringLiteral("- - -"));
        LbliFinAbsolu->setText(QStringLiteral("- - -"));
    }
    // The end edit's handler may have judged the range before the start was marked valid
    // (an unchanged start text does not run it): the range is complete now.
    updateSaveButtons();
}

// --- "Enregistrer" ---------------------------------------------------------------------------

void TimePanel::SaveTimes()
{
    if (!st.TimeStepActive) return;
    // Kept before SaveTimesState(), which may change the mode, because the widgets to put back
    // depend on the tool that was open.
    const int mode = st.Times.TimeToolMode;
    if (mode < ToolConstantTime) {
        savePersonalTimes();
        return;
    }
    const TimeSaveResult saved = SaveTimesState(st, stores);
    if (mode == ToolSlowDown) enableChooser(true);
    showTemoin();
    closeTool();
    showCommitted(saved);
}

void TimePanel::savePersonalTimes()
{
    const TimeSaveResult saved = SaveTimesState(st, stores);
    // A saved range restarts the whole step; a saved first time just updates the buttons, leaving
    // the chooser and any range in place. The lists are refreshed in either case.
    if (saved.saved == TimeSave::Range) {
        // The step starts again, with the chooser where the range ended.
        showTemoin();
        const int shown = st.ShownKeyPoint;
        showStepHosts();
        resetChooser();
        showStepControls();
        if (shown > 1) showKeyPoint(shown);
    } else if (saved.saved == TimeSave::FirstTime) {
        updateSaveButtons();
    }
    showCommitted(saved);
}

void TimePanel::closeTool()
{
    chooser_->LblQpara->setText(QString::number(st.Times.TimeRecordCount));
    PnlVitConst->hide();
    PnlOptionsTemps->hide();
    toolButtons();
}

void TimePanel::toolButtons()
{
    chooser_->LblVarDep->setEnabled(true);
    chooser_->LblVarAnnule->setEnabled(false);
    // A first time typed before the panel was opened is still waiting for its save.
    updateSaveButtons();
}

// --- "Annuler" -------------------------------------------------------------------------------

void TimePanel::CancelTimes()
{
    if (!st.TimeStepActive) return;
    // Read before the state is cancelled, for the same reason as in SaveTimes().
    const int mode = st.Times.TimeToolMode;
    if (mode == ToolPersonal) {
        cancelPersonalTimes();
        return;
    }
    CancelTimesState(st, stores);
    // Closing the options panel with no tool running needs no resync of the first time and no
    // refresh of the total or the lists.
    if (mode == ToolOptionsOpen) {
        PnlOptionsTemps->hide();
        toolButtons();
        return;
    }
    if (mode >= ToolConstantTime && mode <= ToolSlowDown) {
        PnlVitConst->hide();
        enableChooser(true);
    }
    PnlOptionsTemps->hide();
    // Comes before toolButtons(), whose updateSaveButtons() reads the FirstTimeChanged flag that
    // this may clear.
    resyncFirstTime();
    toolButtons();
    RefreshTotal();
    refreshStoreViews();
}

void TimePanel::cancelPersonalTimes()
{
    CancelTimesState(st, stores);
    resyncFirstTime();
    PointChooser* c = chooser_;
    // Follows the cancelled state, since the chooser shows the time of a key point and must read
    // the restored one.
    resetChooser();
    c->LblVarFin->setEnabled(false);
    c->LblVarDep->setEnabled(true);
    c->LblVarAnnule->setEnabled(false);
    setStepButtons(false, true);
    c->LblChoixDep->clear();
    c->LblChoixFin->clear();

    PnlTempsDebFin->hide();
    RefreshTotal();
    emit personalRangeCancelled();  // the parameter fields beside the chooser give way
    c->showPicker(true);
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

// --- "Terminé" -------------------------------------------------------------------------------

void TimePanel::FinishClick()
{
    if (!st.TimeStepActive) return;
    enableChooser(true);
    // "Annuler" being enabled means something is still pending. It is dropped first, so finishing
    // works on the times left after the cancel.
    if (chooser_->LblVarAnnule->isEnabled()) CancelTimes();
    const QList<BlockMode> built = FinishTimeStepState(st, stores);
    GbxTemps->hide();
    for (BlockMode done : built) {
        // A curve file's load has the list's views read the blocks once, at its end.
        if (st.CurveFromFile)
            emit ctx.notifier.keyPointBlocksRebuilt(done);
        else
            ctx.notifier.blocksRebuilt(done);
    }
    // Step 5 is entered last, once the rebuilt blocks have been announced.
    if (ctx.parameters) ctx.parameters->EnterParameterStep();
}

// --- What the others ask -----------------------------------------------------------------------

void TimePanel::showFirstTime(const QString& text)
{
    EdtTemps1st->setText(text);
}

QString TimePanel::totalText() const
{
    // Gives the total as last displayed, so it is current just after RefreshTotal() or another
    // update of the label.
    return LblTempsTotalVue->text();
}

QWidget* TimePanel::timeGroup() const
{
    return GbxTemps;
}

}  // namespace tramoline
