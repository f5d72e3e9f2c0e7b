#pragma once
// Fixed geometry as data: a builder's controls as a table, one row per control (its name, kind,
// parent, rectangle and what its kind needs), read by one function, so that a control's place is
// one line.
//
//   const ControlSpec rows[] = {
//       {"GbxTemps", ControlKind::Group, nullptr, {}, Into(GbxTemps), {.opaque = true}},
//       {"EdtTemps1st", ControlKind::Edit, "GbxTemps", {262, 22, 70, 24}, Into(EdtTemps1st),
//        {.filter = filter}},
//   };
//   BuildControls(host, rows);

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QRect>
#include <QString>

#include <span>

class QObject;
class QWidget;

namespace tramoline {

enum class ControlKind {
    Group,        // QGroupBox
    Panel,        // QFrame with the bevel `bevel`, filled with `colour` when it has one
    Label,        // QLabel
    Edit,         // QLineEdit
    CheckBox,     // QCheckBox
    LabelButton,  // ClickLabel on its own raised panel `panel` of background `colour`
    Mark,         // ColourMark: a small square of `colour` (none: transparent), dark border
    TrackBar,     // TrackBar from `min` to `max` at `position`
    RadioGroup,   // RadioGroup of `items` items in `columns` columns, texts set later
};

// Where a built widget goes: a member pointer of the widget's own type.
struct ControlSlot {
    void* slot = nullptr;
    void (*assign)(void* slot, QWidget* widget) = nullptr;
};

template <class T>
ControlSlot Into(T*& member)
{
    return {&member, [](void* slot, QWidget* w) { *static_cast<T**>(slot) = static_cast<T*>(w); }};
}

// What some kinds need beyond the common columns; unused fields keep their defaults.
struct ControlExtra {
    bool wrap = false;    // Label: word wrap
    bool bold = false;    // Label: bold font
    bool opaque = false;  // Group, Panel: fills its background (covers what lies beneath)
    QFrame::Shadow bevel = QFrame::Plain;  // Panel
    QColor colour = {};                    // LabelButton (panel background), Mark, Panel
    QColor textColour = {};                // Label
    const char* panel = nullptr;           // LabelButton: the name of its panel
    ControlSlot panelInto = {};            // LabelButton: where its panel goes
    int min = 0, max = 10, position = 0;   // TrackBar
    int items = 0, columns = 1;            // RadioGroup
    QObject* filter = nullptr;  // Edit: its key filter; then no context menu nor drops, whose
                                // paste would bypass the filter
    bool compactChecks = false;  // Panel: its check boxes keep their text close (3 pixels)
    int message = -1;            // the message the control shows (SetControlTexts)
    const char* text = nullptr;  // a fixed text that is no caption ("- - -")
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* parent;  // an earlier row's name (or its LabelButton panel's); nullptr: the root
    QRect rect;          // an empty rectangle fills the parent
    ControlSlot into;
    ControlExtra extra = {};
};

// The widgets of a table by object name (LabelButton panels included).
using BuiltControls = QHash<QString, QWidget*>;

// Builds the rows in order under `root`, each into its slot. A parent that names no earlier row
// is a fault of the table: it asserts, and the control goes to the root.
BuiltControls BuildControls(QWidget* root, std::span<const ControlSpec> rows);

// Gives every row with a message its text in `language` (a label's or check box's text, a
// group's title, a label button's face).
void SetControlTexts(std::span<const ControlSpec> rows, const BuiltControls& built, int language);

}  // namespace tramoline
