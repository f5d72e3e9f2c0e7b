#pragma once
// A parameter record of a curve file applied to the working state as the step-5 panel applies
// it: the range chosen with the chooser, the boxes and fields set with the panel's couplings
// ("Egaux", the opacity bound, the rotation relative to the tangent), then "Enregistrer".

#include <QString>

namespace tramoline {

struct WorkingState;
struct Stores;
struct ParameterRecord;

// What the panel would have told on the way, for the caller to show.
struct RecordMessages {
    QString beyond;         // a value beyond the limit (msg::ValueOutOfRange), empty when none
    int badPointCount = 0;  // the times the shown tangent found a bad point count
                            // (BadPointCountMessage)
};

// Applies `record` on the key point blocks and the record lines, starting from the panel as
// Parameters.Panel holds it and the chooser standing at ShownKeyPoint (as after entering
// step 5 or after a save), and leaves the state as the panel leaves it: the range cancelled,
// the chooser on the saved end (or on the first point), Parameters.Panel with the boxes
// unticked. False when the record does not fit the curve, or when it has parameters and was
// not recorded; a value beyond the limit leaves the outcome of the save before, as the panel
// does (Parameters.LastSaveRecorded), with the boxes ticked.
bool ApplyParameterRecord(WorkingState& state, Stores& stores, const ParameterRecord& record,
                          RecordMessages* messages = nullptr);

}  // namespace tramoline
