#include "steps/curve_file_controller.h"

#include "bezier.h"
#include "curve_marking.h"
#include "time_operations.h"
#include "parameter_record.h"
#include "workflow/curve_link.h"
#include "file_save.h"
#include "messages.h"
#include "workflow/parameters_link.h"
#include "workflow/step_link.h"
#include "workflow/times_link.h"
#include "widgets/screen_snapshot.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace tramoline {

namespace {
const QString kFilter = QStringLiteral("bzp (*.bzp)");
const QString kSuffix = QStringLiteral("bzp");
}  // namespace

CurveFileController::CurveFileController(AppContext& ctx, std::function<QList<QWidget*>()> windows,
                                         WorkArea* workArea, QWidget* content)
    : Controller(ctx), windows_(std::move(windows)), workArea_(workArea), content_(content)
{
}

// --- Saving -------------------------------------------------------------------------------------

void CurveFileController::SaveCurve()
{
    stores.LbxFichier = stores.LbxCollecter + stores.LbxColTemps + stores.LbxColParametres;
    storeChanged(QStringLiteral("LbxFichier"));
    QString name = ctx.dialogs.saveFileName(kFilter, kSuffix);
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty() && !name.endsWith(QLatin1Char('.')))
        name += QLatin1Char('.') + kSuffix;
    const bool write =
        !QFileInfo::exists(name) || ctx.dialogs.questionYesNo(ctx.text(msg::ReplaceFile));
    if (write) {
        const FileSaveResult saved = SaveWholeFile(name, CurveFileBytes(stores.LbxFichier));
        if (!saved.ok()) ctx.dialogs.error(SaveFailureText(saved, st.Language));
    }
    ctx.program->setCaption(QFileInfo(name).fileName());
}

// --- Loading ------------------------------------------------------------------------------------

namespace {

// The windows' updates held for the length of a load: they show its end state once, when the
// event loop paints them next, instead of every step of the replay (a nested busy label's
// repaint would otherwise paint them half-way).
class FrozenWindows {
public:
    explicit FrozenWindows(const QList<QWidget*>& windows)
    {
        for (QWidget* w : windows) {
            if (!w || !w->updatesEnabled()) continue;
            w->setUpdatesEnabled(false);
            frozen_.append(w);
        }
    }
    ~FrozenWindows()
    {
        for (const QPointer<QWidget>& w : frozen_)
            if (w) w->setUpdatesEnabled(true);
    }
    FrozenWindows(const FrozenWindows&) = delete;
    FrozenWindows& operator=(const FrozenWindows&) = delete;

private:
    QList<QPointer<QWidget>> frozen_;
};

// The client hidden for the replay: the steps it passes through show and hide their panels at
// the cost of a flag, and the end state's widgets are shown once. The frozen window keeps its
// last paint on screen meanwhile.
class HiddenContent {
public:
    explicit HiddenContent(QWidget* content)
        : content_(content && content->isVisible() ? content : nullptr)
    {
        if (content_) content_->hide();
    }
    ~HiddenContent()
    {
        if (content_) content_->show();
    }
    HiddenContent(const HiddenContent&) = delete;
    HiddenContent& operator=(const HiddenContent&) = delete;

private:
    QPointer<QWidget> content_;
};

// The work area's redraws held for the replay: it paints the end state once.
class HeldRedraws {
public:
    explicit HeldRedraws(WorkArea* area) : area_(area) { area_->holdRedraws(); }
    ~HeldRedraws() { area_->releaseRedraws(); }
    HeldRedraws(const HeldRedraws&) = delete;
    HeldRedraws& operator=(const HeldRedraws&) = delete;

private:
    WorkArea* area_;
};

}  // namespace

void CurveFileController::LoadCurve()
{
    // The replay starts from an acquired object with no curve yet.
    if (st.CurrentStep != 1) return;
    const QString name = ctx.dialogs.openFileName(kFilter);
    if (name.isEmpty()) return;
    QFile file(name);
    bool readOk = false;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.read(MaxCurveFileSize + 1);
        readOk = file.error() == QFileDevice::NoError && bytes.size() <= MaxCurveFileSize;
    }
    // Read and checked against its own curve before anything changes: most faulty files are
    // refused here.
    const QStringList lines = readOk ? SplitCurveFileLines(bytes) : QStringList();
    const CurveFileContent content = ParseCurveFile(lines);
    if (!readOk || !CurveFileFits(content)) {
        ctx.dialogs.information(ctx.text(msg::FileError));
        return;
    }

    // What the replay may still find wrong (a curve that does not fit this work area, times
    // that overflow) only shows on the way: keep what was there to put it back.
    const WorkingState stateBefore = st;
    const Stores storesBefore = stores;
    const ScreenSnapshot screenBefore(windows_());

    stores.LbxFichier = lines;
    storeChanged(QStringLiteral("LbxFichier"));
    ctx.program->setCaption(QFileInfo(name).fileName());
    ctx.program->showBusy(true);
    ctx.program->holdBusy(true);
    st.CurveFromFile = 1;
    bool ok = false;
    {
        const FrozenWindows frozen(windows_());
        const HeldRedraws held(workArea_);
        const HiddenContent hidden(content_);
        // The store viewer shows the outcome once, not every step of the replay.
        std::optional<StoreBatch> batch(std::in_place, ctx.notifier);
        ok = replay(content);
        if (!ok) {
            st = stateBefore;
            if (st.WorkAreaBuilt && st.WorkAreaWidth != workArea_->width()) {
                // The file's format built another work area: build the one there was.
                ctx.program->buildWorkArea();
                st = stateBefore;
            }
            stores = storesBefore;
            for (const QString& store : Stores::Names()) storeChanged(store);
        }
        batch.reset();
        // Then the key point list and the preview read the blocks, once (after the store
        // viewer, which may fill the same list).
        ctx.notifier.keyPointListReset();
    }
    ctx.program->holdBusy(false);
    if (!ok) {
        screenBefore.restore();
        if (st.WorkAreaBuilt && st.CurveDrawable)
            ctx.editor->RedrawWorkArea();
        else if (st.WorkAreaBuilt)
            ctx.editor->PaintBackground();
        ctx.dialogs.information(ctx.text(msg::FileError));
        return;
    }
    // The load is over; a flag left set would keep the constant-speed tool from computing its
    // own coefficient when the user goes on by hand.
    st.CurveFromFile = 0;
    st.HoverControlPoint = -1;
    ctx.program->showBusy(false);
}

bool CurveFileController::replay(const CurveFileContent& content)
{
    if (!content.geometry || !ReadGeometry(*content.geometry)) return false;
    if (!ReplayTimes(content.times, content.timesOk)) return false;
    // A parameter line that does not read leaves the rest of the section replayed, then the
    // load stops before "Terminé".
    const bool ranges = ReplayParameters(content.ranges);
    ctx.parameters->ShowParameterState();  // once, as the last record left it
    if (!ranges || !content.parametersOk) return false;
    ctx.parameters->FinishClick();
    return st.CurrentStep == 6;
}

bool CurveFileController::ReadGeometry(const CurveGeometry& g)
{
    // A new curve for the file's format: the work area is built and step 2 entered.
    ctx.steps->createCurve(g.formatIndex);
    if (st.CurrentStep != 2 || !ApplyCurveGeometry(g, st)) return false;
    SampleKeyPoints(st);
    st.KeyPointCountAtOK = st.KeyPointCount;
    st.TimesMatchCurve = 1;
    st.CurveDrawMode = DrawBezier;
    st.ShowControlPoints = 1;

    // The marking ends through core. The points are the file's: the closing box counts as
    // unticked, as ticking it would move the end of an unconfirmed curve.
    MarkingView view = ctx.editor->markingView();
    view.closing = false;
    const MarkingStop stop = FinishMarking(st, stores, view);
    if (stop.tooFewPoints || st.CurrentStep != 3) return false;
    // The views of the list follow at the end of the load.
    if (stop.blocksRebuilt) emit ctx.notifier.keyPointBlocksRebuilt(*stop.blocksRebuilt);
    st.CurveClosed = g.closed;
    // The key points a ticked part gets: the file's last part's, which a session that gave every
    // part the same count also shows.
    if (st.PartCount > 0)
        ctx.editor->ShowPointsPerPart(st.KeyPointsPerPart[std::size_t(st.PartCount - 1)]);
    PrepareCurveRedraw(st);
    // Step 3 shown once, before step 4 is entered as a user enters it.
    ctx.program->markingStopped();
    ctx.editor->ShowMarkingStopped(stop);
    ctx.program->setInfoMessage(msg::Step3Info);
    ctx.editor->ShowClosing(g.closed);
    ctx.editor->RedrawWorkArea();

    st.CurveConfirmed = 0;
    ctx.steps->confirmCurve();
    return st.CurrentStep == 4 && st.KeyPointCount == g.keyPointCount();
}

bool CurveFileController::ReplayTimes(const std::vector<TimeOperation>& operations, bool complete)
{
    BeginTimeReplay(st);
    bool ok = true;
    for (const TimeOperation& op : operations)
        if (!(ok = ApplyTimeOperation(st, stores, op))) break;
    EndTimeReplay(st, stores);
    // The panel shows the times reached, once.
    ctx.times->showTimeState();
    if (!ok || !complete) return false;
    ctx.times->RefreshTotal();
    ctx.times->FinishClick();
    return st.CurrentStep == 5;
}

bool CurveFileController::ReplayParameters(const std::vector<ParameterRecord>& ranges)
{
    // The first range that does not land as the file says ends the replay: going on would
    // only add messages to the refusal.
    for (const ParameterRecord& r : ranges)
        if (!replayRange(r)) return false;
    return true;
}

bool CurveFileController::replayRange(const ParameterRecord& r)
{
    RecordMessages told;
    const bool ok = ApplyParameterRecord(st, stores, r, &told);
    // What the panel would have said to a user saving the same range.
    for (int i = 0; i < told.badPointCount; ++i) ctx.dialogs.information(BadPointCountMessage);
    if (!told.beyond.isEmpty())
        ctx.dialogs.error(ctx.text(msg::ValueOutOfRange) +
                          QStringLiteral("%1 (-1000000 .. 1000000)").arg(told.beyond));
    return ok;
}

}  // namespace tramoline
