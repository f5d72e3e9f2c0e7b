/*
 * Takes the clipboard's text through the free AcquireObject, which works on the shared state and
 * stores, and reports the outcome. A success goes on to the program's objectAcquired; a refusal
 * only shows its message.
 */
#include "steps/acquisition_controller.h"

#include "messages.h"
#include "widgets/widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tramoline {

namespace {

// The clipboard's plain text, or nothing when it holds none.
std::optional<QString> clipboardPlainText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Nothing at all is kept apart from an empty text, so the acquisition can tell the two cases.
    if (!data || !data->hasText()) return std::nullopt;
    return QGuiApplication::clipboard()->text();
}

}  // namespace

AcquisitionController::AcquisitionController(AppContext& ctx) : Controller(ctx) {}

AcquisitionResult AcquisitionController::AcquireObject(bool keepValues)
{
    ctx.program->showBusy(true);
    // Without a query set, the answer is false; calling an empty std::function would throw.
    const bool objectAtOrigin = objectAtOrigin_ && objectAtOrigin_();

    const AcquisitionResult result =
        tramoline::AcquireObject(clipboardPlainText(), keepValues, objectAtOrigin, st, stores);
    // The warning blocks, so the busy label stays until the user closes it.
    if (result.ok() && result.firstTimeWarning)
        ctx.dialogs.warning(ctx.text(msg::FirstTimeUncertain));
    ctx.program->showBusy(false);
    return result;
}

void AcquisitionController::ShowRefusal(const AcquisitionResult& result)
{
    ctx.program->showBusy(false);
    if (result.ok()) return;
    ctx.dialogs.information(ctx.text(result.refusalMessage()));
}

void AcquisitionController::LbSpChargerObjetPteClick()
{
    const AcquisitionResult result = AcquireObject(true);
    if (!result.ok()) {
        ShowRefusal(result);
        return;
    }
    ctx.program->objectAcquired();
}

}  // namespace tramoline
