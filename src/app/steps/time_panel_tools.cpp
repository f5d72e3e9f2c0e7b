// Step 4's options panel: constant time, constant speed, proportional change, the slow-down, and
// the texts that follow the language.

#include "steps/time_panel.h"

#include "messages.h"
#include "time_operations.h"
#include "timing.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "workflow/program_link.h"

#include <QLabel>

namespace tramoline {

namespace {
// The items of RdgChoixRalenti: "rien", "le début", "la fin".
enum SlowDownChoice { NoSlowDown = 0, SlowDownAtStart = 1, SlowDownAtEnd = 2 };
}  // namespace

// Shows the tool buttons over the range fields, with no tool's own panel open. It answers the
// click on LblChoixTemps and is also called by prepareTool when a tool starts from the personal
// times.
void TimePanel::OpenTimeOptions()
{
    if (!st.TimeStepActive) return;
    PnlVitConst->hide();
    PnlFaireRalenti->hide();
    // showToolPanel hides PnlTempsConstant and PnlTempsPerso while a tool is at work, so both have
    // to be shown again here.
    PnlTempsConstant->show();
    PnlOptionsTemps->show();
    PnlOptionsTemps->raise();
    PnlTempsPerso->show();
    PointChooser* c = chooser_;
    // An enabled cancel label means that something is still open. It is cancelled before
    // OpenTimeOptionsState changes the state, and the label is enabled afterwards in either case.
    if (c->LblVarAnnule->isEnabled()) CancelTimes();
    c->LblVarAnnule->setEnabled(true);
    c->LblVarSave->setEnabled(false);
    c->LblVarDep->setEnabled(false);
    // "Terminé" would drop a first time typed and not saved yet.
    const bool finish = !st.Times.FirstTimeChanged;
    c->LblParaFini->setEnabled(finish);
    ctx.program->setNextStepEnabled(finish);
    OpenTimeOptionsState(st, stores);
}

void TimePanel::BackToPersonalTimes()
{
    // Acts only while the options are open and no tool has started; in another mode the click
    // changes nothing.
    if (st.Times.TimeToolMode == ToolOptionsOpen) CancelTimes();
}

// Common start of the four tools. The comparison relies on the order of the mode values:
// ToolConstantTime and those above it count as a tool at work.
void TimePanel::prepareTool()
{
    // Another tool's unsaved work is dropped first, so that the log and the times agree.
    if (st.Times.TimeToolMode >= ToolConstantTime) CancelTimes();
    // The mode is read again after the cancel, so that a return to ToolPersonal also opens the
    // options before the tool starts.
    if (st.Times.TimeToolMode == ToolPersonal) OpenTimeOptions();
}

void TimePanel::showToolPanel()
{
    for (QWidget* w : std::initializer_list<QWidget*>{PnlTempsDebFin, PnlTempsConstant,
                                                      PnlTempsPerso, PnlFaireRalenti})
        w->hide();
    // The title is found by offset: index 0 gives ConstantTimeTitle itself, index 2 the message
    // two numbers further. The callers therefore run their Start...State function before this
    // method.
    LblindicReglage->setText(ctx.text(msg::ConstantTimeTitle + st.Times.ToolCaptionIndex));
    PnlVitConst->show();
    PnlVitConst->raise();
    chooser_->LblVarAnnule->setEnabled(true);
}

void TimePanel::StartConstantTime()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    const TrackbarSetup t = StartConstantTimeState(st);
    showToolPanel();
    // The maximum goes before the position: the table builds this trackbar with a maximum of 10,
    // and a start at 25, say, would lie outside that range.
    TbrVitGros->setMax(t.coarseMax);
    TbrVitGros->setPosition(t.coarsePosition);
    // An unchanged position runs no handler; the delays must still match the trackbars.
    ToolTrackbarChanged();
    setStepButtons(true, false);
}

void TimePanel::StartConstantSpeed()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    const std::optional<TrackbarSetup> t = StartConstantSpeedState(st);
    showToolPanel();
    // Without a setup the trackbars keep their range and position, and the speed is applied from
    // the state alone.
    if (t) {
        TbrVitGros->setMax(t->coarseMax);
        TbrVitGros->setPosition(t->coarsePosition);
        // An unchanged position runs no handler; the coefficient must still match the
        // trackbars, or reopening the tool would give other delays than the first time.
        tramoline::ToolTrackbarChanged(st, TbrVitGros->position(), TbrVitFin->position());
    }
    ApplyCurrentSpeed(st);
    setStepButtons(true, false);
    RefreshTotal();
}

void TimePanel::StartProportional()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    StartProportionalState(st);
    showToolPanel();
    // The coarse trackbar starts at a tenth of its course, the fine one in its middle.
    TbrVitGros->setMin(1);
    TbrVitGros->setMax(100);
    // The detour through 3 makes the next call a real change even if the trackbar already stands
    // at 100 / 10 = 10; otherwise positionChanged would stay silent and the handler would not run.
    TbrVitGros->setPosition(3);
    TbrVitGros->setPosition(TbrVitGros->max() / 10);
    TbrVitFin->setMin(0);
    TbrVitFin->setMax(30);
    TbrVitFin->setPosition(15);
    setStepButtons(true, false);
    RefreshTotal();
}

void TimePanel::ToolTrackbarChanged()
{
    const int mode = st.Times.TimeToolMode;
    // The trackbars stay connected in all modes, but only these three take their values from them;
    // elsewhere a move must not reach the times.
    if (mode != ToolConstantTime && mode != ToolConstantSpeed && mode != ToolProportional) return;
    // The qualified name is needed because this method hides the free function of the same name.
    tramoline::ToolTrackbarChanged(st, TbrVitGros->position(), TbrVitFin->position());
    RefreshTotal();
}

// --- The slow-down ---------------------------------------------------------------------------

void TimePanel::StartSlowDown()
{
    if (!st.TimeStepActive) return;
    prepareTool();
    StartSlowDownState(st, stores);
    chooser_->LblVarAnnule->setEnabled(true);
    RdgChoixRalenti->setItemIndex(NoSlowDown);
    // PnlAppliquer lies inside this panel and disappears with it.
    PnlEtendueRalenti->hide();
    // "Terminé" and the next step are blocked while the slow-down is being set.
    chooser_->LblParaFini->setEnabled(false);
    ctx.program->setNextStepEnabled(false);
    PnlFaireRalenti->show();
    PnlFaireRalenti->raise();
}

// The fixed end is named first, then the one to choose: a slow-down at the start runs from the
// first point and asks for its end, one at the end runs to the last point and asks for its start.
void TimePanel::showSlowDownTexts(int choice)
{
    const bool atStart = choice == SlowDownAtStart;
    LbliRalDebOuFin->setText(ctx.text(atStart ? msg::SlowDownFromFirst : msg::SlowDownToLast));
    LbliChoixDebutOuFin->setText(
        ctx.text(atStart ? msg::ChooseSlowDownEnd : msg::ChooseSlowDownStart));
}

void TimePanel::SlowDownChoiceClick()
{
    // ApplySlowDownClick disables the button after use; a new choice makes it available again.
    LblAppliquer->setEnabled(true);
    const int choice = RdgChoixRalenti->itemIndex();
    if (choice <= NoSlowDown) {
        PnlEtendueRalenti->hide();
        PnlAppliquer->hide();
        enableChooser(true);
        return;
    }
    showSlowDownTexts(choice);
    // The extent trackbar now moves the chooser's trackbar, so the user must not move that one
    // separately.
    enableChooser(false);
    PnlEtendueRalenti->show();
    PnlAppliquer->show();
    const SlowDownRange r = SlowDownBounds(
        st.KeyPointCount, choice == SlowDownAtStart,
        {TbEtendueRalenti->min(), TbEtendueRalenti->max(), TbEtendueRalenti->position()});
    // Range before position, since the new position is meant for the new bounds.
    TbEtendueRalenti->setRange(r.min, r.max);
    TbEtendueRalenti->setPosition(r.position);
    // Done by hand because an unchanged position sends no signal to SlowDownExtentChanged.
    chooser_->TbMontrePoint->setPosition(TbEtendueRalenti->position());
}

void TimePanel::SlowDownStrengthClick()
{
    st.Times.SlowDownStrength = SlowDownLevelOfItem(RdgbxRalForce->itemIndex());
}

void TimePanel::SlowDownExtentChanged()
{
    if (!st.TimeStepActive) return;
    chooser_->TbMontrePoint->setPosition(TbEtendueRalenti->position());
}

void TimePanel::ApplySlowDownClick()
{
    const int choice = RdgChoixRalenti->itemIndex();
    if (choice <= NoSlowDown) return;
    // Takes the strength from the radio group, as the user may have left the default item without
    // clicking it.
    SlowDownStrengthClick();
    const int strength = int(st.Times.SlowDownStrength);
    if (choice == SlowDownAtStart)
        ApplySlowDownAtStart(TbEtendueRalenti->position(), strength);
    else
        ApplySlowDownAtEnd(TbEtendueRalenti->position(), strength);
    LblAppliquer->setEnabled(false);
}

// Applies the slow-down with the given extent and strength. False means that the step is inactive
// or the operation refused; the total, the save label and the store views are then not refreshed.
bool TimePanel::ApplySlowDownAtStart(int E, int S)
{
    if (!st.TimeStepActive) return false;
    // Lets a caller apply a slow-down without having opened its panel first.
    if (st.Times.TimeToolMode != ToolSlowDown) StartSlowDown();
    if (!tramoline::ApplySlowDownAtStart(st, stores, E, S)) return false;
    RefreshTotal();
    chooser_->LblVarSave->setEnabled(true);
    refreshStoreViews();
    return true;
}

bool TimePanel::ApplySlowDownAtEnd(int E, int S)
{
    if (!st.TimeStepActive) return false;
    if (st.Times.TimeToolMode != ToolSlowDown) StartSlowDown();
    if (!tramoline::ApplySlowDownAtEnd(st, stores, E, S)) return false;
    RefreshTotal();
    chooser_->LblVarSave->setEnabled(true);
    refreshStoreViews();
    return true;
}

// --- Language --------------------------------------------------------------------------------

void TimePanel::ApplyLanguage()
{
    LblindicReglage->setText(ctx.text(msg::ConstantTimeTitle + st.Times.ToolCaptionIndex));
    const int choice = RdgChoixRalenti->itemIndex();
    if (choice == SlowDownAtStart || choice == SlowDownAtEnd) showSlowDownTexts(choice);
    SetControlTexts(textRows_, built_, st.Language);
    // Sent last, because it joins the texts of two labels and SetControlTexts has just rewritten
    // the first.
    emit finalTimeTextChanged(LbliDureeMiniVue->text() + LblTempsTotalVue->text());
}

}  // namespace tramoline
