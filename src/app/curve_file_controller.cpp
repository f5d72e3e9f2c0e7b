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
    stores.LbxFichier = stores.LbxCollecter + stores.LbxColTemps + stores.LbxColParametres;
    QString name = ctx.dialogs.saveFileName(kFilter, kSuffix);
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty() && !name.endsWith(QLatin1Char('.')))
        name += QLatin1Char('.') + kSuffix;
    const bool write =
        !QFileInfo::exists(name) || ctx.dialogs.questionYesNo(ctx.text(msg::ReplaceFile));
    if (write) {
        // QSaveFile writes beside the target and renames on commit, so a failure leaves any
        // existing file whole.
        const QByteArray bytes = CurveFileBytes(stores.LbxFichier);
        QSaveFile file(name);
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
        bytes = file.read(MaxCurveFileSize + 1);
        readOk = file.error() == QFileDevice::NoError && bytes.size() <= MaxCurveFileSize;
    }
    stores.LbxFichier = readOk ? SplitCurveFileLines(bytes) : QStringList();
    ctx.form->setWindowTitle(QFileInfo(name).fileName());
    ctx.form->showBusy(true);
    st.CurveFromFile = 1;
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

bool CurveFileController::replay(const CurveFileContent& content)
{
    if (!content.geometry || !ReadGeometry(*content.geometry)) return false;
    if (!ReplayTimes(content.times) || !content.timesOk) return false;
    if (!ReplayParameters(content.ranges) || !content.parametersOk) return false;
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
    auto* closing = form->findChild<QCheckBox*>(QStringLiteral("ChBxFermerCourbe"));
    if (closing) closing->setChecked(g.closed);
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

    st.CurveConfirmed = 0;
    form->LblOKcourbeClick();
    return st.CurrentStep == 4 && st.KeyPointCount == g.keyPointCount();
}

bool CurveFileController::ReplayTimes(const std::vector<TimeOperation>& operations)
{
    st.ShownKeyPoint = 1;
    st.TimeStepActive = 1;
    for (const TimeOperation& op : operations)
        if (!replayTime(op)) return false;
    ctx.times->RefreshTotal();
    ctx.times->FinishClick();
    return st.CurrentStep == 5;
}

bool CurveFileController::replayTime(const TimeOperation& op)
{
    if (!TimeOperationFits(op, st.KeyPointCount)) return false;
    if (op.kind == TimeOperation::Kind::Proportional)
        return ProportionalDelays(st.KeyPointTimes, op.factor, op.base).has_value();
    return true;
}

bool CurveFileController::ReplayParameters(const std::vector<ParameterRecord>& ranges)
{
    for (const ParameterRecord& r : ranges)
        if (!replayRange(r)) return false;
    return true;
}

bool CurveFileController::replayRange(const ParameterRecord& r)
{
    if (!ParameterRecordFits(r, st.KeyPointCount)) return false;
    return true;
}

}  // namespace tramoline
