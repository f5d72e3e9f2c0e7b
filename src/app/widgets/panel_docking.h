#pragma once
// Moves the eight groups of controls between their hosts in the main window and in the second
// window, keeping what was shown, and tells which host stands for a group now.

#include <QList>

#include <array>

#include "dock_state.h"

class QWidget;

namespace tramoline {

class PanelDocking {
public:
    struct Group {
        PanelGroup id;
        QWidget* moved = nullptr;  // the container that changes window
        QWidget* mainHost = nullptr;
        QWidget* secondHost = nullptr;
    };
    // The parameter group moves two containers, each in a host inside the main hosts.
    struct ParametersGroup {
        QWidget* panels = nullptr;             // GbxParaSurQuoi
        QWidget* chooser = nullptr;            // PnlLePoint
        QWidget* mainHost = nullptr;           // PnlDockParasOrg
        QWidget* mainPanelsHost = nullptr;     // PnlPourDockGbxPara
        QWidget* mainChooserHost = nullptr;    // PnlPourDockLePoint
        QWidget* secondHost = nullptr;         // PnlDockParasDest
        QWidget* secondPanelsHost = nullptr;   // PnlDockTemps
        QWidget* secondChooserHost = nullptr;  // PnlDockLePoint
    };

    PanelDocking(DockState& state, const ParametersGroup& parameters,
                 const std::array<Group, PanelGroupCount - 1>& others);

    // Everything to the second window when the parameter group is in the main window, else
    // everything back; `step` is the current step, which decides the parameter host on the
    // way back.
    void moveAll(int step);
    // The host that stands for `mainHost` now: itself while its group is in the main window,
    // else its second-window host. Any other widget stands for itself.
    QWidget* designated(QWidget* mainHost) const;
    // Both hosts of the group whose main-window host is `mainHost` (the second one null for a
    // widget that is no main host).
    std::array<QWidget*, 2> hostsOf(QWidget* mainHost) const;

private:
    void moveGroup(const Group& g, bool toSecond);
    void moveParameters(bool toSecond, int step);

    DockState& state_;
    ParametersGroup parameters_;
    std::array<Group, PanelGroupCount - 1> others_;
};

}  // namespace tramoline
