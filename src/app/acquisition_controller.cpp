/*
 * Connects the form's load button to a slot that splits the clipboard text at newlines into the
 * shared store, sets the first time text to "0", then hands over to the form through
 * ObjectAcquired.
 */
#include "acquisition_controller.h"

#include "main_window.h"
#include "widgets.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tramoline {

AcquisitionController::AcquisitionController(AppContext& ctx) : Controller(ctx) {}

void AcquisitionController::build()
{
    connect(ctx.form->LbSpChargerObjetPte, &QPushButton::clicked, this,
            &AcquisitionController::LbSpChargerObjetPteClick);
}

void AcquisitionController::LbSpChargerObjetPteClick()
{
    // Stand-in until acquisition lands: take the text as it is.
    stores.LbxAcquiClipboard = QGuiApplication::clipboard()->text().split('\n');
    st.Acquisition.FirstKeyPointTimeText = QStringLiteral("0");
    ctx.form->ObjectAcquired();
}

}  // namespace tramoline
