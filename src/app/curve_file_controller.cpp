/*
 * Saves the curve, time and parameter lines as one file, and loads such a file by replaying it
 * through the handlers the user's own clicks would run. Loading reads and parses the lines, then
 * replays geometry, times and parameters in that order. The stages share the state st and the
 * form's widgets, and they judge success by the step number reached: 4, 5, then 6. CurveFromFile
 * is set for the whole replay and cleared whatever the outcome.
 */
#include "curve_file_controller.h"

#include "bezier.h"
#include "curve_editor.h"
#include "main_window.h"
#include "messages.h"
#include "object_exchange.h"
#include "parameter_panel.h"
#include "point_chooser.h"
#include "time_panel.h"
#include "widgets.h"
#include "windows.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>

namespace tramoline {

namespace {
const QString kFilter = QStringLiteral("bzp (*bzp)");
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
    // Filled before the dialog opens, so the store changes even when the user cancels.
    stores.LbxFichier = stores.LbxCollecter + stores.LbxColTemps + stores.LbxColParametres;
    QString name = ctx.dialogs.saveFileName(kFilter, kSuffix);
    if (name.isEmpty()) return;
    // "curve" becomes "curve.bzp", while "curve.txt" and "curve." stay as typed.
    if (QFileInfo(name).suffix().isEmpty() && !name.endsWith(QLatin1Char('.')))
        name += QLatin1Char('.') + kSuffix;
    // Asked here, after the suffix is added, since the completed name may be that of an existing
    // file. A new name brings no question.
    const bool write =
        !QFileInfo::exists(name) || ctx.dialogs.questionYesNo(ctx.text(msg::ReplaceFile));
    if (write) {
        // QSaveFile writes beside the target and renames on commit, so a failure leaves any
        // existing file whole.
        const QByteArray bytes = CurveFileBytes(stores.LbxFichier);
        QSaveFile file(name);
        // The order matters: the commit is reached only when every byte was accepted. Otherwise
        // the temporary file is dropped and the target stays as it was.
        const bool ok =
            file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        if (!ok) ctx.dialogs.error(file.errorString());
    }
    ctx.form->setWindowTitle(QFileInfo(name).fileName());
}

// --- Loading
// --------------------------------------------------------------------------------------

void CurveFileController::LoadCurve()
{
    const QString name = ctx.dialogs.openFileName(kFilter);
    if (name.isEmpty()) return;
    QFile file(name);
    bool readOk = false;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        // One byte over the limit is enough to tell a file that is too large from one exactly at
        // the limit, without reading all of it.
        bytes = file.read(MaxCurveFileSize + 1);
        readOk = file.error() == QFileDevice::NoError && bytes.size() <= MaxCurveFileSize;
    }
    // A failed read empties the store, so the lines of an earlier file do not stay behind under
    // the new title.
    stores.LbxFichier = readOk ? SplitCurveFileLines(bytes) : QStringList();
    ctx.form->setWindowTitle(QFileInfo(name).fileName());
    ctx.form->showBusy(true);
    st.CurveFromFile = 1;
    // After a failed read the replay is skipped, and the curve in progress keeps its points and
    // times.
    const bool ok = readOk && replay(ParseCurveFile(stores.LbxFichier));
    // The load is over either way; a flag left set would keep the constant-speed tool from
    // computing its own coefficient when the user goes on by hand.
    st.CurveFromFile = 0;
    if (ok)
        st.HoverControlPoint = -1;
    else
        ctx.dialogs.information(ctx.text(msg::FileError));
    ctx.form->showBusy(false);
}

// Each stage needs the step the one before it reached, so the order is fixed. Nothing is rolled
// back: when a later stage fails, what was already replayed stays in the form.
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
    // The step is tested first, so the file's points go into the state only once the new work area
    // has really been entered.
    if (st.CurrentStep != 2 || !ApplyCurveGeometry(g, st)) return false;
    auto* closing = form->findChild<QCheckBox*>(QStringLiteral("ChBxFermerCourbe"));
    if (closing) closing->setChecked(g.closed);
    // Must follow the points and the closing box; the count it gives is then recorded as the
    // confirmed one.
    SampleKeyPoints(st);
    st.KeyPointCountAtOK = st.KeyPointCount;
    st.TimesMatchCurve = 1;
    st.CurveDrawMode = 5;
    st.ShowControlPoints = 1;

    ctx.editor->StopMarking();
    if (st.CurrentStep != 3) return false;
    // Stopping the marking opens a curve that was never confirmed; close it again.
    if (closing && g.closed) closing->setChecked(true);
    ctx.editor->RedrawWorkArea();

    // Cleared first, so that the OK handler meets a curve not yet confirmed.
    st.CurveConfirmed = 0;
    form->LblOKcourbeClick();
    // Times and parameter ranges name key points by index, so a curve sampled to another count
    // than the file's would put them on the wrong points.
    return st.CurrentStep == 4 && st.KeyPointCount == g.keyPointCount();
}

namespace {

// The step-4 tools and their state fields, when the time panel provides them.
template <class Panel, class State>
constexpr bool HasTimeTools = requires(Panel& p, State& s)
{
    // These expressions are checked for validity, not run. One missing method or field makes the
    // constant false, and ReplayTimeTool then compiles its refusing branch.
    p.OpenTimeOptions();
    p.StartConstantTime();
    p.StartConstantSpeed();
    p.StartProportional();
    p.StartSlowDown();
    p.ApplySlowDownAtStart(1, 1);
    p.ApplySlowDownAtEnd(1, 1);
    s.Times.TimeToolMode;
    s.Times.ConstantDelay;
    s.Times.SpeedCoefficient;
    s.Times.DistanceSum;
    s.Times.DistanceMin;
    s.Times.DistanceMax;
    s.Times.ProportionalFactor;
    s.Times.ProportionalBase;
    s.Times.ProportionalMax;
};

// One global tool of the time section, run as its buttons run it. False when the operation
// does not fit the curve or the panel has no such tool.
template <class Panel, class State>
bool ReplayTimeTool(Panel& panel, State& st, TrackBar* chooser, const TimeOperation& op)
{
    // The branch not taken is not instantiated, which is why the panel and the state are template
    // parameters here.
    if constexpr (HasTimeTools<Panel, State>) {
        using Kind = TimeOperation::Kind;
        const int last = st.KeyPointCount - 1;
        // The loops below index up to the last key point, so a list of another length is refused
        // before any tool opens.
        if (int(st.KeyPointTimes.size()) != st.KeyPointCount) return false;
        switch (op.kind) {
            case Kind::ConstantTime:
                panel.StartConstantTime();
                // The mode field shows whether the tool really opened; if not, its fields must not
                // be filled.
                if (st.Times.TimeToolMode != CodeConstantTime) return false;
                st.Times.ConstantDelay = op.delay;
                // Starts at 1: the first key point's entry is not changed by the tool.
                for (int k = 1; k <= last; ++k) st.KeyPointTimes[std::size_t(k)][1] = op.delay;
                break;
            case Kind::ConstantSpeed: {
                // The saved coefficient is scaled by the course length of the curve as it is
                // now; the tool keeps it while CurveFromFile is set.
                panel.OpenTimeOptions();
                const auto c =
                    ReplayedSpeedCoefficient(op.coefficient, op.distanceSum, st.Times.DistanceSum,
                                             st.Times.DistanceMin, st.Times.DistanceMax);
                if (!c) return false;
                // Set before the tool starts, so that it works with this value instead of
                // computing its own.
                st.Times.SpeedCoefficient = *c;
                panel.StartConstantSpeed();
                if (st.Times.TimeToolMode != CodeConstantSpeed) return false;
                break;
            }
            case Kind::Proportional: {
                panel.StartProportional();
                if (st.Times.TimeToolMode != 4) return false;
                // The tool has already moved the working delays to its default multiplier;
                // the saved one applies to the delays it found when it opened.
                auto opened = st.KeyPointTimes;
                // With no saved delays of matching length, the current ones are used as they
                // stand.
                if (st.Times.SavedDelays.size() == opened.size())
                    for (std::size_t k = 0; k < opened.size(); ++k)
                        opened[k][1] = st.Times.SavedDelays[k];
                const auto delays = ProportionalDelays(opened, op.factor, op.base);
                if (!delays) return false;
                st.Times.ProportionalFactor = op.factor;
                st.Times.ProportionalBase = op.base;
                st.Times.ProportionalMax = op.max;
                // The result has no entry for the first key point, so key point k takes element k
                // - 1: with 20 key points, 1 to 19 take elements 0 to 18.
                for (int k = 1; k <= last; ++k)
                    st.KeyPointTimes[std::size_t(k)][1] = (*delays)[std::size_t(k - 1)];
                break;
            }
            case Kind::SlowDown: {
                // Tested before the panel is touched, so a slow-down that does not fit opens
                // nothing.
                if (!SlowDownFits(st.KeyPointTimes, op.point, op.strength)) return false;
                panel.OpenTimeOptions();
                panel.StartSlowDown();
                chooser->setPosition(op.point);
                const bool applied = op.atEnd ? panel.ApplySlowDownAtEnd(op.point, op.strength)
                                              : panel.ApplySlowDownAtStart(op.point, op.strength);
                if (!applied) return false;
                break;
            }
            // Personal ranges and other codes are handled in replayTime and do not reach this
            // switch.
            default:
                return false;
        }
        // Common to the four tools. The refusals above return first, so a failed operation is not
        // saved.
        panel.SaveTimes();
        return true;
    } else {
        (void)panel, (void)st, (void)chooser, (void)op;
        // Refusing makes the load end with the file error, rather than passing over the operation
        // in silence.
        return false;
    }
}

// A template so that a state without the field skips the reset instead of failing to compile.
template <class State>
void ResetTimeToolMode(State& st)
{
    if constexpr (requires { st.Times.TimeToolMode; }) st.Times.TimeToolMode = 0;
}

// A panel that cannot tell is taken to have recorded the range.
template <class Panel>
bool LastRangeRecorded(const Panel& panel)
{
    if constexpr (requires { panel.LastSaveRecorded(); })
        return panel.LastSaveRecorded();
    else
        return true;
}

}  // namespace

// Looks in the form first, then in the second window if there is one, since a panel's fields may
// be in either. The result may be null, so callers test it.
template <class W>
W* CurveFileController::widget(const char* name) const
{
    const QString n = QString::fromLatin1(name);
    if (W* w = ctx.form->findChild<W*>(n)) return w;
    return ctx.second ? ctx.second->findChild<W*>(n) : nullptr;
}

bool CurveFileController::ReplayTimes(const std::vector<TimeOperation>& operations, bool complete)
{
    st.ShownKeyPoint = 1;
    st.TimeStepActive = 1;
    ResetTimeToolMode(st);
    for (const TimeOperation& op : operations)
        if (!replayTime(op)) return false;
    // Tested after the loop, so the operations that could be read are already replayed when an
    // incomplete section stops the load.
    if (!complete) return false;
    ctx.times->RefreshTotal();
    ctx.times->FinishClick();
    return st.CurrentStep == 5;
}

bool CurveFileController::replayTime(const TimeOperation& op)
{
    // Checked before the chooser moves, so that an index outside the curve reaches no handler.
    if (!TimeOperationFits(op, st.KeyPointCount)) return false;
    TrackBar* chooser = ctx.form->PnlLePoint->TbMontrePoint;
    switch (op.kind) {
        case TimeOperation::Kind::Personal: {
            auto* start = widget<QLineEdit>("EdtTempsDeb");
            auto* end = widget<QLineEdit>("EdtTempsFin");
            auto* speedUp = widget<QCheckBox>("ChBxSpeedUp");
            // The click handlers take no argument, so the chooser must stand on the right key
            // point before each click. The delays are typed after the click, and the save comes
            // last.
            chooser->setPosition(op.start);
            ctx.times->DebutClick();
            if (start) start->setText(QString::number(op.startDelay));
            chooser->setPosition(op.end);
            ctx.times->FinClick();
            if (end) end->setText(QString::number(op.endDelay));
            if (speedUp) speedUp->setChecked(op.geometric);
            ctx.times->SaveTimes();
            return st.RangeStart < 0;  // the save closed the range
        }
        // Accepted without effect, so such an entry does not end the load.
        case TimeOperation::Kind::OtherCode:
            return true;
        default:
            return ReplayTimeTool(*ctx.times, st, chooser, op);
    }
}

// Unlike ReplayTimes, this goes on after a range that fails: the other ranges are still replayed,
// and the failure is reported at the end.
bool CurveFileController::ReplayParameters(const std::vector<ParameterRecord>& ranges)
{
    bool ok = true;
    for (const ParameterRecord& r : ranges)
        if (!replayRange(r)) ok = false;
    return ok;
}

bool CurveFileController::replayRange(const ParameterRecord& r)
{
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    static const char* const kBoxes[] = {
        "ChbxOpacite", "ChBxZoomX", "ChBxZoomY", "ChBxRotation", "ChBxCentreX",      "ChBxCentreY",
        "ChBx3D",      "ChBx3DX",   "ChBx3DY",   "ChBx3DZ",      "ChBxAngleRotation"};
    // Boxes left ticked by the previous range would otherwise add their parameters to this one.
    for (const char* name : kBoxes)
        if (auto* box = widget<QCheckBox>(name)) box->setChecked(false);

    TrackBar* chooser = ctx.form->PnlLePoint->TbMontrePoint;
    chooser->setPosition(r.start);
    ctx.parameters->DebutClick();
    chooser->setPosition(r.end);
    ctx.parameters->FinClick();

    struct Fields {
        const char* box;
        const char* extraBox;  // the 3D box of an axis
        const char* start;
        const char* end;
    };
    // Indexed by parameter number, which starts at 1, hence the empty first row. The rows must
    // keep the order of those numbers, because the has, startValue and endValue arrays use the
    // same index.
    static const Fields kFields[ParameterCount + 1] = {
        {},
        {"ChbxOpacite", nullptr, "EdtOpaDeb", "EdtOpaFin"},
        {"ChBxZoomX", nullptr, "EdtZoomXdeb", "EdtZoomXfin"},
        {"ChBxZoomY", nullptr, "EdtZoomYdeb", "EdtZoomYfin"},
        {"ChBxRotation", nullptr, "EdtRotDeb", "EdtRotFin"},
        {"ChBxCentreX", nullptr, "EdtCentreXDeb", "EdtCentreXFin"},
        {"ChBxCentreY", nullptr, "EdtCentreYDeb", "EdtCentreYFin"},
        {"ChBx3DX", "ChBx3D", "Edt3DXdeb", "Edt3DXfin"},
        {"ChBx3DY", "ChBx3D", "Edt3DYdeb", "Edt3DYfin"},
        {"ChBx3DZ", "ChBx3D", "Edt3DZdeb", "Edt3DZfin"},
    };
    for (int n = 1; n <= ParameterCount; ++n) {
        if (!r.has[std::size_t(n)]) continue;
        // A file without the equality flag leaves the box as it stands; the same goes for the
        // centre below.
        if (n == ParamZoomX && r.zoomEqual)
            if (auto* b = widget<QCheckBox>("ChBxEgal")) b->setChecked(*r.zoomEqual);
        if (n == ParamCentreX && r.centreEqual)
            if (auto* b = widget<QCheckBox>("ChBxCentreEgal")) b->setChecked(*r.centreEqual);
        if (n == ParamRotation) {
            if (auto* b = widget<QCheckBox>("ChBxAngleRotation")) b->setChecked(r.addTangentAngle);
            if (auto* g = widget<RadioGroup>("RdgDecalage"))
                g->setItemIndex(r.zeroIsOrigin ? 1 : 0);
        }
        const Fields& f = kFields[n];
        // An axis needs two boxes, the common 3D one and its own; the common one is ticked first.
        if (f.extraBox)
            if (auto* b = widget<QCheckBox>(f.extraBox)) b->setChecked(true);
        if (auto* b = widget<QCheckBox>(f.box)) b->setChecked(true);
        const long double a = r.startValue[std::size_t(n)];
        const long double z = r.endValue[std::size_t(n)];
        // Opacity is typed as a whole number, and the cast drops any fraction: 80.7 becomes "80".
        // The others go through RealFieldText.
        const bool integer = n == ParamOpacity;
        if (auto* e = widget<QLineEdit>(f.start))
            e->setText(integer ? QString::number(qint64(a)) : RealFieldText(a));
        if (auto* e = widget<QLineEdit>(f.end))
            e->setText(integer ? QString::number(qint64(z)) : RealFieldText(z));
    }
    ctx.parameters->SaveRange();
    // An empty record has nothing to save, so the panel's answer does not count against it.
    return r.empty() || LastRangeRecorded(*ctx.parameters);
}

}  // namespace tramoline
