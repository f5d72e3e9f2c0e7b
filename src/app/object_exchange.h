#pragma once
// The key point blocks, the output object on the clipboard, and the step-6 buttons.

#include "controller.h"

namespace tramoline {

class ObjectExchange : public Controller {
    Q_OBJECT
public:
    enum class BlockMode { All, PositionsOnly, TimesOnly };
    explicit ObjectExchange(AppContext& ctx);
    void build();
    // Builds or rewrites the blocks of LbxListeKP from the key points.
    void BuildKeyPointBlocks(BlockMode mode);
    // Assembles the output object, puts it on the clipboard and enters step 6.
    void FinishOutput();
    void LbSpTransfertSeulClick();
    void LbSpNvlObjetClick();
    // The store viewer shows LbxListeKP again after a change.
    void RefreshKeyPointList();
    // Unselects the selected block of LbxListeKP (the trackbar moved by other means).
    void UnselectKeyPointBlock();
};

}  // namespace tramoline
