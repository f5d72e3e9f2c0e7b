#include "steps/object_exchange.h"

#include "steps/acquisition_controller.h"
#include "curve_description.h"
#include "steps/curve_editor.h"
#include "extras.h"
#include "steps/keypoint_list_view.h"
#include "windows/main_window.h"
#include "messages.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "steps/time_panel.h"
#include "traces.h"
#include "widgets/widgets.h"
#include "windows/windows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace tramoline {

namespace {

template <typename T>
T* findAnywhere(AppContext& ctx, const char* name)
{
    T* w = ctx.form->findChild<T*>(QLatin1StringView(name));
    if (!w && ctx.second) w = ctx.second->findChild<T*>(QLatin1StringView(name));
    return w;
}

}  // namespace

ObjectExchange::ObjectExchange(AppContext& ctx) : Controller(ctx) {}

void ObjectExchange::build()
{
    TForm1* f = ctx.form;
    connect(f->LbSpTransfertSeul, &QPushButton::clicked, this,
            &ObjectExchange::LbSpTransfertSeulClick);
    connect(f->LbSpNvlObjet, &QPushButton::clicked, this, &ObjectExchange::LbSpNvlObjetClick);
    keyPointList();
}

KeyPointListView* ObjectExchange::keyPointList()
{
    // The second window is created after the controllers are built.
    if (!listView_ && ctx.second) {
        if (QListWidget* list = ctx.second->list(QStringLiteral("LbxListeKP")))
            listView_ = new KeyPointListView(ctx, list);
    }
    return listView_;
}

void ObjectExchange::BuildKeyPointBlocks(BlockMode mode)
{
    const BlockMode done = tramoline::BuildKeyPointBlocks(st, stores.LbxListeKP, mode);
    if (done == BlockMode::All) {
        if (auto* c = findAnywhere<QCheckBox>(ctx, "ChBxEgal"))
            c->setChecked(st.Acquisition.ObjectScaleEqual);
        if (auto* c = findAnywhere<QCheckBox>(ctx, "ChBxCentreEgal"))
            c->setChecked(st.Acquisition.ObjectCentreEqual);
    }
    RefreshKeyPointList();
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
    f->showBusy(true);
    tramoline::AssembleOutputObject(st, stores, blocks, mode);
    if (copyNow) PutObjectOnClipboard();
    f->LbSpTransfertSeul->show();
    f->LbSpNvlObjet->show();
    f->setInfoMessage(7);
    refreshViewerIfShown(QStringLiteral("LbxAcquiClipboard"));
    refreshViewerIfShown(QStringLiteral("LbxObjetOrgCaillou"));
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
    refreshViewerIfShown(QStringLiteral("LbxPoucet"));
}

void ObjectExchange::FinishOutput()
{
    TForm1* f = ctx.form;
    PointChooser* chooser = f->PnlLePoint;
    ctx.editor->EraseTangentSegments();
    f->ChBxTangenteAuPoint->setChecked(false);
    if (chooser->LblVarAnnule->isEnabled()) ctx.parameters->CancelRange();

    st.ParametersDone = 1;
    f->showParasPanel(false);
    st.CurrentStep = 6;
    f->LblEtapeApres->setEnabled(false);
    f->setInfoMessage(7);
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
    f->PlaceHelpPanel(6);
    showFinalDuration();

    // The speed lines count KeyPointCount times: never put out fewer or more blocks than that.
    // The reversed course is made from these blocks too.
    if (!st.KeyPointListBuilt ||
        stores.LbxListeKP.size() != qsizetype(st.KeyPointCount) * KeyPointBlockLines)
        BuildKeyPointBlocks(BlockMode::All);
    AssembleWithExtras();

    f->ChBxTangenteAuPoint->show();
    f->LblAngletangente->show();
    f->showBusy(false);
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
    f->showBusy(true);
    const std::int32_t first = st.Acquisition.FirstKeyPointTime;
    const QString firstText = QString::number(first);
    // Both columns: in step 6 nothing is pending, and the totals read the working one.
    if (!st.KeyPointTimes.empty()) st.KeyPointTimes[0] = {first, first};
    st.Acquisition.FirstKeyPointTimeText = firstText;
    if (auto* e = findAnywhere<QLineEdit>(ctx, "EdtTemps1st")) e->setText(firstText);
    BuildKeyPointBlocks(BlockMode::TimesOnly);
    QStringList& colTemps = stores.LbxColTemps;
    while (colTemps.size() < 2) colTemps.append(QString());
    colTemps[1] = FirstTimeLine(firstText);
    refreshViewerIfShown(QStringLiteral("LbxColTemps"));

    // The reversed course starts at the new object's first time.
    AssembleWithExtras();

    st.WorkAreaBuilt = 1;
    st.MarkingStarted = 1;
    st.CurveConfirmed = 1;
    st.TimesDone = 1;
    st.ParametersDone = 1;
    ctx.times->RefreshTotal();
    showFinalDuration();
    f->setInfoMessage(8);
    f->showBusy(false);
}

void ObjectExchange::showFinalDuration()
{
    TForm1* f = ctx.form;
    auto* total = findAnywhere<QLabel>(ctx, "LblTempsTotalVue");
    f->LblTempsMiniVueFinal->setText(Message(20, st.Language) +
                                     (total ? total->text() : QString()));
    f->LblTempsMiniVueFinal->show();
}

void ObjectExchange::refreshViewerIfShown(const QString& store)
{
    if (!ctx.second) return;
    QListWidget* l = ctx.second->list(store);
    if (l && !l->isHidden()) ctx.second->refreshStore(store);
}

void ObjectExchange::RefreshKeyPointList()
{
    if (KeyPointListView* view = keyPointList()) view->refresh();
}

void ObjectExchange::UnselectKeyPointBlock()
{
    if (KeyPointListView* view = keyPointList()) view->unselect();
}

}  // namespace tramoline
