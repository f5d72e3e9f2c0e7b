#pragma once
// The key point blocks, the output object on the clipboard, and the step-6 buttons.

#include "workflow/controller.h"
#include "keypoint_blocks.h"
#include "output_object.h"

namespace tramoline {

class KeyPointListView;

class ObjectExchange : public Controller {
    Q_OBJECT
public:
    using BlockMode = tramoline::BlockMode;
    explicit ObjectExchange(AppContext& ctx);
    void build();
    // Builds or rewrites the blocks of LbxListeKP from the key points.
    void BuildKeyPointBlocks(BlockMode mode);
    // "Terminé" leaving step 5: enters step 6, assembles the output object and puts it on the
    // clipboard.
    void FinishOutput();
    // Edits LbxAcquiClipboard into the output object with the blocks of `blocks`; with
    // `copyNow` puts it on the clipboard. Shows the step-6 buttons and message.
    void AssembleOutputObject(const QStringList& blocks, OutputMode mode, bool copyNow);
    // Assembles the output with the extras last applied (reversal, deletion, traces rebuilt
    // from the current blocks) and puts it on the clipboard.
    void AssembleWithExtras();
    // The object, and the traces while they are applied, on the clipboard as plain text.
    void PutObjectOnClipboard();
    // The blocks the output runs: the reversed course while it is chosen, else LbxListeKP.
    const QStringList& OutputBlocks(OutputMode* mode) const;
    // "Mettre à nouveau l'objet dans le presse-papier".
    void LbSpTransfertSeulClick();
    // "Appliquer les mêmes paramètres à un autre objet déjà mis dans le presse-papier".
    void LbSpNvlObjetClick();
    // The store viewer shows LbxListeKP again after a change.
    void RefreshKeyPointList();
    // Unselects the selected block of LbxListeKP (the trackbar moved by other means).
    void UnselectKeyPointBlock();
    // The view of LbxListeKP in the second window, once that window exists.
    KeyPointListView* keyPointList();

private:
    // "Durée minimum pour la vue : " and the total time, above the step-6 buttons.
    void showFinalDuration();
    void refreshViewerIfShown(const QString& store);

    KeyPointListView* listView_ = nullptr;
};

}  // namespace tramoline
