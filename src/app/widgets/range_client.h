#pragma once
// The user of the key point chooser: the time panel in step 4, the parameter panel in step 5.
// The chooser's buttons talk to the active client only.

namespace tramoline {

class RangeClient {
public:
    virtual ~RangeClient() = default;
    virtual void rangeStartClicked() = 0;    // "Début"
    virtual void rangeEndClicked() = 0;      // "Fin"
    virtual void rangeSaveClicked() = 0;     // "Enregistrer"
    virtual void rangeCancelClicked() = 0;   // "Annuler"
    virtual void rangeCancelAllClicked() {}  // "Annuler tout"
    virtual void rangeFinishClicked() = 0;   // "Terminé"
};

}  // namespace tramoline
