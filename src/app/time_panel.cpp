/*
 * Takes the program into step 4 and on to the parameter step. EnterTimeStep marks the step as
 * current and active; FinishClick copies the times into the key point records, swaps the active
 * flag for the done flag, rebuilds the blocks and opens the next step.
 */
#include "time_panel.h"

#include "main_window.h"
#include "object_exchange.h"
#include "parameter_panel.h"

namespace tramoline {

TimePanel::TimePanel(AppContext& ctx) : Controller(ctx) {}

void TimePanel::build() {}

void TimePanel::EnterTimeStep()
{
    // Stand-in until step 4 lands.
    st.CurrentStep = 4;
    st.TimeStepActive = 1;
    ctx.form->setInfoMessage(5);
    ctx.form->showParasPanel(true);
}

void TimePanel::SaveTimes() {}
void TimePanel::CancelTimes() {}
void TimePanel::DebutClick() {}
void TimePanel::FinClick() {}

void TimePanel::FinishClick()
{
    // The double bound copes with an empty or short list and keeps the index below
    // KeyPointCapacity.
    for (std::size_t i = 0; i < st.KeyPointTimes.size() && i < KeyPointCapacity; ++i)
        st.KeyPointPixels[i].Delay = st.KeyPointTimes[i][0];
    st.TimeStepActive = 0;
    st.TimesDone = 1;
    ctx.exchange->BuildKeyPointBlocks(ObjectExchange::BlockMode::All);
    ctx.parameters->EnterParameterStep();
}

void TimePanel::ShowPointTime(int) {}
void TimePanel::RefreshTotal() {}
void TimePanel::ApplyLanguage() {}

}  // namespace tramoline
