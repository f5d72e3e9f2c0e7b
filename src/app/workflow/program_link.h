#pragma once
// What a controller may ask of the window around it: the information line, the busy label,
// where the help button stands, the panel of the time and parameter groups, the step buttons.
// The main window answers.

#include <QString>

namespace tramoline {

// Where the help button stands: beside the part boxes (steps 2-3), below the panels (steps 4-5),
// or with the extras button (step 6).
enum class HelpPlace { Curve = 2, Panels = 3, Output = 6 };

class ProgramLink {
public:
    virtual ~ProgramLink() = default;
    virtual void setInfoMessage(int message) = 0;
    // Shows the busy label and lets the interface repaint once before the work.
    virtual void showBusy(bool on) = 0;
    // While held, the busy label stays as it is: a long work made of others (a load) shows it
    // once, and the works inside neither hide it nor run the event loop to paint it.
    virtual void holdBusy(bool held) = 0;
    virtual void placeHelpPanel(HelpPlace place) = 0;
    // The host of the time and parameter groups and the chooser.
    virtual void showParasPanel(bool on) = 0;
    virtual void setNextStepEnabled(bool on) = 0;
    // The chooser's trackbar moved: every view of the shown key point follows.
    virtual void keyPointShown() = 0;
    // Sizes the work area for the chosen format and lays the panels out around it.
    virtual void buildWorkArea() = 0;
    virtual void setCaption(const QString& caption) = 0;
    // Step 1's places: the information line in its start place, in green.
    virtual void placeFormatStep() = 0;
    // The information line under the work area already built.
    virtual void placeMessagesUnderWorkArea() = 0;
    // The text of the information line centred in its panel.
    virtual void placeInfoLine() = 0;
    // The display group whole, or (beside the panels of steps 4 and 5) its first row only.
    virtual void fitDisplayPanel(bool whole) = 0;
    // A successful acquisition from the start screen: on to step 1.
    virtual void objectAcquired() = 0;
    // The marking is over (step 3): the point editing, parts, display and background groups
    // with their hosts, "Refaire les points", "OK courbe" and the help come; "Stop" goes.
    virtual void markingStopped() = 0;
};

}  // namespace tramoline
