#pragma once
// Where the eight groups of controls live (main window or second window), and the second
// window's place and state.

#include <QtGlobal>
#include <qnamespace.h>

#include <array>
#include <cstdint>

namespace tramoline {

// The groups, in the order they are moved.
enum class PanelGroup { Parameters, Steps, Background, Actions, Display, Parts, Help, Extras };
constexpr int PanelGroupCount = 8;

// Where the second window stands in its design, until it is placed.
constexpr int SecondWindowDesignLeft = 216;
constexpr int SecondWindowDesignTop = 158;
// The second window's size.
constexpr int SecondWindowWidth = 1325;
constexpr int SecondWindowHeight = 912;

struct DockState {
    // 1 while the group is in the main window; all in it at start.
    std::uint8_t ParasOnMainWindow = 1;
    std::uint8_t StepPanelOnMainWindow = 1;
    std::uint8_t BackgroundPanelOnMainWindow = 1;
    std::uint8_t ActionPanelOnMainWindow = 1;
    std::uint8_t DisplayPanelOnMainWindow = 1;
    std::uint8_t PartsPanelOnMainWindow = 1;
    std::uint8_t HelpButtonOnMainWindow = 1;
    std::uint8_t ExtrasButtonOnMainWindow = 1;
    // Shown and not left for another window since.
    std::uint8_t SecondWindowActive = 0;
    // Where the second window is put each time it is shown.
    std::int32_t SecondWindowLeft = SecondWindowDesignLeft;
    std::int32_t SecondWindowTop = SecondWindowDesignTop;

    std::uint8_t& onMainWindow(PanelGroup group);
    bool onMainWindow(PanelGroup group) const;
    friend bool operator==(const DockState&, const DockState&) = default;
};

// The second window centred on the first monitor's width, at a sixth of its height.
struct WindowPlace {
    int left = 0;
    int top = 0;
};
WindowPlace CentredSecondWindow(int screenLeft, int screenWidth, int screenHeight, int windowWidth);

// Ctrl+W: the control key alone (no shift, alt or meta, no mouse button) with the letter W.
// `nativeVirtualKey` is the platform's key code (87 on Windows for the W key whatever the
// layout's letter); `key` is Qt's key.
bool IsSecondWindowKey(int key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                       quint32 nativeVirtualKey);

}  // namespace tramoline
