// Step 5's handlers: entering and leaving the step, the chooser's buttons, "Enregistrer".

#include "steps/parameter_panel.h"

#include "bezier.h"
#include "captions.h"
#include "messages.h"
#include "parameters.h"
#include "range_panel_edit.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"
#include "workflow/curve_link.h"
#include "workflow/output_link.h"
#include "workflow/program_link.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace tramoline {

ParameterPanel::ParameterPanel(AppContext& ctx) : Controller(ctx) {}

bool ParameterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Step 4 shows its time group over the same place: the step-5 controls give way.
    if (watched == timeGroup_ && event->type() == QEvent::Show && !timeGroup_->isHidden())
        for (QWidget* w : std::as_const(step5Widgets_)) w->hide();
    return Controller::eventFilter(watched, event);
}

void ParameterPanel::setStep5WidgetsVisible(bool on)
{
    if (on && timeGroup_) timeGroup_->hide();
    for (QWidget* w : std::as_const(step5Widgets_)) w->setVisible(on);
    if (on) {
        changes_->show();
        RdgDecalage->setVisible(ChBxAngleRotation->isChecked());
        UpdateFieldVisibility();
    } else {
        RdgDecalage->hide();
    }
}

void ParameterPanel::setFiniEnabled(bool on)
{
    chooser_->LblParaFini->setEnabled(on);
    ctx.program->setNextStepEnabled(on);
}

void ParameterPanel::setButtons(bool debut, bool fin, bool annule, bool save, bool fini)
{
    chooser_->LblVarDep->setEnabled(debut);
    chooser_->LblVarFin->setEnabled(fin);
    chooser_->LblVarAnnule->setEnabled(annule);
    chooser_->LblVarSave->setEnabled(save);
    setFiniEnabled(fini);
}

// --- Entering and leaving step 5 -----------------------------------------------------------

void ParameterPanel::EnterParameterStep()
{
    ensureBuilt();
    const bool backFromStep6 = st.CurrentStep == 6;
    PointChooser* c = chooser_;
    if (!backFromStep6) {
        ctx.editor->EraseTangentSegments();
        emit tangentDisplayReset();
        if (!st.TimesDone) {
            stores.LbxColParametres = Step5Header();
            // The section starts empty: no saved range is left to count or to cancel.
            st.Parameters.RangeRecordCount = 0;
            st.TimesDone = 1;
        }
        if (c->LblVarAnnule->isEnabled()) CancelRange();
    }
    st.CurrentStep = 5;
    ctx.program->setInfoMessage(msg::Step5Info);
    st.TimeStepActive = 0;

    // The boxes and fields show the working state's panel, whatever put it back meanwhile.
    writePanel(st.Parameters.Panel);
    setStep5WidgetsVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{c->LbliQpara, c->LblQpara, info_}) w->show();
    emit displayShown();
    for (QWidget* w : std::initializer_list<QWidget*>{c->PnAnnulerTout, c->PnDepartPara,
                                                      c->PnFinPara, c->PnOKPara, c->PnAnnulePara})
        w->show();
    ctx.program->showParasPanel(true);
    c->LblChoixDep->hide();
    c->LblChoixFin->hide();
    c->showPicker(true);
    setButtons(true, false, false, false, true);
    c->LblParaAnnuleTout->setEnabled(false);

    TrackBar* tb = c->TbMontrePoint;
    st.KeyPointTrackActive = 0;
    tb->setRange(0, std::max(0, st.KeyPointCount - 1));
    tb->setPosition(0);
    st.RangeStart = -1;
    st.RangeEnd = -1;
    st.ShownKeyPoint = -1;
    st.KeyPointTrackActive = 1;
    ctx.program->keyPointShown();
    UpdateFieldVisibility();
    c->LblQpara->setText(QString::number(st.Parameters.RangeRecordCount));

    if (!backFromStep6) {
        // Step 4's "Terminé" has brought the blocks up to date; a list that does not hold one
        // block per key point is rebuilt whole, so that every range finds its blocks.
        const bool complete = stores.LbxListeKP.size() == qsizetype(st.KeyPointCount) * block::Size;
        if (!st.KeyPointListBuilt || !complete) rebuildKeyPointBlocks(BlockMode::All);
        ShowKeyPointValues(0);
        emit tangentToolsShown();
        ctx.program->showBusy(false);
    }
    storeChanged(QStringLiteral("LbxListeKP"));
    storeChanged(QStringLiteral("LbxColParametres"));
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

void ParameterPanel::FinishClick()
{
    if (st.CurrentStep != 5) return;
    // Leaving step 5 is the output's work: a pending range is cancelled, the step-6 controls
    // are shown and the object built from the blocks goes to the clipboard.
    ctx.exchange->FinishOutput();
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

// --- The chooser in step 5 -----------------------------------------------------------------

void ParameterPanel::DebutClick()
{
    ensureBuilt();
    const int p = chooser_->TbMontrePoint->position();
    if (p < 0 || p >= st.KeyPointCount) return;
    if (p == st.KeyPointCount - 1) {
        ctx.dialogs.information(ctx.text(msg::LastPointNotStart));
        return;
    }
    st.RangeStart = p;
    st.KeyPointTrackActive = 0;
    chooser_->showChosenStart(p);
    st.ShownKeyPoint = p + 1;
    st.KeyPointTrackActive = 1;
    showValues(p, Target::StartFields);
    UpdateFieldVisibility();
    refreshRelativeRotation();
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

void ParameterPanel::FinClick()
{
    ensureBuilt();
    PointChooser* c = chooser_;
    const int e = c->TbMontrePoint->position();
    if (st.RangeStart < 0 || e <= st.RangeStart || e >= st.KeyPointCount) return;
    st.RangeEnd = e;
    st.KeyPointTrackActive = 0;
    st.ShownKeyPoint = -1;
    c->showChosenEnd(e);
    c->LblVarSave->setEnabled(true);
    setFiniEnabled(false);
    c->showPicker(false);

    ShowKeyPointTangent(st, e, false);
    ctx.editor->ShowTangent(e);
    emit tangentAngleShown(GeneralNumberText(st.ShownTangentAngle));

    PnParaFin->show();  // an end is chosen: the panel's check looks at the end fields
    showValues(e, Target::EndFields);
    UpdateFieldVisibility();
    refreshRelativeRotation();
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

void ParameterPanel::CancelRange()
{
    PointChooser* c = chooser_;
    TrackBar* tb = c->TbMontrePoint;
    st.RangeStart = -1;
    st.RangeEnd = -1;
    tb->setRange(0, std::max(0, st.KeyPointCount - 1));
    st.KeyPointTrackActive = 1;
    st.ShownKeyPoint = -1;
    if (tb->position() != 0)
        tb->setPosition(0);
    else
        ctx.program->keyPointShown();
    setButtons(true, false, false, false, true);
    c->LblChoixDep->clear();
    c->LblChoixFin->clear();
    c->LblParaAnnuleTout->setEnabled(st.Parameters.RangeRecordCount >= 1);
    hideRangeFields();
    c->showPicker(true);
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
}

void ParameterPanel::untickAll()
{
    edit([](RangePanelEdit& e) { e.untickAll(); });
}

void ParameterPanel::SaveRange()
{
    ensureBuilt();
    // A value no slide can use is refused before anything is recorded; the fields stay for
    // the user to correct.
    QString bad;
    const SaveResult result = SavePanelRange(st, stores, readPanel(), &bad);
    if (result == SaveResult::BeyondLimit) {
        ctx.dialogs.error(ctx.text(msg::ValueOutOfRange) +
                          QStringLiteral("%1 (-1000000 .. 1000000)").arg(bad));
        return;
    }
    if (result == SaveResult::Saved) {
        const int e = st.Parameters.CurrentRange.EndPoint;
        const int first = st.Parameters.CurrentRange.StartPoint * block::Size;
        CancelRange();
        if (e < st.KeyPointCount - 1) chooser_->TbMontrePoint->setPosition(e);
        chooser_->LblQpara->setText(QString::number(st.Parameters.RangeRecordCount));
        ctx.notifier.linesChanged(QStringLiteral("LbxListeKP"), first, (e + 1) * block::Size - 1);
        ctx.notifier.linesAppended(QStringLiteral("LbxColParametres"));
    } else if (result == SaveResult::Refused) {
        // A replayed record that cannot be applied leaves the panel ready for the next one.
        CancelRange();
    }
    untickAll();
}

void ParameterPanel::CancelAllClick()
{
    ensureBuilt();
    if (!ctx.dialogs.warningOkCancel(CancelAllText, CancelAllCaption)) return;
    rebuildKeyPointBlocks(BlockMode::All);
    ShowKeyPointValues(0);
    stores.LbxColParametres = Step5Header();
    st.Parameters.RangeRecordCount = 0;
    chooser_->LblQpara->setText(QStringLiteral("0"));
    storeChanged(QStringLiteral("LbxListeKP"));
    storeChanged(QStringLiteral("LbxColParametres"));
}

void ParameterPanel::ShowParameterState()
{
    ensureBuilt();
    writePanel(st.Parameters.Panel);
    if (!ChBxAngleRotation->isChecked()) {
        RdgDecalage->hide();
        showRotationColours(false);
    }
    // The chooser where the last record left it, no range chosen.
    TrackBar* tb = chooser_->TbMontrePoint;
    tb->setRange(0, std::max(0, st.KeyPointCount - 1));
    const int shown = std::max(0, st.ShownKeyPoint);
    if (tb->position() != shown)
        tb->setPosition(shown);
    else
        ctx.program->keyPointShown();
    setButtons(true, false, false, false, true);
    chooser_->LblChoixDep->clear();
    chooser_->LblChoixFin->clear();
    chooser_->LblParaAnnuleTout->setEnabled(st.Parameters.RangeRecordCount >= 1);
    chooser_->LblQpara->setText(QString::number(st.Parameters.RangeRecordCount));
    hideRangeFields();
    chooser_->showPicker(true);
    UpdateFieldVisibility();
    area_->showRangeEnds(st.RangeStart, st.RangeEnd);
    storeChanged(QStringLiteral("LbxListeKP"));
    storeChanged(QStringLiteral("LbxColParametres"));
}

}  // namespace tramoline
