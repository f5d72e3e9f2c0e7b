#pragma once
// What a change of a box or a field of the step-5 panel does to the panel as the working state
// holds it (Parameters.Panel): "Egaux" carries a text or a tick to its partner, an opacity
// above 100 goes back to the last kept text, the rotation fields follow the blocks and the
// tangent. The panel's widgets show the result; the curve-file replay uses the same rules.

#include <QString>

#include "parameters.h"

namespace tramoline {

struct WorkingState;
struct Stores;

class RangePanelEdit {
public:
    using Text = QString RangePanel::*;
    using Box = bool RangePanel::*;

    RangePanelEdit(WorkingState& state, Stores& stores);

    // A text or a box set to what it holds changes nothing, as a widget emits no signal then.
    void setText(Text field, const QString& text);
    void setBox(Box box, bool on);
    // RdgDecalage: another item moves the zero of the relative rotation.
    void setDecalage(int index);
    // The boxes "Enregistrer" and the replay untick (not the two "Egaux").
    void untickAll();
    // The values of block k in the start or end fields.
    void showValues(int k, bool start);
    // The rotation fields reloaded from the blocks of the chosen range, relative to the tangent
    // when "Ajouter l'angle" is ticked.
    void angleRotationChanged();
    // What "Enregistrer" reads: a relative rotation left as shown is taken at its exact value.
    RangePanel read() const;

    // What the changes call for on the screen.
    struct Effects {
        bool visibility = false;  // a parameter box changed: which fields show
        bool check = false;       // a text changed: the panel's check
        bool rotation = false;    // the rotation fields were reloaded for "Ajouter l'angle"
    };
    const Effects& effects() const { return effects_; }

private:
    void textChanged(Text field, const QString& text);
    void opacityChanged(Text field, QString& last);
    void toggled(Box box);
    void equalToggled(bool on, Box x, Box y, Text xs, Text xe, Text ys, Text ye);

    WorkingState& st_;
    Stores& stores_;
    RangePanel& m_;
    Effects effects_;
};

}  // namespace tramoline
