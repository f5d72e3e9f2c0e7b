// The controls of step 4 as a table.

#include "steps/time_panel.h"

#include "captions.h"
#include "messages.h"
#include "time_operations.h"
#include "widgets/control_table.h"
#include "widgets/number_field.h"
#include "widgets/point_chooser.h"
#include "widgets/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tramoline {

namespace {

// The panel of the tool buttons and the "Appliquer" button.
const QColor kToolColour(0xE4, 0xEE, 0xF8);
const QColor kApplyColour(0xCC, 0xEE, 0xCC);
// The marks in front of the tool buttons take the colour of ShpTemoin after their save
// (0xBBGGRR clBlue, clGreen, clLime).
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);

}  // namespace

// Builds the step's controls in one pass: it registers the captions, lets BuildControls create the
// widgets and fill the member pointers, sets the starting items, texts and visibility, and
// connects the signals last. The pointers are filled only by BuildControls, so nothing may use a
// control before it returns; and since the connections come at the end, no handler runs on the
// starting values. A second call would create and connect a second set of controls.
void TimePanel::build(QGroupBox* host, PointChooser* chooser, WorkArea* area)
{
    host_ = host;
    chooser_ = chooser;
    area_ = area;
    // Each caption is filed under a label's object name and the index -1, the same pair that the
    // label loop after BuildControls passes to Caption. A label renamed in the table must
    // therefore be renamed here too.
    RegisterCaptions({
        {"LblTemps1stKp", -1,
         QString::fromUtf8("le premier point-clé (temps depuis le début de la vue)"),
         QStringLiteral("the first keypoint (time from the start of the slide)")},
        {"LbliAutresKP", -1, QString::fromUtf8("temps depuis le point-clé précédent"),
         QStringLiteral("time from the previous keypoint")},
        {"LbliDebTemps", -1, QString::fromUtf8("Début"), QStringLiteral("Start")},
        {"LbliFinTemps", -1, QStringLiteral("Fin"), QStringLiteral("End")},
        {"LbliEnAbsolu", -1, QString::fromUtf8("au départ de la vue :"),
         QStringLiteral("from the start of the slide :")},
        {"LbliVitGros", -1, QString::fromUtf8("Réglage grossier"),
         QStringLiteral("Coarse setting")},
        {"LbliVitFin", -1, QString::fromUtf8("Réglage fin"), QStringLiteral("Fine setting")},
        {"LbliEnregistrer", -1, QString::fromUtf8("Et n'oubliez pas d'enregistrer"),
         QStringLiteral("And don't forget to save")},
    });

    using K = ControlKind;
    // The options panel covers the range fields while it is open; the slow-down takes the whole
    // options panel. Each tool button has a mark of its save's colour in front of it.
    const ControlSpec rows[] = {
        // clang-format off
        {"GbxTemps", K::Group, nullptr, {}, Into(GbxTemps), {.opaque = true}},  // covers step 5
        {"LblTemps1stKp", K::Label, "GbxTemps", {8, 18, 250, 32}, Into(LblTemps1stKp), {.wrap = true}},
        {"EdtTemps1st", K::Edit, "GbxTemps", {262, 22, 70, 24}, Into(EdtTemps1st)},
        {"ShpTemoin", K::Mark, "GbxTemps", {342, 27, 14, 14}, Into(ShpTemoin), {.colour = Qt::white}},
        {"LblChoixTemps", K::LabelButton, "GbxTemps", {366, 16, 238, 36}, Into(LblChoixTemps),
         {.colour = kToolColour, .panel = "PnlChoixTemps", .panelInto = Into(PnlChoixTemps)}},
        {"PnlTempsDebFin", K::Panel, "GbxTemps", {8, 54, 596, 124}, Into(PnlTempsDebFin)},
        {"LbliAutresKP", K::Label, "PnlTempsDebFin", {0, 0, 596, 18}, Into(LbliAutresKP)},
        {"LbliDebTemps", K::Label, "PnlTempsDebFin", {0, 26, 40, 20}, Into(LbliDebTemps)},
        {"EdtTempsDeb", K::Edit, "PnlTempsDebFin", {44, 24, 70, 24}, Into(EdtTempsDeb)},
        {"LbliFinTemps", K::Label, "PnlTempsDebFin", {130, 26, 40, 20}, Into(LbliFinTemps)},
        {"EdtTempsFin", K::Edit, "PnlTempsDebFin", {172, 24, 70, 24}, Into(EdtTempsFin)},
        {"ChBxSpeedUp", K::CheckBox, "PnlTempsDebFin", {262, 26, 300, 20}, Into(ChBxSpeedUp)},
        {"LbliEnAbsolu", K::Label, "PnlTempsDebFin", {0, 60, 596, 18}, Into(LbliEnAbsolu)},
        {"LbliDebAbsolu", K::Label, "PnlTempsDebFin", {0, 80, 200, 18}, Into(LbliDebAbsolu), {.text = "- - -"}},
        {"LbliFinAbsolu", K::Label, "PnlTempsDebFin", {210, 80, 200, 18}, Into(LbliFinAbsolu), {.text = "- - -"}},
        {"LbliDureeMiniVue", K::Label, "GbxTemps", {8, 184, 200, 18}, Into(LbliDureeMiniVue),
         {.message = msg::MinimumSlideTime}},
        {"LblTempsTotalVue", K::Label, "GbxTemps", {210, 184, 390, 18}, Into(LblTempsTotalVue), {.bold = true}},

        {"PnlOptionsTemps", K::Panel, "GbxTemps", {6, 16, 599, 164}, Into(PnlOptionsTemps),
         {.opaque = true, .bevel = QFrame::Raised}},
        {"ShpMarqueVitConstante", K::Mark, "PnlOptionsTemps", {5, 12, 12, 12}, {}, {.colour = kLime}},
        {"LblVitConstante", K::LabelButton, "PnlOptionsTemps", {22, 3, 272, 30}, Into(LblVitConstante),
         {.colour = kToolColour, .panel = "PnlVitConstante", .panelInto = Into(PnlVitConstante)}},
        {"ShpMarqueTempsConstant", K::Mark, "PnlOptionsTemps", {5, 44, 12, 12}, {}, {.colour = kGreen}},
        {"LblTempsConstant", K::LabelButton, "PnlOptionsTemps", {22, 35, 272, 30}, Into(LblTempsConstant),
         {.colour = kToolColour, .panel = "PnlTempsConstant", .panelInto = Into(PnlTempsConstant)}},
        {"ShpMarqueRalenti", K::Mark, "PnlOptionsTemps", {5, 76, 12, 12}, {}, {.colour = kBlue}},
        {"LblAllerAAuRalenti", K::LabelButton, "PnlOptionsTemps", {22, 67, 272, 30}, Into(LblAllerAAuRalenti),
         {.colour = kToolColour, .panel = "PnlRalenti", .panelInto = Into(PnlRalenti)}},
        {"ShpMarqueChoixProportionnel", K::Mark, "PnlOptionsTemps", {5, 108, 12, 12}, {}},
        {"LblChoixProportionnel", K::LabelButton, "PnlOptionsTemps", {22, 99, 272, 30}, Into(LblChoixProportionnel),
         {.colour = kToolColour, .panel = "PnlChoixProportionnel", .panelInto = Into(PnlChoixProportionnel)}},
        {"ShpMarqueTempsPerso", K::Mark, "PnlOptionsTemps", {5, 140, 12, 12}, {}, {.colour = kBlue}},
        {"LblTempsPerso", K::LabelButton, "PnlOptionsTemps", {22, 131, 272, 30}, Into(LblTempsPerso),
         {.colour = kToolColour, .panel = "PnlTempsPerso", .panelInto = Into(PnlTempsPerso)}},

        {"PnlVitConst", K::Panel, "PnlOptionsTemps", {298, 3, 297, 158}, Into(PnlVitConst),
         {.opaque = true, .bevel = QFrame::Sunken}},
        {"LblindicReglage", K::Label, "PnlVitConst", {6, 2, 285, 34}, Into(LblindicReglage), {.wrap = true, .bold = true}},
        {"LbliVitGros", K::Label, "PnlVitConst", {6, 38, 285, 16}, Into(LbliVitGros)},
        {"TbrVitGros", K::TrackBar, "PnlVitConst", {6, 54, 285, 28}, Into(TbrVitGros), {.min = 0, .max = 10, .position = 0}},
        {"LbliVitFin", K::Label, "PnlVitConst", {6, 84, 285, 16}, Into(LbliVitFin)},
        {"TbrVitFin", K::TrackBar, "PnlVitConst", {6, 100, 285, 28}, Into(TbrVitFin), {.min = 1, .max = 20, .position = 11}},
        {"LbliEnregistrer", K::Label, "PnlVitConst", {6, 134, 285, 18}, Into(LbliEnregistrer),
         {.textColour = QColor(0xB0, 0x00, 0x00)}},

        {"PnlFaireRalenti", K::Panel, "PnlOptionsTemps", {3, 3, 593, 158}, Into(PnlFaireRalenti),
         {.opaque = true, .bevel = QFrame::Sunken}},
        {"LbliTitreRalenti", K::Label, "PnlFaireRalenti", {8, 2, 577, 18}, Into(LbliTitreRalenti),
         {.bold = true, .message = msg::SlowDownHint}},
        {"RdgChoixRalenti", K::RadioGroup, "PnlFaireRalenti", {6, 24, 150, 90}, Into(RdgChoixRalenti), {.items = 3}},
        {"RdgbxRalForce", K::RadioGroup, "PnlFaireRalenti", {162, 24, 150, 90}, Into(RdgbxRalForce),
         {.items = 3, .message = msg::SlowDownStrength}},
        {"PnlEtendueRalenti", K::Panel, "PnlFaireRalenti", {320, 24, 267, 130}, Into(PnlEtendueRalenti)},
        {"LbliRalDebOuFin", K::Label, "PnlEtendueRalenti", {0, 0, 267, 18}, Into(LbliRalDebOuFin)},
        {"LbliChoixDebutOuFin", K::Label, "PnlEtendueRalenti", {0, 20, 267, 18}, Into(LbliChoixDebutOuFin)},
        {"TbEtendueRalenti", K::TrackBar, "PnlEtendueRalenti", {0, 42, 267, 30}, Into(TbEtendueRalenti),
         {.min = 0, .max = 10}},
        {"LblAppliquer", K::LabelButton, "PnlEtendueRalenti", {83, 82, 100, 40}, Into(LblAppliquer),
         {.colour = kApplyColour, .panel = "PnlAppliquer", .panelInto = Into(PnlAppliquer),
          .message = msg::ApplyCaption}},
        // clang-format on
    };
    // Row order counts twice: a parent must stand before its children, and Qt stacks a new child
    // above its siblings, so a later row covers an earlier one. PnlOptionsTemps, from y 16 to 180,
    // hides EdtTemps1st, LblChoixTemps and PnlTempsDebFin, while the two totals at y 184 stay in
    // sight. In the same way PnlFaireRalenti lies over the tool buttons and PnlVitConst.
    const BuiltControls built = BuildControls(host, rows);
    // The rows must outlive this local array, because ApplyLanguage reads their message numbers
    // again. The copy stays valid as long as the panel does: its pointers lead to string literals
    // and, through Into, to members of this object.
    textRows_.assign(std::begin(rows), std::end(rows));
    // Kept for the same purpose: SetControlTexts finds the widget of a row in it by object name.
    built_ = built;
    // The time edits take digits only, and no undo, which could bring back a text that the
    // checks never saw in this order.
    auto* numbers = new NumberFieldFilter(this);
    // With selectOnClick off, a click places the caret and does not select the whole text.
    // install() also removes the context menu and drops, so that typed and pasted text has to pass
    // the filter's key check.
    for (QLineEdit* e : {EdtTemps1st, EdtTempsDeb, EdtTempsFin})
        numbers->install(e, DigitsRule, {.selectOnClick = false, .blockUndo = true});
    // Item 0 is "rien", so neither end of the path is chosen beforehand.
    RdgChoixRalenti->setItemIndex(0);
    // The middle one of the three strengths is the default. Nothing is written to st here, which
    // is why ApplySlowDownClick reads the group again before it uses the strength.
    RdgbxRalForce->setItemIndex(1);

    // These labels have no message number in the table, so SetControlTexts passes over them; their
    // text comes from the captions registered above, in the language set at this moment.
    for (QLabel* l : {LblTemps1stKp, LbliAutresKP, LbliDebTemps, LbliFinTemps, LbliEnAbsolu,
                      LbliVitGros, LbliVitFin, LbliEnregistrer})
        l->setText(Caption(l->objectName(), st.Language, -1, l->text()));
    // Each of these panels waits for its turn: OpenTimeOptions shows PnlOptionsTemps,
    // showToolPanel shows PnlVitConst, StartSlowDown shows PnlFaireRalenti and SlowDownChoiceClick
    // shows PnlEtendueRalenti. PnlAppliquer needs no entry, since a child of a hidden panel is not
    // visible either.
    for (QWidget* w : std::initializer_list<QWidget*>{PnlTempsDebFin, PnlOptionsTemps, PnlVitConst,
                                                      PnlFaireRalenti, PnlEtendueRalenti})
        w->hide();

    // textChanged, unlike textEdited, also fires when the program sets the text, so the handlers
    // of the three edits must cope with times written by code as well as typed ones.
    connect(EdtTemps1st, &QLineEdit::textChanged, this, [this] { firstTimeEdited(); });
    // One handler serves both ends of the range, and the flag tells it which field changed: true
    // for EdtTempsDeb, false for EdtTempsFin.
    connect(EdtTempsDeb, &QLineEdit::textChanged, this, [this] { rangeEditEdited(true); });
    connect(EdtTempsFin, &QLineEdit::textChanged, this, [this] { rangeEditEdited(false); });
    connect(ChBxSpeedUp, &QCheckBox::toggled, this, [this](bool on) {
        // SetGeometricFill stands first so that it runs on every toggle, even outside the step.
        // Only the display is conditional: it needs a true result and an active step.
        if (SetGeometricFill(st, on) && st.TimeStepActive) showRangeTimes();
    });
    // These connections can stay in place during the other steps: OpenTimeOptions and the four
    // Start slots return at once unless TimeStepActive is set, and BackToPersonalTimes checks the
    // tool mode.
    connect(LblChoixTemps, &ClickLabel::clicked, this, &TimePanel::OpenTimeOptions);
    connect(LblVitConstante, &ClickLabel::clicked, this, &TimePanel::StartConstantSpeed);
    connect(LblTempsConstant, &ClickLabel::clicked, this, &TimePanel::StartConstantTime);
    connect(LblAllerAAuRalenti, &ClickLabel::clicked, this, &TimePanel::StartSlowDown);
    connect(LblChoixProportionnel, &ClickLabel::clicked, this, &TimePanel::StartProportional);
    connect(LblTempsPerso, &ClickLabel::clicked, this, &TimePanel::BackToPersonalTimes);
    // Both trackbars share a slot that reads the two positions itself, so it does not matter which
    // one moved.
    connect(TbrVitGros, &TrackBar::positionChanged, this, &TimePanel::ToolTrackbarChanged);
    connect(TbrVitFin, &TrackBar::positionChanged, this, &TimePanel::ToolTrackbarChanged);
    connect(RdgChoixRalenti, &RadioGroup::clicked, this, &TimePanel::SlowDownChoiceClick);
    connect(RdgbxRalForce, &RadioGroup::clicked, this, &TimePanel::SlowDownStrengthClick);
    connect(TbEtendueRalenti, &TrackBar::positionChanged, this, &TimePanel::SlowDownExtentChanged);
    connect(LblAppliquer, &ClickLabel::clicked, this, &TimePanel::ApplySlowDownClick);
}

// Gives the colour for the last saved setting. Constant time and constant speed use the same
// constants as the marks in front of their tool buttons, so a change of colour reaches both
// places.
QColor TimePanel::ShpTemoinColour() const
{
    switch (st.Times.LastSaved) {
        case TimeMark::None:
            return Qt::white;
        case TimeMark::ConstantTime:
            return kGreen;
        case TimeMark::ConstantSpeed:
            return kLime;
        case TimeMark::Personal:
        case TimeMark::SlowDown:
            // Both leave the switch for the blue below, which also answers for a value without a
            // case of its own, so every path returns a colour.
            break;
    }
    return kBlue;
}

void TimePanel::showTemoin()
{
    // Before any save the mark is white with a dark border; a saved setting fills it whole.
    const QColor colour = ShpTemoinColour();
    // The second argument is the border. None gives white inside plainBorder(); ConstantSpeed
    // gives kLime twice, so the border cannot be told from the fill.
    ShpTemoin->setColours(
        colour, st.Times.LastSaved == TimeMark::None ? ColourMark::plainBorder() : colour);
}

void TimePanel::ResetTemoin()
{
    // The state comes first: showTemoin takes its colour from LastSaved and would otherwise draw
    // the old setting again.
    st.Times.LastSaved = TimeMark::None;
    showTemoin();
}

}  // namespace tramoline
