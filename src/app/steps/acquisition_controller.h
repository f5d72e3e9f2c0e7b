#pragma once
// The acquisition button: reads the PTE object from the clipboard and starts the work.

#include "workflow/controller.h"
#include "object_text.h"

namespace tramoline {

class AcquisitionController : public Controller {
    Q_OBJECT
public:
    explicit AcquisitionController(AppContext& ctx);
    void build();
    // "Après avoir copié l'objet PTE dans le presse-papier, cliquez ici": acquire with the
    // object's values, then "Créer une nouvelle courbe" and step 1; on refusal the start screen
    // stays as it was.
    void LbSpChargerObjetPteClick();

    // Reads the clipboard as plain text and acquires it, with the busy label shown and painted
    // first, and the first-time warning shown when the time is a guess. The refusal message is
    // the caller's to show (ShowRefusal), after which it starts nothing.
    AcquisitionResult AcquireObject(bool keepValues);
    // The refusal message of `result` in the current language.
    void ShowRefusal(const AcquisitionResult& result);
};

}  // namespace tramoline
