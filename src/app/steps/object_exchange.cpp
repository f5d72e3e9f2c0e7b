#include "steps/object_exchange.h"

#include "workflow/output_link.h"
#include "curve_description.h"
#include "workflow/curve_link.h"
#include "extras.h"
#include "windows/main_window.h"
#include "messages.h"
#include "workflow/parameters_link.h"
#include "widgets/point_chooser.h"
#include "workflow/times_link.h"
#include "traces.h"
#include "widgets/widgets.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tramoline {

ObjectExchange::ObjectExchange(AppContext& ctx) : Controller(ctx) {}

void ObjectExchange::build()
{
    TForm1* f = ctx.form;
    connect(f->LbSpTransfertSeul, &QPushButton::clicked, this,
            &ObjectExchange::LbSpTransfertSeulClick);
    connect(f->LbSpNvlObjet, &QPushButton::clicked, this, &ObjectExchange::LbSpNvlObjetClick);
}

const QStringList& ObjectExchange::OutputBlocks(OutputMode* mode) const
{
    if (st.Extras.CourseReversed) {
        *mode = OutputMode::Reversed;
        return stores.LbxKPinverse;
    }
    *mode = OutputMode::Plain;
    return stores.LbxListeKP;
}

void ObjectExchange::AssembleOutputObject(const QStringList& blocks, OutputMode mode, bool copyNow)
{
    TForm1* f = ctx.form;
    ctx.program->showBusy(true);
    tramoline::AssembleOutputObject(st, stores, blocks, mode);
    if (copyNow) PutObjectOnClipboard();
    f->LbSpTransfertSeul->show();
    f->LbSpNvlObjet->show();
    ctx.program->setInfoMessage(7);
    storeChanged(QStringLiteral("LbxAcquiClipboard"));
    storeChanged(QStringLiteral("LbxObjetOrgCaillou"));
}

void ObjectExchange::PutObjectOnClipboard()
{
    QGuiApplication::clipboard()->setText(ClipboardText(st, stores));
}

void ObjectExchange::AssembleWithExtras()
{
    // The extras last applied, rebuilt from the current blocks.
    const OutputMode mode = RebuildExtrasOutput(st, stores);
    const bool traces = st.Extras.AppliedTraces;
    AssembleOutputObject(OutputListBlocks(st, stores), mode, !traces);
    if (!traces) return;
    if (const int message = BuildTraces(st, stores)) ctx.dialogs.information(ctx.text(message));
    // The trace objects follow the object on the clipboard.
    PutObjectOnClipboard();
    storeChanged(QStringLiteral("LbxPoucet"));
}

void ObjectExchange::FinishOutput()
{
    TForm1* f = ctx.form;
    PointChooser* chooser = f->PnlLePoint;
    ctx.editor->EraseTangentSegments();
    f->ChBxTangenteAuPoint->setChecked(false);
    if (chooser->LblVarAnnule->isEnabled()) ctx.parameters->CancelRange();

    ctx.program->showParasPanel(false);
    st.CurrentStep = 6;
    ctx.program->setNextStepEnabled(false);
    ctx.program->setInfoMessage(7);
    ctx.editor->MoveKeyPointCross(-1);
    st.ShownKeyPoint = -1;
    st.RangeStart = -1;
    st.RangeEnd = -1;

    f->LbSpTransfertSeul->show();
    f->LbSpNvlObjet->show();
    // Of the action panel only "Enregistrer la courbe" serves in step 6.
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->PnlRefairePoints, f->PnlStopMarquage, f->PnlCadre,
                                         f->PnlEffacerCadre, f->RdgCadreOuPoints, f->PnlOKcourbe})
        w->hide();
    f->PnlEnregistrerCourbe->show();
    f->PnlOKtout->show();
    f->PnlDockOKtoutOrg->show();
    f->GbxInfoParaPoint->hide();
    f->PnlDockAffichageOrg->hide();
    ctx.program->placeHelpPanel(HelpPlace::Output);
    showFinalDuration();

    // The speed lines count KeyPointCount times: never put out fewer or more blocks than that.
    // The reversed course is made from these blocks too.
    if (!st.KeyPointListBuilt ||
        stores.LbxListeKP.size() != qsizetype(st.KeyPointCount) * KeyPointBlockLines)
        rebuildKeyPointBlocks(BlockMode::All);
    AssembleWithExtras();

    f->ChBxTangenteAuPoint->show();
    f->LblAngletangente->show();
    ctx.program->showBusy(false);
}

void ObjectExchange::LbSpTransfertSeulClick()
{
    PutObjectOnClipboard();
}

void ObjectExchange::LbSpNvlObjetClick()
{
    TForm1* f = ctx.form;
    const AcquisitionResult result = ctx.acquisition->AcquireObject(false);
    if (!result.ok()) {
        ctx.acquisition->ShowRefusal(result);
        return;
    }
    ctx.program->showBusy(true);
    const std::int32_t first = st.Acquisition.FirstKeyPointTime;
    const QString firstText = QString::number(first);
    // Both columns: in step 6 nothing is pending, and the totals read the working one.
    if (!st.KeyPointTimes.empty()) st.KeyPointTimes[0] = {first, first};
    st.Acquisition.FirstKeyPointTimeText = firstText;
    ctx.times->showFirstTime(firstText);
    rebuildKeyPointBlocks(BlockMode::TimesOnly);
    QStringList& colTemps = stores.LbxColTemps;
    while (colTemps.size() < 2) colTemps.append(QString());
    colTemps[1] = FirstTimeLine(firstText);
    storeChanged(QStringLiteral("LbxColTemps"));

    // The reversed course starts at the new object's first time.
    AssembleWithExtras();

    st.WorkAreaBuilt = 1;
    st.MarkingStarted = 1;
    st.CurveConfirmed = 1;
    st.TimesDone = 1;
    ctx.times->RefreshTotal();
    showFinalDuration();
    ctx.program->setInfoMessage(8);
    ctx.program->showBusy(false);
}

void ObjectExchange::showFinalDuration()
{
    TForm1* f = ctx.form;
    f->LblTempsMiniVueFinal->setText(Message(20, st.Language) + ctx.times->totalText());
    f->LblTempsMiniVueFinal->show();
}

}  // namespace tramoline
