/*
 * Carries groups of widgets between two windows by reparenting their containers. A move picks
 * source and target hosts from one direction, passes the source's visibility on to the target (the
 * parameter host has its own rule on the way back), hides the source and writes the group's flag
 * in the shared DockState. moveAll takes the direction from the parameter group's flag alone, so
 * the groups travel together. designated reads the same flags to tell which host counts now.
 */
#include "widgets/panel_docking.h"

#include <QWidget>

namespace tramoline {

namespace {

// Moves `w` into `host` at its top-left corner, keeping its size and its own visibility.
void reparent(QWidget* w, QWidget* host)
{
    // isHidden gives the widget's own state even under a hidden host, where isVisible would be
    // false. It is read first because setParent hides the widget.
    const bool shown = !w->isHidden();
    w->setParent(host);
    w->move(0, 0);
    w->setVisible(shown);
}

}  // namespace

PanelDocking::PanelDocking(DockState& state, const ParametersGroup& parameters,
                           const std::array<Group, PanelGroupCount - 1>& others)
    : state_(state), parameters_(parameters), others_(others)
{
}

void PanelDocking::moveAll(int step)
{
    // Read once, before moveParameters flips the flag: read afterwards, it would send the other
    // groups the opposite way.
    const bool toSecond = state_.ParasOnMainWindow != 0;
    moveParameters(toSecond, step);
    for (const Group& g : others_) moveGroup(g, toSecond);
}

void PanelDocking::moveParameters(bool toSecond, int step)
{
    const ParametersGroup& p = parameters_;
    QWidget* from = toSecond ? p.mainHost : p.secondHost;
    QWidget* to = toSecond ? p.secondHost : p.mainHost;
    QWidget* fromPanels = toSecond ? p.mainPanelsHost : p.secondPanelsHost;
    QWidget* toPanels = toSecond ? p.secondPanelsHost : p.mainPanelsHost;
    QWidget* fromChooser = toSecond ? p.mainChooserHost : p.secondChooserHost;
    QWidget* toChooser = toSecond ? p.secondChooserHost : p.mainChooserHost;
    const bool hostShown = !from->isHidden();
    const bool panelsHostShown = !fromPanels->isHidden();
    const bool chooserHostShown = !fromChooser->isHidden();
    reparent(p.panels, toPanels);
    reparent(p.chooser, toChooser);
    toPanels->setVisible(panelsHostShown);
    toChooser->setVisible(chooserHostShown);
    // On the way back the host follows the step: the panels serve in steps 4 and 5 only.
    to->setVisible(toSecond ? hostShown : step == 4 || step == 5);
    from->hide();
    state_.ParasOnMainWindow = toSecond ? 0 : 1;
}

void PanelDocking::moveGroup(const Group& g, bool toSecond)
{
    QWidget* from = toSecond ? g.mainHost : g.secondHost;
    QWidget* to = toSecond ? g.secondHost : g.mainHost;
    const bool hostShown = !from->isHidden();
    const bool groupShown = !g.moved->isHidden();
    reparent(g.moved, to);
    to->setVisible(hostShown);
    from->hide();
    // The step group stays visible; the others keep what they showed.
    g.moved->setVisible(g.id == PanelGroup::Steps || groupShown);
    state_.onMainWindow(g.id) = toSecond ? 0 : 1;
}

QWidget* PanelDocking::designated(QWidget* mainHost) const
{
    const auto hosts = hostsOf(mainHost);
    if (!hosts[1]) return mainHost;
    // The parameter group's flag is only the starting value, replaced when a group in others_
    // matches. A widget without a second host has already returned, so it never gets a flag that
    // is not its own.
    bool onMain = state_.ParasOnMainWindow != 0;
    for (const Group& g : others_)
        if (g.mainHost == mainHost) onMain = state_.onMainWindow(g.id);
    return onMain ? hosts[0] : hosts[1];
}

std::array<QWidget*, 2> PanelDocking::hostsOf(QWidget* mainHost) const
{
    if (mainHost == parameters_.mainHost) return {mainHost, parameters_.secondHost};
    for (const Group& g : others_)
        if (g.mainHost == mainHost) return {mainHost, g.secondHost};
    return {mainHost, nullptr};
}

}  // namespace tramoline
