#include "steps/object_exchange.h"

#include "workflow/output_link.h"
#include "curve_description.h"
#include "extras.h"
#include "messages.h"
#include "workflow/step_link.h"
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
    ctx.program->showBusy(true);
    tramoline::AssembleOutputObject(st, stores, blocks, mode);
    if (copyNow) PutObjectOnClipboard();
    ctx.program->setInfoMessage(msg::Step6Info);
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
    ctx.steps->enterOutputStep();
    showFinalDuration();

    // The speed lines count KeyPointCount times: never put out fewer or more blocks than that.
    // The reversed course is made from these blocks too.
    if (!st.KeyPointListBuilt ||
        stores.LbxListeKP.size() != qsizetype(st.KeyPointCount) * KeyPointBlockLines)
        rebuildKeyPointBlocks(BlockMode::All);
    AssembleWithExtras();

    ctx.steps->outputReady();
    ctx.program->showBusy(false);
}

void ObjectExchange::LbSpTransfertSeulClick()
{
    PutObjectOnClipboard();
}

void ObjectExchange::LbSpNvlObjetClick()
{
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
    ctx.program->setInfoMessage(msg::NewObjectInfo);
    ctx.program->showBusy(false);
}

void ObjectExchange::showFinalDuration()
{
    ctx.steps->showFinalDuration(ctx.text(msg::MinimumSlideTime) + ctx.times->totalText());
}

}  // namespace tramoline
