#pragma once
// The acquisition button: reads the PTE object from the clipboard and starts the work.

#include <functional>

#include "workflow/controller.h"
#include "workflow/output_link.h"
#include "object_text.h"

namespace tramoline {

class AcquisitionController : public Controller, public AcquisitionLink {
    Q_OBJECT
public:
    explicit AcquisitionController(AppContext& ctx);
    // "Après avoir copié l'objet PTE dans le presse-papier, cliquez ici": acquire with the
    // object's values, then "Créer une nouvelle courbe" and step 1; on refusal the start screen
    // stays as it was.
    void LbSpChargerObjetPteClick();

    // Reads the clipboard as plain text and acquires it, with the busy label shown and painted
    // first, and the first-time warning shown when the time is a guess. The refusal message is
    // the caller's to show (ShowRefusal), after which it starts nothing.
    AcquisitionResult AcquireObject(bool keepValues) override;
    // The refusal message of `result` in the current language.
    void ShowRefusal(const AcquisitionResult& result) override;
    // Asked at each acquisition: whether the rotation counts from the object's angle.
    void setObjectAtOriginQuery(std::function<bool()> query) { objectAtOrigin_ = std::move(query); }

private:
    std::function<bool()> objectAtOrigin_;
};

}  // namespace tramoline
