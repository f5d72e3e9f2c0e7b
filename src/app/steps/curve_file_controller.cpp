#include "steps/curve_file_controller.h"

#include "bezier.h"
#include "steps/curve_editor.h"
#include "file_save.h"
#include "windows/main_window.h"
#include "messages.h"
#include "steps/object_exchange.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "steps/time_panel.h"
#include "widgets/widgets.h"
#include "windows/windows.h"
#include "steps/work_area.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace tramoline {

namespace {
const QString kFilter = QStringLiteral("bzp (*.bzp)");
const QString kSuffix = QStringLiteral("bzp");
}  // namespace

CurveFileController::CurveFileController(AppContext& ctx) : Controller(ctx) {}

void CurveFileController::build()
{
    connect(ctx.form->LblEnregistrerCourbe, &ClickLabel::clicked, this,
            &CurveFileController::SaveCurve);
    connect(ctx.form->LbSpChargerCourbe, &QPushButton::clicked, this,
            &CurveFileController::LoadCurve);
}

// --- Saving -------------------------------------------------------------------------------------

void CurveFileController::SaveCurve()
{
    stores.LbxFichier = stores.LbxCollecter + stores.LbxColTemps + stores.LbxColParametres;
    if (ctx.second) ctx.second->refreshStore(QStringLiteral("LbxFichier"));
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
    ctx.form->setWindowTitle(QFileInfo(name).fileName());
}

// --- Loading ------------------------------------------------------------------------------------

namespace {

// What a refused load must put back on the screen: for every widget of the windows, its
// place, visibility, enabled state and value, restored without running any handler.
class ScreenSnapshot {
public:
    explicit ScreenSnapshot(const QList<QWidget*>& windows)
    {
        for (QWidget* window : windows) {
            if (!window) continue;
            titles_.append({window, window->windowTitle()});
            for (QWidget* w : window->findChildren<QWidget*>()) take(w);
        }
    }

    void restore() const
    {
        for (const auto& [window, title] : titles_) window->setWindowTitle(title);
        for (const Entry& e : entries_) {
            QWidget* w = e.widget;
            if (!w) continue;
            const QSignalBlocker quiet(w);
            // The step-4 and step-5 panels share their hosts and move between them.
            if (e.parent && w->parentWidget() != e.parent) w->setParent(e.parent);
            if (auto* r = qobject_cast<RadioGroup*>(w)) r->setItemIndex(e.number);
            if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(e.number != 0);
            if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(e.text);
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(e.text);
            if (auto* t = qobject_cast<QAbstractSlider*>(w)) {
                t->setRange(e.low, e.high);
                t->setValue(e.number);
            }
            w->setGeometry(e.geometry);
            w->setEnabled(e.enabled);
            w->setVisible(e.visible);
        }
    }

private:
    struct Entry {
        QPointer<QWidget> widget;
        QRect geometry;
        bool visible = false, enabled = false;
        QPointer<QWidget> parent;
        int number = 0, low = 0, high = 0;
        QString text;
    };
    void take(QWidget* w)
    {
        if (w->isWindow()) return;
        Entry e{w, w->geometry(), !w->isHidden(), w->isEnabled(), w->parentWidget()};
        if (auto* r = qobject_cast<RadioGroup*>(w)) e.number = r->itemIndex();
        if (auto* c = qobject_cast<QCheckBox*>(w)) e.number = c->isChecked();
        if (auto* l = qobject_cast<QLineEdit*>(w)) e.text = l->text();
        if (auto* l = qobject_cast<QLabel*>(w)) e.text = l->text();
        if (auto* t = qobject_cast<QAbstractSlider*>(w)) {
            e.low = t->minimum();
            e.high = t->maximum();
            e.number = t->value();
        }
        entries_.append(e);
    }
    QList<QPair<QPointer<QWidget>, QString>> titles_;
    QList<Entry> entries_;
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
    const ScreenSnapshot screenBefore({ctx.form, ctx.second});

    stores.LbxFichier = lines;
    if (ctx.second) ctx.second->refreshStore(QStringLiteral("LbxFichier"));
    ctx.form->setWindowTitle(QFileInfo(name).fileName());
    ctx.form->showBusy(true);
    st.CurveFromFile = 1;
    bool ok = false;
    {
        // The store viewer shows the outcome once, not every step of the replay.
        StoreRefreshBatch batch(ctx.second);
        ok = replay(content);
        if (!ok) {
            st = stateBefore;
            if (st.WorkAreaBuilt && st.WorkAreaWidth != ctx.form->ImgDessin->width()) {
                // The file's format built another work area: build the one there was.
                ctx.form->BuildWorkArea();
                st = stateBefore;
            }
            stores = storesBefore;
            if (ctx.second)
                for (const QString& store : Stores::Names()) ctx.second->refreshStore(store);
        }
    }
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
    ctx.form->showBusy(false);
}

bool CurveFileController::replay(const CurveFileContent& content)
{
    if (!content.geometry || !ReadGeometry(*content.geometry)) return false;
    if (!ReplayTimes(content.times, content.timesOk)) return false;
    // A parameter line that does not read leaves the rest of the section replayed, then the
    // load stops before "Terminé".
    const bool ranges = ReplayParameters(content.ranges);
    if (!ranges || !content.parametersOk) return false;
    ctx.parameters->FinishClick();
    return st.CurrentStep == 6;
}

bool CurveFileController::ReadGeometry(const CurveGeometry& g)
{
    TForm1* form = ctx.form;
    // A new curve for the file's format: the work area is built and step 2 entered.
    form->RdgChoixEcran->setItemIndex(g.formatIndex);
    form->LbSpCreationClick();
    if (st.CurrentStep != 2 || !ApplyCurveGeometry(g, st)) return false;
    // The points are the file's: the closing box only shows the state. While the marking
    // stops it stays unticked, as stopping unticks it for an unconfirmed curve, which would
    // move the end.
    ctx.editor->ShowClosing(false);
    SampleKeyPoints(st);
    st.KeyPointCountAtOK = st.KeyPointCount;
    st.TimesMatchCurve = 1;
    st.CurveDrawMode = 5;
    st.ShowControlPoints = 1;

    ctx.editor->StopMarking();
    if (st.CurrentStep != 3) return false;
    st.CurveClosed = g.closed;
    ctx.editor->ShowClosing(g.closed);
    ctx.editor->RedrawWorkArea();

    st.CurveConfirmed = 0;
    form->LblOKcourbeClick();
    return st.CurrentStep == 4 && st.KeyPointCount == g.keyPointCount();
}

bool CurveFileController::ReplayTimes(const std::vector<TimeOperation>& operations, bool complete)
{
    st.ShownKeyPoint = 1;
    st.TimeStepActive = 1;
    st.Times.TimeToolMode = 0;
    for (const TimeOperation& op : operations)
        if (!replayTime(op)) return false;
    if (!complete) return false;
    ctx.times->RefreshTotal();
    ctx.times->FinishClick();
    return st.CurrentStep == 5;
}

bool CurveFileController::replayTime(const TimeOperation& op)
{
    using Kind = TimeOperation::Kind;
    if (!TimeOperationFits(op, st.KeyPointCount)) return false;
    if (int(st.KeyPointTimes.size()) != st.KeyPointCount) return false;
    TimePanel& panel = *ctx.times;
    TimeState& ts = st.Times;
    TrackBar* chooser = ctx.form->PnlLePoint->TbMontrePoint;
    const int last = st.KeyPointCount - 1;
    switch (op.kind) {
        case Kind::Personal:
            chooser->setPosition(op.start);
            panel.DebutClick();
            if (st.RangeStart != op.start) return false;
            panel.EdtTempsDeb->setText(QString::number(op.startDelay));
            chooser->setPosition(op.end);
            panel.FinClick();
            if (st.RangeEnd != op.end) return false;
            panel.EdtTempsFin->setText(QString::number(op.endDelay));
            panel.ChBxSpeedUp->setChecked(op.geometric);
            panel.SaveTimes();
            return st.RangeStart < 0;  // the save closed the range
        case Kind::OtherCode:
            return true;
        case Kind::ConstantTime:
            panel.StartConstantTime();
            if (ts.TimeToolMode != CodeConstantTime) return false;
            ts.ConstantDelay = op.delay;
            for (int k = 1; k <= last; ++k) st.KeyPointTimes[std::size_t(k)][1] = op.delay;
            break;
        case Kind::ConstantSpeed: {
            // The saved coefficient is scaled by the course length of the curve as it is now;
            // the tool keeps it while CurveFromFile is set.
            panel.OpenTimeOptions();
            const auto c = ReplayedSpeedCoefficient(op.coefficient, op.distanceSum, ts.DistanceSum,
                                                    ts.DistanceMin, ts.DistanceMax);
            if (!c) return false;
            ts.SpeedCoefficient = *c;
            panel.StartConstantSpeed();
            if (ts.TimeToolMode != CodeConstantSpeed) return false;
            break;
        }
        case Kind::Proportional: {
            panel.StartProportional();
            if (ts.TimeToolMode != 4) return false;
            // The tool has already moved the working delays to its default multiplier; the
            // saved one applies to the delays it found when it opened.
            auto opened = st.KeyPointTimes;
            if (ts.SavedDelays.size() == opened.size())
                for (std::size_t k = 0; k < opened.size(); ++k) opened[k][1] = ts.SavedDelays[k];
            const auto delays = ProportionalDelays(opened, op.factor, op.base);
            if (!delays) return false;
            ts.ProportionalFactor = op.factor;
            ts.ProportionalBase = op.base;
            ts.ProportionalMax = op.max;
            for (int k = 1; k <= last; ++k)
                st.KeyPointTimes[std::size_t(k)][1] = (*delays)[std::size_t(k - 1)];
            break;
        }
        case Kind::SlowDown: {
            if (!SlowDownFits(st.KeyPointTimes, op.point, op.strength)) return false;
            panel.OpenTimeOptions();
            panel.StartSlowDown();
            chooser->setPosition(op.point);
            const bool applied = op.atEnd ? panel.ApplySlowDownAtEnd(op.point, op.strength)
                                          : panel.ApplySlowDownAtStart(op.point, op.strength);
            if (!applied) return false;
            break;
        }
    }
    panel.SaveTimes();
    return ts.TimeToolMode == 0;  // the save closed the tool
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
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    ParameterPanel& p = *ctx.parameters;
    for (QCheckBox* box :
         {p.ChbxOpacite, p.ChBxZoomX, p.ChBxZoomY, p.ChBxRotation, p.ChBxCentreX, p.ChBxCentreY,
          p.ChBx3D, p.ChBx3DX, p.ChBx3DY, p.ChBx3DZ, p.ChBxAngleRotation})
        box->setChecked(false);

    TrackBar* chooser = ctx.form->PnlLePoint->TbMontrePoint;
    chooser->setPosition(r.start);
    p.DebutClick();
    chooser->setPosition(r.end);
    p.FinClick();
    if (st.RangeStart != r.start || st.RangeEnd != r.end) return false;

    struct Fields {
        QCheckBox* box;
        QCheckBox* threeD;  // the 3D box of an axis
        QLineEdit* start;
        QLineEdit* end;
    };
    const Fields fields[ParameterCount + 1] = {
        {},
        {p.ChbxOpacite, nullptr, p.EdtOpaDeb, p.EdtOpaFin},
        {p.ChBxZoomX, nullptr, p.EdtZoomXdeb, p.EdtZoomXfin},
        {p.ChBxZoomY, nullptr, p.EdtZoomYdeb, p.EdtZoomYfin},
        {p.ChBxRotation, nullptr, p.EdtRotDeb, p.EdtRotFin},
        {p.ChBxCentreX, nullptr, p.EdtCentreXDeb, p.EdtCentreXFin},
        {p.ChBxCentreY, nullptr, p.EdtCentreYDeb, p.EdtCentreYFin},
        {p.ChBx3DX, p.ChBx3D, p.Edt3DXdeb, p.Edt3DXfin},
        {p.ChBx3DY, p.ChBx3D, p.Edt3DYdeb, p.Edt3DYfin},
        {p.ChBx3DZ, p.ChBx3D, p.Edt3DZdeb, p.Edt3DZfin},
    };
    // "Egaux" first, while both boxes of its pair are unticked: a Y line without its X line
    // was saved with "Egaux" unticked, and must not drag X along.
    if (r.has[ParamZoomX] || r.has[ParamZoomY])
        p.ChBxEgal->setChecked(r.has[ParamZoomX] && r.zoomEqual.value_or(false));
    if (r.has[ParamCentreX] || r.has[ParamCentreY])
        p.ChBxCentreEgal->setChecked(r.has[ParamCentreX] && r.centreEqual.value_or(false));
    for (int n = 1; n <= ParameterCount; ++n) {
        if (!r.has[std::size_t(n)]) continue;
        if (n == ParamRotation) {
            p.ChBxAngleRotation->setChecked(r.addTangentAngle);
            p.RdgDecalage->setItemIndex(r.zeroIsOrigin ? 1 : 0);
        }
        const Fields& f = fields[n];
        if (f.threeD) f.threeD->setChecked(true);
        f.box->setChecked(true);
        const long double a = r.startValue[std::size_t(n)];
        const long double z = r.endValue[std::size_t(n)];
        const bool integer = n == ParamOpacity;
        f.start->setText(integer ? QString::number(qint64(a)) : GeneralRealText(a));
        f.end->setText(integer ? QString::number(qint64(z)) : GeneralRealText(z));
    }
    p.SaveRange();
    // A block with nothing ticked records nothing and leaves its range chosen: cancel it, as
    // the next block may start lower than this one ended.
    if (st.RangeStart >= 0) p.CancelRange();
    return r.empty() || p.LastSaveRecorded();
}

}  // namespace tramoline
