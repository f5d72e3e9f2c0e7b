/*
 * Enters step 5 with its information message, and on finishing hands over to ObjectExchange, which
 * enters step 6.
 */
#include "parameter_panel.h"

#include "main_window.h"
#include "object_exchange.h"

namespace tramoline {

ParameterPanel::ParameterPanel(AppContext& ctx) : Controller(ctx) {}

void ParameterPanel::build() {}

void ParameterPanel::EnterParameterStep()
{
    // Stand-in until step 5 lands.
    st.CurrentStep = 5;
    ctx.form->setInfoMessage(6);
}

void ParameterPanel::DebutClick() {}
void ParameterPanel::FinClick() {}
void ParameterPanel::SaveRange() {}
void ParameterPanel::CancelRange() {}
void ParameterPanel::CancelAllClick() {}

void ParameterPanel::FinishClick()
{
    // Set before the call, so that whatever FinishOutput sets off already finds the parameters
    // marked as done.
    st.ParametersDone = 1;
    ctx.exchange->FinishOutput();
}

void ParameterPanel::ShowKeyPointValues(int) {}
void ParameterPanel::ApplyLanguage() {}

}  // namespace tramoline
