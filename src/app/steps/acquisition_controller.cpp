#include "steps/acquisition_controller.h"

#include "windows/main_window.h"
#include "messages.h"
#include "widgets/widgets.h"
#include "windows/windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tramoline {

namespace {

// The clipboard's plain text, or nothing when it holds none.
std::optional<QString> clipboardPlainText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    return QGuiApplication::clipboard()->text();
}

}  // namespace

AcquisitionController::AcquisitionController(AppContext& ctx) : Controller(ctx) {}

void AcquisitionController::build()
{
    connect(ctx.form->LbSpChargerObjetPte, &QPushButton::clicked, this,
            &AcquisitionController::LbSpChargerObjetPteClick);
}

AcquisitionResult AcquisitionController::AcquireObject(bool keepValues)
{
    ctx.form->showBusy(true);
    // RdgDecalage lives on the parameter panel, which may be docked in the second window.
    RadioGroup* decalage = ctx.form->findChild<RadioGroup*>(QStringLiteral("RdgDecalage"));
    if (!decalage && ctx.second)
        decalage = ctx.second->findChild<RadioGroup*>(QStringLiteral("RdgDecalage"));
    const bool objectAtOrigin = decalage && decalage->itemIndex() == 1;

    const AcquisitionResult result =
        tramoline::AcquireObject(clipboardPlainText(), keepValues, objectAtOrigin, st, stores);
    if (result.ok() && result.firstTimeWarning)
        ctx.dialogs.warning(ctx.text(msg::FirstTimeUncertain));
    ctx.form->showBusy(false);
    return result;
}

void AcquisitionController::ShowRefusal(const AcquisitionResult& result)
{
    ctx.form->showBusy(false);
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
    ctx.form->ObjectAcquired();
}

}  // namespace tramoline
