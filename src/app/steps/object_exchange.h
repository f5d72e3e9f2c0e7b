#pragma once
// The key point blocks, the output object on the clipboard, and the step-6 buttons.

#include "workflow/controller.h"
#include "workflow/output_link.h"
#include "keypoint_blocks.h"
#include "output_object.h"

namespace tramoline {

class ObjectExchange : public Controller, public OutputLink {
    Q_OBJECT
public:
    explicit ObjectExchange(AppContext& ctx);
    // "Terminé" leaving step 5: enters step 6, assembles the output object and puts it on the
    // clipboard.
    void FinishOutput() override;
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

private:
    // "Durée minimum pour la vue : " and the total time, above the step-6 buttons.
    void showFinalDuration();
};

}  // namespace tramoline
