/*
 * Maps each panel group to the flag telling which window holds it, and works out the second
 * window's place and its Ctrl+W key.
 */
#include "dock_state.h"

namespace tramoline {

std::uint8_t& DockState::onMainWindow(PanelGroup group)
{
    switch (group) {
        case PanelGroup::Parameters:
            return ParasOnMainWindow;
        case PanelGroup::Steps:
            return StepPanelOnMainWindow;
        case PanelGroup::Background:
            return BackgroundPanelOnMainWindow;
        case PanelGroup::Actions:
            return ActionPanelOnMainWindow;
        case PanelGroup::Display:
            return DisplayPanelOnMainWindow;
        case PanelGroup::Parts:
            return PartsPanelOnMainWindow;
        case PanelGroup::Help:
            return HelpButtonOnMainWindow;
        case PanelGroup::Extras:
            break;
    }
    return ExtrasButtonOnMainWindow;
}

bool DockState::onMainWindow(PanelGroup group) const
{
    // The cast only lets both overloads share one switch; the flag is read here and not written.
    return const_cast<DockState*>(this)->onMainWindow(group) != 0;
}

WindowPlace CentredSecondWindow(int screenLeft, int screenWidth, int screenHeight, int windowWidth)
{
    // Each half is cut to a whole number on its own: a 1920 by 1080 screen at left 0 and a 1325
    // wide window give 960 - 662 = 298 and 180.
    return {screenLeft + screenWidth / 2 - windowWidth / 2, screenHeight / 6};
}

bool IsSecondWindowKey(int key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                       quint32 nativeVirtualKey)
{
    // The keypad flag says where the key is, not which modifier is held.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held != Qt::ControlModifier || buttons != Qt::NoButton) return false;
#ifdef Q_OS_WIN
    if (nativeVirtualKey == 87) return true;
#else
    Q_UNUSED(nativeVirtualKey);
#endif
    return key == Qt::Key_W;
}

}  // namespace tramoline
