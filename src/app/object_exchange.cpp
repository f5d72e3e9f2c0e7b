/*
 * Records in the shared state that the key point list is built, and moves the program to step 6
 * with its information message. ParameterPanel::FinishClick is what calls FinishOutput.
 */
#include "object_exchange.h"

#include "main_window.h"

namespace tramoline {

ObjectExchange::ObjectExchange(AppContext& ctx) : Controller(ctx) {}

void ObjectExchange::build() {}
void ObjectExchange::BuildKeyPointBlocks(BlockMode)
{
    st.KeyPointListBuilt = 1;
}

void ObjectExchange::FinishOutput()
{
    // Stand-in until the output lands: enter step 6.
    st.CurrentStep = 6;
    ctx.form->setInfoMessage(7);
}

void ObjectExchange::LbSpTransfertSeulClick() {}
void ObjectExchange::LbSpNvlObjetClick() {}
void ObjectExchange::RefreshKeyPointList() {}
void ObjectExchange::UnselectKeyPointBlock() {}

}  // namespace tramoline
